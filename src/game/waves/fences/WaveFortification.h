#pragma once
// Waves 54 and 114, "Viruvor Fortification": a fortress in the lower half of the field. Three
// walls of barrier blocks (11, 7 and 6 from the lowest up) fly in from above the top edge onto
// arcs bowed downward round a centre two half heights above the middle; between them and above
// the last, three patrols of 8, 6 and 4 chickens run back and forth along their arcs (wave 114:
// ricochet chickens, zapping UFOs and bombers); a safebox sinks in above it all and hovers on a
// looping figure. The walls and the box are optional: the patrols won, whatever is left
// vanishes, and with it the clean sweep.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveFortification : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int WALLS = 3;
  static constexpr int PATROLS = 3;
  // Every arc centres straight down from the centre (3 pi / 2, as a float); the walls and the
  // first patrol span 3 pi / 20 either way, the other two patrols pi / 80 less.
  static constexpr float DOWN = 4.71238899230957f;
  static constexpr float WIDE_HALF_ARC = 0.471238911151886f;
  static constexpr float NARROW_HALF_ARC = 0.4319690018892289f;
  // In half heights of the field: the outer wall's radius and the arcs' centre above the middle.
  static constexpr float OUTER_RADIUS = 2.5f;
  static constexpr float CENTRE_HEIGHT = 2.0f;
  // Where everything enters, in half heights above the middle.
  static constexpr float ENTRY_HEIGHT = 1.15f;
  static constexpr float SAFEBOX_ENTRY_HEIGHT = 1.15f * 1.2f;
  static constexpr float SAFEBOX_HOVER_HEIGHT = 0.8f;
  // A block's flight onto its wall: the whole path in 2 s, leaving and arriving by handles this
  // long.
  static constexpr float BLOCK_FLIGHT_RATE = 0.5f;
  static constexpr float BLOCK_HANDLE = 200.0f;
  // A patrol pass: 4 s eased at both ends, blending onto the arc over its first 2 s.
  static constexpr int32_t PASS_EASING = 5;
  static constexpr float PASS_RATE = 0.25f;
  static constexpr int32_t PASS_BLEND = 6;
  static constexpr float PASS_BLEND_RATE = 0.5f;
  static constexpr float PATROL_ENTRY_ROTATION = -1.5708f;
  // The safebox sinks in 8 s, then loops a figure of radius 60 every 10 s.
  static constexpr int32_t SINK_BLEND = 6;
  static constexpr float SINK_BLEND_RATE = 0.125f;
  static constexpr double SINK_SECONDS = 8.0;
  static constexpr float HOVER_RADIUS = 60.0f;
  static constexpr float HOVER_CYCLES_PER_SECOND = 0.1f;
  static constexpr int32_t HOVER_BLEND = 1;
  static constexpr float HOVER_BLEND_RATE = 0.125f;

  enum class Kind { BarrierE, BarrierD, BarrierC, Chicken, RicochetChicken, Zapper, Bomber };

  // A row of the wall table: the blocks' class and count, the way they run (+1 left to right,
  // -1 right to left), the radius less than the outer one, the bend, the release queue.
  struct Wall {
    Kind kind;
    int blocks;
    float direction;
    float radiusInset;
    float bend;
    double firstDelay, intervalMin, intervalMax;
  };
  // A row of the patrol table: the radius less than the outer one, the arc's half width, the
  // enemies, the release queue and the chickens' body frame.
  struct Patrol {
    float radiusInset;
    float halfArc;
    int enemies;
    double firstDelay, intervalMin, intervalMax;
    int32_t bodyFrame;
  };
  static const Wall WALL_TABLE[WALLS];
  static const Patrol PATROL_TABLE[PATROLS];

  WaveFortification();
  void local_createWave() override;

  // The point of the arc of radius rho (world units) at angle a, for the half height hH.
  static Vector3 arcPoint(float rho, float a, float halfHeight);
  // The angle of block i of a wall, of point j (0 to 2, right end first) of a patrol's path.
  static float blockAngle(const Wall& wall, int i);
  static float pathAngle(const Patrol& patrol, int j);
  // The class of a patrol's enemies by the variant (any but 0 is the later form), and the
  // facing mode they fly with: the chickens bank, the saucers stay level.
  static Kind patrolKind(int patrol, int32_t variant);
  static int32_t facingOf(Kind kind) { return kind == Kind::Zapper || kind == Kind::Bomber ? 0 : 1; }
};
