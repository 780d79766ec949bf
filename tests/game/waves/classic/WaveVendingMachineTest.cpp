// Waves 17 and 115 on a server and two clients (and the wave's own script message, forged): the anchor, five column lines and groups of
// twelve members (chickens, or egg shells with an armoured chicken inside) and four columns of
// four optional barriers, made in one order under the same ids everywhere; the members stacked
// at 20 + 60 k in the anchor's frame and sliding down one place when one below them dies; the
// anchor's drop from above the field into its figure of eight, tilting the machine; and a
// shell shot open letting its chicken roam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/HostileCallTest.h"
#include "game/core/HitSphere.h"
#include "game/enemies/BarrierB.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverNetPathSlot.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveVendingMachine.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::playAt;
using wavetest::pointsOf;
using wavetest::WaveField;
using wavetest::wavesOnEveryPeer;

namespace {

constexpr float MEMBER_X[] = {-250.0f, -125.0f, 0.0f, 125.0f, 250.0f};
constexpr float BARRIER_X[] = {-187.5f, -62.5f, 62.5f, 187.5f};
// The places up a column, in the anchor's frame: 20 above it, then every 60.
constexpr float PLACE_Y[] = {20.0f, 80.0f, 140.0f, 200.0f, 260.0f, 320.0f, 380.0f, 440.0f, 500.0f, 560.0f, 620.0f, 680.0f};
constexpr float BARRIER_Y[] = {20.0f, 120.0f, 220.0f, 320.0f};

// What the script leaves in the enemy layer, in its order.
struct Machine {
  EnemyAnchor* anchor = nullptr;
  std::vector<EnemyGroup*> columns;
  std::vector<BarrierB*> barriers;
};
Machine machineOf(GameController* gc) {
  Machine m;
  const auto anchors = childrenOf<EnemyAnchor>(gc->enemyLayer);
  if (!anchors.empty()) m.anchor = anchors.front();
  m.columns = childrenOf<EnemyGroup>(gc->enemyLayer);
  m.barriers = childrenOf<BarrierB>(gc->enemyLayer);
  return m;
}

// Where an enemy's movers put it (a chicken bobs about that point as it flies).
Vector3 placeOf(Enemy* e) { return e->getMoverSequence()->position; }

// A world point in the anchor's frame (its place and its tilt).
Vector3 inAnchorFrame(const Enemy* anchor, Vector3 p) {
  const float c = std::cos(anchor->rotation.z), s = std::sin(anchor->rotation.z);
  const Vector3 d = p - anchor->position;
  return {c * d.x + s * d.y, -s * d.x + c * d.y, 0.0f};
}

template <class T>
T* onRole(NetRole* role, T* serverObject) {
  return dynamic_cast<T*>(role->findObject(static_cast<uint32_t>(serverObject->objectUID)));
}

// A draw of getF(max), made outside the script (where the generator itself refuses draws).
float drawF(NetRandom& r, float max) {
  return static_cast<float>(std::fmod(static_cast<double>(r.next()) * max / 4294967295.0, static_cast<double>(max)));
}

float halfHeightOf(GameController* gc) {
  const EdgeRect field = gc->getPlayfieldBounds();
  return (field.top - field.bottom) / 2.0f;
}

}  // namespace

// The columns' places across the machine: member columns at the even places, barrier columns
// between them, fixed in world units.
TEST(WaveVendingMachineScript, ColumnsAlternateAtFixedPlaces) {
  int members = 0, barriers = 0;
  for (int i = 0; i < WaveVendingMachine::COLUMNS; ++i) {
    const float want = WaveVendingMachine::isMemberColumn(i) ? MEMBER_X[members++] : BARRIER_X[barriers++];
    EXPECT_FLOAT_EQ(WaveVendingMachine::columnX(i), want) << "column " << i;
  }
  EXPECT_EQ(members, 5);
  EXPECT_EQ(barriers, 4);
}

// Wave 17 stacks chickens and wave 115 egg shells with armoured chickens inside; both build the
// same anchor, lines, slots, start points and barriers in one order on every peer, drawing only
// their construction numbers (two a chicken, one a shell), hit points from their planets.
TEST(WaveVendingMachineScript, MachineOfColumnsAndBarriersOnEveryPeer) {
  const struct {
    int32_t wave, variant;
    int draws;
    int32_t memberHitPoints, barrierHitPoints;
  } cases[] = {{17, 0, 60 * 2, 200, 11000}, {115, 1, 60 * 3, 2700, 21000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws);
    for (WaveVendingMachine* w : wavesOnEveryPeer<WaveVendingMachine>(f)) {
      ASSERT_NE(w, nullptr) << "the wave plays its own class";
      EXPECT_EQ(w->titleText, tid::WAVEVENDINGMACHINE);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
    }
    const float h = halfHeightOf(f.gc);

    // The layer in the script's order: the anchor, then column by column a group or four
    // barriers.
    std::string order;
    for (OxaBase* o : childrenOf<OxaBase>(f.gc->enemyLayer))
      order += dynamic_cast<EnemyAnchor*>(o) ? "A" : dynamic_cast<EnemyGroup*>(o) ? "G" : dynamic_cast<BarrierB*>(o) ? "B" : "?";
    EXPECT_EQ(order, "AGBBBBGBBBBGBBBBGBBBBG");
    const Machine m = machineOf(f.gc);
    ASSERT_NE(m.anchor, nullptr);
    MoverSequence* a = m.anchor->getMoverSequence();
    EXPECT_EQ(a->facingMode, 2);
    auto* sway = wavetest::moverOf<MoverPath>(a);
    ASSERT_NE(sway, nullptr);
    EXPECT_TRUE(sway->bValueIsRate);
    EXPECT_FLOAT_EQ(sway->value, 0.125f);
    EXPECT_EQ(sway->blendStyle, 3);
    EXPECT_FLOAT_EQ(sway->blendRate, 0.125f);
    const auto swayPoints = pointsOf(sway->path);
    ASSERT_EQ(swayPoints.size(), 3u) << "two points, closed";
    EXPECT_NEAR(swayPoints[0].first.x, 100.0f, 1e-3f);
    EXPECT_NEAR(swayPoints[1].first.x, -100.0f, 1e-3f);
    EXPECT_NEAR(swayPoints[2].first.x, 100.0f, 1e-3f);
    for (const auto& p : swayPoints) {
      EXPECT_NEAR(p.first.y, 0.0f, 1e-3f);
      EXPECT_NEAR(p.second.y, -100.0f, 1e-3f);
    }

    const auto lines = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(m.columns.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE("column " + std::to_string(i));
      EXPECT_EQ(lines[i]->style, 1);
      EXPECT_FLOAT_EQ(lines[i]->scrollSpeed, 0.0f);
      EXPECT_FLOAT_EQ(lines[i]->headingOffset, 0.0f);
      const auto points = pointsOf(lines[i]->path);
      ASSERT_EQ(points.size(), 2u);
      EXPECT_FLOAT_EQ(points[0].first.x, MEMBER_X[i]);
      EXPECT_FLOAT_EQ(points[0].first.y, 20.0f);
      EXPECT_FLOAT_EQ(points[1].first.x, MEMBER_X[i]);
      EXPECT_FLOAT_EQ(points[1].first.y, 740.0f);
      EXPECT_FLOAT_EQ(points[0].second.y, 1.0f);
      const auto members = childrenOf<Enemy>(m.columns[i]);
      ASSERT_EQ(members.size(), 12u) << "all twelve in the group at once";
      EXPECT_TRUE(m.columns[i]->bChainBonus) << "a plain group";
      for (int j = 0; j < 12; ++j) {
        SCOPED_TRACE("member " + std::to_string(j));
        for (NetRole* role : f.roles()) {
          Enemy* copy = onRole(role, members[size_t(j)]);
          ASSERT_NE(copy, nullptr);
          EXPECT_TRUE(copy->bPrimary);
          EXPECT_EQ(copy->hitPoints, c.memberHitPoints);
          MoverSequence* s = copy->getMoverSequence();
          EXPECT_EQ(s->loopMode, 2);
          std::vector<MoverNetPathSlot*> slots;
          if (auto* cur = dynamic_cast<MoverNetPathSlot*>(s->getCurrent())) slots.push_back(cur);
          for (auto* queued : childrenOf<MoverNetPathSlot>(s))
            if (queued != s->getCurrent()) slots.push_back(queued);
          ASSERT_EQ(slots.size(), 2u) << "two slot movers take turns";
          for (MoverNetPathSlot* slot : slots) {
            EXPECT_EQ(slot->getNetPath(), onRole(role, lines[i]));
            EXPECT_EQ(slot->parent.get(), onRole(role, m.anchor)) << "in the anchor's frame";
            EXPECT_NEAR(slot->spacing, 1.0f / 12.0f, 1e-4f);
            EXPECT_FLOAT_EQ(slot->baseT, 0.0f);
            EXPECT_EQ(slot->blendStyle, 6);
            EXPECT_FLOAT_EQ(slot->blendRate, 1.0f);
            EXPECT_DOUBLE_EQ(slot->lifetime, 1.0);
          }
          // The start point, far above the column in the anchor's frame.
          Mover* start = s->getPrevious();
          ASSERT_NE(start, nullptr);
          EXPECT_EQ(start->parent.get(), onRole(role, m.anchor));
          EXPECT_NEAR(start->position.x, MEMBER_X[i], 0.1f);
          EXPECT_NEAR(start->position.y, 2.3f * h, 0.3f);
        }
        if (c.variant == 0) {
          auto* chicken = dynamic_cast<Viruvor*>(members[size_t(j)]);
          ASSERT_NE(chicken, nullptr);
          EXPECT_EQ(dynamic_cast<ViruvorRicochet*>(chicken), nullptr);
          EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
          EXPECT_EQ(chicken->skinVariant, -2 * j);
          EXPECT_EQ(chicken->mode, Viruvor::EYES_AROUND);
          EXPECT_EQ(chicken->getMoverSequence()->facingMode, 1);
        } else {
          auto* shell = dynamic_cast<EggShellAlt*>(members[size_t(j)]);
          ASSERT_NE(shell, nullptr);
          EXPECT_NEAR(shell->scale.x, 0.75f, 1e-3f);
          EXPECT_EQ(shell->coinKind, 0);
          EXPECT_EQ(shell->getMoverSequence()->facingMode, 5);
          for (EggShellAlt* copy : f.copies(shell)) {
            auto* inside = dynamic_cast<ViruvorRicochet*>(copy->getContents());
            ASSERT_NE(inside, nullptr) << "an armoured chicken in every shell on every peer";
            EXPECT_TRUE(inside->bIntangible);
            EXPECT_EQ(inside->getParent(), nullptr) << "outside the scene";
            EXPECT_EQ(inside->hitPoints, 1800);
            EXPECT_EQ(inside->skinStyle, Viruvor::SKIN_METAL);
            EXPECT_EQ(inside->skinVariant, -2 * j);
            EXPECT_EQ(inside->mode, Viruvor::EYES_ON_PLAYER);
            MoverSequence* s = inside->getMoverSequence();
            EXPECT_EQ(s->facingMode, 1);
            EXPECT_EQ(s->loopMode, 2);
            auto* roam = wavetest::moverOf<MoverRandomCurve>(s);
            ASSERT_NE(roam, nullptr);
            EXPECT_FLOAT_EQ(roam->value, 100.0f);
            EXPECT_FALSE(roam->bValueIsRate);
            EXPECT_FLOAT_EQ(roam->x1, -0.8f);
            EXPECT_FLOAT_EQ(roam->y1, 0.8f);
            EXPECT_FLOAT_EQ(roam->x2, 0.8f);
            EXPECT_FLOAT_EQ(roam->y2, -0.5f);
            EXPECT_FLOAT_EQ(roam->tangentLength, 200.0f);
          }
        }
      }
    }

    ASSERT_EQ(m.barriers.size(), 16u);
    for (size_t n = 0; n < m.barriers.size(); ++n) {
      SCOPED_TRACE("barrier " + std::to_string(n));
      for (BarrierB* copy : f.copies(m.barriers[n])) {
        EXPECT_EQ(copy->hitPoints, c.barrierHitPoints);
        EXPECT_FALSE(copy->bPrimary);
        EXPECT_TRUE(copy->bSecondary) << "optional";
        EXPECT_FALSE(copy->bLinked);
        EXPECT_FLOAT_EQ(copy->scale.x, 1.0f);
        MoverSequence* s = copy->getMoverSequence();
        EXPECT_EQ(s->facingMode, 5);
        EXPECT_EQ(s->getFirstChild(), nullptr) << "no movers of its own";
        Mover* place = s->getPrevious();
        ASSERT_NE(place, nullptr);
        EXPECT_FLOAT_EQ(place->position.x, BARRIER_X[n / 4]);
        EXPECT_FLOAT_EQ(place->position.y, BARRIER_Y[n % 4]);
      }
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Within a second of the script every member stands in its place up its column, 20 + 60 k in
// the anchor's frame, k its place among the group's members, and the barriers at 20 + 100 j,
// on every peer. A chicken shot at the bottom of one column lets the eleven above it slide
// down one place each, one shot in the middle of another only those above it; each slide is a
// glide that starts within a second and is over within two, and the other columns stay put.
TEST(WaveVendingMachineSlots, MembersStackAndSlideDownWhenOneBelowDies) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 17));
  wavetest::holdFire(f.gc->enemyLayer);
  const Machine m = machineOf(f.gc);
  ASSERT_NE(m.anchor, nullptr);
  ASSERT_EQ(m.columns.size(), 5u);
  ASSERT_EQ(m.barriers.size(), 16u);
  std::vector<std::vector<Enemy*>> columns;
  for (EnemyGroup* g : m.columns) columns.push_back(childrenOf<Enemy>(g));

  // Every member of a column at its place, or, for the given (column, place) pairs, the place
  // below; on every peer.
  auto expectStacked = [&](const char* when) {
    SCOPED_TRACE(when);
    for (NetRole* role : f.roles()) {
      Enemy* anchor = onRole(role, static_cast<Enemy*>(m.anchor));
      for (size_t i = 0; i < columns.size(); ++i) {
        const auto members = childrenOf<Enemy>(onRole(role, static_cast<Enemy*>(m.columns[i])));
        for (size_t k = 0; k < members.size(); ++k) {
          const Vector3 p = inAnchorFrame(anchor, placeOf(members[k]));
          EXPECT_NEAR(p.x, MEMBER_X[i], 0.5f) << "column " << i << " place " << k;
          EXPECT_NEAR(p.y, PLACE_Y[k], 0.5f) << "column " << i << " place " << k;
        }
      }
      for (size_t n = 0; n < m.barriers.size(); ++n) {
        const Vector3 p = inAnchorFrame(anchor, placeOf(onRole(role, m.barriers[n])));
        EXPECT_NEAR(p.x, BARRIER_X[n / 4], 0.5f) << "barrier " << n;
        EXPECT_NEAR(p.y, BARRIER_Y[n % 4], 0.5f) << "barrier " << n;
      }
    }
  };
  f.h.frames(2);
  const float h = halfHeightOf(f.gc);
  EXPECT_GT(inAnchorFrame(m.anchor, placeOf(columns[0][0])).y, 2.0f * h) << "they come down from far above";
  f.h.run(1.05);
  expectStacked("a second after the script");
  f.h.run(2.5);
  expectStacked("the anchor on its way");

  // The lowest of column 0 and the sixth of column 2.
  Enemy* lowest = columns[0][0];
  Enemy* middle = columns[2][5];
  f.h.asServer([&] {
    Enemy::die(lowest, nullptr);
    Enemy::die(middle, nullptr);
  });
  columns[0].erase(columns[0].begin());
  columns[2].erase(columns[2].begin() + 5);
  // Their places over the next 2.2 seconds: only those above the dead slide, each downwards
  // and through the places between, and every one has arrived after two seconds.
  std::vector<float> lastY[5];
  for (size_t i = 0; i < 5; ++i)
    for (Enemy* e : columns[i]) lastY[i].push_back(inAnchorFrame(m.anchor, placeOf(e)).y);
  std::vector<bool> seenBetween[5];
  for (size_t i = 0; i < 5; ++i) seenBetween[i].assign(columns[i].size(), false);
  for (int n = 0; n < 220; ++n) {
    f.h.frame();
    for (size_t i = 0; i < 5; ++i) {
      for (size_t k = 0; k < columns[i].size(); ++k) {
        const float y = inAnchorFrame(m.anchor, placeOf(columns[i][k])).y;
        const bool slides = (i == 0) || (i == 2 && k >= 5);
        const float from = slides ? PLACE_Y[k + 1] : PLACE_Y[k];
        EXPECT_LE(y, lastY[i][k] + 0.5f) << "column " << i << " member " << k << " never rises";
        EXPECT_GE(y, PLACE_Y[k] - 0.5f) << "column " << i << " member " << k << " never drops below its place";
        if (!slides) {
          EXPECT_NEAR(y, from, 0.5f) << "column " << i << " member " << k << " stays";
        }
        if (y < from - 5.0f && y > PLACE_Y[k] + 5.0f) seenBetween[i][k] = true;
        lastY[i][k] = y;
      }
    }
  }
  for (size_t k = 0; k < columns[0].size(); ++k) EXPECT_TRUE(seenBetween[0][k]) << "member " << k << " glides";
  for (size_t k = 5; k < columns[2].size(); ++k) EXPECT_TRUE(seenBetween[2][k]) << "member " << k << " glides";
  expectStacked("two seconds after the kills");
  EXPECT_EQ(childrenOf<Enemy>(m.columns[0]).size(), 11u);
  EXPECT_EQ(childrenOf<Enemy>(m.columns[2]).size(), 11u);
  wavetest::letEffectsPlayOut(f, 6.0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The anchor starts just above the top edge and eases into its figure of eight through
// (100, 0) and (-100, 0) over the first eight-second pass (weight 1 - (1 - w)^2, w at 1/8 a
// second); from then on it passes (100, 0), (0, 0), (-100, 0) and (0, 0) every two seconds,
// one pass every eight without a blend, and tilts the machine by a quarter of the cosine of its
// heading: upright at the ends, leaning each way where it crosses the middle.
TEST(WaveVendingMachineAnchor, DropsInAndSwaysOnAFigureOfEight) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 17));
  wavetest::holdFire(f.gc->enemyLayer);
  const Machine m = machineOf(f.gc);
  ASSERT_NE(m.anchor, nullptr);
  const float h = halfHeightOf(f.gc);
  auto* sway = wavetest::moverOf<MoverPath>(m.anchor->getMoverSequence());
  ASSERT_NE(sway, nullptr);
  // The sway's seconds since it began: its progress starts again from 0 with each pass.
  int passes = 0;
  float lastProgress = sway->progress;
  auto swayTime = [&] { return 8.0 * (passes + double(sway->progress)); };
  auto runTo = [&](double seconds) {
    for (int n = 0; n < 5000 && swayTime() < seconds - 1e-4; ++n) {
      f.h.frame();
      if (sway->progress < lastProgress) ++passes;
      lastProgress = sway->progress;
    }
    return swayTime();
  };
  EXPECT_LT(swayTime(), 0.15) << "the script's frame and the next";
  EXPECT_NEAR(m.anchor->position.x, 0.0f, 5.0f);
  EXPECT_NEAR(m.anchor->position.y, 1.15f * h, 15.0f) << "above the top edge";

  // During the first pass: the placed point blended toward the path's.
  const struct {
    double at;
    float pathX, pathY;
  } easing[] = {{2.0, 0.0f, 0.0f}, {4.0, -100.0f, 0.0f}, {6.0, 0.0f, 0.0f}};
  for (const auto& e : easing) {
    const double at = runTo(e.at);
    const double w = 0.125 * at;
    EXPECT_NEAR(sway->blendWeight, w, 0.002);
    const float weight = float(1.0 - (1.0 - w) * (1.0 - w));
    EXPECT_NEAR(m.anchor->position.x, e.pathX * weight, 1.5f) << "at " << at;
    EXPECT_NEAR(m.anchor->position.y, 1.15f * h + (e.pathY - 1.15f * h) * weight, 1.5f) << "at " << at;
  }

  // Three later passes, each the same without a blend.
  const struct {
    double inPass;
    float x, y, tilt;
  } marks[] = {{0.0, 100.0f, 0.0f, 0.0f}, {2.0, 0.0f, 0.0f, 0.2236f}, {4.0, -100.0f, 0.0f, 0.0f}, {6.0, 0.0f, 0.0f, -0.2236f}};
  float mostTilt = 0.0f;
  for (int pass = 1; pass <= 3; ++pass) {
    for (const auto& mark : marks) {
      const double at = runTo(8.0 * pass + mark.inPass);
      SCOPED_TRACE("at " + std::to_string(at));
      EXPECT_NEAR(m.anchor->position.x, mark.x, 1.5f);
      EXPECT_NEAR(m.anchor->position.y, mark.y, 1.5f);
      EXPECT_NEAR(m.anchor->rotation.z, mark.tilt, 0.01f);
      for (GameController* gc : f.controllers()) {
        Enemy* copy = machineOf(gc).anchor;
        EXPECT_NEAR(copy->position.x, m.anchor->position.x, 0.05f);
        EXPECT_NEAR(copy->position.y, m.anchor->position.y, 0.05f);
        EXPECT_NEAR(copy->rotation.z, m.anchor->rotation.z, 1e-3f);
      }
      mostTilt = std::max(mostTilt, std::fabs(m.anchor->rotation.z));
    }
  }
  for (int n = 0; n < 800; ++n) {
    f.h.frame();
    mostTilt = std::max(mostTilt, std::fabs(m.anchor->rotation.z));
  }
  EXPECT_LE(mostTilt, 0.25f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Wave 115: the lowest shell of a column shot open lets its armoured chicken out where it
// broke, on every peer; the chicken draws its first curve's target from the shared generator
// (two draws) and roams the field, while the eleven shells above slide down a place. The
// wave goes on while any shell or freed chicken lives: all sixty shells broken leave sixty
// chickens to shoot, and only once they are dead do the barriers vanish and the wave end.
TEST(WaveVendingMachineShells, ABrokenShellFreesItsChickenToRoam) {
  WaveField f(2);
  ASSERT_TRUE(playAt(f, 115));
  wavetest::holdFire(f.gc->enemyLayer);
  f.h.run(1.5);
  const Machine m = machineOf(f.gc);
  ASSERT_EQ(m.columns.size(), 5u);
  std::vector<Enemy*> shells = childrenOf<Enemy>(m.columns[1]);
  ASSERT_EQ(shells.size(), 12u);
  auto* shell = dynamic_cast<EggShellAlt*>(shells[0]);
  ASSERT_NE(shell, nullptr);
  auto* chicken = dynamic_cast<ViruvorRicochet*>(shell->getContents());
  ASSERT_NE(chicken, nullptr);
  const Vector3 broke = shell->position;
  f.h.asServer([&] { Enemy::die(shell, nullptr); });
  NetRandom drawn = f.h.server->random;
  f.h.frames(3);
  EXPECT_EQ(wavetest::drawsBetween(drawn, f.h.server->random), 2) << "the first curve's target";
  for (ViruvorRicochet* copy : f.copies(chicken)) {
    EXPECT_FALSE(copy->bIntangible);
    EXPECT_NEAR(placeOf(copy).x, broke.x, 10.0f);
    EXPECT_NEAR(placeOf(copy).y, broke.y, 10.0f);
  }
  for (GameController* gc : f.controllers()) {
    const auto inPlay = childrenOf<ViruvorRicochet>(gc->enemyLayer);
    ASSERT_EQ(inPlay.size(), 1u) << "in play on every peer";
    EXPECT_EQ(inPlay[0]->objectUID, chicken->objectUID);
  }
  // The target: y first, then x, from the shared generator, over the half field.
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const float h = halfHeightOf(f.gc), w = (field.right - field.left) / 2.0f;
  auto* roam = wavetest::moverOf<MoverRandomCurve>(chicken->getMoverSequence());
  ASSERT_NE(roam, nullptr);
  const float ty = drawF(drawn, 1.3f) - 0.5f;
  const float tx = drawF(drawn, 1.6f) - 0.8f;
  ASSERT_FALSE(pointsOf(roam->path).empty());
  Vector3 target = pointsOf(roam->path).back().first;
  EXPECT_NEAR(target.x, tx * w, 0.5f);
  EXPECT_NEAR(target.y, ty * h, 0.5f);
  // Curve after curve, each to a new target within the rectangle.
  int targets = 1;
  float travelled = 0.0f;
  Vector3 last = placeOf(chicken);
  for (int n = 0; n < 1000; ++n) {
    f.h.frame();
    const Vector3 p = placeOf(chicken);
    travelled += (p - last).length();
    last = p;
    const Vector3 now = pointsOf(roam->path).back().first;
    if ((now - target).length() > 1e-3f) {
      ++targets;
      target = now;
      EXPECT_TRUE(now.x >= -0.8f * w - 0.5f && now.x <= 0.8f * w + 0.5f && now.y >= -0.5f * h - 0.5f && now.y <= 0.8f * h + 0.5f)
          << "target " << now.x << ", " << now.y;
    }
  }
  EXPECT_GE(targets, 2);
  EXPECT_GT(travelled, 900.0f) << "at 100 a second, hardly a stop between curves";
  for (NetRole* role : f.roles()) {
    Enemy* anchor = onRole(role, static_cast<Enemy*>(m.anchor));
    const auto left = childrenOf<Enemy>(onRole(role, static_cast<Enemy*>(m.columns[1])));
    ASSERT_EQ(left.size(), 11u);
    for (size_t k = 0; k < left.size(); ++k) {
      EXPECT_EQ(left[k], onRole(role, shells[k + 1]));
      EXPECT_NEAR(inAnchorFrame(anchor, placeOf(left[k])).y, PLACE_Y[k], 0.5f) << "shell " << k << " a place down";
    }
  }
  wavetest::letEffectsPlayOut(f, 6.0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);

  // Every shell broken: the wave plays on with the freed chickens.
  f.h.asServer([&] {
    for (EnemyGroup* g : m.columns)
      for (Enemy* e : childrenOf<Enemy>(g)) Enemy::die(e, nullptr);
  });
  f.h.run(3.0);
  wavetest::holdFire(f.gc->enemyLayer);
  const auto freed = childrenOf<ViruvorRicochet>(f.gc->enemyLayer);
  EXPECT_EQ(freed.size(), 60u);
  EXPECT_EQ(f.gc->state, 7) << "the chickens keep the wave going";
  EXPECT_EQ(childrenOf<BarrierB>(f.gc->enemyLayer).size(), 16u);
  f.h.asServer([&] {
    for (ViruvorRicochet* c : freed) Enemy::die(c, nullptr);
  });
  f.h.frames(2);
  f.h.run(1.8);
  EXPECT_EQ(childrenOf<BarrierB>(f.gc->enemyLayer).size(), 16u) << "the barriers wait two seconds";
  ASSERT_TRUE(f.runToState(8, 100)) << "the wave ends";
  for (GameController* gc : f.controllers()) {
    EXPECT_TRUE(childrenOf<BarrierB>(gc->enemyLayer).empty()) << "vanished";
    EXPECT_TRUE(gc->getCurrentWave()->bKillBonusVoid);
  }
  f.holdStill();
  wavetest::letEffectsPlayOut(f, 6.0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

namespace wavetest {

// The wave as it is, counting the scripts it is asked to run in place of running them.
class VendingProbe : public WaveVendingMachine {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }

 public:
  int scripts = 0;
};
RuntimeClass oxaClass_VendingProbe(RuntimeClass::hiddenName(0x7e574c20u), 0x7e574c20u,
                                   makeRegisteredObject<VendingProbe>, WaveVendingMachine::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(VendingProbe)

}  // namespace wavetest

namespace {

using wavetest::VendingProbe;

class VendingMachineHostileTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    machine = new VendingProbe();
    server.registerObject(machine);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  VendingProbe* machine = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// The wave's own script message runs on every peer and no client may send it; one that a
// client sends, or that names an object of another class or none, is dropped with one warning
// and runs nothing; the honest one from the server runs the script on the client.
TEST_F(VendingMachineHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  const char* name = "WaveVendingMachineCreateWaveRPC";
  std::unique_ptr<RPC> message(RuntimeClassManager::getInstance()->findById(hashClassName(name))->createMessage());
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->bOnServer);
  EXPECT_TRUE(message->bOnClient);
  EXPECT_FALSE(message->bClientMayCall);
  const struct {
    OxaBase* target;
    bool bFromClient;
  } cases[] = {{thing, false}, {nullptr, false}, {machine, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bFromClient ? "from a client" : "to a wrong target");
    const int before = env.countInLog("WARNING: ");
    if (c.bFromClient)
      deliverFromClient(name, c.target);
    else
      deliver(name, c.target, {});
    EXPECT_EQ(env.countInLog("WARNING: ") - before, 1);
    EXPECT_EQ(machine->scripts + onClient(machine)->scripts, 0);
  }
  const int before = env.countInLog("WARNING: ");
  deliver(name, machine, {});
  EXPECT_EQ(onClient(machine)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
