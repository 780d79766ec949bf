#pragma once
// Satellite type 0: a four-barrelled gun that spins up for 0.75 s and then fires a fast bullet
// every 0.095 s from its lower, middle, upper and middle barrel in turn; 125 rounds. Its
// barrels turn faster while it fires and run down after, with the sounds of both, a muzzle
// flash per shot and a gauge of the rounds spent.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/Renderable.h"
#include "game/effects/LoopingSound.h"
#include "game/satellites/SatelliteGun.h"

class Texture;

class SatelliteMicrogun : public SatelliteGun {
  OXA_DECLARE_CLASS()
  enum SoundState { SOUND_IDLE = 0, SOUND_SPIN_UP = 1, SOUND_FIRING = 2, SOUND_SPIN_DOWN = 3 };
  static constexpr float BULLET_SPEED = 3000.0f;
  static constexpr float BARREL_SPACING = 4.0f;

  SatelliteMicrogun();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;

  void local_fire(Vector3 at, float fireAngle) override;
  void local_pressTrigger() override;
  void local_releaseTrigger() override;
  void local_startFiring() override;
  void local_stopFiring() override;

  // The barrel of the c-th shot: -1, 0, 1, 0 (lower, middle, upper, middle) over and over.
  static int barrelOf(int32_t counter);

  LoopingSound fireLoop;
  LoopingSound spinSound;
  Texture* bodyFrames = nullptr;
  Texture* gaugeFrames = nullptr;
  Renderable gauge;
  Renderable muzzleFlash;
  // Seconds per barrel frame: fast while firing, slowing down after.
  InterpolatedValue spin{0, 1.0f, false};
  InterpolatedValue flash{1, 10.0f, false};
  double barrelTimer = 0.0;
  double secondsPerFrame = 0.001;
  int32_t barrelFrame = 0;
  int32_t soundState = SOUND_IDLE;
  int32_t barrelCounter = 0;
  // Where the flash sits in the satellite's frame.
  float flashLateral = 0.0f;

 private:
  void updateGauge();
  void tickLooks(double t, double dt);
  void placeAttachedLooks();
};
