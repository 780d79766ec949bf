#pragma once
// Wave 27, "Viruvor Interception": fifteen convoys, one every three seconds, cross the field
// alternately from the right and from the left. A convoy is an egg-dropping UFO and one to nine
// chicks behind it, half a second apart, all on one Z-shaped path of 8 s: in at one height, a
// sideways S-bend at a random point across the field to a second height at least a tenth of
// the field's height away, and out beyond the other edge, where survivors are removed. The
// clean sweep is offered.
#include <cstdint>
#include <functional>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveEnemyCrossing : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int CONVOYS = 15;
  static constexpr double CONVOY_INTERVAL = 3.0;
  static constexpr double MEMBER_INTERVAL = 0.5;
  // A convoy is 2 to 10 strong.
  static constexpr uint32_t SIZE_RANGE = 9;
  static constexpr int32_t SMALLEST = 2;
  // The whole path in 8 s, whatever its length.
  static constexpr float PATH_RATE = 0.125f;
  static constexpr int32_t PATH_STYLE = 2;
  static constexpr float TANGENT = 100.0f;
  // The ends stand 5 % of the width beyond the edges.
  static constexpr float END_X = 0.55f;

  WaveEnemyCrossing();
  void local_createWave() override;

  // Convoy g's side: -1 (in from the right) for even g, +1 for odd.
  static int sideOf(int g) { return g % 2 == 1 ? 1 : -1; }
  // A height for a field of height h from a draw up to 0.7 h: [-0.25 h, 0.45 h).
  static float heightOf(float draw, float h);
  static float bandOf(float h);
  // The exit height from draws up to the band, drawn again and again until it stands at least
  // a tenth of the height from y0.
  static float exitHeight(float y0, float h, const std::function<float(float)>& draw);
  // The convoy's path through its four points.
  struct Path {
    Vector3 points[4];
  };
  static Path pathOf(int side, float x0, float y0, float y1, float w);
};
