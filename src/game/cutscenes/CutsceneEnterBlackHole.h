#pragma once
// The story scene after the egg city's fall: the players' ship waits among the city's drifting
// rubble by the black hole, the wingman comes back, the two argue about the egg cannon, which
// has fled through the hole, and the ship dives in, spinning and shrinking as the rumble swells.
// It brings the theme. The rumble is a member channel that leaving the scene, by its end, a
// skip or a teardown, stops at once.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class SoundChannel;

class CutsceneEnterBlackHole : public Cutscene {
 public:
  static constexpr int FRAGMENTS = 16;
  static constexpr double RUMBLE_TIME = 60.1;
  static constexpr double COVER_TIME = 116.1;
  static constexpr double DONE_TIME = 118.1;

  CutsceneEnterBlackHole();
  ~CutsceneEnterBlackHole() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  std::unique_ptr<SoundChannel> rumbleChannel;
};
