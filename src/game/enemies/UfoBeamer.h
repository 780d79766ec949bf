#pragma once
// The toughest UFO: on its movers' word it shows a warning line straight down for a second,
// then fires a long blue beam there. It carries a coin and no pilot.
#include <cstdint>

#include "game/enemies/Ufo.h"

class WarningBeam;

class UfoBeamer : public Ufo {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS = 9999;
  // The attack kinds its movers send: the warning (clients only), then the shot.
  static constexpr int32_t ATTACK_WARN = -1;
  static constexpr int32_t ATTACK_FIRE = 0;

  UfoBeamer();

  void local_attack(Vector3 at, int32_t kind) override;
  int32_t hitPointsOn(int32_t planet) const override { return (planet + 6) * 250; }

  // Remote call, run on every peer; only the server sends it.
  static void construct(UfoBeamer* ufo);

  // Client code: the warning line at the point, tied to this UFO, scaled by the zoom; null
  // without a picture to build it from.
  WarningBeam* makeWarningBeam(Vector3 at, float zoom);
};
