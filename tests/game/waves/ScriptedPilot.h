#pragma once
// A player's hand for the headless wave tests: before each frame it moves every client's own
// steering point as a mouse would, toward the lane under the nearest enemy and away from the
// eggs falling at the ship, and holds fire. It reads only what the client itself holds, so
// each peer flies on what it sees.
#include <vector>

#include "engine/core/Vector3.h"
#include "game/SessionHarness.h"

class Enemy;
class PlayerInfo;
class PlayerObject;

namespace wavetest {

class ScriptedPilot {
 public:
  // Units a second the steering point moves at most, and the ship's lane above the bottom.
  static constexpr float SPEED = 700.0f;
  static constexpr float LANE = 60.0f;
  // An egg this close sideways and above the ship within the height is dodged.
  static constexpr float DODGE_WIDTH = 60.0f;
  static constexpr float DODGE_HEIGHT = 220.0f;

  explicit ScriptedPilot(gametest::SessionHarness& harness) : h(harness) {}

  // One frame of input of every client's player.
  void steer();

  // The client's own record and its ship, or null.
  static PlayerInfo* ownRecord(NetRole& client);
  static PlayerObject* ownShip(NetRole& client);
  // Where the pilot of the ship wants it: under the nearest enemy that can be shot, in its
  // lane, shifted clear of a falling egg.
  static Vector3 target(NetRole& client, Vector3 ship);
  // The living, tangible enemies of the client's enemy layer, formations opened.
  static std::vector<Enemy*> shootable(NetRole& client);

  gametest::SessionHarness& h;
  int framesSteered = 0;
};

}  // namespace wavetest
