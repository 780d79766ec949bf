#pragma once
// One of wave 39's twins, the left (side 0) or the right (side 1). It drops in 3/8 of the
// field's width off the centre, flies one lap of the oval it shares with its twin (the left one
// leaves the centre line upward, the right one downward, so the two fly half a lap apart), fires
// a double spiral of sixteen twin shots a tenth of a second apart, the right twin's mirroring
// the left's, and from then on alternates random curves with a charge and five volleys of
// bolts. The fight is its stage timeline (STAGES in the source). The server decides and
// computes the spiral's angles; every peer runs the stage entries and the attacks, so the
// movers and shots get the same ids everywhere.
#include <cstdint>

#include "game/bosses/infinichick/BossInfinichick.h"
#include "game/core/StageTimeline.h"

class BossInfinichickA : public BossInfinichick {
  OXA_DECLARE_CLASS()
  static constexpr int32_t POINTS = 40000;
  static constexpr int32_t TWIN_SHOTS = 16;
  static constexpr int32_t VOLLEYS = 5;
  static constexpr uint32_t CHARGE_GREEN = 0xFF80FF00;
  // The stages, by the numbers that travel.
  enum : int32_t {
    BETWEEN_ROUNDS = 0,  // also before the start
    ENTERING = 1,        // the drop and the lap
    SPIRAL = 2,
    CURVING = 3,
    CHARGING = 4,
    FIRING_VOLLEYS = 5,
  };
  // Attack kinds, as they travel.
  enum : int32_t { CHARGE = 0, BOLT_VOLLEY = 1, TWIN_SHOT = 2 };

  BossInfinichickA();

  void tick(double t, double dt) override;
  void serializeState(Packet* packet) override;
  void local_onStateChange() override;
  void local_attack(Vector3 at, int32_t kind) override;
  // Every peer: the figure is made ready and the twin takes its side; the drop begins.
  virtual void local_start(int32_t newSide);
  virtual void local_setShotAngle(float angle);

  // Remote calls, run on every peer; only the server sends them. The start takes the place of
  // the construct call.
  static void start(BossInfinichickA* boss, int32_t side);
  static void setShotAngle(BossInfinichickA* boss, float angle);

  // The direction of the spiral's shot `counter` (0 to 15) for the side: a step of an eighth
  // turn, the second eight shifted by a sixteenth into the gaps; negated for the right twin.
  static float twinShotAngle(int32_t counter, int32_t side);

  int32_t attackCounter = 0;
  float shotAngle = 0.0f;
  int32_t side = -1;

 private:
  static const Stage<BossInfinichickA> STAGES[];

  // The stages' entries.
  void dropAndLap();
  void fireTwinShot();
  void charge();
  void fireVolley();
  void serverAttack(int32_t kind);
  // The next round of a repeated attack, or after the last the curve after the pause.
  void nextRound(int32_t stage, int32_t rounds, double interval, double pause);
  // Every peer: the four bolts of a volley from the shared generator, the twin bolts of a shot.
  void volley(Vector3 at);
  void twinShot(Vector3 at);

  StageTimeline<BossInfinichickA> stages;
};
