#pragma once
// Wave 42, "Do Not Cross": a barrier block wanders slowly along the bottom of the field, in
// the danger zone the start marks, while five rows of 1, 3, 5, 7 and 9 enemies come down from
// above one row at a time and wander in the upper part. Every member of a row is tied to the
// barrier by an electric fence, on for one second in four, the members' fences switching on
// half a second apart; the ships must not cross the lines while they are on. The next row
// comes only once the one before is gone. The barrier is optional: it leaves once nothing
// required is left.
//
// The whole wave is built up front, so a row waits in the queue with fences whose ends may
// die first (the barrier shot, a member killed): the fence holds its ends by weak links and
// dies at its first tick once its row is out.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveFenceBarrier : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int ROWS = 5;
  static constexpr float DANGER_ZONE_RADIUS = 150.0f;
  static constexpr float CURVE_SPEED = 100.0f;
  static constexpr float CURVE_TANGENT = 200.0f;
  static constexpr float SHELL_SCALE = 0.75f;
  static constexpr double FENCE_ON = 1.0;
  static constexpr double FENCE_OFF = 3.0;
  // A passenger's skin frame runs this far past its member's place.
  static constexpr int32_t PASSENGER_SKIN_OFFSET = 24;

  enum class Kind { Chick, Chicken, Shell };

  WaveFenceBarrier();
  void local_startWave() override;
  void local_createWave() override;

  static int membersInRow(int row) { return 2 * row + 1; }
  // A member's kind by its place in the row: three chicks, three chickens, then shells.
  static Kind kindOf(int j);
  // How far the member's fence stands off each of its ends.
  static float fenceInsetOf(int j);
  // The member's fence first switches on this long after its row comes out.
  static double firstOnOf(int j) { return 2.0 + 0.5 * j; }
  // The entry point of a draw u in [-0.9, 0.9), 0.19 of the height above the top edge.
  static Vector3 entryOf(float u, float width, float height);
  // The barrier starts centred, 0.075 of the height below the bottom edge.
  static Vector3 barrierStartOf(float height);
  // Where the ring stands, by the wave's own zoom: 40 % of the screen's height below the centre.
  Vector3 dangerZoneCentre() const;
};
