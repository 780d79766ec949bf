#pragma once
// Wave 102, "Dazzling Coordination": on a field half as large again, two interleaved grids of
// small square loops. Five by five loops turn counter-clockwise, each carrying two chicks on
// opposite corners (two astronauts in the centre loop); four by four loops, shifted half a cell
// so that each covers a corner of four of the first grid's, turn clockwise carrying two chickens
// at the middles of opposite sides. All 82 swoop in from above the top edge over five seconds
// and then circle, a turn every ten seconds, for as long as they live.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class NetBezierPath;
class OxaBase;

class WaveOverlappingSquares : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int FIRST_GRID = 5;   // loops a side
  static constexpr int SECOND_GRID = 4;  // loops a side
  static constexpr int RIDERS = 2;       // per loop, on opposite sides
  static constexpr float HALF_SIDE = 50.0f;
  // Path lengths a second: a turn every ten seconds, the second grid the other way round.
  static constexpr float TURN_RATE = 0.1f;
  static constexpr int32_t ENTRY_BLEND_STYLE = 3;
  static constexpr float ENTRY_BLEND_RATE = 0.2f;  // five seconds onto the loop

  WaveOverlappingSquares();
  void local_startWave() override;
  void local_createWave() override;

  // The centres of the loops, in fixed units whatever the zoom.
  static Vector3 firstCentre(int i, int j);
  static Vector3 secondCentre(int u, int v);
  // The first grid's centre loop carries the astronauts.
  static bool isAstronautLoop(int i, int j) { return i == FIRST_GRID / 2 && j == FIRST_GRID / 2; }
  // Where on its loop a rider sits: opposite corners in the first grid, the middles of
  // opposite sides in the second.
  static float firstSlot(int k) { return 0.5f * float(k); }
  static float secondSlot(int c) { return 0.125f + 0.5f * float(c); }
  static int32_t chickenFrame(int c) { return 11 + 24 * c; }
  // The x a rider swoops in from: the loop's x spread twice (first grid) or thrice (second).
  static float firstEntryX(const Vector3& centre) { return 2.0f * centre.x; }
  static float secondEntryX(const Vector3& centre) { return 3.0f * centre.x; }

  // A closed square loop of side 100 round the centre, its corners listed counter-clockwise,
  // into the layer; scrollRate's sign gives the sense it turns in.
  static NetBezierPath* makeSquareLoop(OxaBase* layer, const Vector3& centre, float scrollRate);
};
