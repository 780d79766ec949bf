#pragma once
// A player's hand for the headless wave tests: before each frame it moves every client's own
// steering point as a mouse would, toward the lane under the nearest enemy and away from the
// eggs falling at the ship, and holds the fire button down (unless told to leave it). It reads
// only what the client itself holds, so each peer flies on what it sees.
#include <vector>

#include "engine/core/Vector3.h"
#include "game/SessionHarness.h"

class Enemy;
class PlayerInfo;
class PlayerObject;

namespace wavetest {

// Where the ships fly: their lane, and how far from the middle they go sideways. By default the
// lane above the bottom and the whole width; a wave whose enemies sweep the bottom and leave the
// middle free (a safe zone) is flown there.
struct PilotLane {
  bool bBottom = true;
  float y = 0.0f;          // when not at the bottom
  float halfWidth = 0.0f;  // 0: the whole field
  // Under the enemy with the fewest hit points first (the nearest of those): a wall's weak link.
  bool bWeakestFirst = false;
};

class ScriptedPilot {
 public:
  // Units a second the steering point moves at most, and the ship's lane above the bottom.
  static constexpr float SPEED = 700.0f;
  static constexpr float LANE = 60.0f;
  // An egg this close sideways and above the ship within the height is dodged.
  static constexpr float DODGE_WIDTH = 60.0f;
  static constexpr float DODGE_HEIGHT = 220.0f;

  explicit ScriptedPilot(gametest::SessionHarness& harness) : h(harness) {}

  using Lane = PilotLane;
  static Lane bottomLane() { return Lane{}; }
  static Lane middleLane(float halfWidth) { return Lane{false, 0.0f, halfWidth}; }
  static Lane weakestFirst() { return Lane{true, 0.0f, 0.0f, true}; }

  // One frame of input of every client's player.
  void steer();

  // The client's own record and its ship, or null.
  static PlayerInfo* ownRecord(NetRole& client);
  static PlayerObject* ownShip(NetRole& client);
  // Where the pilot of the ship wants it: under the nearest enemy that can be shot, in its
  // lane, shifted clear of a falling egg.
  static Vector3 target(NetRole& client, Vector3 ship, const PilotLane& lane = PilotLane());
  // The living, tangible enemies of the client's enemy layer, formations opened.
  static std::vector<Enemy*> shootable(NetRole& client);

  gametest::SessionHarness& h;
  Lane lane;
  // The fire button held down each frame, or never pressed.
  bool bFireHeld = true;
  int framesSteered = 0;
};

}  // namespace wavetest
