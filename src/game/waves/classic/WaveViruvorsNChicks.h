#pragma once
// Wave 5: three formations side by side, each drifting on random curves about its own band of
// the field: a chicken in the middle and a ring of four chicks circling it, one turn every two
// seconds. Each formation shows one chicken and one ring at a time; a dead chicken brings the
// next of four, a ring shot empty the next of four rings. Everything streams in from above the
// upper-left corner and glides into place.
#include <cstdint>

#include "game/session/Wave.h"

class EnemyAnchor;
class GameField;

class WaveViruvorsNChicks : public Wave {
  OXA_DECLARE_CLASS()
  static constexpr int FORMATIONS = 3;
  static constexpr int RINGS = 4;  // per formation, one after the other
  static constexpr int CHICKS_PER_RING = 4;
  static constexpr int CHICKENS = 4;  // per formation, one after the other
  static constexpr float RING_RADIUS = 60.0f;

  WaveViruvorsNChicks();
  void local_createWave() override;

  // Per formation an anchor wandering on random curves about its band and, sitting on it
  // without turning, the centre its rings turn round: A0 B0 A1 B1 A2 B2 into the enemy layer.
  // The crowded form of the wave reuses them.
  struct AnchorPairs {
    EnemyAnchor* wanderer[FORMATIONS];
    EnemyAnchor* centre[FORMATIONS];
  };
  static AnchorPairs makeAnchorPairs(GameField* gc, float width);

  // Formation j's centre line as a fraction of the half width: -0.5, 0, 0.5.
  static float centreOf(int j);
  // The body frame of a formation's k-th chicken.
  static int32_t chickenVariant(int k) { return 12 + 4 * k; }
  // The place of a ring's k-th chick on the ring path, a tenth of a turn behind the one before.
  static float chickSlot(int k) { return -0.1f * float(k); }
};
