#pragma once
// The chickens a story screen pours out at its ship: a plain container of ViruvorPuppets, the
// newest first so that it is drawn beneath the older ones. Each flies to where the ship is now
// along an easing-in path, taking 15 to 20 s, growing as the square of its way, tilted up to
// 22.5 degrees either way, and plucks once as it is let out. Local: its details are drawn from
// the engine's own generator.
#include "engine/core/OxaBase.h"
#include "engine/core/Vector3.h"

class PuppetSwarm : public OxaBase {
 public:
  // One chicken at `from`; its pluck, at the loudness given, is panned at random from the
  // centre to the right and pitched at random from half to eight tenths of the sample's rate.
  void release(const Vector3& from, float loudness);
  // Every chicken, in drawing order, a step of its own rate nearer `target`.
  void steer(const Vector3& target, double dt);
};
