#pragma once
// Satellite type 1: after a quarter second's build-up it throws a tongue of fire every 0.095 s,
// each a little off its heading as the flame counter sways it (0.05 * cos n); 100 flames. While
// it burns, its nozzle flickers and it puffs smoke ahead, with a roar and a gauge of the flames
// spent.
#include <cstdint>

#include "engine/core/Renderable.h"
#include "game/effects/LoopingSound.h"
#include "game/satellites/SatelliteGun.h"

class Texture;

class SatelliteFlamethrower : public SatelliteGun {
  OXA_DECLARE_CLASS()
  enum FlameState { FLAME_OFF = 0, FLAME_ON = 1 };
  static constexpr float SWAY = 0.05f;

  SatelliteFlamethrower();

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void netPostReplicate() override;

  void local_fire(Vector3 at, float fireAngle) override;
  void local_pressTrigger() override;
  void local_startFiring() override;
  void local_stopFiring() override;

  // The heading of the flame of that count: the heading swayed by 0.05 * cos(count).
  static float flameAngle(float heading, int32_t counter);

  LoopingSound fireLoop;
  Texture* bodyFrames = nullptr;
  Texture* gaugeFrames = nullptr;
  Renderable gauge;
  double flameTimer = 0.0;
  double flamePeriod = 0.025;
  double smokeTimer = 0.0;
  // Half as much smoke on low detail, as the detail stood when the satellite was made.
  double smokeInterval = 0.025;
  int32_t flameFrame = 0;
  int32_t flameState = FLAME_OFF;
  // Every peer: counts the flames thrown; it sways the next one.
  int32_t flameCounter = 0;

 private:
  void tickLooks(double dt);
};
