#pragma once
// The planetary egg city of wave 59: one great sprite that wanders a band on the negative-x
// side of the field and never comes closer. It fights in a fixed cycle (STAGES in the source):
// six volleys of five weaving chicks, five bolts aimed at a player, and so on, every fourth
// chick series followed by a fan of eight beams, warned in red a second before they fire from
// where the warning stood. Its death clears every enemy shot, drops five gifts and ends in a
// large blue explosion.
//
// The chicks and beams are made on every peer in step (their ids and the shared draws agree);
// the bolts, the beams' origin and the gifts are the server's, from its own generator; the
// warnings, effects, sounds and the shake are the clients'.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "game/core/StageTimeline.h"
#include "game/enemies/EnemyGroup.h"

class BossEggCity : public EnemyGroup {
  OXA_DECLARE_CLASS()
  static constexpr int32_t HIT_POINTS = 200000;
  static constexpr int32_t POINTS = 150000;
  static constexpr int32_t CHICK_VOLLEYS = 6;
  static constexpr int32_t CHICKS_PER_VOLLEY = 5;
  static constexpr int32_t BOLTS = 5;
  // Every fourth chick series ends in the beams.
  static constexpr int32_t SERIES_PER_BEAMS = 4;
  static constexpr int32_t BEAM_COUNT = 8;
  static constexpr int32_t GIFTS = 5;
  static constexpr double FIRST_ATTACK = 4.0;
  static constexpr double ROUND_INTERVAL = 0.25;
  static constexpr double SERIES_PAUSE = 3.0;
  static constexpr double WARNING_TIME = 1.0;
  // The stages, by the numbers that travel.
  enum : int32_t {
    PAUSE = 0,  // also before the first attack; the way back into a stage for its next round
    CHICK_VOLLEY = 1,
    BEAM_WARNING = 2,
    BEAMS = 3,
    BOLT_SERIES = 4,
  };
  // Attack kinds, as they travel.
  enum : int32_t { ATTACK_CHICKS = 0, ATTACK_WARNING = 1, ATTACK_BEAMS = 2, ATTACK_BOLT = 3 };

  BossEggCity();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_construct() override;
  void local_onHit(GameObject* attacker, Vector3 at, bool killed) override;
  void local_die(GameObject* killer) override;
  void local_attack(Vector3 at, int32_t kind) override;

  // Remote call, run on every peer; only the server sends it. The attacks travel as the
  // boss's own attack call, from the server's part of the stages' entries.
  static void construct(BossEggCity* boss);

  // The direction of beam i (0 to 7) of a fan around the centre angle: a quarter turn wide.
  static float beamDirection(int32_t i, float centre);
  // Server code: where an aimed bolt starts and its heading, from `from` towards `target`, the
  // muzzle `reach` along the way; false when the two stand on one point (no direction).
  static bool aimBolt(Vector3 from, Vector3 target, float reach, Vector3* muzzle, float* heading);

  const StageTimelineBase& timeline() const { return stages; }

  int32_t volleyCount = 0;
  int32_t cycleCount = 0;
  float beamAngle = 0.0f;
  // The server's: where the warning stood, which the beams fire from.
  Vector3 beamOrigin{0, 0, 0};

 private:
  static const Stage<BossEggCity> STAGES[];

  // The stages' entries.
  void volleyOfChicks();
  void warnOfBeams();
  void fireBeams();
  void aimedBolt();
  void serverAttack(Vector3 at, int32_t kind);

  // Every peer: the five chicks of a volley; clients: the warnings; every peer: the beams;
  // server: the bolt.
  void spawnChicks(Vector3 at);
  void showWarnings(Vector3 at);
  void spawnBeams(Vector3 at);
  void spawnBolt(Vector3 at);
  void dropGifts();
  void showDeath();

  StageTimeline<BossEggCity> stages;
};
