#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../session/SatelliteSession.h"
#include "engine/core/ChildIterator.h"
#include "game/GameHarness.h"
#include "game/effects/FlareSprite.h"
#include "game/projectiles/BulletFast.h"
#include "game/satellites/Satellite.h"
#include "game/satellites/SatelliteDock.h"
#include "game/satellites/SatelliteFlamethrower.h"
#include "game/satellites/SatelliteFlugun.h"
#include "game/satellites/SatelliteMicrogun.h"
#include "game/satellites/SatelliteRocket.h"
#include "game/weapons/WeaponMachineGun.h"

using satellitetest::SatelliteSession;

namespace {

constexpr double FRAME = gametest::GameHarness::FRAME;

// Server code: the satellite docked at the dock of that number (1 to 6) of the first ship.
void dockAt(SatelliteSession& s, Satellite* satellite, int number) {
  auto* dock = static_cast<SatelliteDock*>(s.docks()[static_cast<size_t>(number - 1)]);
  s.h.asServer([&] { SatelliteDock::installSatellite(dock, satellite); });
}

// The fast bullets in the role's player-shot layer, in the order made.
std::vector<BulletMicrogun*> microgunBullets(SatelliteSession& s, NetRole& role) {
  std::vector<BulletMicrogun*> all;
  for (ChildIterator it(s.controllerOf(role)->playerShotLayer); !it.bEnd; it.advance())
    if (auto* b = dynamic_cast<BulletMicrogun*>(static_cast<OxaBase*>(it.current))) all.push_back(b);
  return all;
}

}  // namespace

// Every type of the table is made as its class, unregistered, fitting the ships' docks, with
// its own ammunition; what a drop names is released free on every peer.
TEST(SatelliteFactory, EveryTypeOfTheTableIsMadeAsItsClass) {
  SatelliteSession s(1);
  const struct {
    int32_t type;
    const char* name;
    int32_t ammunition;
    bool (*isItsClass)(Satellite*);
  } types[] = {
      {0, "SatelliteMicrogun", 125, [](Satellite* m) { return dynamic_cast<SatelliteMicrogun*>(m) != nullptr; }},
      {1, "SatelliteFlamethrower", 100, [](Satellite* m) { return dynamic_cast<SatelliteFlamethrower*>(m) != nullptr; }},
      {2, "SatelliteFlugun", 15, [](Satellite* m) { return dynamic_cast<SatelliteFlugun*>(m) != nullptr; }},
      {3, "SatelliteRocket", 3, [](Satellite* m) { return dynamic_cast<SatelliteRocket*>(m) != nullptr; }},
  };
  const int warningsBefore = s.h.env.countInLog("WARNING: ");
  for (const auto& c : types) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(Satellite::typeName(c.type), c.name);
    EXPECT_TRUE(Satellite::isValidType(c.type));
    std::unique_ptr<Satellite> made;
    s.h.asServer([&] { made.reset(Satellite::createByType(c.type)); });
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(c.isItsClass(made.get()));
    EXPECT_EQ(made->type, c.type);
    EXPECT_EQ(made->dockKind, 1) << "every gun satellite fits the ships' docks";
    EXPECT_EQ(made->objectUID, -1) << "not registered yet";
    EXPECT_EQ(static_cast<SatelliteGun*>(made.get())->ammunition, c.ammunition);
    EXPECT_DOUBLE_EQ(made->lifetime, Satellite::FREE_SECONDS);
    Satellite* released = nullptr;
    s.h.asServer([&] { released = Satellite::releaseAt(c.type, {0, 0, 0}); });
    ASSERT_NE(released, nullptr);
    s.h.frame();
    for (NetRole* role : s.roles()) {
      Satellite* mine = s.on(*role, released);
      ASSERT_NE(mine, nullptr);
      EXPECT_TRUE(c.isItsClass(mine));
      EXPECT_EQ(mine->type, c.type);
      EXPECT_EQ(mine->getParent(), s.controllerOf(*role)->satelliteLayer);
    }
  }
  EXPECT_EQ(s.h.env.countInLog("WARNING: "), warningsBefore);
  for (int32_t outside : {-1, 4, 1000}) {
    EXPECT_FALSE(Satellite::isValidType(outside)) << outside;
    EXPECT_EQ(Satellite::typeName(outside), nullptr) << outside;
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A number outside the table can only come from the program itself: fatal.
TEST(SatelliteFactoryDeathTest, NumberOutsideTheTableIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int32_t type : {4, -1}) {
    SCOPED_TRACE(type);
    EXPECT_DEATH(delete Satellite::createByType(type), "Unknown Satellite type\\.");
  }
}

// Released satellites drift the same way on every peer: the drift comes from the replicated
// generator, inside the spawn call every peer runs, at 100 to 200 units a second.
TEST(SatelliteFree, SpawnDriftAgreesOnEveryPeer) {
  SatelliteSession s(2);
  std::vector<Satellite*> released;
  for (float x : {-100.0f, 0.0f, 100.0f}) released.push_back(s.release({x, 150.0f, 0.0f}));
  s.h.frames(2);
  for (Satellite* sat : released) {
    const float speed = std::hypot(sat->velocity.x, sat->velocity.y);
    EXPECT_GE(speed, 100.0f);
    EXPECT_LT(speed, 200.0f);
    EXPECT_EQ(sat->velocity.z, 0.0f);
    EXPECT_EQ(sat->position.z, 0.0f);
    for (auto& c : s.h.clients) {
      Satellite* mine = s.on(*c, sat);
      ASSERT_NE(mine, nullptr);
      EXPECT_EQ(mine->velocity.x, sat->velocity.x);
      EXPECT_EQ(mine->velocity.y, sat->velocity.y);
      EXPECT_EQ(mine->position.x, sat->position.x);
      EXPECT_EQ(mine->getParent(), s.controllerOf(*c)->satelliteLayer);
    }
  }
  EXPECT_NE(released[0]->velocity.x, released[1]->velocity.x) << "each draws its own drift";
  EXPECT_EQ(s.h.divergence(), "");
}

// Against the play field's edges (-400, 300, 400, -300) only motion towards the outside turns
// back, so a satellite outside drifts back in; every peer takes the server's new course.
TEST(SatelliteFree, EdgesTurnBackOnlyMotionTowardsTheOutside) {
  const struct {
    const char* name;
    Vector3 at, velocity, expected;
  } cases[] = {
      {"left edge, moving out", {-405, 0, 0}, {-100, 0, 0}, {100, 0, 0}},
      {"left edge, moving in", {-405, 0, 0}, {100, 0, 0}, {100, 0, 0}},
      {"right edge, moving out", {405, 0, 0}, {50, 50, 0}, {-50, 50, 0}},
      {"top edge, moving out", {0, 305, 0}, {50, 100, 0}, {50, -100, 0}},
      {"bottom edge, moving out", {0, -305, 0}, {-50, -100, 0}, {-50, 100, 0}},
      {"bottom edge, moving in", {0, -305, 0}, {0, 100, 0}, {0, 100, 0}},
      {"corner, moving out both ways", {405, 305, 0}, {100, 100, 0}, {-100, -100, 0}},
      {"inside", {0, 0, 0}, {-100, -100, 0}, {-100, -100, 0}},
  };
  SatelliteSession s(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Satellite* sat = s.release(c.at);
    s.h.frame();
    s.steer(sat, c.at, c.velocity);
    s.h.frames(3);
    for (NetRole* role : s.roles()) {
      Satellite* mine = s.on(*role, sat);
      EXPECT_EQ(mine->velocity.x, c.expected.x);
      EXPECT_EQ(mine->velocity.y, c.expected.y);
    }
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// Fifteen seconds free and a satellite goes on every peer, with the clients' flare; the server
// makes no effect.
TEST(SatelliteFree, VanishesAfterFifteenSeconds) {
  SatelliteSession s(1);
  Satellite* sat = s.release({0, 150, 0});
  s.h.frame();
  s.steer(sat, {0, 150, 0});
  const int32_t id = sat->objectUID;
  s.h.run(14.9);
  for (NetRole* role : s.roles()) EXPECT_NE(role->findObject(static_cast<uint32_t>(id)), nullptr);
  auto flares = [&](NetRole& role) {
    int n = 0;
    for (ChildIterator it(s.controllerOf(role)->topEffectLayer); !it.bEnd; it.advance())
      n += dynamic_cast<FlareSprite*>(static_cast<OxaBase*>(it.current)) != nullptr;
    return n;
  };
  s.h.run(0.2);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(role->findObject(static_cast<uint32_t>(id)), nullptr);
    EXPECT_EQ(s.freeSatellites(*role), 0);
  }
  EXPECT_EQ(flares(*s.h.clients[0]), 1);
  EXPECT_EQ(flares(*s.h.server), 0);
  s.h.run(1.0);  // the clients' flares fade out of their effect layers
  EXPECT_EQ(s.h.divergence(), "");
}

// Taken far from its dock, a satellite glides there in exactly one second, easing out, and
// then stays on the dock.
TEST(SatelliteDocked, GlidesToItsDockInOneSecondThenFollowsIt) {
  SatelliteSession s(1);
  s.h.frames(2);
  const Vector3 dock = s.dockAt(1);
  const Vector3 from = dock + Vector3(0, 200, 0);
  Satellite* sat = s.release(from);
  s.h.frame();
  s.steer(sat, from);
  dockAt(s, sat, 1);
  // Each frame's tick moves the glide a frame on, the taking frame too.
  const struct {
    double seconds;
    float fraction;
  } samples[] = {{0.25, 1.0f - 0.75f * 0.75f}, {0.5, 0.75f}, {0.75, 1.0f - 0.25f * 0.25f}, {1.0, 1.0f}, {1.5, 1.0f}};
  double elapsed = 0.0;
  for (const auto& c : samples) {
    SCOPED_TRACE(c.seconds);
    s.h.run(c.seconds - elapsed);
    elapsed = c.seconds;
    for (NetRole* role : s.roles()) {
      Satellite* mine = s.on(*role, sat);
      EXPECT_NEAR(mine->position.x, dock.x, 1e-3f);
      EXPECT_NEAR(mine->position.y, from.y + (dock.y - from.y) * c.fraction, 0.05f);
    }
  }
  EXPECT_EQ(s.h.divergence(), "");
}

// A recoil of -8 at rate 4 pushes a docked satellite 8 units back against the ship's heading
// (up the screen) and eases it home within a quarter second.
TEST(SatelliteDocked, RecoilKicksAgainstTheHeadingAndEasesBack) {
  SatelliteSession s(1);
  Satellite* sat = s.release(s.dockAt(3));
  dockAt(s, sat, 3);
  s.h.run(1.2);
  const Vector3 rest = s.dockAt(3);
  s.h.asServer([&] { Satellite::recoil(sat, -8.0f, 4.0f); });
  s.h.frame();
  for (NetRole* role : s.roles()) {
    Satellite* mine = s.on(*role, sat);
    EXPECT_NEAR(mine->position.x, rest.x, 1e-3f);
    EXPECT_LT(mine->position.y, rest.y - 7.0f);
    EXPECT_GE(mine->position.y, rest.y - 8.0f);
  }
  s.h.run(0.25);
  for (NetRole* role : s.roles()) EXPECT_NEAR(s.on(*role, sat)->position.y, rest.y, 1e-3f);
  EXPECT_EQ(s.h.divergence(), "");
}

namespace {

// The server frames (from the first held one) in which the first ship's satellite fired, while
// its trigger is held as given; and across its heading, where each shot's bullet started.
struct Shots {
  std::vector<int> frames;
  std::vector<float> lateral;
};

Shots shotsWhile(SatelliteSession& s, SatelliteGun* gun, int frames, bool (*held)(int)) {
  Shots shots;
  for (int f = 0; f < frames; ++f) {
    const int32_t before = gun->shotCount;
    s.triggerFrame({held(f)});
    if (gun->shotCount == before) continue;
    shots.frames.push_back(f);
    // The newest bullet has not flown yet: it was made in the ships' tick, after the shots'.
    const std::vector<BulletMicrogun*> bullets = microgunBullets(s, *s.h.server);
    if (!bullets.empty()) shots.lateral.push_back(bullets.back()->position.x - gun->position.x);
  }
  return shots;
}

}  // namespace

// A docked microgun spins up for 0.75 s, then fires every 0.095 s (every tenth frame at 100 a
// second) from its lower, middle, upper and middle barrel, 4 units apart across its heading.
TEST(SatelliteGunTrigger, MicrogunSpinsUpThenFiresFromItsBarrelsInTurn) {
  SatelliteSession s(1);
  auto* gun = static_cast<SatelliteMicrogun*>(s.release(s.dockAt(1)));
  dockAt(s, gun, 1);
  s.h.run(1.2);
  const Shots run = shotsWhile(s, gun, 140, [](int) { return true; });
  const std::vector<int>& shots = run.frames;
  ASSERT_GE(shots.size(), 5u);
  // The press reaches the server one frame late, then 0.75 s of spin-up.
  EXPECT_GE(shots[0], 75);
  EXPECT_LE(shots[0], 77);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 10) << i;
  // Heading up the screen: a barrel to the left of it lies towards -x.
  ASSERT_EQ(run.lateral.size(), shots.size());
  const float barrels[] = {4.0f, 0.0f, -4.0f, 0.0f};
  for (size_t i = 0; i < run.lateral.size(); ++i) EXPECT_NEAR(run.lateral[i], barrels[i % 4], 0.02f) << i;
  EXPECT_EQ(s.controllerOf(*s.h.server)->waveStats.satelliteShotsFired, static_cast<int32_t>(shots.size()));
  for (auto& c : s.h.clients)
    EXPECT_EQ(s.controllerOf(*c)->waveStats.satelliteShotsFired, static_cast<int32_t>(shots.size()));
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// Released during the spin-up, the microgun falls silent at once and plays no spin-down; held
// again, it spins up from the start.
TEST(SatelliteGunTrigger, ReleaseDuringSpinUpStopsAtOnce) {
  SatelliteSession s(1);
  auto* gun = static_cast<SatelliteMicrogun*>(s.release(s.dockAt(1)));
  dockAt(s, gun, 1);
  s.h.run(1.2);
  SatelliteMicrogun* heard = s.on(*s.h.clients[0], gun);
  std::vector<int32_t> soundStates;
  for (int f = 0; f < 60; ++f) {
    s.triggerFrame({f < 50});
    soundStates.push_back(heard->soundState);
  }
  EXPECT_EQ(gun->shotCount, 0);
  EXPECT_EQ(soundStates[20], SatelliteMicrogun::SOUND_SPIN_UP);
  EXPECT_EQ(soundStates.back(), SatelliteMicrogun::SOUND_IDLE);
  EXPECT_EQ(heard->spinSound.channel, nullptr);
  for (int32_t state : soundStates) EXPECT_NE(state, SatelliteMicrogun::SOUND_SPIN_DOWN);
  const std::vector<int> shots = shotsWhile(s, gun, 90, [](int) { return true; }).frames;
  ASSERT_FALSE(shots.empty());
  EXPECT_GE(shots[0], 75);
  s.h.run(1.0);
  EXPECT_EQ(s.h.divergence(), "");
}

// A satellite fires only from a dock of a flying ship: free, or with its ship waiting to come
// back, it never fires whatever its trigger.
TEST(SatelliteGunTrigger, NeverFiresFreeOrWhileItsShipIsNotFlying) {
  const struct {
    const char* name;
    bool bDocked;
    int32_t shipState;
  } cases[] = {
      {"free beside the ship", false, PlayerObject::STATE_ALIVE},
      {"docked, the ship waiting to enter", true, PlayerObject::STATE_WAITING},
      {"docked, the ship flying", true, PlayerObject::STATE_ALIVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SatelliteSession s(1);
    auto* gun = static_cast<SatelliteMicrogun*>(s.release({0, 250, 0}));
    s.h.frame();
    s.steer(gun, {0, 250, 0});
    if (c.bDocked) dockAt(s, gun, 1);
    if (c.shipState != PlayerObject::STATE_ALIVE)
      s.h.asServer([&] { OxaBase::netGotoState(s.ship(0), c.shipState, 0.0); });
    s.h.frame();
    const std::vector<int> shots = shotsWhile(s, gun, 150, [](int) { return true; }).frames;
    EXPECT_EQ(shots.empty(), !(c.bDocked && c.shipState == PlayerObject::STATE_ALIVE));
    s.h.run(1.0);
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// With satellite auto-fire set, the primary fire key holds the satellite trigger too; without
// it, only the ship's own gun fires.
TEST(SatelliteGunTrigger, AutoFireFiresWithThePrimaryButton) {
  for (bool bAutoFire : {false, true}) {
    SCOPED_TRACE(bAutoFire);
    SatelliteSession s(1);
    auto* gun = static_cast<SatelliteMicrogun*>(s.release(s.dockAt(1)));
    dockAt(s, gun, 1);
    s.h.run(1.2);
    s.h.state->settings.bSatelliteAutoFire = bAutoFire;
    auto* shipGun = dynamic_cast<WeaponMachineGun*>(s.weapon(0));
    const int32_t shipShots = shipGun->shotCount;
    s.h.input->keyState[s.h.state->settings.keys[4][0]] = 0x80;
    s.h.run(1.5);
    s.h.input->keyState[s.h.state->settings.keys[4][0]] = 0;
    EXPECT_GT(shipGun->shotCount, shipShots) << "the ship's gun fires either way";
    EXPECT_EQ(gun->shotCount > 0, bAutoFire);
    s.h.run(1.0);
    s.settle();
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// The round that reaches the ammunition is fired, then the satellite vanishes on every peer and
// its dock is free for the next satellite at once.
TEST(SatelliteGunAmmunition, LastRoundEmptiesTheDockForTheNext) {
  SatelliteSession s(1);
  auto* gun = static_cast<SatelliteMicrogun*>(s.release(s.dockAt(1)));
  dockAt(s, gun, 1);
  s.h.run(1.2);
  const int32_t id = gun->objectUID;
  // Two rounds left, on every peer alike.
  for (NetRole* role : s.roles()) s.on(*role, gun)->shotCount = gun->ammunition - 2;
  int shots = 0;
  for (int f = 0; f < 120 && s.h.server->findObject(static_cast<uint32_t>(id)); ++f) {
    const int32_t before = gun->shotCount;
    s.triggerFrame({true});
    if (!s.h.server->findObject(static_cast<uint32_t>(id)) || gun->shotCount != before) ++shots;
  }
  EXPECT_EQ(shots, 2);
  const int bullets = static_cast<int>(microgunBullets(s, *s.h.server).size());
  EXPECT_GE(bullets, 1) << "the last round flies on";
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(role->findObject(static_cast<uint32_t>(id)), nullptr);
    EXPECT_EQ(s.docks(*role)[0]->heldSatellite(), nullptr);
  }
  // The next satellite lands on the same dock in the next frames.
  Satellite* next = s.release(s.dockAt(1));
  s.h.frame();
  s.steer(next, s.dockAt(1));
  s.h.frames(3);
  for (NetRole* role : s.roles()) EXPECT_EQ(s.docks(*role)[0]->heldSatellite(), s.on(*role, next));
  s.h.run(1.0);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}
