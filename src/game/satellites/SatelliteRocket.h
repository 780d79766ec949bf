#pragma once
// Satellite type 3: a rack of three rockets, one launched per press of the trigger, the next
// press no sooner than 3 s after the last; the third rocket ends it. It has no body of its own:
// the rockets left are drawn on the rack, and after a launch they slide up one place each in
// the second half of the reload.
#include <cstdint>

#include "engine/core/InterpolatedValue.h"
#include "engine/core/Renderable.h"
#include "game/satellites/SatelliteGun.h"

class SatelliteRocket : public SatelliteGun {
  OXA_DECLARE_CLASS()
  static constexpr int RACK_SIZE = 3;
  static constexpr float ROCKET_SPEED = 100.0f;

  // A place on the rack: where a mounted rocket sits (satellite frame), how large and in what
  // colour.
  struct RackPlace {
    Vector3 at;
    float scale;
    uint32_t colour;
  };
  // Each mounted rocket slides from its place to the next one forward as the reload goes on;
  // it is hidden while no more than `hiddenUpTo` rockets are left.
  struct RackRow {
    RackPlace from, to;
    int32_t hiddenUpTo;
  };
  static const RackRow RACK[RACK_SIZE];

  SatelliteRocket();

  void tick(double t, double dt) override;
  void render() override;

  void local_fire(Vector3 at, float fireAngle) override;

  int32_t rocketsLeft() const { return ammunition - shotCount; }
  // How far the rack has slid on: nothing in the first half of the reload, then evenly to 1.
  static float slide(float reloadValue);

  Renderable mounted[RACK_SIZE];
  bool bMountedShown[RACK_SIZE] = {true, true, true};
  // From 0 at a launch up to 1 over three seconds.
  InterpolatedValue reload{0, 0.33f, false};

 private:
  void placeRack();
};
