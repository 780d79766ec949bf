#pragma once
// Wave 41, "Bullet Spray": the whole view swings to and fro about the upright like a lawn
// sprinkler, each swing wider than the last, while 64 chickens are shot one every 0.4 s from
// beyond the field's edge straight across it, their directions following the same swinging
// curve, so the stream sweeps the field. A chicken that crosses unhurt leaves at the far edge.
//
// The entry directions come from the replicated generator (two draws a chicken), so every peer
// builds the same stream; the swinging is the server's clock alone and reaches the other peers
// as the controller's rotation call with the angle.
#include <cstdint>

#include "game/session/Wave.h"

class WaveBulletSpray : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CHICKENS = 64;
  static constexpr double RELEASE_INTERVAL = 0.4;
  static constexpr float CHICKEN_SPEED = 100.0f;
  // How far outside the visible field the chickens start, at zoom 1.
  static constexpr float MARGIN = 50.0f;
  // Seconds of play per unit of the sprinkler's curve: two swings, growing to a quarter turn
  // either side.
  static constexpr double CURVE_SECONDS = 25.6;
  // Each new target is reached within half a second, as the next one is due.
  static constexpr float TURN_RATE = 2.0f;

  WaveBulletSpray();
  // On the server: every half second of its ticks the view's new target goes to every peer.
  void tick(double t, double dt) override;
  void local_createWave() override;

  // The sprinkler's angle for a value f of its curve, in single precision: upright, swinging
  // pi/8 either side at first and 3pi/8 wider for every unit of f, two swings a unit.
  static float sprinklerAngle(float f);
  // Chicken i's body frame: from 48 down to 0 across the stream.
  static int32_t bodyFrameOf(int i);

  // The server's own clock; never sent. A frame that runs past the interval starts the next
  // one from 0.
  double turnTimer = 0.0;
  double turnInterval = 0.5;
  double waveTime = 0.0;
};
