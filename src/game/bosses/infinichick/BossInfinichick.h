#pragma once
// The superchick's twin: the same giant chicken drawn smaller from pictures of its own, with a
// yellow-green apron and no squeaks. Crazy beams hurt it more, plasma beams and neutron bullets
// less; its plucks sound higher and its death burns green and rings in magenta and violet.
// Every infinichick gets its hit points at construction; the variants add the fight.
#include <cstdint>

#include "game/bosses/superchick/ChickBossFigure.h"

class BossInfinichick : public ChickBossFigure {
  OXA_DECLARE_CLASS()
  static const ChickBossLook LOOK;
  static constexpr int32_t HIT_POINTS = 70000;
  static constexpr uint32_t CRAZY_BEAM_KIND = 16;
  static constexpr uint32_t PLASMA_AND_NEUTRON_KIND = 8;

  BossInfinichick();

  void serializeState(Packet* packet) override;
  void local_construct() override;
};
