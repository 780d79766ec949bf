#pragma once
// The fifth story screen: the ship shoots out of a portal, spinning, into the barrel of the
// giant egg cannon; its calls echo in the dark until the cannon glows red, rumbles and shakes,
// and the ship flees to the left before black. The egg cannon music of the screen before goes
// on. The hum and the rumble are member channels that leaving the screen, by its end, a skip or
// a teardown, stops at once.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class Portal;
class Renderable;
class SoundChannel;

class CutsceneIntro5 : public Cutscene {
 public:
  static constexpr double DONE_TIME = 28.1;
  // Where the cannon stands: w - 110 on the centre line.
  static constexpr float CANNON_INSET = 110.0f;

  CutsceneIntro5();
  ~CutsceneIntro5() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  // The cannon's offset from its place at time t: growing from nothing at 20.1 s to 3 units
  // at 28.1 s.
  static Vector3 shakeOffset(double t);

  Portal* portal = nullptr;
  std::unique_ptr<SoundChannel> humChannel;
  std::unique_ptr<SoundChannel> rumbleChannel;
  Renderable* cannonBack = nullptr;
  Renderable* cannonFront = nullptr;
};
