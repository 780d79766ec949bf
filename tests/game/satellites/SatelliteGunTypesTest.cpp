// The flamethrower, flugun and rocket satellites: their triggers' rhythm, what each shot makes
// and how each looks on the clients.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../session/SatelliteSession.h"
#include "engine/core/ChildIterator.h"
#include "game/GameHarness.h"
#include "game/effects/ParticleBurst.h"
#include "game/projectiles/BulletFlamethrower.h"
#include "game/projectiles/BulletFluGlop.h"
#include "game/projectiles/BulletRocket.h"
#include "game/satellites/SatelliteDock.h"
#include "game/satellites/SatelliteFlamethrower.h"
#include "game/satellites/SatelliteFlugun.h"
#include "game/satellites/SatelliteMicrogun.h"
#include "game/satellites/SatelliteRocket.h"

using satellitetest::SatelliteSession;

namespace {

constexpr float HEADING = 1.5707964f;  // the sessions look up the screen

// Server code: a satellite of the type docked at the dock of that number (1 to 6) of the
// player's ship, given time to glide there and for the game clock to pass the longest
// restart delay (3 s) from its start.
template <class T>
T* docked(SatelliteSession& s, int32_t type, int number = 1, size_t player = 0) {
  auto* gun = static_cast<T*>(s.release(s.dockAt(number, player), type));
  auto* dock = static_cast<SatelliteDock*>(s.docks(player)[static_cast<size_t>(number - 1)]);
  s.h.asServer([&] { SatelliteDock::installSatellite(dock, gun); });
  s.h.run(3.2);
  return gun;
}

// The frames (counted from 0) in which the server's satellite fired while its trigger was held
// as `held` says; stops early when the satellite has gone.
std::vector<int> shotFrames(SatelliteSession& s, SatelliteGun* gun, int frames, const std::function<bool(int)>& held) {
  std::vector<int> shots;
  const int32_t id = gun->objectUID;
  int32_t count = gun->shotCount;
  for (int f = 0; f < frames; ++f) {
    s.triggerFrame({held(f)});
    auto* now = dynamic_cast<SatelliteGun*>(s.h.server->findObject(static_cast<uint32_t>(id)));
    // A satellite that went in this frame went with its last shot.
    const int32_t after = now ? now->shotCount : count + 1;
    if (after != count) shots.push_back(f);
    count = after;
    if (!now) break;
  }
  return shots;
}

bool always(int) { return true; }

// The projectiles of the class in the role's player-shot layer, in the order made.
template <class T>
std::vector<T*> shotsIn(SatelliteSession& s, NetRole& role) {
  std::vector<T*> all;
  for (ChildIterator it(s.controllerOf(role)->playerShotLayer); !it.bEnd; it.advance())
    if (auto* b = dynamic_cast<T*>(static_cast<OxaBase*>(it.current))) all.push_back(b);
  return all;
}

// The ids of those projectiles on the role.
template <class T>
std::vector<int32_t> idsIn(SatelliteSession& s, NetRole& role) {
  std::vector<int32_t> ids;
  for (T* b : shotsIn<T>(s, role)) ids.push_back(b->objectUID);
  return ids;
}

// The same projectiles on every peer, with the same ids.
template <class T>
void expectSameShotsEverywhere(SatelliteSession& s) {
  const std::vector<int32_t> ids = idsIn<T>(s, *s.h.server);
  for (auto& c : s.h.clients) EXPECT_EQ(idsIn<T>(s, *c), ids);
}

}  // namespace

// A rocket satellite launches one rocket a press however long it is held; a press within 3 s
// of the last rocket does nothing; after 3 s the next press launches the next, and the third
// rocket ends the satellite on every peer and frees its dock.
TEST(SatelliteRocketTrigger, OneRocketAPressThreeSecondsApartTheThirdEndsIt) {
  SatelliteSession s(1);
  auto* rack = docked<SatelliteRocket>(s, Satellite::TYPE_ROCKET);
  const int32_t id = rack->objectUID;
  // Held for 2 s: one rocket, at once (the press reaches the server a frame late).
  std::vector<int> shots = shotFrames(s, rack, 200, always);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_LE(shots[0], 1);
  EXPECT_EQ(rack->rocketsLeft(), 2);
  // The rocket leaves from the satellite along its heading at 100 units a second.
  const std::vector<BulletRocket*> rockets = shotsIn<BulletRocket>(s, *s.h.server);
  ASSERT_EQ(rockets.size(), 1u);
  EXPECT_NEAR(rockets[0]->angle, HEADING, 2e-3f);
  EXPECT_NEAR(rockets[0]->speed, 100.0f, 0.1f);
  EXPECT_NEAR(rockets[0]->position.x, rack->position.x, 0.5f);
  EXPECT_GT(rockets[0]->position.y, rack->position.y + 150.0f) << "2 s on its way";
  expectSameShotsEverywhere<BulletRocket>(s);
  std::set<int32_t> launched{rockets[0]->objectUID};
  // Let go, then pressed again 2.5 s after the rocket: nothing.
  shots = shotFrames(s, rack, 80, [](int f) { return f >= 50 && f < 70; });
  EXPECT_TRUE(shots.empty());
  // Pressed again 3.2 s after it: the second rocket.
  shots = shotFrames(s, rack, 60, [](int f) { return f >= 40; });
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(rack->rocketsLeft(), 1);
  for (int32_t id2 : idsIn<BulletRocket>(s, *s.h.server)) launched.insert(id2);
  expectSameShotsEverywhere<BulletRocket>(s);
  s.h.run(3.1);
  // The third: the satellite goes with it on every peer, and the dock is free.
  shots = shotFrames(s, rack, 20, always);
  ASSERT_EQ(shots.size(), 1u);
  for (int32_t id3 : idsIn<BulletRocket>(s, *s.h.server)) launched.insert(id3);
  EXPECT_EQ(launched.size(), 3u) << "one rocket for each press that fired";
  expectSameShotsEverywhere<BulletRocket>(s);
  s.h.frames(2);
  for (NetRole* role : s.roles()) {
    EXPECT_EQ(role->findObject(static_cast<uint32_t>(id)), nullptr);
    EXPECT_EQ(s.docks(*role)[0]->heldSatellite(), nullptr);
    EXPECT_EQ(s.controllerOf(*role)->waveStats.satelliteShotsFired, 3);
  }
  // Until the last rocket has left the view: a client flies a projectile made in a ship's tick
  // one step ahead of the server's.
  s.h.run(4.0);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// On the clients the rack shows the rockets left: each launch hides the back one, and the rest
// stay in their places through the first half of the reload, then slide up one place each, so
// the next rocket sits at the front (the satellite's own place, full size) once it is loaded.
TEST(SatelliteRocketRack, RocketsLeftSlideUpInTheSecondHalfOfTheReload) {
  SatelliteSession s(1);
  auto* rack = docked<SatelliteRocket>(s, Satellite::TYPE_ROCKET);
  SatelliteRocket* seen = s.on(*s.h.clients[0], rack);
  auto shown = [&] { return std::vector<bool>(seen->bMountedShown, seen->bMountedShown + 3); };
  // In the satellite's frame (heading up the screen: forward is +y, left is -x).
  auto place = [&](int i) {
    const Vector3 d = seen->mounted[i].position - seen->position;
    return Vector3(d.y, -d.x, 0.0f);
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
  EXPECT_NEAR(place(2).x, 0.0f, 1e-3f) << "loaded: the front rocket at the satellite";
  EXPECT_NEAR(seen->mounted[2].scale.x, 1.0f, 1e-6f);
  ASSERT_EQ(shotFrames(s, rack, 5, always).size(), 1u);
  s.h.run(1.0);  // a third of the reload: not yet moving
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
  EXPECT_NEAR(place(2).x, -5.0f, 1e-3f);
  EXPECT_NEAR(place(2).y, -10.0f, 1e-3f);
  EXPECT_NEAR(seen->mounted[2].scale.x, 0.75f, 1e-6f);
  EXPECT_EQ(seen->mounted[2].color, 0xFFCCCCCCu);
  s.h.run(1.0);  // two thirds: a third of the way on
  EXPECT_GT(place(2).x, -5.0f + 0.25f * 5.0f);
  EXPECT_LT(place(2).x, -5.0f + 0.45f * 5.0f);
  s.h.run(1.2);  // loaded
  EXPECT_NEAR(place(2).x, 0.0f, 1e-3f);
  EXPECT_NEAR(place(2).y, 0.0f, 1e-3f);
  EXPECT_NEAR(place(1).x, -5.0f, 1e-3f);
  EXPECT_NEAR(place(1).y, -10.0f, 1e-3f);
  EXPECT_EQ(seen->mounted[2].color, 0xFFFFFFFFu);
  ASSERT_EQ(shotFrames(s, rack, 5, always).size(), 1u);
  s.h.frame();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  s.h.run(4.0);  // the rockets leave the view
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// A flugun held down fires at once and then every second; let go and pressed again, it fires
// again no sooner than 0.35 s after its last glob.
TEST(SatelliteFlugunTrigger, EverySecondWhileHeldAgainAfterThreeTenthsAndAHalf) {
  SatelliteSession s(1);
  auto* gun = docked<SatelliteFlugun>(s, Satellite::TYPE_FLUGUN);
  const int RUN = 205;
  const std::vector<int> held = shotFrames(s, gun, RUN, always);
  ASSERT_EQ(held.size(), 3u);
  EXPECT_LE(held[0], 1);
  EXPECT_EQ(held[1] - held[0], 100);
  EXPECT_EQ(held[2] - held[1], 100);
  // Each glob from 20 units ahead of the satellite, along its heading at 256 units a second.
  // (The first has flown out of view by now.)
  const std::vector<BulletFluGlop*> globs = shotsIn<BulletFluGlop>(s, *s.h.server);
  ASSERT_FALSE(globs.empty());
  const BulletFluGlop* newest = globs.back();
  const float flown = 256.0f * static_cast<float>(RUN - 1 - held[2]) * 0.01f;
  EXPECT_NEAR(newest->angle, HEADING, 2e-3f);
  EXPECT_NEAR(newest->speed, SatelliteFlugun::GLOP_SPEED, 0.1f);
  // From where the satellite sat when it fired: on its dock, its last kick eased out.
  const Vector3 rest = s.dockAt(1);
  EXPECT_NEAR(newest->position.x, rest.x, 0.5f);
  EXPECT_NEAR(newest->position.y - rest.y, 20.0f + flown, 3.0f);
  EXPECT_LT(gun->position.y, rest.y - 6.0f) << "kicked back 8 units by the glob";
  expectSameShotsEverywhere<BulletFluGlop>(s);
  // Let go a few frames after the third glob, pressed again 0.2 s after it.
  const int pressAt = held[2] + 20 - RUN;
  ASSERT_GT(pressAt, 0);
  const std::vector<int> again = shotFrames(s, gun, 100, [&](int f) { return f >= pressAt; });
  ASSERT_FALSE(again.empty());
  EXPECT_GE(again[0] + RUN - held[2], 35);
  EXPECT_LE(again[0] + RUN - held[2], 36);
  EXPECT_EQ(gun->shotCount, 4);
  s.h.run(2.5);  // the globs leave the view
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// On a client the flugun's body pulses through its frames while it fires, and after a burst
// runs its pulse once to the end and rests at the first frame.
TEST(SatelliteFlugunLooks, PulsesWhileFiringAndRestsAfter) {
  const struct {
    float phase;
    int frame;
  } frames[] = {{0.0f, 0}, {0.1f, 0}, {0.125f, 1}, {0.3f, 2}, {0.49f, 3}, {0.5f, 3}, {0.7f, 2}, {0.9f, 0}, {1.0f, 0}};
  for (const auto& c : frames) EXPECT_EQ(SatelliteFlugun::pulseFrame(c.phase, 4), c.frame) << c.phase;
  SatelliteSession s(1);
  auto* gun = docked<SatelliteFlugun>(s, Satellite::TYPE_FLUGUN);
  SatelliteFlugun* seen = s.on(*s.h.clients[0], gun);
  EXPECT_FLOAT_EQ(seen->pulsePhase, 1.0f) << "the pulse of a new satellite has run out";
  std::set<int> bodies;
  for (int f = 0; f < 150; ++f) {
    s.triggerFrame({true});
    bodies.insert(SatelliteFlugun::pulseFrame(seen->pulsePhase, 4));
  }
  EXPECT_EQ(seen->pulseMode, SatelliteFlugun::PULSE_LOOPING);
  EXPECT_EQ(bodies, (std::set<int>{0, 1, 2, 3}));
  s.h.run(1.5);
  EXPECT_EQ(seen->pulseMode, SatelliteFlugun::PULSE_ONCE);
  EXPECT_FLOAT_EQ(seen->pulsePhase, 1.0f);
  EXPECT_EQ(seen->pSkin, seen->bodyFrames->skins[0]);
  EXPECT_EQ(gun->pSkin, gun->bodyFrames->skins[0]) << "the server shows no pulse";
  s.h.run(2.5);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// The flamethrower builds up for a quarter second, then throws a flame every 0.095 s; every
// peer counts the flames alike, which sway the next one's heading by 0.05 cos(n). While it
// burns the clients puff smoke ahead of it; the server makes none.
TEST(SatelliteFlamethrowerTrigger, BuildsUpThenFlamesEveryTenthFrameCountedOnEveryPeer) {
  SatelliteSession s(1);
  auto* gun = docked<SatelliteFlamethrower>(s, Satellite::TYPE_FLAMETHROWER);
  auto smoke = [&](NetRole& role) {
    int n = 0;
    for (ChildIterator it(s.controllerOf(role)->effectLayer); !it.bEnd; it.advance())
      n += dynamic_cast<ParticleBurst*>(static_cast<OxaBase*>(it.current)) != nullptr;
    return n;
  };
  EXPECT_EQ(smoke(*s.h.clients[0]), 0);
  std::vector<float> angles;
  std::set<int32_t> seen;
  std::vector<int> shots;
  const int32_t id = gun->objectUID;
  for (int f = 0; f < 100; ++f) {
    const int32_t before = gun->shotCount;
    s.triggerFrame({true});
    if (gun->shotCount != before) shots.push_back(f);
    for (BulletFlamethrower* flame : shotsIn<BulletFlamethrower>(s, *s.h.server)) {
      if (!seen.insert(flame->objectUID).second) continue;
      angles.push_back(flame->angle);
      EXPECT_NEAR(flame->position.x, gun->position.x, 0.5f) << "from the satellite itself";
    }
    expectSameShotsEverywhere<BulletFlamethrower>(s);
  }
  ASSERT_NE(s.h.server->findObject(static_cast<uint32_t>(id)), nullptr);
  EXPECT_GT(smoke(*s.h.clients[0]), 10) << "a puff every 0.025 s while it burns";
  EXPECT_EQ(smoke(*s.h.server), 0);
  ASSERT_GE(shots.size(), 5u);
  EXPECT_GE(shots[0], 25);
  EXPECT_LE(shots[0], 27);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 10) << i;
  for (NetRole* role : s.roles()) {
    SatelliteFlamethrower* mine = s.on(*role, gun);
    EXPECT_EQ(mine->flameCounter, static_cast<int32_t>(shots.size()));
    EXPECT_EQ(mine->shotCount, static_cast<int32_t>(shots.size()));
  }
  // The n-th flame (from 0) is swayed off the heading by 0.05 cos(n).
  ASSERT_EQ(angles.size(), shots.size());
  const float swayed[] = {0.05f, 0.0270151f, -0.0208073f, -0.0494996f, -0.0326822f, 0.0141831f, 0.0480085f};
  for (size_t n = 0; n < angles.size() && n < std::size(swayed); ++n)
    EXPECT_NEAR(angles[n], HEADING + swayed[n], 1.5e-3f) << n;
  s.h.run(1.0);
  s.settle();
  EXPECT_EQ(s.h.divergence(), "");
}

// Whatever the type, a satellite fires only from a dock of a flying ship whose player it
// belongs to: free beside the ship, docked on a ship that waits to come back, or docked with
// its owner gone, it never fires however long the trigger is held.
TEST(SatelliteGunTrigger, NoTypeFiresFreeOnAShipNotFlyingOrWithoutItsOwner) {
  enum Where { FREE, SHIP_WAITING, OWNER_GONE, FLYING };
  const struct {
    const char* name;
    Where where;
  } cases[] = {
      {"free beside the ship", FREE},
      {"docked, the ship waiting to enter", SHIP_WAITING},
      {"docked, its owner cleared", OWNER_GONE},
      {"docked, the ship flying", FLYING},
  };
  for (int32_t type : {Satellite::TYPE_FLAMETHROWER, Satellite::TYPE_FLUGUN, Satellite::TYPE_ROCKET}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(Satellite::typeName(type)) + ", " + c.name);
      SatelliteSession s(1);
      auto* gun = static_cast<SatelliteGun*>(s.release({0, 250, 0}, type));
      s.h.frame();
      s.steer(gun, {0, 250, 0});
      if (c.where != FREE) {
        auto* dock = static_cast<SatelliteDock*>(s.docks()[0]);
        s.h.asServer([&] { SatelliteDock::installSatellite(dock, gun); });
      }
      // Past the longest restart delay from the game's start.
      s.h.run(3.2);
      if (c.where == SHIP_WAITING)
        s.h.asServer([&] { OxaBase::netGotoState(s.ship(0), PlayerObject::STATE_WAITING, 0.0); });
      if (c.where == OWNER_GONE) s.h.asServer([&] { GameObject::setPlayerOwner(gun, nullptr); });
      s.h.frame();
      const std::vector<int> shots = shotFrames(s, gun, 150, always);
      EXPECT_EQ(shots.empty(), c.where != FLYING);
      s.h.run(4.0);
      s.settle();
      EXPECT_EQ(s.h.divergence(), "");
    }
  }
}
