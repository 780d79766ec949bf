#pragma once
// Wave 4: 128 chicks come at the field from every direction, one every 0.2 s, each from just
// outside the field straight across it near the centre, while the whole view turns about the
// centre once every 12.8 s. A chick that crosses unhurt leaves at the far edge.
#include "game/session/Wave.h"

class WaveOnslaught360 : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CHICKS = 128;
  static constexpr double RELEASE_INTERVAL = 0.2;
  static constexpr float CHICK_SPEED = 100.0f;
  // How far outside the visible field the chicks start, at zoom 1.
  static constexpr float MARGIN = 50.0f;
  // The rate the view eases toward each new angle with.
  static constexpr float TURN_RATE = 2.0f;

  WaveOnslaught360();
  // On the server: every half second the view's new angle goes to every peer.
  void tick(double t, double dt) override;
  void local_createWave() override;
  // The view angle after the server has ticked the wave for that long: upright at first, a
  // full turn every 12.8 s, never wrapped.
  static double turnAngle(double elapsed);

  // The server's own turning clock; never sent.
  double turnTimer = 0.0;
  double turnInterval = 0.5;
  double turnElapsed = 0.0;
};
