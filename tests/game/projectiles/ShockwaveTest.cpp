// The shockwave: a ring that grows from its centre and strikes each sphere that was in play at
// its birth once, in the first tick it reaches it, with that tick's damage, on every peer.
#include <gtest/gtest.h>

#include <vector>

#include "ProjectileSession.h"
#include "game/projectiles/BulletFluGlop.h"
#include "game/projectiles/BulletRocket.h"

using weapontest::ProjectileSession;
using weapontest::TestGameObject;

namespace {

// Ticks of 1/64 s keep progress, radius and damage exact in single precision.
constexpr double TICK = 1.0 / 64.0;

struct WaveSession : ProjectileSession {
  // Made as every creator makes it but outside the layers, so that the test steps it.
  Shockwave* standalone(PlayerInfo* owner, Vector3 at, float maxRadius, int32_t from, int32_t to, int32_t kind,
                        double rate) {
    Shockwave* w = nullptr;
    h.asServer([&] {
      w = new Shockwave();
      h.server->registerObject(w);
      Shockwave::construct(w, owner, at, maxRadius, from, to, kind, rate);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
    });
    h.frame();
    return w;
  }
  // One server tick of the wave, its strikes then carried to the clients.
  void step(Shockwave* w) {
    h.asServer([&] { w->tick(0.0, TICK); });
    h.frame();
  }
  void finish(Shockwave* w) {
    h.asServer([&] { w->destroy(); });
    h.frames(2);
    settle();
  }
};

}  // namespace

// The glop's wave (250 units, 700 falling to 100, one second) against spheres at several
// distances: each is struck in the first tick in which radius + sphere radius exceeds its
// distance, with that tick's truncated damage; one touched at birth in the first tick, just
// below the start damage; one at or beyond the full reach never.
TEST(ShockwaveReach, FirstTickThatReachesEachSphere) {
  WaveSession s;
  const struct {
    Vector3 at;
    float radius;
    int tick;  // 0: never struck
    int32_t damage;
  } cases[] = {
      {{5, 0, 0}, 10, 1, 690},      // inside at birth: 700 - 9.375
      {{60, 80, 0}, 10, 24, 475},   // 100 away: 3.90625 k + 10 > 100
      {{0, -200, 0}, 20, 47, 259},  // 259.375 truncated
      {{-259, 0, 0}, 10, 64, 100},  // reached only at the full radius, with the end damage
      {{0, 260, 0}, 10, 0, 0},      // exactly maxRadius + r away: not below it
      {{-150, -220, 0}, 5, 0, 0},   // 266 away, beyond the reach
  };
  std::vector<TestGameObject*> targets;
  for (const auto& c : cases) targets.push_back(s.enemy(c.at, c.radius));
  PlayerInfo* owner = s.records()[0];
  Shockwave* w = s.standalone(owner, Vector3(0, 0, 0), BulletFluGlop::WAVE_RADIUS, BulletFluGlop::WAVE_DAMAGE_START,
                              BulletFluGlop::WAVE_DAMAGE_END, BulletFluGlop::WAVE_KIND, BulletFluGlop::WAVE_RATE);
  std::vector<int> struckAt(targets.size(), 0);
  for (int k = 1; k <= 64; ++k) {
    s.step(w);
    for (size_t i = 0; i < targets.size(); ++i)
      if (!targets[i]->damages.empty() && struckAt[i] == 0) struckAt[i] = k;
    EXPECT_EQ(w->bDeleted, k == 64) << "lives exactly its second, tick " << k;
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(struckAt[i], cases[i].tick);
    for (NetRole* role : s.roles()) {
      const auto& taken = s.on(*role, targets[i])->damages;
      ASSERT_EQ(taken.size(), cases[i].tick ? 1u : 0u) << "struck once at most";
      if (taken.empty()) continue;
      EXPECT_EQ(taken[0].damage, cases[i].damage);
      EXPECT_EQ(taken[0].kind, BulletFluGlop::WAVE_KIND);
      EXPECT_EQ(taken[0].attackerUID, w->objectUID);
    }
  }
  s.finish(w);
  EXPECT_EQ(s.h.divergence(), "");
}

// The spheres are those of its birth: one that comes later is never struck, and an enemy with
// two spheres in reach is struck once through each. The owner's counter receives what they took.
TEST(ShockwaveReach, SpheresOfItsBirthEachOnce) {
  WaveSession s;
  TestGameObject* twin = s.enemyWith(Vector3(40, 0, 0), {{0, 0, 10}, {30, 0, 10}});
  PlayerInfo* owner = s.records()[0];
  Shockwave* w = s.standalone(owner, Vector3(0, 0, 0), BulletFluGlop::WAVE_RADIUS, BulletFluGlop::WAVE_DAMAGE_START,
                              BulletFluGlop::WAVE_DAMAGE_END, BulletFluGlop::WAVE_KIND, BulletFluGlop::WAVE_RATE);
  TestGameObject* late = s.enemy(Vector3(5, 0, 0));
  int32_t credited = 0;
  for (int k = 1; k <= 64; ++k) {
    s.h.asServer([&] {
      const int32_t before = owner->pendingDamage;
      w->tick(0.0, TICK);
      credited += owner->pendingDamage - before;
    });
    s.h.frame();
  }
  // 40 and 70 units away with radius 10: ticks 8 and 16 of 3.90625 units each.
  EXPECT_EQ(s.damagesEverywhere(twin), (std::vector<int32_t>{625, 550}));
  EXPECT_EQ(credited, 625 + 550);
  EXPECT_EQ(s.damagesEverywhere(late), std::vector<int32_t>{});
  s.finish(w);
  EXPECT_EQ(s.h.divergence(), "");
}

// The rocket's wave (1000 units, 1000 falling to 100, two seconds) reaches a sphere at half its
// life, 500 units away, with 550.
TEST(ShockwaveReach, RocketWaveAtHalfLifeDeals550) {
  WaveSession s;
  TestGameObject* target = s.enemy(Vector3(200, 0, 0), 5.0f);
  Shockwave* w = s.standalone(s.records()[1], Vector3(-300, 0, 0), BulletRocket::WAVE_RADIUS,
                              BulletRocket::WAVE_DAMAGE_START, BulletRocket::WAVE_DAMAGE_END, BulletRocket::WAVE_KIND,
                              BulletRocket::WAVE_RATE);
  int struckAt = 0;
  for (int k = 1; k <= 128 && !struckAt; ++k) {
    s.step(w);
    if (!target->damages.empty()) struckAt = k;
  }
  EXPECT_EQ(struckAt, 64);
  EXPECT_EQ(s.damagesEverywhere(target), std::vector<int32_t>{550});
  EXPECT_FALSE(w->bDeleted);
  s.finish(w);
  EXPECT_EQ(s.h.divergence(), "");
}

// Without an owner the wave grows its full time and strikes nothing, not even a sphere it
// touches from its birth.
TEST(ShockwaveReach, OwnerlessWaveDamagesNothing) {
  WaveSession s;
  TestGameObject* near = s.enemy(Vector3(5, 0, 0));
  TestGameObject* far = s.enemy(Vector3(120, 0, 0));
  Shockwave* w = s.standalone(nullptr, Vector3(0, 0, 0), BulletFluGlop::WAVE_RADIUS, BulletFluGlop::WAVE_DAMAGE_START,
                              BulletFluGlop::WAVE_DAMAGE_END, BulletFluGlop::WAVE_KIND, BulletFluGlop::WAVE_RATE);
  for (int k = 1; k <= 64; ++k) {
    s.step(w);
    EXPECT_EQ(w->bDeleted, k == 64) << k;
  }
  EXPECT_FLOAT_EQ(w->progress, 1.0f);
  EXPECT_EQ(s.damagesEverywhere(near), std::vector<int32_t>{});
  EXPECT_EQ(s.damagesEverywhere(far), std::vector<int32_t>{});
  s.finish(w);
  EXPECT_EQ(s.h.divergence(), "");
}
