#pragma once
// The story screen after the supernova: under the red sky the ship races, screaming, with its
// engine roaring and its flame ten times its length, at the black swirl the dead star left four
// screens ahead; the flame shrinks back, and the ship is pulled in, spinning ever faster as it
// shrinks to nothing under a rising rumble. It brings the theme and leaves it playing. The
// rumble is a member channel that leaving the scene, by its end, a skip or a teardown, stops at
// once.
#include <memory>

#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/ShipDive.h"

class SoundChannel;

class CutsceneSupernovaEnd : public Cutscene {
 public:
  static constexpr double GONE_TIME = SHIP_DIVE_GONE_TIME;
  static constexpr double COVER_TIME = 11.1;
  static constexpr double DONE_TIME = 13.1;
  // The flame's length at the start, as a thrust, and when it begins to shrink back to 1.
  static constexpr float ROARING_THRUST = 10.0f;
  static constexpr double CALM_TIME = 3.1;

  CutsceneSupernovaEnd();
  ~CutsceneSupernovaEnd() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  std::unique_ptr<SoundChannel> rumbleChannel;
};
