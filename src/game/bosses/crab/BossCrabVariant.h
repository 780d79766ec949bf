#pragma once
// What the three crabs share beyond the body: their arms, kept by reference in construction
// order; the flight (a two-second glide down to a post halfway up the field, then an
// eight-second figure of eight about it for ever); and the fight, a stage timeline of the
// variant's own that every peer enters on each change. N is the number of arms.
#include <array>
#include <cstdint>

#include "engine/core/ObjectRef.h"
#include "game/bosses/crab/BossCrab.h"
#include "game/core/StageTimeline.h"

class CrabTentacle;

// One arm of a variant's table: its class, place and angle on the body and its links.
struct CrabArm {
  enum Kind { LAUNCH_1, LAUNCH_2, LAUNCH_3, LASER } kind;
  float x, y, angle;
  int32_t links;
};

template <int N>
class BossCrabVariant : public BossCrab {
 public:
  std::array<ObjectRef, N> tentacles;

 protected:
  BossCrabVariant() {
    for (ObjectRef& r : tentacles) r.receiver = this;
  }
  ~BossCrabVariant() override {
    for (ObjectRef& r : tentacles) r.setTarget(nullptr);
  }
  // The construction every variant shares: the body, the hit points, the arms of the table,
  // the flight with the sway's half width, and the first stage after the delay.
  void constructCrab(int32_t hitPoints, const std::array<CrabArm, N>& arms, float swayWidth);
  // The copy of the state: the body's, the stage and the time in it, each arm's reference;
  // nothing is taken unless every part fits.
  void serializeCrab(Packet* packet, StageTimelineBase& stages, const std::array<CrabArm, N>& arms,
                     const char* where);
  CrabTentacle* arm(int i) const;
};
