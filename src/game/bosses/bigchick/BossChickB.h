#pragma once
// The big chick of the multiplicity fight: its creator gives it a colour index, which tints the
// second body layer sky blue, orange, lime or violet by the index modulo 4 (the tint is applied
// as the chick is post-replicated, on every peer and after every state copy). Each firing of its
// attack timer lays one egg from the shared generator, on every peer, so the eggs get the same
// ids and places everywhere. It has no stages of its own: its state stays 0.
#include <array>
#include <cstdint>

#include "game/bosses/bigchick/BossChick.h"
#include "game/bosses/superchick/SuperchickEggRain.h"
#include "game/core/StageTimeline.h"

class BossChickB : public BossChick {
  OXA_DECLARE_CLASS()
  // Sky blue, orange, lime and violet.
  static constexpr std::array<uint32_t, 4> TINTS = {0xFF00C0FF, 0xFFFF4000, 0xFF80FF00, 0xFF8000FF};
  // The index of a chick no creator has given one: its body layer stays as it was.
  static constexpr int32_t NO_INDEX = -1;
  // The only attack kind the timer sends.
  static constexpr int32_t EGG = 0;
  // Within 50 units to either side and up to 50 below, at 100 to 200 units a second.
  static constexpr SuperchickEggRain::Fall EGG_FALL = {50.0f, 100.0f, 100.0f, false};

  BossChickB();

  void serializeState(Packet* packet) override;
  void netPostReplicate() override;
  void local_attack(Vector3 at, int32_t kind) override;
  using BossChick::local_construct;
  // Every peer: the big chick's construction, then the index kept.
  virtual void local_construct(int32_t newColourIndex);

  // Remote call, run on every peer; only the server sends it. The index is the creator's count
  // of the chicks it has made, from 0.
  static void construct(BossChickB* boss, int32_t colourIndex);

  // The tint of an index: TINTS by the remainder of 4 (with the index's sign); `current` for a
  // negative remainder.
  static uint32_t tintOf(int32_t index, uint32_t current);

  int32_t colourIndex = NO_INDEX;

 private:
  static const Stage<BossChickB> STAGES[];
  StageTimeline<BossChickB> stages;
};
