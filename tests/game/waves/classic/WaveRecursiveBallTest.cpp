// Waves 23 and 81 on a server and two clients: one bundle, a tree of groups four levels deep
// under a root that starts half a field above the top and glides onto a closed loop, a lap
// every 16 s; at the root's centre a bomb of blast 300 (an astronaut in the later form), round
// it a spinning hub carrying four zapper UFOs (five optional barriers), each with a hub of
// three chickens (four bomber UFOs), each with a hub of three chicks. The rings by the wave's
// own zoom, the hubs' spins turning them against each other, the counts (53 required; the later
// form 81 of 86), the clean sweep offered, and a player's shot at the bomb whose blast, that
// player's, tears the bundle apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/core/GameMath.h"
#include "game/core/HitSphere.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/Bomb.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoWreck.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverSpin.h"
#include "game/projectiles/Shockwave.h"
#include "game/waves/classic/WaveRecursiveBall.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::WaveField;

namespace {

constexpr float TWO_PI = 6.2831854820251465f;

void expectPoint(const Vector3& got, float x, float y, const std::string& what) {
  EXPECT_NEAR(got.x, x, 1e-3f) << what;
  EXPECT_NEAR(got.y, y, 1e-3f) << what;
}

// The start mover a placing left: at the point, turned by the roll, in the parent's frame.
void expectPlaced(Enemy* e, float x, float y, float roll, OxaBase* parent, const std::string& what) {
  auto* start = dynamic_cast<MoverFixed*>(e->getMoverSequence()->getPrevious());
  ASSERT_NE(start, nullptr) << what;
  expectPoint(start->position, x, y, what);
  EXPECT_NEAR(start->rotation, roll, 1e-5f) << what;
  EXPECT_EQ(start->parent.get(), parent) << what;
}

// A hub: a group whose one mover spins it on the spot of its holder.
void expectHub(EnemyGroup* hub, float spin, OxaBase* holder, const std::string& what) {
  ASSERT_NE(hub, nullptr) << what;
  MoverSequence* s = hub->getMoverSequence();
  auto* spinner = dynamic_cast<MoverSpin*>(s->getCurrent());
  ASSERT_NE(spinner, nullptr) << what;
  EXPECT_FLOAT_EQ(spinner->spinSpeed, spin) << what;
  EXPECT_EQ(spinner->parent.get(), holder) << what;
  EXPECT_EQ(s->getPrevious(), nullptr) << what << ": never placed";
  EXPECT_FALSE(hub->bPrimary) << what;
}

// The bundle's levels, walked from the root.
struct Bundle {
  EnemyGroup* root = nullptr;
  Enemy* centre = nullptr;
  EnemyGroup* hub = nullptr;
  struct Inner {
    EnemyGroup* ring = nullptr;
    EnemyGroup* chickHub = nullptr;
    Enemy* bird = nullptr;
    std::vector<Enemy*> chicks;
  };
  struct Ring {
    EnemyGroup* ring = nullptr;
    Enemy* centre = nullptr;
    EnemyGroup* hub = nullptr;
    std::vector<Inner> inner;
  };
  std::vector<Ring> rings;
};

// Each group's members in the order the script gives them; false (and a failure) where the tree
// is not the bundle's shape.
bool walk(EnemyGroup* root, Bundle& b) {
  b.root = root;
  const std::vector<Enemy*> top = childrenOf<Enemy>(root);
  EXPECT_EQ(top.size(), 2u) << "the centre and the hub";
  if (top.size() != 2u) return false;
  b.centre = top[0];
  b.hub = dynamic_cast<EnemyGroup*>(top[1]);
  if (!b.hub) return false;
  for (EnemyGroup* ring : childrenOf<EnemyGroup>(b.hub)) {
    Bundle::Ring r;
    r.ring = ring;
    const std::vector<Enemy*> members = childrenOf<Enemy>(ring);
    EXPECT_EQ(members.size(), 2u) << "a ring's centre and its hub";
    if (members.size() != 2u) return false;
    r.centre = members[0];
    r.hub = dynamic_cast<EnemyGroup*>(members[1]);
    if (!r.hub) return false;
    for (EnemyGroup* inner : childrenOf<EnemyGroup>(r.hub)) {
      Bundle::Inner in;
      in.ring = inner;
      const std::vector<Enemy*> m = childrenOf<Enemy>(inner);
      EXPECT_EQ(m.size(), 2u) << "an inner ring's hub and its bird";
      if (m.size() != 2u) return false;
      in.chickHub = dynamic_cast<EnemyGroup*>(m[0]);
      in.bird = m[1];
      if (!in.chickHub) return false;
      in.chicks = childrenOf<Enemy>(in.chickHub);
      r.inner.push_back(in);
    }
    b.rings.push_back(r);
  }
  return true;
}

// Every enemy under the group that is not a group itself.
void enemiesUnder(OxaBase* o, std::vector<Enemy*>& out) {
  for (Enemy* e : childrenOf<Enemy>(o)) {
    if (dynamic_cast<EnemyGroup*>(e))
      enemiesUnder(e, out);
    else
      out.push_back(e);
  }
}

float angleOf(Vector3 v) { return std::atan2(v.y, v.x); }

// The wave built as the controller builds a wave, by its class id, with any variant, at the
// planet of the campaign's row: its start (which decides the zoom) and its script on every peer.
WaveRecursiveBall* buildByClassId(WaveField& f, int32_t wave, int32_t variant) {
  return wavetest::buildWaveByClassId<WaveRecursiveBall>(f, "WaveRecursiveBall", wave, variant);
}

// Where the enemy's movers put it (a chicken bobs about that point).
Vector3 placeOf(Enemy* e) { return e->getMoverSequence()->position; }

}  // namespace

// Both uses from the table: the banner's title alone, the clean sweep, the zoom the start left
// (1.5 in the later form); the root alone in the enemy layer, upright, placed at (0, H) with its
// closed loop through (+-100 z, H/4) at a lap in 16 s, blended in by style 3 at 0.5 a second;
// the bundle's levels in the script's order with their kinds, hit points, looks, places and
// spins; the required and optional counts; the draws the constructions make, no more.
TEST(WaveRecursiveBallScript, OneBundleNestedFourLevelsDeep) {
  const struct {
    const char* what;
    int32_t wave, variant;
    bool bByClassId;
    float zoom;
    int rings, innerRings;
    int required, all;
    int32_t planet, chickHitPoints;
  } cases[] = {{"wave 23", 23, 0, false, 1.0f, 4, 3, 53, 53, 2, 150},
               {"wave 81", 81, 1, false, 1.5f, 5, 4, 81, 86, 8, 450},
               {"variant 2 by class id, the later kinds at the first zoom", 23, 2, true, 1.0f, 5, 4, 81, 86, 2, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WaveField f(2);
    NetRandom before = f.h.server->random, after;
    std::vector<WaveRecursiveBall*> waves;
    if (c.bByClassId) {
      WaveRecursiveBall* built = buildByClassId(f, c.wave, c.variant);
      ASSERT_NE(built, nullptr);
      after = f.h.server->random;
      waves = f.copies(built);
    } else {
      ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
      waves = wavetest::wavesOnEveryPeer<WaveRecursiveBall>(f);
    }
    for (WaveRecursiveBall* w : waves) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVERECURSIVEBALL);
      EXPECT_EQ(w->headerText, 0);
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_TRUE(w->bKillBonus) << "the clean sweep is offered";
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_FLOAT_EQ(w->zoom, c.zoom);
    }
    // Every chick one (its breathing's phase), every chicken two, the bomb's tilt or the
    // astronaut's phase one; the UFOs, barriers and groups none.
    const int birds = c.rings * c.innerRings;
    const int draws = 3 * birds + (c.variant == 0 ? 2 * birds : 0) + 1;
    EXPECT_EQ(wavetest::drawsBetween(before, after), draws) << "the constructions' draws, no more";

    const float z = c.zoom;
    const float H = 600.0f * z;
    ASSERT_EQ(f.gc->enemyLayer->getFirstChild(), f.gc->enemyLayer->getLastChild()) << "the root alone";
    auto* root = dynamic_cast<EnemyGroup*>(f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->bPrimary);
    MoverSequence* rootSequence = root->getMoverSequence();
    EXPECT_EQ(rootSequence->facingMode, 0);
    EXPECT_EQ(rootSequence->loopMode, 2) << "the start once, then the loop for ever";
    expectPlaced(root, 0.0f, H, 0.0f, nullptr, "root");
    auto* loop = dynamic_cast<MoverPath*>(rootSequence->getCurrent());
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->bValueIsRate);
    EXPECT_FLOAT_EQ(loop->value, 0.0625f);
    EXPECT_EQ(loop->blendStyle, 3);
    EXPECT_FLOAT_EQ(loop->blendRate, 0.5f);
    EXPECT_EQ(loop->parent.get(), nullptr);
    const auto points = wavetest::pointsOf(loop->path);
    ASSERT_EQ(points.size(), 3u) << "two points and the closing segment";
    expectPoint(points[0].first, 100.0f * z, H / 4.0f, "loop start");
    expectPoint(points[0].second, 0.0f, -100.0f * z, "loop start handle");
    expectPoint(points[1].first, -100.0f * z, H / 4.0f, "loop turn");
    expectPoint(points[1].second, 0.0f, 100.0f * z, "loop turn handle");
    expectPoint(points[2].first, 100.0f * z, H / 4.0f, "closed");

    Bundle b;
    ASSERT_TRUE(walk(root, b));
    if (c.variant == 0) {
      auto* bomb = dynamic_cast<Bomb*>(b.centre);
      ASSERT_NE(bomb, nullptr);
      EXPECT_EQ(bomb->blastRadius, 300.0f);
      EXPECT_EQ(bomb->hitPoints, 10);
    } else {
      auto* astronaut = dynamic_cast<Astronaut*>(b.centre);
      ASSERT_NE(astronaut, nullptr);
      EXPECT_EQ(astronaut->getMoverSequence()->facingMode, 0);
      EXPECT_EQ(astronaut->hitPoints, Astronaut::hitPointsOn(c.planet));
    }
    EXPECT_TRUE(b.centre->bPrimary);
    expectPlaced(b.centre, 0.0f, 0.0f, 0.0f, root, "centre");
    expectHub(b.hub, 0.5f, root, "hub");
    ASSERT_EQ(b.rings.size(), size_t(c.rings));
    for (int i = 0; i < c.rings; ++i) {
      SCOPED_TRACE("ring " + std::to_string(i));
      const Bundle::Ring& r = b.rings[size_t(i)];
      const float a = float(double(i) / c.rings) * TWO_PI;
      EXPECT_FLOAT_EQ(WaveRecursiveBall::ringAngle(i, c.rings), a);
      expectPlaced(r.ring, 150.0f * z * std::cos(a), 150.0f * z * std::sin(a), 0.0f, b.hub, "ring");
      if (c.variant == 0) {
        auto* ufo = dynamic_cast<UfoZapper*>(r.centre);
        ASSERT_NE(ufo, nullptr);
        EXPECT_EQ(ufo->hitPoints, 900) << "the third planet's";
        EXPECT_TRUE(ufo->bPrimary);
        EXPECT_EQ(ufo->getMoverSequence()->facingMode, 3);
        expectPlaced(ufo, 0.0f, 0.0f, 0.0f, r.ring, "zapper");
      } else {
        auto* barrier = dynamic_cast<BarrierC*>(r.centre);
        ASSERT_NE(barrier, nullptr);
        EXPECT_FALSE(barrier->bPrimary) << "optional";
        EXPECT_NEAR(barrier->arcAngle, 0.785398f, 1e-6f);
        expectPlaced(barrier, 0.0f, 0.0f, a, r.ring, "barrier, turned by its ring's angle");
      }
      expectHub(r.hub, -1.0f, r.ring, "inner hub");
      ASSERT_EQ(r.inner.size(), size_t(c.innerRings));
      for (int j = 0; j < c.innerRings; ++j) {
        SCOPED_TRACE("inner ring " + std::to_string(j));
        const Bundle::Inner& in = r.inner[size_t(j)];
        const float bAngle = float(double(j) / c.innerRings) * TWO_PI;
        expectPlaced(in.ring, 75.0f * z * std::cos(bAngle), 75.0f * z * std::sin(bAngle), 0.0f, r.hub, "inner ring");
        expectHub(in.chickHub, 1.5f, in.ring, "chick hub");
        ASSERT_EQ(in.chicks.size(), 3u);
        for (int k = 0; k < 3; ++k) {
          Enemy* chick = in.chicks[size_t(k)];
          ASSERT_EQ(chick->getRuntimeClass(), Chick::staticRuntimeClass());
          EXPECT_EQ(chick->hitPoints, c.chickHitPoints);
          EXPECT_EQ(chick->getMoverSequence()->facingMode, 1);
          const float cAngle = float(double(k) / 3.0) * TWO_PI;
          expectPlaced(chick, 45.0f * z * std::cos(cAngle), 45.0f * z * std::sin(cAngle), 0.0f, in.chickHub,
                       "chick " + std::to_string(k));
        }
        if (c.variant == 0) {
          auto* chicken = dynamic_cast<Viruvor*>(in.bird);
          ASSERT_NE(chicken, nullptr);
          EXPECT_EQ(chicken->hitPoints, 300);
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, 0);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_AHEAD);
          EXPECT_EQ(chicken->getMoverSequence()->facingMode, 1);
        } else {
          auto* ufo = dynamic_cast<UfoBomber*>(in.bird);
          ASSERT_NE(ufo, nullptr);
          EXPECT_EQ(ufo->hitPoints, ufo->hitPointsOn(c.planet));
          EXPECT_EQ(ufo->getMoverSequence()->facingMode, 3);
        }
        expectPlaced(in.bird, 0.0f, 0.0f, 0.0f, in.ring, "bird");
      }
    }
    std::vector<Enemy*> enemies;
    enemiesUnder(root, enemies);
    int required = 0;
    for (Enemy* e : enemies) required += e->bPrimary ? 1 : 0;
    EXPECT_EQ(int(enemies.size()), c.all);
    EXPECT_EQ(required, c.required);
    f.h.frames(2);
    EXPECT_EQ(f.gc->primaryEnemies, c.required);
    EXPECT_EQ(f.gc->secondaryEnemies, c.all - c.required);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Left alone in either form: the bundle starts above the top edge and is on its loop within
// the blend's 2 s; then over a lap of 16 s the root spans the loop's width, 200 z, and comes back
// where it was, while every ring keeps its radius (150, 75 and 45 units times the zoom) and its
// members their even spacing, and the rings turn against each other: the outer ring at 0.5 rad/s,
// the inner rings at -0.5 (their hub's -1.0 on the outer ring's turn), the chicks at 1.0 (their
// hub's 1.5 on the inner ring's). Nothing leaves by itself, and the peers keep step.
TEST(WaveRecursiveBallScript, TheBundleCirclesItsLoopWhileItsRingsTurnAgainstEachOther) {
  for (int32_t wave : {23, 81}) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    WaveField f(2);
    ASSERT_TRUE(wavetest::playAt(f, wave));
    const float z = f.gc->getCurrentWave()->zoom;
    const float top = f.gc->getPlayfieldBounds().top;
    Bundle b;
    ASSERT_TRUE(walk(dynamic_cast<EnemyGroup*>(f.gc->enemyLayer->getFirstChild()), b));
    EXPECT_GT(b.root->position.y, top) << "the bundle comes in from above the field";
    const double frame = gametest::SessionHarness::FRAME;
    auto settle = [&](double seconds) {
      for (int k = 0; k < int(seconds / frame + 0.5); ++k) {
        wavetest::holdFire(f.gc->enemyLayer);
        f.h.frame();
      }
    };
    settle(2.5);
    const float loopY = 600.0f * z / 4.0f;
    EXPECT_LT(b.root->position.y, loopY + 100.0f * z) << "on the loop after the blend";

    // The rings' geometry at one moment, and their offsets' angles for the turn rates.
    struct Angles {
      std::vector<float> outer, inner, chick;
    };
    auto look = [&]() {
      Angles a;
      const Vector3 centre = placeOf(b.root);
      EXPECT_NEAR((placeOf(b.centre) - centre).length(), 0.0f, 0.01f) << "the centre at the root";
      for (const Bundle::Ring& r : b.rings) {
        const Vector3 ringAt = placeOf(r.ring);
        EXPECT_NEAR((ringAt - centre).length(), 150.0f * z, 0.05f);
        EXPECT_NEAR((placeOf(r.centre) - ringAt).length(), 0.0f, 0.01f);
        a.outer.push_back(angleOf(ringAt - centre));
        for (const Bundle::Inner& in : r.inner) {
          const Vector3 innerAt = placeOf(in.ring);
          EXPECT_NEAR((innerAt - ringAt).length(), 75.0f * z, 0.05f);
          EXPECT_NEAR((placeOf(in.bird) - innerAt).length(), 0.0f, 0.01f);
          a.inner.push_back(angleOf(innerAt - ringAt));
          for (Enemy* chick : in.chicks) {
            EXPECT_NEAR((placeOf(chick) - innerAt).length(), 45.0f * z, 0.05f);
            a.chick.push_back(angleOf(placeOf(chick) - innerAt));
          }
        }
      }
      return a;
    };
    const Vector3 lapStart = b.root->position;
    const Angles first = look();
    const int rings = int(b.rings.size()), innerRings = int(b.rings[0].inner.size());
    for (int i = 1; i < rings; ++i)
      EXPECT_NEAR(angleDifference(first.outer[0], first.outer[size_t(i)]),
                  angleDifference(0.0f, WaveRecursiveBall::ringAngle(i, rings)), 1e-3f);
    for (int j = 1; j < innerRings; ++j)
      EXPECT_NEAR(angleDifference(first.inner[0], first.inner[size_t(j)]),
                  angleDifference(0.0f, WaveRecursiveBall::ringAngle(j, innerRings)), 1e-3f);
    settle(1.0);
    const Angles second = look();
    for (size_t n = 0; n < first.outer.size(); ++n)
      EXPECT_NEAR(angleDifference(first.outer[n], second.outer[n]), 0.5f, 0.01f) << "outer " << n;
    for (size_t n = 0; n < first.inner.size(); ++n)
      EXPECT_NEAR(angleDifference(first.inner[n], second.inner[n]), -0.5f, 0.01f) << "inner " << n;
    for (size_t n = 0; n < first.chick.size(); ++n)
      EXPECT_NEAR(angleDifference(first.chick[n], second.chick[n]), 1.0f, 0.01f) << "chick " << n;

    // The rest of the lap.
    float left = 1e9f, right = -1e9f;
    for (int k = 0; k < int(15.0 / frame + 0.5); ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      left = std::min(left, b.root->position.x);
      right = std::max(right, b.root->position.x);
      EXPECT_NEAR(b.root->position.y, loopY, 100.0f * z) << "frame " << k;
    }
    EXPECT_NEAR(left, -100.0f * z, 1.0f);
    EXPECT_NEAR(right, 100.0f * z, 1.0f);
    EXPECT_NEAR((b.root->position - lapStart).length(), 0.0f, 1.0f) << "a lap in 16 s";
    look();
    EXPECT_EQ(f.gc->state, GameController::PLAYING) << "nobody leaves on their own";
    std::vector<Enemy*> enemies;
    enemiesUnder(b.root, enemies);
    EXPECT_EQ(enemies.size(), wave == 23 ? 53u : 86u);
    wavetest::clearShots(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The second player's shot sets off the bomb at the centre of wave 23: its shockwave of 300,
// that player's, reaches every ring of the bundle, and every chicken and chick goes (a zapper,
// a ring further in and sturdier, too unless the bundle's drift has carried it beyond the blast's
// killing reach; then it is left hurt); every kill is the shooter's. Each zapper leaves its
// wreck and its pilot, which the wave waits for. Once the rest are gone too (by nobody) the wave
// is won with every enemy killed, and the clean sweep pays both players 150 points a kill.
TEST(WaveRecursiveBallScript, APlayersShotAtTheBombTearsTheBundleApart) {
  WaveField f(2);
  f.giveShips();
  ASSERT_TRUE(wavetest::playAt(f, 23));
  f.h.run(3.0);
  Bundle b;
  ASSERT_TRUE(walk(dynamic_cast<EnemyGroup*>(f.gc->enemyLayer->getFirstChild()), b));
  std::vector<Enemy*> enemies;
  enemiesUnder(b.root, enemies);
  ASSERT_EQ(enemies.size(), 53u);
  std::map<uint32_t, bool> isZapper;
  for (Enemy* e : enemies) isZapper[uint32_t(e->objectUID)] = dynamic_cast<UfoZapper*>(e) != nullptr;
  auto* bomb = dynamic_cast<Bomb*>(b.centre);
  ASSERT_NE(bomb, nullptr);
  PlayerInfo* shooter = f.players()[1];
  PlayerInfo* other = f.players()[0];
  auto* ship = static_cast<GameObject*>(shooter->ship.get());
  f.h.asServer([&] {
    auto* sphere = static_cast<HitSphere*>(bomb->hitSpheres.getFirstChild());
    HitSphere::damageOwner(sphere, ship, 20, 0x02, bomb->position.x, bomb->position.y - 5.0f, 0.0f);
  });
  const std::vector<Shockwave*> blasts = childrenOf<Shockwave>(f.gc->playerShotLayer);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->playerOwner.get(), shooter);
  EXPECT_EQ(blasts[0]->maxRadius, 300.0f);
  // The ring grows for a second; the zappers' wrecks are still falling through the field then.
  for (int k = 0; k < 200 && !childrenOf<Shockwave>(f.gc->playerShotLayer).empty(); ++k) f.h.frame();
  EXPECT_TRUE(childrenOf<Shockwave>(f.gc->playerShotLayer).empty()) << "its second is over";
  f.h.frames(2);
  int zappersLeft = 0;
  for (const auto& [id, bZapper] : isZapper) {
    auto* e = dynamic_cast<Enemy*>(f.h.server->findObject(id));
    if (!e) continue;
    EXPECT_TRUE(bZapper) << "object " << id << " outran the blast";
    EXPECT_LT(e->hitPoints, 900) << "struck all the same";
    ++zappersLeft;
  }
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 53 - zappersLeft);
  EXPECT_LT(zappersLeft, 4);
  const int32_t shooterScore = shooter->score;
  EXPECT_GE(shooterScore, Bomb::POINTS + (4 - zappersLeft) * UfoZapper::POINTS) << "the bomb and the zappers at least";
  for (PlayerInfo* copy : f.copies(shooter)) EXPECT_EQ(copy->score, shooterScore);
  for (PlayerInfo* copy : f.copies(other)) EXPECT_EQ(copy->score, 0);
  // What is left: each fallen zapper's wreck and pilot, and the hurt zappers; the wave waits.
  EXPECT_EQ(f.gc->state, GameController::PLAYING);
  std::map<std::string, int> left;
  for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server)) ++left[e->getRuntimeClass()->name];
  EXPECT_EQ(left[Chick::staticRuntimeClass()->name], 4 - zappersLeft) << "the pilots";
  EXPECT_EQ(left[UfoWreck::staticRuntimeClass()->name], 4 - zappersLeft) << "the wrecks";
  EXPECT_EQ(left[UfoZapper::staticRuntimeClass()->name], zappersLeft);
  // All of it shot by nobody before a wreck falls out of sight; a hurt zapper's own wreck and
  // pilot come out a frame later and go the same way.
  for (int round = 0; round < 5 && f.gc->state == GameController::PLAYING; ++round) {
    wavetest::killEveryEnemyInPlay(f);
    f.h.frames(3);
  }
  for (int k = 0; k < 1000 && f.gc->state == GameController::PLAYING; ++k) f.h.frame();
  ASSERT_EQ(f.gc->state, GameController::WAVE_WON);
  EXPECT_EQ(f.gc->waveStats.enemiesSpawned, 61) << "the bundle, four wrecks and four pilots";
  EXPECT_EQ(f.gc->waveStats.enemiesKilled, 61);
  f.h.frames(2);
  for (PlayerInfo* copy : f.copies(shooter)) EXPECT_EQ(copy->score, shooterScore + 150 * 61);
  for (PlayerInfo* copy : f.copies(other)) EXPECT_EQ(copy->score, 150 * 61) << "the clean sweep";
  // The drops fall off the field.
  f.settle();
  EXPECT_EQ(wavetest::settledDivergence(f), "");
}
