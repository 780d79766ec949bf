#pragma once
// Wave 22, "Gyroscope Malfunction": thirty-two chickens come in one after another from random
// directions just outside the field, at most four at a time, each flying random curve after
// random curve until it is shot. Meanwhile the ships' gyroscope fails: every 3 s of play the
// server turns the view (the heading every ship points and fires along) to a new random angle
// over one second. A danger-zone ring marks where the ships fly.
//
// The entry directions come from the replicated generator, so every peer builds the same
// chickens; the turns are the server's alone, from the local generator, and reach the other
// peers as the controller's rotation call with the angle.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveGyroscopeMalfunction : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CHICKENS = 32;
  static constexpr int32_t MAX_ACTIVE = 4;
  // How far outside the visible field the chickens enter, at zoom 1.
  static constexpr float MARGIN = 50.0f;
  static constexpr float CURVE_SPEED = 100.0f;
  static constexpr float CURVE_TANGENT = 200.0f;
  // The targets of the curves: the middle nine tenths of the field each way.
  static constexpr float CURVE_REACH = 0.9f;
  static constexpr float DANGER_ZONE_RADIUS = 100.0f;
  static constexpr double GYRO_PERIOD = 3.0;
  // A turn takes 1 / rate seconds.
  static constexpr float TURN_RATE = 1.0f;

  WaveGyroscopeMalfunction();
  // On the server: the gyroscope's clock, and a turn of the view when it runs out.
  void tick(double t, double dt) override;
  void local_startWave() override;
  void local_createWave() override;

  // The view angle of one draw of the local generator (0 to 65535): [0, 2 pi) as a float.
  static float turnAngle(uint32_t draw);
  // Where the ring stands, by the wave's own zoom: 40 % of the screen's height below the centre.
  Vector3 dangerZoneCentre() const;

  // The server's own clock; never sent. The excess of a frame that runs past the period is
  // dropped, not carried into the next one.
  double gyroTimer = 0.0;
  double gyroPeriod = GYRO_PERIOD;
};
