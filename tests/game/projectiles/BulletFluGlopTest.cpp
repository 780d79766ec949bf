// The flu glop: it bursts on the first enemy it touches and, fired by a player, leaves a
// shockwave there; it passes through what is intangible and is gone off the view.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ProjectileSession.h"
#include "game/projectiles/BulletFluGlop.h"

using weapontest::ProjectileSession;
using weapontest::TestGameObject;

namespace {

constexpr float UP = lifetest::HALF_PI;
constexpr float SATELLITE_SPEED = 256.0f;

struct GlopSession : ProjectileSession {
  BulletFluGlop* fireUp(PlayerInfo* owner) {
    return fire<BulletFluGlop>(owner, Vector3(0, -200, 0), UP, SATELLITE_SPEED);
  }
  // Frames until the server has lost the object, at most the limit; the waves seen meanwhile.
  size_t runUntilGone(uint32_t id, double limit) {
    size_t wavesSeen = 0;
    for (int f = 0; f < static_cast<int>(limit / FRAME) && h.server->findObject(id); ++f) {
      h.frame();
      wavesSeen += waves(*h.server).size();
    }
    return wavesSeen;
  }
  static constexpr double FRAME = gametest::GameHarness::FRAME;
};

}  // namespace

// A player's glop: 1000 of kind 128 to the enemy it touches, then on every peer the wave of the
// burst (250 units, 700 falling to 100 over a second, kind 128, the player's), which strikes
// that enemy at once and a neighbour 155 units away once the ring gets there.
TEST(FluGlop, PlayersGlopBurstsIntoItsShockwave) {
  GlopSession s;
  TestGameObject* touched = s.enemy(Vector3(0, 0, 0), 20.0f);
  TestGameObject* neighbour = s.enemy(Vector3(150, 0, 0));
  PlayerInfo* owner = s.records()[0];
  BulletFluGlop* glop = s.fireUp(owner);
  const auto id = static_cast<uint32_t>(glop->objectUID);
  s.h.frame();
  for (NetRole* role : s.roles()) {
    auto* copy = s.on(*role, glop);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->speed, SATELLITE_SPEED);
    EXPECT_EQ(copy->damage, 1000);
    EXPECT_EQ(copy->damageKind, 128);
    EXPECT_EQ(copy->playerOwner.get(), s.on(*role, owner));
  }
  s.runUntilGone(id, 1.5);
  s.h.frames(2);
  EXPECT_TRUE(s.goneEverywhere(id));
  for (NetRole* role : s.roles()) {
    SCOPED_TRACE(role->isServer() ? "server" : "client");
    const std::vector<Shockwave*> waves = s.waves(*role);
    ASSERT_EQ(waves.size(), 1u);
    const Shockwave* w = waves[0];
    EXPECT_EQ(w->playerOwner.get(), s.on(*role, owner));
    EXPECT_EQ(w->maxRadius, 250.0f);
    EXPECT_EQ(w->damageStart, 700);
    EXPECT_EQ(w->damageEnd, 100);
    EXPECT_EQ(w->damageKind, 128);
    EXPECT_EQ(w->growthRate, 1.0);
    // Where the glop burst: within the sum of the radii below the enemy.
    EXPECT_NEAR(w->position.x, 0.0f, 1.0f);
    EXPECT_NEAR(w->position.y, -40.0f, 3.0f);
    const auto& first = s.on(*role, touched)->damages;
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].damage, 1000);
    EXPECT_EQ(first[0].attackerUID, static_cast<int32_t>(id));
  }
  const int32_t waveId = s.waves(*s.h.server)[0]->objectUID;
  s.h.run(1.1);
  EXPECT_TRUE(s.waves(*s.h.server).empty()) << "the wave lives one second";
  for (NetRole* role : s.roles()) {
    const auto& first = s.on(*role, touched)->damages;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].attackerUID, waveId);
    // Its sphere's edge 19 units from the burst: reached at about 0.08 of the wave's life.
    EXPECT_NEAR(first[1].damage, 652, 8);
  }
  const std::vector<int32_t> reached = s.damagesEverywhere(neighbour);
  ASSERT_EQ(reached.size(), 1u);
  // 155 units away: reached at about 0.58 of the wave's life.
  EXPECT_NEAR(reached[0], 352, 8);
  for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, neighbour)->damages[0].kind, 128);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// Without an owner the glop still deals its 1000 but leaves no wave; a sphere whose owner is
// intangible it never touches: it flies on and is gone off the view, nothing struck.
TEST(FluGlop, OwnerlessLeavesNoWaveAndIntangibleIsNeverHit) {
  for (bool bIntangible : {false, true}) {
    SCOPED_TRACE(bIntangible ? "intangible enemy, player's glop" : "ownerless glop");
    GlopSession s;
    TestGameObject* inPath = s.enemy(Vector3(0, 0, 0), 20.0f);
    TestGameObject* neighbour = s.enemy(Vector3(60, 0, 0));
    if (bIntangible) {
      s.h.asServer([&] { GameObject::setIntangible(inPath, true); });
      s.h.frames(2);
    }
    BulletFluGlop* glop = s.fireUp(bIntangible ? s.records()[0] : nullptr);
    const auto id = static_cast<uint32_t>(glop->objectUID);
    const size_t wavesSeen = s.runUntilGone(id, 3.0);
    s.h.run(1.1);
    EXPECT_TRUE(s.goneEverywhere(id));
    EXPECT_EQ(wavesSeen, 0u);
    EXPECT_EQ(s.damagesEverywhere(inPath), bIntangible ? std::vector<int32_t>{} : std::vector<int32_t>{1000});
    EXPECT_EQ(s.damagesEverywhere(neighbour), std::vector<int32_t>{});
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// On a client the glop pulses through all its frames and back, once a second.
TEST(FluGlop, PulsesThroughEveryFrame) {
  const int n = 4;  // the cases' frames
  const struct {
    float phase;
    int frame;
  } cases[] = {{0.0f, 0}, {0.13f, 1}, {0.3f, 2}, {0.49f, 3}, {0.5f, 3}, {0.7f, 2}, {0.8f, 1}, {0.99f, 0}};
  for (const auto& c : cases) EXPECT_EQ(BulletFluGlop::pulseFrame(c.phase, n), c.frame) << c.phase;
  GlopSession s;
  const auto id = static_cast<uint32_t>(s.fireUp(nullptr)->objectUID);
  s.h.frame();
  std::set<Skin*> shown;
  for (int f = 0; f < 100; ++f) {
    s.h.frame();
    auto* copy = dynamic_cast<BulletFluGlop*>(s.h.clients[1]->findObject(id));
    ASSERT_NE(copy, nullptr) << "still in view after " << f << " frames";
    shown.insert(copy->pSkin);
  }
  EXPECT_EQ(shown.size(), static_cast<size_t>(s.h.media->frames("bulletFluGlop")));
  s.h.run(2.0);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}
