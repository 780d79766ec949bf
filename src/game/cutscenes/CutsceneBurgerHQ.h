#pragma once
// The story screen at the burger headquarters: the ship drops out of a blue portal into a
// storage field of giant burgers under a green sun, the pilot and the narration work out how
// the burger company stocks its stores across the galaxies, and a supply droid glides in, rises
// while a stream of food bubbles drifts past it and pops, and leaves; the ship is told to follow
// it. No music of its own: what plays fades out at the close. The portal's hum is a member
// channel that leaving the scene, by its end, a skip or a teardown, stops at once.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class DroidCutscene;
class Portal;
class SoundChannel;

class CutsceneBurgerHQ : public Cutscene {
 public:
  static constexpr double DROID_TIME = 107.1;
  static constexpr double BUBBLES_TIME = 112.1;
  static constexpr double COVER_TIME = 131.1;
  static constexpr double DONE_TIME = 133.1;
  // The bubbles' drift: this many, this far apart along the droid's line, so fast to the left.
  static constexpr int BUBBLE_COUNT = 32;
  static constexpr float BUBBLE_SPACING = 50.0f;
  static constexpr float BUBBLE_SPEED = 150.0f;

  CutsceneBurgerHQ();
  ~CutsceneBurgerHQ() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  Portal* portal = nullptr;  // from 1.1 s on, owned by the sprite layer
  std::unique_ptr<SoundChannel> humChannel;
  OxaBase* bubbleLayer = nullptr;     // owned by the sprite layer
  DroidCutscene* droid = nullptr;     // from 107.1 s on, owned by the sprite layer

 private:
  // The bubbles drift left; each that passes the first burger pops.
  void driftBubbles(double dt);
};
