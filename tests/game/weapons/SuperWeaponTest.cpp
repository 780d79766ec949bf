// The missile launcher and its two super weapons: one missile a press while the ship lives and
// missiles remain, the food that earns one, and the blast that clears the field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "game/LifeSession.h"
#include "game/app/GameState.h"
#include "game/effects/ParticleBurst.h"
#include "game/session/SessionTestObjects.h"
#include "game/weapons/MissileLauncher.h"
#include "game/projectiles/SuperMine.h"
#include "game/projectiles/SuperMissile.h"

using lifetest::LifeSession;
using lifetest::countOf;

namespace {

// A session whose first ship is alive and unprotected.
struct AliveSession : LifeSession {
  explicit AliveSession(int players = 2, const std::function<void(gametest::SessionHarness&)>& beforeStart = {})
      : LifeSession(players, beforeStart) {
    EXPECT_TRUE(runUntil(PlayerObject::STATE_ALIVE, 2.1));
    h.run(2.1);
  }
  // The player presses the missile control for one frame on its own client, then lets go.
  void pressMissile(size_t player = 0) {
    on(*ownerOf(player), records()[player])->bPendingMissile = true;
    h.frames(3);
  }
  std::vector<uint32_t> launchedIds(NetRole& role) {
    std::vector<uint32_t> ids;
    for (ChildIterator it(controllerOf(role)->playerShotLayer); !it.bEnd; it.advance())
      if (dynamic_cast<SuperMissile*>(it.current) || dynamic_cast<SuperMine*>(it.current))
        ids.push_back(static_cast<uint32_t>(static_cast<OxaBase*>(it.current)->objectUID));
    return ids;
  }
};

}  // namespace

// The stock: no missile, no launch; each press spends one and launches one (with the same id
// on every peer), only while the ship is alive; 50 food earn one missile.
TEST(MissileLauncher, StockPressAndFood) {
  AliveSession s;
  s.pressMissile();
  EXPECT_TRUE(s.launchedIds(*s.h.server).empty()) << "no missiles";
  s.h.asServer([&] { PlayerInfo::setFood(s.records()[0], 57); });
  s.h.frame();
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.on(*role, s.records()[0])->missiles, 1);
    EXPECT_EQ(s.on(*role, s.records()[0])->food, 0);
  }
  s.h.asServer([&] { PlayerInfo::setMissiles(s.records()[0], 2); });
  s.h.frame();
  s.pressMissile();
  const std::vector<uint32_t> ids = s.launchedIds(*s.h.server);
  ASSERT_EQ(ids.size(), 1u);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.launchedIds(*role), ids);
    EXPECT_EQ(s.on(*role, s.records()[0])->missiles, 1);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.missilesUsed, 1);
  }
  // Not alive: the press is ignored and spends nothing.
  s.hit();
  s.h.frame();
  s.pressMissile();
  for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, s.records()[0])->missiles, 1);
  s.h.run(3.0);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// Where the missile goes off: within 64 units of the middle at the end of the frame's step, on
// the step's way there, or once past it. A long frame at speed 256 steps over the circle.
TEST(SuperMissileDetonation, StepSegmentTable) {
  // Each step runs along the missile's heading, toward the middle unless it is past it.
  const struct {
    Vector3 from, to;
    bool reaches;
  } cases[] = {
      {{300, 0, 0}, {200, 0, 0}, false},
      {{100, 0, 0}, {63, 0, 0}, true},
      {{100, 0, 0}, {-65.5f, 0, 0}, true},  // over the circle in one step
      {{-70, 0, 0}, {-90, 0, 0}, true},     // already past the middle
      {{0, 300, 0}, {0, 70, 0}, false},
      {{200, 200, 0}, {-100, -100, 0}, true},
      {{300, 100, 0}, {200, 100, 0}, false},  // passing wide of the circle, not yet abreast
  };
  for (const auto& c : cases) {
    Vector3 dir = c.to - c.from;
    const float len = std::hypot(dir.x, dir.y);
    dir = dir * (1.0f / len);
    EXPECT_EQ(SuperMissile::reachesTarget(c.from, c.to, dir), c.reaches) << c.from.x << "," << c.from.y << " to "
                                                                            << c.to.x << "," << c.to.y;
  }
}

// A missile launched 300 units from the middle detonates about 1.6 s later; one that meets a
// 0.5 s hitch at speed 256 still goes off in that frame instead of flying on for good. The
// blast clears the enemies' shots, deals 10000 to every enemy, and its burst follows detail.
TEST(SuperMissileDetonation, FlightLongFrameAndBlast) {
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    AliveSession s;
    s.setDetail(detail);
    sessiontest::TestGameObject* enemy = nullptr;
    sessiontest::TestGameObject* shot = nullptr;
    s.h.asServer([&] {
      enemy = sessiontest::TestGameObject::spawn(s.gc()->enemyLayer, true, Vector3(250, 200, 0), {{0, 0, 20}});
      shot = sessiontest::TestGameObject::spawn(s.gc()->enemyShotLayer, false, Vector3(-200, 100, 0), {});
    });
    s.h.frames(2);
    const uint32_t shotId = static_cast<uint32_t>(shot->objectUID);
    SuperMissile* missile = nullptr;
    s.h.asServer([&] {
      missile = new SuperMissile();
      s.h.server->registerObject(missile);
      SuperMissile::launch(missile, s.records()[0], Vector3(300, 0, 0));
      OxaBase::netCallPostReplicate(missile);
      OxaBase::netCallPostSpawn(missile);
      OxaBase::netAddChild(s.gc()->playerShotLayer, missile);
    });
    const uint32_t id = static_cast<uint32_t>(missile->objectUID);
    OxaBase* flash = s.controllerOf(*s.h.clients[0])->effectLayer;
    int frames = 0;
    while (s.h.server->findObject(id) && frames < 400) {
      s.h.frame();
      ++frames;
    }
    // 25 t + 75 t^2 = 236 at about 1.6 s.
    EXPECT_NEAR(frames * gametest::SessionHarness::FRAME, 1.6, 0.05);
    for (NetRole* role : s.roles()) {
      EXPECT_EQ(role->findObject(id), nullptr);
      ASSERT_EQ(s.on(*role, enemy)->damages.size(), 1u);
      EXPECT_EQ(s.on(*role, enemy)->damages[0].damage, SuperMissile::BLAST_DAMAGE);
    }
    for (NetRole* role : s.roles()) EXPECT_EQ(role->findObject(shotId), nullptr) << "enemy shots are gone";
    EXPECT_EQ(countOf<ParticleBurst>(flash), 1);
    ParticleBurst* burst = nullptr;
    for (ChildIterator it(flash); !it.bEnd; it.advance())
      if (auto* b = dynamic_cast<ParticleBurst*>(it.current)) burst = b;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(lifetest::childCount(burst), detail ? 40 : 10);

    // The hitch: at speed 256, 100 units short of the middle, one 0.5 s frame.
    s.h.asServer([&] {
      missile = new SuperMissile();
      s.h.server->registerObject(missile);
      SuperMissile::launch(missile, s.records()[0], Vector3(100, 0, 0));
      OxaBase::netCallPostReplicate(missile);
      OxaBase::netCallPostSpawn(missile);
      OxaBase::netAddChild(s.gc()->playerShotLayer, missile);
    });
    s.h.frame();
    ASSERT_NE(s.h.server->findObject(static_cast<uint32_t>(missile->objectUID)), nullptr);
    s.h.asServer([&] {
      missile->position = Vector3(100, 0, 0);
      missile->speed = 256.0f;
      missile->tick(0.0, 0.5);
      EXPECT_LT(missile->position.x, -64.0f) << "the step ends beyond the circle";
      EXPECT_TRUE(missile->bDeleted) << "and still detonates";
    });
    s.h.frames(3);
    for (NetRole* role : s.roles()) EXPECT_EQ(s.on(*role, enemy)->damages.size(), 2u);
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// With the alternative super on, a press drops a mine at the ship, which goes off 1 s later
// with the same blast; the missile count falls as for a missile.
TEST(SuperMine, DroppedAndDetonatesAfterItsFuse) {
  AliveSession s;
  for (NetRole* role : s.roles()) s.controllerOf(*role)->unlockables[MissileLauncher::OPTION_ALTERNATIVE_SUPER] = true;
  sessiontest::TestGameObject* enemy = nullptr;
  s.h.asServer([&] {
    enemy = sessiontest::TestGameObject::spawn(s.gc()->enemyLayer, true, Vector3(-250, 200, 0), {{0, 0, 20}});
    PlayerInfo::setMissiles(s.records()[0], 1);
  });
  s.h.frames(2);
  s.pressMissile();
  const std::vector<uint32_t> ids = s.launchedIds(*s.h.server);
  ASSERT_EQ(ids.size(), 1u);
  auto* mine = dynamic_cast<SuperMine*>(s.h.server->findObject(ids[0]));
  ASSERT_NE(mine, nullptr);
  EXPECT_NEAR(mine->position.x, s.ship()->position.x, 0.25f);
  EXPECT_NEAR(mine->position.y, s.ship()->position.y, 0.25f);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(s.launchedIds(*role), ids);
    EXPECT_EQ(s.on(*role, s.records()[0])->missiles, 0);
  }
  s.h.run(0.9);
  EXPECT_TRUE(s.on(*s.h.server, enemy)->damages.empty());
  s.h.run(0.2);
  for (NetRole* role : s.roles()) {
    EXPECT_TRUE(s.launchedIds(*role).empty());
    ASSERT_EQ(s.on(*role, enemy)->damages.size(), 1u);
    EXPECT_EQ(s.on(*role, enemy)->damages[0].damage, SuperMissile::BLAST_DAMAGE);
  }
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// The career's "Mine bombs" is the profile's sixth unlockable: a game started with it on drops a
// mine where the missile control is pressed, one started without it fires a missile, on every
// peer alike; the controller's copy of the option is the same everywhere.
TEST(MineBombs, TheProfilesUnlockableChoosesTheSuperWeaponWhenTheGameStarts) {
  for (bool bMineBombs : {false, true}) {
    SCOPED_TRACE(bMineBombs);
    AliveSession s(2, [&](gametest::SessionHarness& h) {
      ProfileData& profile = h.state->profiles.current();
      for (int32_t& on : profile.unlockableOn) on = 0;
      profile.unlockableOn[MissileLauncher::OPTION_ALTERNATIVE_SUPER] = bMineBombs ? 1 : 0;
    });
    for (NetRole* role : s.roles())
      EXPECT_EQ(s.controllerOf(*role)->unlockables[MissileLauncher::OPTION_ALTERNATIVE_SUPER], bMineBombs);
    s.h.asServer([&] { PlayerInfo::setMissiles(s.records()[0], 1); });
    s.h.frame();
    s.pressMissile();
    const std::vector<uint32_t> ids = s.launchedIds(*s.h.server);
    ASSERT_EQ(ids.size(), 1u);
    for (NetRole* role : s.roles()) {
      EXPECT_EQ(s.launchedIds(*role), ids);
      OxaBase* launched = role->findObject(ids[0]);
      EXPECT_EQ(dynamic_cast<SuperMine*>(launched) != nullptr, bMineBombs);
      EXPECT_EQ(dynamic_cast<SuperMissile*>(launched) != nullptr, !bMineBombs);
      EXPECT_EQ(s.on(*role, s.records()[0])->missiles, 0);
    }
    s.h.run(2.5);
    for (NetRole* role : s.roles()) EXPECT_TRUE(s.launchedIds(*role).empty()) << "gone off";
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}
