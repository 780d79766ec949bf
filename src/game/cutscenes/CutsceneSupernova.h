#pragma once
// The story screen after the portal flight: a red portal under a red sky throws the ship out,
// spinning, and closes; a blast shakes the picture, the camera looks at a huge ageing star four
// screens on, and while the pilot and the narration argue the star pulses, ever faster and
// stronger for the countdown, until it explodes in three rings and a blinding flash that shakes
// the game's own view behind the screen. No music of its own: what plays fades out at the close.
// The whoosh is a member channel that leaving the scene, by its end, a skip or a teardown, stops
// at once; the pulses' blasts play out.
#include <memory>

#include "game/cutscenes/Cutscene.h"

class Portal;
class SoundChannel;
class SupernovaPlanet;

class CutsceneSupernova : public Cutscene {
 public:
  static constexpr double EXPLOSION_TIME = 112.1;
  static constexpr double COVER_TIME = 115.1;
  static constexpr double DONE_TIME = 116.1;
  // The star's pulses: calm from the first time to the second, then the countdown to the
  // explosion.
  static constexpr double PULSES_TIME = 22.1;
  static constexpr double COUNTDOWN_TIME = 101.1;

  CutsceneSupernova();
  ~CutsceneSupernova() override;

  void tickContents(double t, double dt) override;
  void onExit(bool bFinished) override;

  Portal* portal = nullptr;  // from 1.1 s on, owned by the sprite layer
  std::unique_ptr<SoundChannel> plasmaChannel;
  SupernovaPlanet* supernovaPlanet = nullptr;  // owned by the sprite layer
  double pulseTimer = 0.0;
  double pulseInterval = 1.0;

 private:
  // A ray of that size out of the star, the view's tremble for `seconds` (also the time to the
  // next pulse) and a muffled blast.
  void pulse(float size, double strength, double seconds, float volume, float factor);
  void explode();
};
