#pragma once
// The egg cannon of the last wave: a million hit points, it glides in from beyond the positive-x
// edge over 4 s and stays there, fighting in a cycle (STAGES in the source) that grows with
// every 200,000 hit points lost: six chicken volleys, then the warned electric beams, the aimed
// bolts, a mother-hen ship and fifteen lane lasers. Each rise of its damage stage drops three
// power-ups and three weapon gifts from above the field.
//
// The chickens, lasers, beams, ships and drops are made on every peer in step (their ids and the
// shared draws agree); the bolts are the server's, aimed with its own generator; the warnings,
// flares, rings, debris, sounds and shakes are the clients'.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/bosses/eggcannon/BossEggCannon.h"
#include "game/core/StageTimeline.h"

class BossEggCannonB : public BossEggCannon {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 1000000;
  static constexpr int32_t POINTS = 100000;
  static constexpr double GLIDE_IN = 4.0;
  static constexpr int32_t CHICKEN_VOLLEYS = 6;
  static constexpr int32_t CHICKENS_PER_VOLLEY = 5;
  static constexpr int32_t BOLT_VOLLEYS = 5;
  static constexpr int32_t BOLTS_PER_VOLLEY = 3;
  static constexpr int32_t LASERS = 15;
  static constexpr int32_t LANES = 8;
  static constexpr int32_t DROPPED_POWERUPS = 3;
  static constexpr int32_t DROPPED_GIFTS = 3;
  // The stages, by the numbers that travel.
  enum : int32_t {
    RESTART = 0,  // also before the first volley; the way back into a stage for its next round
    CHICKEN_VOLLEY = 1,
    BEAM_WARNING = 2,
    BEAMS = 3,
    AIMED_BOLTS = 4,
    MOTHER_HEN = 5,
    LANE_LASERS = 6,
  };
  // Attack kinds, as they travel.
  enum : int32_t {
    ATTACK_CHICKENS = 0,
    ATTACK_BOLTS = 1,
    ATTACK_LASER = 2,
    ATTACK_MOTHER_HEN = 3,
    ATTACK_WARNING = 4,
    ATTACK_BEAMS = 5,
  };

  BossEggCannonB();
  ~BossEggCannonB() override;

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_construct() override;
  void local_attack(Vector3 at, int32_t kind) override;
  void onDamageStageChanged() override;

  // Remote call, run on every peer; only the server sends it, from the stages' entries.
  static void attack(BossEggCannonB* cannon, Vector3 at, int32_t kind);

  // Where it stays: 110 units (times the zoom) inside the positive-x edge of a field w wide.
  static float restX(float w, float zoom) { return w / 2.0f - 110.0f * zoom; }
  // The height of lane 0 to 7 on a field h high: evenly from -0.4 h to 0.4 h.
  static float laneY(int32_t lane, float h) { return -0.4f * h + 0.8f * h * float(lane) / float(LANES - 1); }
  // The next laser's lane: draws (each 0 to 7) until one differs from the last lane.
  template <class Draw>
  static int32_t pickLane(int32_t last, Draw&& draw) {
    int32_t lane = 0;
    do lane = static_cast<int32_t>(draw());
    while (lane == last);
    return lane;
  }
  // The heading of a bolt from `from` at `target`; false when they stand on one point.
  static bool boltHeading(Vector3 from, Vector3 target, float* heading);

  const StageTimelineBase& timeline() const { return stages; }

  int32_t lastLane = -1;
  int32_t volleyCount = 0;

 private:
  static const Stage<BossEggCannonB> STAGES[];

  // The stages' entries.
  void volleyOfChickens();
  void warnOfBeams();
  void fireBeams();
  void aimedBolts();
  void motherHenShip();
  void laneLaser();
  void serverAttack(int32_t kind);
  void tremble(float radius, float shrinkRate);

  // Every peer: the chickens, the laser, the ship and the beams; clients: the warnings; server:
  // the bolts.
  void spawnChickens(Vector3 at);
  void spawnBolts(Vector3 at);
  void spawnLaser();
  void spawnMotherHen();
  void showWarnings(Vector3 at);
  void spawnBeams(Vector3 at);
  void showStageChange();

  StageTimeline<BossEggCannonB> stages;
};
