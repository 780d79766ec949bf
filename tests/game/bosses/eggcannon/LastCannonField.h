#pragma once
// The last egg cannon's fight for the tests: a game on a server and two clients under a seed,
// the field at the cannon's zoom, and the cannon as its wave makes it; hits dealt through its
// first sphere as a shot deals them (the damage rule divides by the difficulty and the players),
// and a set of hit points every peer takes at once, from which a one-point hit then lands exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "game/bosses/BossWaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/bosses/eggcannon/BossEggCannonB.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"

namespace eggcannontest {

class LastCannonField : public bosswavetest::BossWaveField {
 public:
  static constexpr float ZOOM = 3.0f;

  // The last `shipless` players have no ship; the others are out of harm's way.
  explicit LastCannonField(uint32_t seed, size_t shipless = 0)
      : BossWaveField(seed, {.bDrawnSessionSeed = false, .bShips = false}) {
    giveShips(shipless);
    for (PlayerInfo* p : players())
      if (auto* ship = dynamic_cast<GameObject*>(p->ship.get())) h.asServer([&] { GameObject::setIntangible(ship, true); });
    h.asServer([&] { GameController::setZoom(gc, ZOOM, 0.0f); });
    h.frames(2);
  }

  // Server code as the last wave makes it.
  BossEggCannonB* make() {
    BossEggCannonB* cannon = nullptr;
    h.asServer([&] {
      cannon = spawn<BossEggCannonB>(gc->enemyLayer, [](BossEggCannonB* c) { BossEggCannon::construct(c); });
    });
    return cannon;
  }

  // The damage a shot must deal for `points` to come off.
  int32_t damageFor(int32_t points) {
    const double scale = (gc->difficulty + 1) * (1.0 + 0.3 * double(players().size() - 1));
    return int32_t(std::ceil(double(points) * scale));
  }
  void hit(BossEggCannon* cannon, int32_t damage, GameObject* attacker = nullptr) {
    auto* sphere = static_cast<HitSphere*>(cannon->hitSpheres.getFirstChild());
    ASSERT_NE(sphere, nullptr);
    h.asServer([&] { HitSphere::damageOwner(sphere, attacker, damage, 0, cannon->position.x, cannon->position.y, 0); });
    h.frames(1);
  }
  // Exactly `left` hit points after one hit that takes `points`: set to left + points first.
  void hitTo(BossEggCannon* cannon, int32_t left, int32_t points = 1) {
    h.asServer([&] { Enemy::setHitPoints(cannon, left + points, 0); });
    hit(cannon, damageFor(points));
    // A killing hit leaves no cannon to look at.
    if (left > 0) {
      EXPECT_EQ(cannon->hitPoints, left);
    }
  }
  void kill(BossEggCannon* cannon, GameObject* killer = nullptr) { hit(cannon, 1 << 30, killer); }

  GameObject* ship(size_t i) { return dynamic_cast<GameObject*>(players()[i]->ship.get()); }

  // What came into a container since the last look, by id.
  template <class T>
  size_t fresh(std::set<int32_t>& seen, OxaBase* container) {
    size_t n = 0;
    for (T* o : wavetest::childrenOf<T>(container)) n += seen.insert(o->objectUID).second ? 1 : 0;
    return n;
  }
};

}  // namespace eggcannontest
