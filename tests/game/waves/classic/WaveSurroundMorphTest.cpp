// Waves 13 and 87 on a server and two clients: three rings of 32, 24 and 8 members on three
// closed shared paths each (a square, a diamond and a star), the kinds of each variant, every
// member's start on the ellipse beyond the field and its four path places, one ring's members
// evenly spread over its paths; the entry onto the diamond, the shapes in turn and the cycle
// that starts again after sixteen seconds; the barriers, optional, vanish once the birds are
// gone and the wave ends.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/classic/WaveSurroundMorph.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::pointsOf;
using wavetest::WaveField;
using wavetest::wavesOnEveryPeer;
using Kind = WaveSurroundMorph::Kind;

namespace wavetest {

// The wave as it is, recording the strips its start asks for.
class MorphProbe : public WaveSurroundMorph {
  OXA_DECLARE_CLASS()

 public:
  void local_showWarningStrip(float ax, float ay, float, float r, bool safe) override {
    ++strips;
    x = ax;
    y = ay;
    radius = r;
    bSafe = safe;
  }
  int strips = 0;
  float x = -1, y = -1, radius = -1;
  bool bSafe = false;
};
RuntimeClass oxaClass_MorphProbe(RuntimeClass::hiddenName(0x7e574113u), 0x7e574113u, makeRegisteredObject<MorphProbe>,
                                 WaveSurroundMorph::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(MorphProbe)

}  // namespace wavetest

using wavetest::MorphProbe;

namespace {

// The member's four path places in their order: the queue holds the one it flies first too.
std::vector<MoverNetPathPoint*> placesOf(MoverSequence* s) { return childrenOf<MoverNetPathPoint>(s); }

bool isKind(Enemy* e, Kind kind) {
  switch (kind) {
    case Kind::Chick: return dynamic_cast<Chick*>(e) != nullptr;
    case Kind::Chicken: return dynamic_cast<Viruvor*>(e) && !dynamic_cast<ViruvorRicochet*>(e);
    case Kind::ArmouredChicken: return dynamic_cast<ViruvorRicochet*>(e) != nullptr;
    case Kind::BarrierC: return dynamic_cast<BarrierC*>(e) != nullptr;
    case Kind::BarrierD: return dynamic_cast<BarrierD*>(e) != nullptr;
    case Kind::BarrierE: return dynamic_cast<BarrierE*>(e) != nullptr;
  }
  return false;
}

}  // namespace

// The rings from the outside in, the kinds of each variant (any variant but 0 plays the
// second form), and the star's points: tip 2 straight up, tips on the outer radius and
// notches on the inner, the members' starts on the ellipse half as large again as the field.
TEST(WaveSurroundMorphRule, RingsKindsStarAndStarts) {
  const struct {
    float size, star, notch, scroll;
    int members;
    Kind first, later;
  } rings[] = {
      {0.95f, 1.2f, 0.6f, 0.15f, 32, Kind::Chick, Kind::ArmouredChicken},
      {0.8f, 0.9f, 0.5f, 0.05f, 24, Kind::Chicken, Kind::BarrierD},
      {0.6f, 0.6f, 0.5f, 0.05f, 8, Kind::BarrierE, Kind::BarrierC},
  };
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const WaveSurroundMorph::Ring r = WaveSurroundMorph::ringOf(k);
    EXPECT_FLOAT_EQ(r.size, rings[k].size);
    EXPECT_FLOAT_EQ(r.starRadius, rings[k].star);
    EXPECT_FLOAT_EQ(r.notch, rings[k].notch);
    EXPECT_FLOAT_EQ(r.scrollSpeed, rings[k].scroll);
    EXPECT_EQ(r.members, rings[k].members);
    EXPECT_EQ(WaveSurroundMorph::kindOf(k, 0), rings[k].first);
    for (int32_t v : {1, 2, 7, -1}) EXPECT_EQ(WaveSurroundMorph::kindOf(k, v), rings[k].later) << v;
    for (int i = 1; i < r.members; ++i)
      EXPECT_NEAR(WaveSurroundMorph::shareOf(k, i) - WaveSurroundMorph::shareOf(k, i - 1), 1.0f / float(r.members), 1e-7f);
    for (int j = 0; j < WaveSurroundMorph::STAR_POINTS; ++j)
      EXPECT_FLOAT_EQ(WaveSurroundMorph::starRadius(k, j, 300.0f), 300.0f * r.starRadius * (j % 2 ? r.notch : 1.0f));
  }
  EXPECT_FLOAT_EQ(WaveSurroundMorph::starAngle(2), 1.5707964f) << "the top tip straight up";
  EXPECT_FLOAT_EQ(WaveSurroundMorph::starAngle(0), 0.31415927f);
  EXPECT_NEAR(WaveSurroundMorph::starAngle(7) - WaveSurroundMorph::starAngle(6), 0.62831855f, 1e-6f);
  EXPECT_FLOAT_EQ(WaveSurroundMorph::starRadius(0, 2, 300.0f), 360.0f) << "beyond the top edge";
  const struct {
    int k, i;
    float hw, hh, x, y;
  } starts[] = {
      {0, 0, 400, 300, 424.264f, 318.198f},  // 45 degrees
      {0, 8, 400, 300, -424.264f, 318.198f},  // 135
      {1, 6, 400, 300, -424.264f, 318.198f},
      {2, 2, 600, 450, -636.396f, 477.297f},
      {2, 5, 400, 300, 0.0f, -450.0f},  // 270
  };
  for (const auto& s : starts) {
    float x = 0.0f, y = 0.0f;
    WaveSurroundMorph::startOf(s.k, s.i, s.hw, s.hh, &x, &y);
    EXPECT_NEAR(x, s.x, 0.01f) << s.k << " " << s.i;
    EXPECT_NEAR(y, s.y, 0.01f) << s.k << " " << s.i;
  }
}

// At the start of either form the clients, and only they, are asked for the safe-zone ring of
// radius 100 at the centre; the second form plays on the wider field.
TEST(WaveSurroundMorphStart, SafeZoneOnTheClientsOnly) {
  for (int32_t variant : {0, 1}) {
    SCOPED_TRACE(variant);
    WaveField f(2);
    MorphProbe* w = nullptr;
    f.h.asServer([&] {
      GameController::setWave(f.gc, 13);
      w = new MorphProbe();
      f.h.server->registerObject(w);
      OxaBase::netCallPostReplicate(w);
      OxaBase::netCallPostSpawn(w);
      Wave::setVariant(w, variant);
    });
    f.h.frames(2);
    f.h.asServer([&] { Wave::startWave(w); });
    f.h.frames(2);
    for (MorphProbe* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->titleText, tid::WAVESURROUNDMORPH);
      EXPECT_FLOAT_EQ(copy->zoom, variant == 0 ? 1.0f : 1.5f);
      EXPECT_EQ(copy->strips, copy == w ? 0 : 1) << (copy == w ? "the server shows none" : "a client");
      if (copy != w) {
        EXPECT_EQ(copy->x, 0.0f);
        EXPECT_EQ(copy->y, 0.0f);
        EXPECT_EQ(copy->radius, 100.0f);
        EXPECT_TRUE(copy->bSafe);
      }
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// Both forms on every peer: the class, its zoom and clean sweep; nine looping paths, three a
// ring (the square mixed, the diamond and the star curved) with their points and handles at
// the form's field and zoom; the 64 members ring by ring, their kinds, hit points and whether
// they must die, their facing and loop, start, and four places on the diamond, star, square and
// star at their share of the ring (the diamond's an eighth on); the script draws only what the
// kinds' construction draws: one number a chick, two a chicken.
TEST(WaveSurroundMorphScript, NinePathsAndThreeRingsOnEveryPeer) {
  const struct {
    int32_t wave, variant;
    float zoom;
    int draws, required, optional;
    int32_t hitPoints[3];
  } cases[] = {{13, 0, 1.0f, 32 + 48, 56, 8, {0, 200, 600}}, {87, 1, 1.5f, 64, 32, 32, {0, 1800, 2800}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveField f(2);
    NetRandom before, after;
    ASSERT_TRUE(wavetest::playWithDraws(f, c.wave, &before, &after));
    EXPECT_EQ(wavetest::drawsBetween(before, after), c.draws);
    for (WaveSurroundMorph* w : wavesOnEveryPeer<WaveSurroundMorph>(f)) {
      ASSERT_NE(w, nullptr) << "wave " << c.wave << " plays its own class";
      EXPECT_EQ(w->titleText, tid::WAVESURROUNDMORPH);
      EXPECT_EQ(w->variant, c.variant);
      EXPECT_TRUE(w->bKillBonus);
      EXPECT_FLOAT_EQ(w->zoom, c.zoom);
    }
    const float z = c.zoom, hw = 400.0f * z, hh = 300.0f * z;
    const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
    ASSERT_EQ(paths.size(), 9u);
    const auto members = childrenOf<Enemy>(f.gc->enemyLayer);
    ASSERT_EQ(members.size(), 64u);
    int required = 0, optional = 0;
    size_t n = 0;
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE("ring " + std::to_string(k));
      const WaveSurroundMorph::Ring r = WaveSurroundMorph::ringOf(k);
      NetBezierPath* square = paths[size_t(3 * k)];
      NetBezierPath* diamond = paths[size_t(3 * k + 1)];
      NetBezierPath* star = paths[size_t(3 * k + 2)];
      for (NetBezierPath* p : {square, diamond, star}) {
        EXPECT_TRUE(p->bLooping);
        EXPECT_FLOAT_EQ(p->scrollSpeed, r.scrollSpeed);
        EXPECT_FLOAT_EQ(p->headingOffset, 0.0f);
      }
      EXPECT_EQ(square->style, 2);
      EXPECT_EQ(diamond->style, 0);
      EXPECT_EQ(star->style, 0);
      const float a = r.size;
      const std::vector<std::pair<Vector3, Vector3>> corners = {
          {{a * hw, a * hh, 0}, {-200 * z, 200 * z, 0}},   {{-a * hw, a * hh, 0}, {-200 * z, -200 * z, 0}},
          {{-a * hw, -a * hh, 0}, {200 * z, -200 * z, 0}}, {{a * hw, -a * hh, 0}, {200 * z, 200 * z, 0}},
          {{a * hw, a * hh, 0}, {-200 * z, 200 * z, 0}}};
      const std::vector<std::pair<Vector3, Vector3>> tips = {
          {{a * hw, 0, 0}, {0, 150 * z, 0}},   {{0, a * hh, 0}, {-150 * z, 0, 0}}, {{-a * hw, 0, 0}, {0, -150 * z, 0}},
          {{0, -a * hh, 0}, {150 * z, 0, 0}}, {{a * hw, 0, 0}, {0, 150 * z, 0}}};
      for (const auto& [path, want] : {std::pair{square, corners}, std::pair{diamond, tips}}) {
        const auto got = pointsOf(path->path);
        ASSERT_EQ(got.size(), want.size()) << "four points, closed";
        for (size_t j = 0; j < want.size(); ++j) {
          EXPECT_NEAR((got[j].first - want[j].first).length(), 0.0f, 0.01f) << j;
          EXPECT_NEAR((got[j].second - want[j].second).length(), 0.0f, 0.01f) << j;
        }
      }
      const auto points = pointsOf(star->path);
      ASSERT_EQ(points.size(), 11u) << "ten points, closed";
      for (int j = 0; j < 11; ++j) {
        const float theta = WaveSurroundMorph::starAngle(j % 10);
        const float radius = WaveSurroundMorph::starRadius(k, j % 10, hh);
        EXPECT_NEAR(points[size_t(j)].first.length(), radius, 0.01f) << j;
        EXPECT_NEAR(std::atan2(points[size_t(j)].first.y, points[size_t(j)].first.x),
                    std::remainder(theta, 2.0f * std::numbers::pi_v<float>), 1e-4f)
            << j;
        const Vector3 handle = points[size_t(j)].second;
        EXPECT_NEAR(handle.length(), radius * z * 0.125f, 0.01f) << j;
        EXPECT_NEAR(handle.x * points[size_t(j)].first.x + handle.y * points[size_t(j)].first.y, 0.0f, 0.5f)
            << "along the ring, counterclockwise";
        EXPECT_GT(points[size_t(j)].first.x * handle.y - points[size_t(j)].first.y * handle.x, 0.0f);
      }
      const Kind kind = WaveSurroundMorph::kindOf(k, c.variant);
      NetBezierPath* const shapes[4] = {diamond, star, square, star};
      for (int i = 0; i < r.members; ++i, ++n) {
        SCOPED_TRACE(i);
        Enemy* e = members[n];
        ASSERT_TRUE(isKind(e, kind));
        const bool bBarrier = WaveSurroundMorph::isBarrier(kind);
        (bBarrier ? optional : required) += 1;
        for (Enemy* copy : f.copies(e)) {
          EXPECT_EQ(copy->bPrimary, !bBarrier);
          EXPECT_EQ(copy->bSecondary, bBarrier);
          if (c.hitPoints[k] > 0) {
            EXPECT_EQ(copy->hitPoints, c.hitPoints[k]);
          }
          if (auto* v = dynamic_cast<Viruvor*>(copy)) {
            EXPECT_EQ(v->skinStyle, kind == Kind::ArmouredChicken ? Viruvor::SKIN_METAL : Viruvor::SKIN_STRIPES);
            EXPECT_EQ(v->skinVariant, kind == Kind::ArmouredChicken ? -8 : -16);
            EXPECT_EQ(v->mode, Viruvor::EYES_AROUND);
          }
          if (auto* b = dynamic_cast<Barrier*>(copy)) {
            EXPECT_FALSE(b->bLinked);
            EXPECT_FLOAT_EQ(b->scale.x, 1.0f);
            EXPECT_FLOAT_EQ(b->arcAngle, 0.0f);
            EXPECT_FLOAT_EQ(b->angleOffset, 1.5707964f);
          }
          MoverSequence* s = copy->getMoverSequence();
          EXPECT_EQ(s->facingMode, kind == Kind::Chick ? 1 : 5);
          EXPECT_EQ(s->loopMode, 2);
          const std::vector<MoverNetPathPoint*> places = placesOf(s);
          ASSERT_EQ(places.size(), 4u);
          const float t = float(i) / float(r.members);
          for (int m = 0; m < 4; ++m) {
            ASSERT_NE(places[size_t(m)]->getNetPath(), nullptr);
            EXPECT_EQ(places[size_t(m)]->getNetPath()->objectUID, shapes[m]->objectUID) << m;
            EXPECT_FLOAT_EQ(places[size_t(m)]->t, m == 0 ? t + 0.125f : t) << m;
            EXPECT_EQ(places[size_t(m)]->blendStyle, 1);
            EXPECT_FLOAT_EQ(places[size_t(m)]->blendRate, 0.25f);
            EXPECT_DOUBLE_EQ(places[size_t(m)]->lifetime, 4.0);
          }
        }
        // Still on its way from the ellipse: a few frames out of its start.
        float x = 0.0f, y = 0.0f;
        WaveSurroundMorph::startOf(k, i, hw, hh, &x, &y);
        EXPECT_NEAR(e->getMoverSequence()->position.x, x, 0.06f * hw);
        EXPECT_NEAR(e->getMoverSequence()->position.y, y, 0.06f * hh);
        EXPECT_GT(std::hypot(e->position.x / hw, e->position.y / hh), 1.35f) << "outside the view";
      }
    }
    EXPECT_EQ(required, c.required);
    EXPECT_EQ(optional, c.optional);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The entry ends on the diamond: in the last frame of the first shape every member stands at
// its place on it, at its share of the ring; then star, square, star, and after sixteen seconds the diamond again, alike on every peer.
TEST(WaveSurroundMorphFlight, OntoTheDiamondThenEveryShapeInTurn) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 13));
  wavetest::holdFire(f.gc->enemyLayer);
  const auto paths = childrenOf<NetBezierPath>(f.gc->lowerEnemyLayer);
  ASSERT_EQ(paths.size(), 9u);
  const auto members = childrenOf<Enemy>(f.gc->enemyLayer);
  ASSERT_EQ(members.size(), 64u);
  auto shapeOf = [](Enemy* e) {
    auto* m = dynamic_cast<MoverNetPathPoint*>(e->getMoverSequence()->getCurrent());
    return m ? m->getNetPath() : nullptr;
  };
  // Ring k's paths are square, diamond, star; the members fly diamond, star, square, star.
  const int order[] = {1, 2, 0, 2, 1};
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE("shape " + std::to_string(step));
    for (int i = 0; i < 450 && shapeOf(members[0]) != paths[size_t(order[step])]; ++i) f.h.frame();
    ASSERT_EQ(shapeOf(members[0]), paths[size_t(order[step])]);
    // To the last frame of this shape.
    for (int i = 0; i < 450; ++i) {
      f.h.frame();
      auto* m = dynamic_cast<MoverNetPathPoint*>(members[0]->getMoverSequence()->getCurrent());
      if (m && m->elapsed + 1.5 * f.h.frameTime > m->lifetime) break;
    }
    size_t n = 0;
    for (int k = 0; k < 3; ++k) {
      NetBezierPath* path = paths[size_t(3 * k + order[step])];
      for (int i = 0; i < WaveSurroundMorph::ringOf(k).members; ++i, ++n) {
        Enemy* e = members[n];
        ASSERT_EQ(shapeOf(e), path) << "ring " << k << " member " << i << " in step with its ring";
        auto* m = static_cast<MoverNetPathPoint*>(e->getMoverSequence()->getCurrent());
        Vector3 want;
        path->getPointAt(m->t, &want);
        EXPECT_NEAR((e->getMoverSequence()->position - want).length(), 0.0f, 12.0f) << "ring " << k << " member " << i;
      }
    }
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// The chicks and chickens shot down, the eight barriers, optional, stay two seconds and then
// vanish on every peer, withholding the clean sweep; the wave then ends.
TEST(WaveSurroundMorphEnd, TheBarriersVanishOnceTheBirdsAreGone) {
  WaveField f(2);
  ASSERT_TRUE(wavetest::playAt(f, 13));
  wavetest::holdFire(f.gc->enemyLayer);
  f.h.run(5.0);
  std::vector<uint32_t> barriers;
  std::vector<Enemy*> birds;
  for (Enemy* e : childrenOf<Enemy>(f.gc->enemyLayer)) {
    if (dynamic_cast<BarrierE*>(e))
      barriers.push_back(uint32_t(e->objectUID));
    else
      birds.push_back(e);
  }
  ASSERT_EQ(barriers.size(), 8u);
  ASSERT_EQ(birds.size(), 56u);
  f.h.asServer([&] {
    for (Enemy* e : birds) Enemy::die(e, nullptr);
  });
  f.h.frames(2);
  EXPECT_EQ(f.gc->state, 7) << "the barriers hold the wave a while";
  f.h.run(1.8);
  for (uint32_t id : barriers) EXPECT_NE(f.h.server->findObject(id), nullptr);
  f.h.run(0.4);
  for (NetRole* role : f.roles())
    for (uint32_t id : barriers) EXPECT_EQ(role->findObject(id), nullptr) << "vanished";
  for (GameController* gc : f.controllers()) EXPECT_TRUE(gc->getCurrentWave()->bKillBonusVoid);
  ASSERT_TRUE(f.runToState(8, 100)) << "the wave ends";
  f.holdStill();
  wavetest::letEffectsPlayOut(f, 6.0);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}
