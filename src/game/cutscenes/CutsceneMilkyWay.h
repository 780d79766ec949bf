#pragma once
// The story screen in the Milky Way: the ship spins out of a violet portal near a yellow sun,
// looks about and rejoices; the narration reminds it that the egg cannon must still be stopped
// in the solar system; it cheers again, then looks left and right to a whistle and asks the
// way. No music of its own: what plays fades out at the close. The portal's hum is a member
// channel that leaving the scene, by its end, a skip or a teardown, stops at once.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class Portal;
class SoundChannel;

class CutsceneMilkyWay : public Cutscene {
 public:
  static constexpr double COVER_TIME = 62.1;
  static constexpr double DONE_TIME = 64.1;
  // Each look about turns the ship half round over this long.
  static constexpr double TURN_SECONDS = 0.5;

  CutsceneMilkyWay();
  ~CutsceneMilkyWay() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  Portal* portal = nullptr;  // from 1.1 s on, owned by the sprite layer
  std::unique_ptr<SoundChannel> humChannel;
};
