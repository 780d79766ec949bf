// The wingman on a server and its client: it flies in at the chapter title of the second
// planet of a one-player local game (never in a network game), hops behind its owner's ship
// every cycle and fires for that player only when the player held fire, skips the hops while
// the owner's ship is not in play, scores its hits for the owner and goes at the next planet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../enemies/EnemyTestObjects.h"
#include "WingmanField.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"
#include "game/app/GameState.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/FlareSprite.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "text/Language.h"
#include "text/TextId.h"

using wingmantest::WingmanField;
using wavetest::WaveField;

namespace {

constexpr float PI = 3.14159265f;
constexpr double FRAME = gametest::SessionHarness::FRAME;

float distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
// The angle from a to b less `from`, in (-pi, pi].
float turnFrom(float from, Vector3 a, Vector3 b) {
  float d = std::atan2(b.y - a.y, b.x - a.x) - from;
  while (d > PI) d -= 2.0f * PI;
  while (d <= -PI) d += 2.0f * PI;
  return d;
}
// Where a bullet was launched: its position less the way it has come.
Vector3 launchPoint(const BulletFast* b) {
  return Vector3(b->position.x - b->heading.x * b->travelled, b->position.y - b->heading.y * b->travelled, 0.0f);
}
// A point in the frame of a ship at `at` facing `angle`: x forward, y to the left.
Vector3 inShipFrame(Vector3 p, Vector3 at, float angle) {
  const float dx = p.x - at.x, dy = p.y - at.y, c = std::cos(angle), s = std::sin(angle);
  return Vector3(dx * c + dy * s, -dx * s + dy * c, 0.0f);
}

}  // namespace

// At the second planet's chapter title the solo player's ship asks for cover and every peer
// makes one wingman with the same id in the ally layer, owned by that player; it waits far
// below the field for 3 s, then stands just outside the bottom edge of the view. Asking again
// makes no second ship; the next planet's start removes it from every peer.
TEST(RuzDaveSpaceship, FliesInAtTheSecondPlanetOfALocalGameAndGoesAtTheNext) {
  WingmanField g;
  g.chapterTitle(1);
  RuzDaveSpaceship* ship = g.ship();
  ASSERT_NE(ship, nullptr);
  const int32_t id = ship->objectUID;
  for (GameController* gc : g.f.controllers()) {
    RuzDaveSpaceship* copy = g.ship(gc);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->objectUID, id);
    EXPECT_EQ(copy->getParent(), gc->wingmanLayer);
    EXPECT_FALSE(copy->bPrimary);
    EXPECT_FALSE(copy->bCountsInStatistics);
    EXPECT_EQ(copy->hitPoints, 0);
    EXPECT_EQ(copy->hitSpheres.getFirstChild(), nullptr) << "nothing can hit it";
  }
  for (NetRole* role : g.f.roles())
    EXPECT_EQ(g.h().on(*role, ship)->playerOwner.get(), g.h().on(*role, g.owner()));
  PlayerObject* ownersShip = g.h().on(*g.h().clients[0], g.ownerShip());
  EXPECT_EQ(ownersShip->lastSaid, g.h().env.engine->pLanguage->getText(tid::BUBBLECOVERME));
  EXPECT_NE(ownersShip->lastSaid.find("cover me"), std::string::npos);

  g.h().run(2.9);
  for (RuzDaveSpaceship* copy : g.f.copies(ship)) {
    EXPECT_EQ(copy->state, RuzDaveSpaceship::IDLE);
    EXPECT_FLOAT_EQ(copy->position.y, -3000.0f);
  }
  g.h().asServer([&] { GameController::spawnWingman(g.gc()); });
  g.h().run(0.2);
  const float bottom = g.gc()->getPlayfieldBounds().bottom;
  for (GameController* gc : g.f.controllers()) {
    int ships = 0;
    for (ChildIterator it(gc->wingmanLayer); !it.bEnd; it.advance()) ++ships;
    EXPECT_EQ(ships, 1) << "a second call makes no second ship";
    RuzDaveSpaceship* copy = g.ship(gc);
    EXPECT_EQ(copy->state, RuzDaveSpaceship::TAKE_POSITION);
    // The view's heading as a half float carries it: within a thousandth of a radian.
    EXPECT_NEAR(copy->position.x, 0.0f, 1.0f);
    EXPECT_NEAR(copy->position.y, bottom * 1.2f, 1e-2f) << "just outside the bottom edge of the view";
    EXPECT_NEAR(copy->rotation.z, gc->viewAngle.value, 1e-3f) << "facing up the view";
    EXPECT_TRUE(copy->position == ship->position) << "where the server's stands";
  }

  g.planetStart(2);
  for (GameController* gc : g.f.controllers()) {
    EXPECT_EQ(gc->wingman.get(), nullptr);
    EXPECT_EQ(gc->wingmanLayer->getFirstChild(), nullptr);
  }
  for (NetRole* role : g.f.roles()) EXPECT_EQ(role->findObject(static_cast<uint32_t>(id)), nullptr);
  g.h().frames(2);
  EXPECT_EQ(g.h().divergence(), "");
}

// The wingman comes only in a local game with the setting on, and only at the second planet;
// the call alone makes none where it is not allowed. A network game (two peers' players) has
// none, nor does its ship ask for cover.
TEST(RuzDaveSpaceship, NoWingmanWhereItIsNotAllowed) {
  const struct {
    const char* name;
    int clients;
    int gameType;
    bool bAllowed;
    int32_t planet;
    bool bShip;
  } cases[] = {
      {"local, planet 2", 1, NetRole::GAME_LOCAL, true, 1, true},
      {"network game of two", 2, NetRole::GAME_LAN, true, 1, false},
      {"internet game", 1, NetRole::GAME_INTERNET, true, 1, false},
      {"setting off", 1, NetRole::GAME_LOCAL, false, 1, false},
      {"first planet", 1, NetRole::GAME_LOCAL, true, 0, false},
      {"third planet", 1, NetRole::GAME_LOCAL, true, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WingmanField g(
        [&](WaveField& f) {
          for (NetRole* role : f.roles()) role->gameType = c.gameType;
          f.h.state->settings.bAllowWingman = c.bAllowed;
        },
        c.clients);
    g.chapterTitle(c.planet);
    for (GameController* gc : g.f.controllers()) EXPECT_EQ(gc->wingman.get() != nullptr, c.bShip);
    if (c.gameType != NetRole::GAME_LOCAL) {
      for (auto& client : g.h().clients)
        for (PlayerInfo* p : g.f.players())
          EXPECT_EQ(g.h().on(*client, dynamic_cast<PlayerObject*>(p->ship.get()))->lastSaid, "");
    }
    // The call itself checks the game and the setting, not the planet.
    if (!c.bShip && (c.gameType != NetRole::GAME_LOCAL || !c.bAllowed)) {
      g.h().asServer([&] { GameController::spawnWingman(g.gc()); });
      g.h().frames(2);
      for (GameController* gc : g.f.controllers()) EXPECT_EQ(gc->wingmanLayer->getFirstChild(), nullptr);
    }
    EXPECT_EQ(g.h().divergence(), "");
  }
}

namespace {

// One cycle of the server's wingman as the scenario saw it.
struct Volley {
  int frame;
  int bullets;  // the wingman's bullets new in that frame
};
struct Cycle {
  int hopFrame;
  bool bOwnerInPlay;  // as the hop found it
  Vector3 ownerAt;    // likewise
  Vector3 shipAtHop;
  int32_t drawn;
  std::vector<Volley> volleys;
  Vector3 shipAtFlightEnd{0, 0, 0};
};

}  // namespace

// The scenario, with two seeds of the server's own generator (the spots): a cycle is a flight
// of 1.0 s to a spot 70 units from the owner's ship, behind it along the view within 7 pi / 16
// of straight back, then 2 to 5 volleys 0.095 s apart (the number drawn on every peer), then
// 0.2 s of rest. A volley fires four bullets exactly when the owner held fire in some frame
// since the flight began: with fire never held, held throughout, and held for single frames
// in mid-flight. The owner's ship shot down during a flight: the flight ends where it was
// going, and the hops until the ship is back in play leave the wingman where it is, while the
// volley counts are still drawn. Every frame the client's wingman stands where the server's
// does, in the same stage with the same count, its hull's roll within [-1, 1]; at the end every
// registry and generator agrees.
TEST(RuzDaveSpaceship, KeepsStepWithItsOwnerFiringOrNotAndShotDown) {
  for (uint32_t seed : {7u, 20231u}) {
    SCOPED_TRACE(seed);
    WingmanField g;
    wavetest::ScriptedPilot pilot(g.h());
    g.chapterTitle(1);
    seedGameRandom(seed);
    RuzDaveSpaceship* ship = g.ship();
    ASSERT_NE(ship, nullptr);
    EXPECT_FALSE(ship->bFireRequested) << "no fire is asked for before the first flight";
    RuzDaveSpaceship* copy = g.h().on(*g.h().clients[0], ship);
    PlayerInfo* owner = g.owner();

    const int total = static_cast<int>(34.0 / FRAME);
    std::vector<bool> held;             // the server's record of the owner's fire, after each frame
    std::vector<Vector3> ownerAt, shipAt;
    std::vector<bool> ownerAlive;
    std::vector<Cycle> cycles;
    int strayBullets = 0, peerMismatches = 0, tiltsOut = 0, shotDownAt = -1, volleysLeft = 0;
    std::vector<std::string> divergences;
    for (int i = 0; i < total; ++i) {
      const double t = i * FRAME;
      const int sinceHop = cycles.empty() ? -1 : i - cycles.back().hopFrame;
      // The owner's hand: off, then held, then single frames in mid-flight, off, held again.
      bool fire = (t >= 10.0 && t < 16.0) || (t >= 30.0 && t < 31.5);
      if (t >= 16.0 && t < 22.0 && sinceHop == 50) fire = true;
      if (fire) pilot.steer();
      // Shot down 0.3 s into the first flight after 22 s.
      if (shotDownAt < 0 && t >= 22.0 && sinceHop == 30 && g.ownerShip()->state == PlayerObject::STATE_ALIVE) {
        shotDownAt = i;
        g.h().asServer([&] { g.ownerShip()->takeDamage(nullptr, 1, 0, g.ownerShip()->position, nullptr); });
        ASSERT_EQ(g.ownerShip()->state, PlayerObject::STATE_EXPLODING);
      }
      g.h().frame();

      held.push_back(owner->bFireHeld);
      ownerAt.push_back(g.ownerShip()->position);
      ownerAlive.push_back(g.ownerShip()->state == PlayerObject::STATE_ALIVE);
      shipAt.push_back(ship->position);
      const int bullets = g.newBullets();
      // A hop draws the count anew; each volley takes one off it (between two volleys the
      // ship rests in the idle stage).
      const bool hopped = ship->state == RuzDaveSpaceship::HOP && ship->timeInState < 1.5 * FRAME;
      const bool volleyed = ship->shotsLeft == volleysLeft - 1;
      volleysLeft = ship->shotsLeft;
      if (hopped && i > 0) {
        cycles.push_back({i, ownerAlive[i - 1], ownerAt[i - 1], shipAt[i - 1], ship->shotsLeft, {}});
      } else if (volleyed && !cycles.empty()) {
        if (cycles.back().volleys.empty()) cycles.back().shipAtFlightEnd = ship->position;
        cycles.back().volleys.push_back({i, bullets});
      } else if (bullets != 0) {
        ++strayBullets;
      }
      if (copy->state != ship->state || copy->shotsLeft != ship->shotsLeft || !(copy->position == ship->position))
        ++peerMismatches;
      if (!(copy->tilt >= -1.0f && copy->tilt <= 1.0f)) ++tiltsOut;
      // With the hands off for a while nothing local is left to tell the peers apart.
      if (i == static_cast<int>(9.9 / FRAME)) divergences.push_back(g.h().divergence());
    }
    g.h().run(1.0);
    g.f.clearLocalEffects();
    divergences.push_back(g.h().divergence());

    ASSERT_NE(shotDownAt, -1);
    EXPECT_EQ(strayBullets, 0) << "bullets come only with a volley";
    EXPECT_EQ(peerMismatches, 0);
    EXPECT_EQ(tiltsOut, 0);
    for (const std::string& d : divergences) EXPECT_EQ(d, "");
    ASSERT_GE(cycles.size(), 16u);

    int fired = 0, silent = 0, skippedHops = 0, undecided = 0;
    const float back = g.gc()->viewAngle.value + PI;
    for (size_t k = 0; k + 1 < cycles.size(); ++k) {
      const Cycle& c = cycles[k];
      SCOPED_TRACE(testing::Message() << "cycle " << k << " from frame " << c.hopFrame);
      EXPECT_GE(c.drawn, 2);
      EXPECT_LE(c.drawn, 5);
      ASSERT_EQ(static_cast<int32_t>(c.volleys.size()), c.drawn) << "one volley for each one drawn";
      EXPECT_NEAR((c.volleys[0].frame - c.hopFrame) * FRAME, 1.0, 0.011) << "the flight";
      for (size_t v = 1; v < c.volleys.size(); ++v)
        EXPECT_NEAR((c.volleys[v].frame - c.volleys[v - 1].frame) * FRAME, 0.095, 0.011) << "between volleys";
      EXPECT_NEAR((cycles[k + 1].hopFrame - c.volleys.back().frame) * FRAME, 0.2, 0.011) << "the rest";
      if (c.bOwnerInPlay) {
        EXPECT_NEAR(distance(c.shipAtFlightEnd, c.ownerAt), 70.0f, 1.5f);
        EXPECT_LE(std::fabs(turnFrom(back, c.ownerAt, c.shipAtFlightEnd)), 7.0f * PI / 16.0f + 0.03f);
      } else {
        ++skippedHops;
        EXPECT_TRUE(c.shipAtFlightEnd == c.shipAtHop) << "a skipped hop leaves the ship where it is";
      }
      for (const Volley& v : c.volleys) {
        // Held in a frame of [hop, volley): as the server's ticks saw it, give or take the
        // frame in which the input arrived.
        bool now = false, before = false;
        for (int f = c.hopFrame; f < v.frame; ++f) now = now || held[static_cast<size_t>(f)];
        for (int f = c.hopFrame - 1; f < v.frame - 1; ++f) before = before || held[static_cast<size_t>(f)];
        if (now != before) {
          ++undecided;
          continue;
        }
        EXPECT_EQ(v.bullets, now ? 4 : 0) << "volley at frame " << v.frame;
        ++(now ? fired : silent);
      }
    }
    EXPECT_GE(skippedHops, 1) << "the owner's ship was out of play at a hop";
    EXPECT_GE(fired, 20);
    EXPECT_GE(silent, 20);
    EXPECT_LE(undecided, 4);
  }
}

// A client whose view came by a state copy (a continued game) holds the heading as a half
// float carries it, a little off the server's own: the wingman's places and flights still
// agree exactly on both.
TEST(RuzDaveSpaceship, AgreesWhereTheViewCameByAStateCopy) {
  WingmanField g;
  Client& client = *g.h().clients[0];
  GameController* view = g.h().on(client, g.gc());
  Packet copy;
  g.h().asServer([&] { g.gc()->viewAngle.serializeState(&copy); });
  copy.rewindToRead();
  client.makeCurrent();
  view->viewAngle.serializeState(&copy);
  NetRole::clearCurrent();
  g.h().frames(1);
  ASSERT_NE(view->viewAngle.value, g.gc()->viewAngle.value) << "the copy's heading is rounded";
  g.chapterTitle(1);
  RuzDaveSpaceship* ship = g.ship();
  ASSERT_NE(ship, nullptr);
  RuzDaveSpaceship* mine = g.h().on(client, ship);
  int apart = 0;
  for (int i = 0; i < static_cast<int>(7.0 / FRAME); ++i) {
    g.h().frame();
    if (!(mine->position == ship->position)) ++apart;
  }
  EXPECT_GT(distance(ship->position, Vector3(0.0f, g.gc()->getPlayfieldBounds().bottom * 1.2f, 0.0f)), 10.0f)
      << "it has flown";
  EXPECT_EQ(apart, 0);
  EXPECT_EQ(g.h().divergence(), "");
}

// The four bullets of a volley, in the ship's frame (x forward, y to the left): 10 ahead at 12
// either side and 15 behind at 20 either side when an odd number of volleys is left, 8 and 16
// when even; each flies on at 3000 along the volley's angle and belongs to the owner, on every
// peer.
TEST(RuzDaveSpaceship, VolleyOffsetsAlternateWithTheVolleysLeft) {
  const struct {
    int32_t volleysLeft;
    float angle;
    float front, back;  // distances from the centre line
  } cases[] = {
      {5, PI / 2.0f, 12.0f, 20.0f}, {4, PI / 2.0f, 8.0f, 16.0f}, {1, 0.3f, 12.0f, 20.0f},
      {2, -2.0f, 8.0f, 16.0f},      {3, 1.0f, 12.0f, 20.0f},
  };
  WingmanField g;
  g.chapterTitle(1);
  RuzDaveSpaceship* ship = g.ship();
  ASSERT_NE(ship, nullptr);
  const Vector3 at(-40.0f, 25.0f, 0.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volleysLeft);
    for (RuzDaveSpaceship* copy : g.f.copies(ship)) copy->shotsLeft = c.volleysLeft;
    g.h().asServer([&] { RuzDaveSpaceship::fire(ship, at, c.angle); });
    g.h().frames(1);
    const std::vector<GameController*> views = g.f.controllers();
    const std::vector<PlayerInfo*> owners = g.f.copies(g.owner());
    for (size_t k = 0; k < views.size(); ++k) {
      const std::vector<BulletMachineGunAlt*> all = WingmanField::bulletsOf(views[k]);
      ASSERT_GE(all.size(), 4u);
      const Vector3 expected[4] = {{10.0f, c.front, 0}, {10.0f, -c.front, 0}, {-15.0f, c.back, 0}, {-15.0f, -c.back, 0}};
      for (int b = 0; b < 4; ++b) {
        const BulletMachineGunAlt* bullet = all[all.size() - 4 + static_cast<size_t>(b)];
        const Vector3 local = inShipFrame(launchPoint(bullet), at, c.angle);
        EXPECT_NEAR(local.x, expected[b].x, 0.05f) << "peer " << k << ", bullet " << b;
        EXPECT_NEAR(local.y, expected[b].y, 0.05f) << "peer " << k << ", bullet " << b;
        EXPECT_FLOAT_EQ(bullet->speed, 3000.0f);
        EXPECT_NEAR(bullet->rotation.z, c.angle, 1e-3f);
        EXPECT_EQ(bullet->playerOwner.get(), owners[k]) << "the owner's bullets";
      }
    }
    g.h().run(0.5);
  }
  g.f.clearLocalEffects();
  EXPECT_EQ(g.h().divergence(), "");
}

// The wingman never looks like the players' ships: the AI hull, an orange flare twice the
// size and its own shot sound; with the players wearing that hull (the unlockable), the classic
// hull and a small pale yellow flare. The flare stands 10 ahead of the volley, on clients only.
TEST(RuzDaveSpaceship, LookAndFlareFollowTheUnlockedShip) {
  const struct {
    bool bUnlocked;
    int32_t style;
    uint32_t flareColour;
    float flareScale;
  } cases[] = {
      {false, SpaceshipModel::STYLE_HENSOLO, 0xFFFF4000, 2.0f},
      {true, SpaceshipModel::STYLE_CLASSIC, 0xFFFFFF80, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bUnlocked);
    WingmanField g([&](WaveField& f) {
      wingmantest::localGame(f);
      f.h.state->profiles.current().unlockableOn[12] = c.bUnlocked ? 1 : 0;
    });
    g.chapterTitle(1);
    RuzDaveSpaceship* ship = g.ship();
    ASSERT_NE(ship, nullptr);
    for (RuzDaveSpaceship* copy : g.f.copies(ship)) EXPECT_EQ(copy->model.style, c.style);
    const Vector3 at(100.0f, -50.0f, 0.0f);
    g.h().asServer([&] { RuzDaveSpaceship::fire(ship, at, PI / 2.0f); });
    EXPECT_EQ(g.gc()->flareLayer->getFirstChild(), nullptr) << "the server shows nothing";
    g.h().frames(1);
    GameController* view = g.h().on(*g.h().clients[0], g.gc());
    std::vector<FlareSprite*> flares;
    for (ChildIterator it(view->flareLayer); !it.bEnd; it.advance())
      if (auto* flare = dynamic_cast<FlareSprite*>(static_cast<OxaBase*>(it.current))) flares.push_back(flare);
    ASSERT_EQ(flares.size(), 1u);
    EXPECT_EQ(flares[0]->color, c.flareColour);
    EXPECT_FLOAT_EQ(flares[0]->startScale, c.flareScale);
    EXPECT_NEAR(flares[0]->position.x, at.x, 0.01f);
    EXPECT_NEAR(flares[0]->position.y, at.y + 10.0f, 0.01f);
    EXPECT_FALSE(flares[0]->isValidUID()) << "a local effect";
  }
}

// A volley's hits score for the wingman's owner on every peer, though the owner fired nothing.
TEST(RuzDaveSpaceship, HitsScoreForItsOwner) {
  WingmanField g;
  g.chapterTitle(1);
  RuzDaveSpaceship* ship = g.ship();
  ASSERT_NE(ship, nullptr);
  // Near the end of the first flight to the owner, the server asks for the next burst.
  for (int i = 0; i < 1000 && !(ship->state == RuzDaveSpaceship::HOP && ship->timeInState > 0.9); ++i) g.h().frame();
  ASSERT_EQ(ship->state, RuzDaveSpaceship::HOP);
  ship->bFireRequested = true;
  enemytest::TestEnemy* target = nullptr;
  g.h().asServer([&] {
    target = new enemytest::TestEnemy();
    g.h().server->registerObject(target);
    Enemy::construct(target);
    Enemy::setHitPoints(target, 1);
    MoverSequence::placeAt(target->getMoverSequence(), ship->position + Vector3(0.0f, 250.0f, 0.0f), 0.0f, nullptr);
    HitSphere::create(target, 0, 0, 30.0f);
    OxaBase::netCallPostReplicate(target);
    OxaBase::netCallPostSpawn(target);
    OxaBase::netAddChild(g.gc()->enemyLayer, target);
  });
  g.h().frames(1);
  for (enemytest::TestEnemy* copy : g.f.copies(target)) copy->basePoints = 500;
  std::vector<int32_t> scores;
  for (PlayerInfo* p : g.f.copies(g.owner())) scores.push_back(p->score);
  const auto uid = static_cast<uint32_t>(target->objectUID);
  g.h().run(0.3);
  EXPECT_FALSE(g.owner()->bFireHeld);
  const std::vector<NetRole*> roles = g.f.roles();
  const std::vector<PlayerInfo*> owners = g.f.copies(g.owner());
  for (size_t k = 0; k < roles.size(); ++k) {
    EXPECT_EQ(roles[k]->findObject(uid), nullptr) << "shot down, peer " << k;
    EXPECT_EQ(owners[k]->score - scores[k], 500) << "peer " << k;
  }
  g.h().run(1.0);
  g.f.clearLocalEffects();
  EXPECT_EQ(g.h().divergence(), "");
}

// A wingman whose owner link is empty (no player to draw) is never fatal: it waits, takes its
// place and goes on counting its volleys, but flies nowhere and fires nothing.
TEST(RuzDaveSpaceship, WithoutOwnerItFliesNowhereAndFiresNothing) {
  WingmanField g;
  RuzDaveSpaceship* ship = nullptr;
  g.h().asServer([&] {
    ship = spawn<RuzDaveSpaceship>(g.gc()->wingmanLayer, [](RuzDaveSpaceship* s) { RuzDaveSpaceship::enter(s, nullptr); });
  });
  g.h().frames(1);
  ASSERT_NE(g.h().on(*g.h().clients[0], ship), nullptr);
  g.h().run(4.2);
  const Vector3 place = ship->position;
  ASSERT_EQ(ship->state, RuzDaveSpaceship::HOP);
  const int32_t drawn = ship->shotsLeft;
  EXPECT_GE(drawn, 2);
  EXPECT_LE(drawn, 5);
  g.owner()->bFireHeld = true;  // the owner's flag of another player fires nothing either
  int volleys = 0;
  for (int i = 0, left = drawn; i < 600; ++i) {
    g.h().frame();
    if (ship->shotsLeft == left - 1) ++volleys;
    left = ship->shotsLeft;
  }
  g.owner()->bFireHeld = false;
  EXPECT_GE(volleys, 6);
  EXPECT_FALSE(ship->bFireRequested);
  EXPECT_TRUE(ship->position == place);
  EXPECT_EQ(g.newBullets(), 0);
  EXPECT_EQ(g.h().divergence(), "");
}

// The wingman's calls run on every peer and only the server sends them: the same calls
// written by a client are dropped by the server with a warning, and nothing happens.
TEST(RuzDaveSpaceship, CallsFromAClientAreDropped) {
  WingmanField g;
  g.chapterTitle(1);
  RuzDaveSpaceship* ship = g.ship();
  ASSERT_NE(ship, nullptr);
  g.h().run(4.5);
  const std::string line = "from a client that may not call it";
  const int before = g.h().env.countInLog(line);
  Client& client = *g.h().clients[0];
  client.makeCurrent();
  RuzDaveSpaceship* mine = g.h().on(client, ship);
  PlayerInfo* myOwner = g.h().on(client, g.owner());
  const char* calls[] = {"RuzDaveSpaceshipEnterRPC", "RuzDaveSpaceshipFlyToRPC", "RuzDaveSpaceshipFireRPC",
                         "RuzDaveSpaceshipOnStateChangeRPC"};
  for (const char* name : calls) {
    RuntimeClass* call = RuntimeClassManager::getInstance()->findByName(name);
    ASSERT_NE(call, nullptr) << name;
    client.writeCommand(&client.outgoing, NetRole::RPC_CALL);
    client.outgoing.doClassID(call);
    OxaBase* target = mine;
    client.outgoing.doPointer2(target);
    float x = 10.0f, y = 20.0f;
    if (std::string(name) == "RuzDaveSpaceshipEnterRPC") {
      OxaBase* o = myOwner;
      client.outgoing.doPointer2(o);
    } else if (std::string(name) == "RuzDaveSpaceshipFlyToRPC") {
      for (int k = 0; k < 4; ++k) client.outgoing.doHalfFloat(x);
    } else if (std::string(name) == "RuzDaveSpaceshipFireRPC") {
      for (int k = 0; k < 3; ++k) client.outgoing.doHalfFloat(y);
    }
  }
  NetRole::clearCurrent();
  g.newBullets();
  g.h().frames(4);
  EXPECT_EQ(g.h().env.countInLog(line) - before, 4);
  EXPECT_EQ(g.newBullets(), 0);
  EXPECT_EQ(g.h().divergence(), "");
}
