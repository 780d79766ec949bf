#pragma once
// The fourth story screen: the camera glides across a foreign star system, past two suns, a
// planet and a death star, to a giant egg cannon among swarms of chickens; a portal opens
// beside the cannon before black. The egg cannon music starts here; the portal's hum is a
// looping member channel that leaving the screen, by its end or by a skip or teardown, stops.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class Portal;
class SoundChannel;

class CutsceneIntro4 : public Cutscene {
 public:
  static constexpr double DONE_TIME = 31.1;
  static constexpr int FIRST_FLOCK = 75;
  static constexpr int SECOND_FLOCK = 100;

  CutsceneIntro4();
  // Stops the hum too: a session torn down in the middle of the screen leaves no sound.
  ~CutsceneIntro4() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  Portal* portal = nullptr;  // from 25.1 s on
  std::unique_ptr<SoundChannel> humChannel;
};
