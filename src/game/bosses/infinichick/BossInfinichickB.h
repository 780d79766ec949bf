#pragma once
// The infinichick that a superchick's death breeds in the multiplicity fight. The group gives it
// its way out of the dead one; it waits in its first stage until that path has run, then fires
// series of four volleys of bolts half a second apart, each series followed a second later by a
// random curve. The fight is its stage timeline (STAGES in the source). The server decides;
// every peer runs the stage entries and the volleys, so the bolts get the same ids everywhere.
#include <cstdint>

#include "game/bosses/infinichick/BossInfinichick.h"
#include "game/core/StageTimeline.h"

class BossInfinichickB : public BossInfinichick {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS = 100000;
  static constexpr int32_t VOLLEYS = 4;
  static constexpr double VOLLEY_INTERVAL = 0.5;
  static constexpr double PAUSE_AFTER_SERIES = 1.0;
  // Not scaled by the figure: the bolts start this far from the centre.
  static constexpr float BOLT_OFFSET = 50.0f;
  // The stages, by the numbers that travel.
  enum : int32_t {
    WAITING = 0,  // before the first series, on the group's path, and between two volleys
    CURVING = 1,
    FIRING_VOLLEYS = 2,
  };

  BossInfinichickB();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  // Every kind is a volley: four bolts in directions from the shared generator.
  void local_attack(Vector3 at, int32_t kind) override;

  int32_t attackCounter = 0;

 private:
  static const Stage<BossInfinichickB> STAGES[];

  void curve();
  void fireVolley();

  StageTimeline<BossInfinichickB> stages;
};
