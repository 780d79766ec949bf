#pragma once
// Satellite type 2: fires a slow glob of flu glop every second while its trigger is held (the
// first at once, and no sooner than 0.35 s after the last), 15 globs in all. Its body pulses
// while it fires and once more after, with the sounds of both and a gauge of the globs spent.
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/effects/LoopingSound.h"
#include "game/satellites/SatelliteGun.h"

class Texture;

class SatelliteFlugun : public SatelliteGun {
  OXA_DECLARE_CLASS()
  enum PulseMode { PULSE_ONCE = 0, PULSE_LOOPING = 1 };
  static constexpr float GLOP_SPEED = 256.0f;
  static constexpr float MUZZLE_FORWARD = 20.0f;

  SatelliteFlugun();

  void tick(double t, double dt) override;
  void render() override;
  void netPostReplicate() override;

  void local_fire(Vector3 at, float fireAngle) override;
  void local_startFiring() override;
  void local_stopFiring() override;

  // The body's frame of `frames` at the pulse phase: up to the middle of the pulse and back.
  static int pulseFrame(float phase, int frames);

  LoopingSound fireLoop;
  Texture* bodyFrames = nullptr;
  Texture* gaugeFrames = nullptr;
  Renderable gauge;
  float pulsePhase = 0.25f;
  int32_t pulseMode = PULSE_ONCE;

 private:
  void tickLooks(double dt);
};
