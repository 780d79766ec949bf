#pragma once
// The big chick: the giant chicken drawn as a chick, at its own size, with a body of two layers
// (the second one the variant tints) and no apron. It bobs and squashes, throws feathers when
// hit and bursts in feathers, rings and flares when it dies. 25,000 hit points, no stages; its
// attack timer runs (the first attack 3 s after it starts), but this one has no attack: the
// variant lays eggs. Its movement and its place in a group are its creator's.
#include <cstdint>

#include "game/bosses/superchick/ChickBossFigure.h"

class BossChick : public ChickBossFigure {
  OXA_DECLARE_CLASS()
  static const ChickBossLook LOOK;
  static constexpr int32_t HIT_POINTS = 25000;
  static constexpr int32_t POINTS = 50000;
  // The machine-gun, microgun and fork bullets hurt it a quarter more.
  static constexpr uint32_t WEAK_KINDS = 0x40;
  static constexpr double FIRST_ATTACK = 3.0;
  static constexpr double ATTACK_PAUSE_MIN = 0.25;
  static constexpr double ATTACK_PAUSE_MAX = 1.5;
  // The drops: a power-up and ten foods of the drop table's plain kind.
  static constexpr int FOOD_KIND = 16;
  static constexpr int32_t FOOD_ITEMS = 10;

  BossChick();

  void serializeState(Packet* packet) override;
  void local_construct() override;

  // Remote call, run on every peer; only the server sends it.
  static void construct(BossChick* boss);
};
