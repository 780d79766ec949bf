#pragma once
// Waves 93 and 97, "Intercepting Deliveries": two trains, one after the other, rise from below
// the bottom centre, swing out to one side (the right in wave 93, the left in wave 97), arc over
// the top and leave downwards along the other side, all on one shared path. A train is a drone,
// 22 food bubbles and a tail droid (a zapper in wave 97); the second comes only once the first is
// gone, and a train bursts once two of its members are destroyed. Members that finish the path
// leave below the field without dying. A danger-zone ring marks where the trains come in; the
// ship remarks on the wave in a local game. The clean sweep is offered.
#include <array>
#include <cstdint>

#include "game/session/Wave.h"
#include "engine/core/Vector3.h"

class WaveDroidsPath : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int TRAINS = 2;
  static constexpr int MEMBERS = 24;
  // Two kills burst a train.
  static constexpr int32_t KILL_LIMIT = 2;
  // A tenth of the path a second: ten seconds from end to end.
  static constexpr float PATH_RATE = 0.1f;
  static constexpr float DANGER_ZONE_RADIUS = 100.0f;
  static constexpr int POINTS = 5;

  enum class Kind { Drone, Zapper, Bubble };
  struct PathPoint {
    Vector3 at;
    Vector3 handle;
  };

  WaveDroidsPath();
  void local_startWave() override;
  void local_createWave() override;

  // +1 (out to the right first) in variant 0, mirrored in every other.
  static int sideOf(int32_t variant) { return variant == 0 ? 1 : -1; }
  // Member 0 is the head droid, the last the tail droid, the rest food bubbles; the tail shoots
  // in variant 1, the head in variant 2.
  static Kind kindOf(int32_t variant, int j);
  // How long member j waits below the field: a quarter second a place, a quarter more behind
  // the head and another before the tail.
  static double waitOf(int j);
  // The shared path for a field of width w and height h, swinging out to side s first.
  static std::array<PathPoint, POINTS> pathOf(float w, float h, int s);
  // The ring sits 80 % of the way from the centre down to the bottom of the logical field.
  Vector3 dangerZoneCentre() const;
};
