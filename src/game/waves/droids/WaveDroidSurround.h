#pragma once
// Waves 91 and 96, "Surrounded by Droids": trains of a drone, food bubbles and a second drone
// come in from beyond the field, circle the centre once counter-clockwise on an ellipse outside
// a safe-zone ring and leave on the far side, 20 s on the path. Wave 91 sends three trains of
// 20 one after another, on three of the four paths; wave 96 two groups of four trains of 10, a
// group's trains together, one on each path. Two members of a train destroyed burst the rest;
// a member that finishes its trip leaves without dying. The ship remarks on the wave in a
// local game. The clean sweep is offered.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/session/Wave.h"

class WaveDroidSurround : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr float SAFE_ZONE_RADIUS = 200.0f;
  static constexpr int PATHS = 4;
  static constexpr int PATH_POINTS = 7;
  static constexpr int32_t PATH_STYLE = 0;
  // A fixed share of the path a second, so every trip takes 20 s on any field.
  static constexpr float PATH_RATE = 0.05f;
  static constexpr int32_t PATH_EASING = 0;
  // The train bursts once this many of its members have died.
  static constexpr int32_t BURST_AFTER = 2;

  WaveDroidSurround();
  void local_startWave() override;
  void local_createWave() override;

  // The variant's groups of trains, trains a group, members a train and their spacing (s).
  static int groupsOf(int32_t variant) { return variant == 1 ? 2 : 1; }
  static int trainsOf(int32_t variant) { return variant == 1 ? 4 : 3; }
  static int membersOf(int32_t variant) { return variant == 1 ? 10 : 20; }
  static float spacingOf(int32_t variant) { return variant == 1 ? 0.25f : 0.35f; }
  // The first and the last member of a train are drones, the rest bubbles.
  static bool isDroid(int k, int n) { return k == 0 || k == n - 1; }
  // How long member k of n waits from the train's release: s a place, with a gap of one more s
  // behind the leading drone and another in front of the trailing one.
  static float waitOf(int k, int n, float s);
  // Point i of path p (0 to 3) and its handle on a field of the half sizes.
  struct PathPoint {
    Vector3 at, handle;
  };
  static PathPoint pointOf(int p, int i, float hw, float hh);
};
