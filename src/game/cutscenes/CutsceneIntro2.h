#pragma once
// The second story screen: the camera pans past the Sun and the Earth to the space burger,
// where the hero orders an enormous chicken meal; a portal opens, a stranger comes out of it,
// warns him, and both ships fly into the portal, which closes. The portal hums on a looping
// channel of its own that leaving the screen, by its end or by a skip or teardown, silences.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class Portal;
class SoundChannel;

class CutsceneIntro2 : public Cutscene {
 public:
  static constexpr double DONE_TIME = 165.5;

  CutsceneIntro2();
  // Stops the hum too: a session torn down in the middle of the screen leaves no sound.
  ~CutsceneIntro2() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  Portal* portal = nullptr;  // from 67.5 s on
  std::unique_ptr<SoundChannel> humChannel;
};
