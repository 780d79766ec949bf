// The wave of twelve enemies chained by bubbles that no campaign row names, made by its class
// id on a server and two clients: the kinds and bubble sizes; the enemies and bubbles in the
// script's order with their draws replayed, each bubble on the enemy before its maker and tied
// to both; in play, the twelve starting above the top edge and wandering on random curves to
// targets across the field, no bubble popping, a killed enemy taking both its bubbles with it;
// the wave played to its end under two seeds, the bubbles never shot; and its own message.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/waves/UnlistedWaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/enemies/Bubble.h"
#include "game/enemies/Chick.h"
#include "game/enemies/UfoBomber.h"
#include "game/enemies/UfoWreck.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/unlisted/WaveUnlisted3.h"

using wavetest::childrenOf;
using Kind = WaveUnlisted3::Kind;

namespace wavetest {

// The wave counting the scripts it is asked to run in place of running them.
class Unlisted3Probe : public WaveUnlisted3 {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }
  int scripts = 0;
};

RuntimeClass oxaClass_Unlisted3Probe(RuntimeClass::hiddenName(0x7e575301u), 0x7e575301u,
                                     makeRegisteredObject<Unlisted3Probe>, WaveUnlisted3::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(Unlisted3Probe)

}  // namespace wavetest

namespace {

// The field at zoom 1: 800 by 600.
constexpr float W = 800.0f;
constexpr float H = 600.0f;

// The enemy layer as the script fills it: enemy 0, then each further enemy followed by the
// bubble made with it.
struct Chain {
  std::vector<Enemy*> enemies;
  std::vector<Bubble*> bubbles;  // bubbles[n - 1] made with enemy n
};

bool readChain(OxaBase* layer, Chain& c) {
  const std::vector<OxaBase*> all = childrenOf<OxaBase>(layer);
  EXPECT_EQ(all.size(), 23u);
  if (all.size() != 23u) return false;
  c.enemies.clear();
  c.bubbles.clear();
  bool bOk = true;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i == 0 || i % 2 == 1) {
      c.enemies.push_back(dynamic_cast<Enemy*>(all[i]));
      bOk = bOk && c.enemies.back() && !dynamic_cast<Bubble*>(all[i]);
    } else {
      c.bubbles.push_back(dynamic_cast<Bubble*>(all[i]));
      bOk = bOk && c.bubbles.back();
    }
  }
  EXPECT_TRUE(bOk) << "an enemy, then each enemy after it with its bubble";
  return bOk;
}

bool isKind(Enemy* e, Kind k) {
  switch (k) {
    case Kind::Ufo:
      return dynamic_cast<UfoBomber*>(e) != nullptr;
    case Kind::Chicken:
      return dynamic_cast<Viruvor*>(e) != nullptr;
    case Kind::Chick:
      break;
  }
  return dynamic_cast<Chick*>(e) != nullptr;
}

MoverFixed* startOf(Enemy* e) {
  MoverSequence* s = e->getMoverSequence();
  auto* start = dynamic_cast<MoverFixed*>(s->getCurrent());
  return start ? start : dynamic_cast<MoverFixed*>(s->getPrevious());
}

}  // namespace

// Four UFOs, four chickens, four chicks; the bubble each carries is sized to it, 50, 40 and 30.
TEST(WaveUnlisted3Tables, KindsAndBubbleSizes) {
  const struct {
    Kind kind;
    float radius;
  } rows[WaveUnlisted3::ENEMIES] = {
      {Kind::Ufo, 50.0f},     {Kind::Ufo, 50.0f},     {Kind::Ufo, 50.0f},     {Kind::Ufo, 50.0f},
      {Kind::Chicken, 40.0f}, {Kind::Chicken, 40.0f}, {Kind::Chicken, 40.0f}, {Kind::Chicken, 40.0f},
      {Kind::Chick, 30.0f},   {Kind::Chick, 30.0f},   {Kind::Chick, 30.0f},   {Kind::Chick, 30.0f}};
  for (int n = 0; n < WaveUnlisted3::ENEMIES; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(WaveUnlisted3::kindOf(n), rows[n].kind);
    EXPECT_EQ(WaveUnlisted3::radiusOf(n), rows[n].radius);
  }
  const Vector3 left = WaveUnlisted3::startOf(0.0f, W, H), right = WaveUnlisted3::startOf(799.0f, W, H);
  EXPECT_EQ(left.x, -400.0f);
  EXPECT_EQ(right.x, 399.0f);
  EXPECT_EQ(left.y, 360.0f) << "a fifth of the half height above the top edge";
}

// Built by its class id: no title; per enemy its kind, hit points, skin and lean, looping its
// curve after the start, the start 0.6 H up at the drawn x; each bubble from the second enemy
// on sits on the enemy before, sized to it, shown with its first pop 999 s away, going with
// either; the last chick carries none. The draws replayed in order: a chicken's two, a chick's
// one, then the start x. The peers agree.
TEST(WaveUnlisted3Script, TwelveEnemiesChainedByElevenBubbles) {
  wavetest::UnlistedField f(0x5eed0003u);
  NetRandom before;
  WaveUnlisted3* w = wavetest::buildByClassId<WaveUnlisted3>(f, "WaveUnlisted3", &before);
  ASSERT_NE(w, nullptr);
  for (WaveUnlisted3* copy : f.copies(w)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->titleText, 0);
    EXPECT_EQ(copy->headerText, 0);
    EXPECT_FALSE(copy->bKillBonus);
    EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
  }
  for (GameController* gc : f.controllers())
    EXPECT_EQ(wavetest::roster(gc->enemyLayer), wavetest::roster(f.gc->enemyLayer));
  Chain c;
  ASSERT_TRUE(readChain(f.gc->enemyLayer, c));

  NetRandom replay = before;
  const int32_t hitPoints[] = {1000, 100, 50};
  const int32_t facings[] = {2, 1, 1};
  for (int n = 0; n < WaveUnlisted3::ENEMIES; ++n) {
    SCOPED_TRACE("enemy " + std::to_string(n));
    Enemy* e = c.enemies[size_t(n)];
    const Kind kind = WaveUnlisted3::kindOf(n);
    ASSERT_TRUE(isKind(e, kind));
    EXPECT_EQ(e->hitPoints, hitPoints[int(kind)]);
    EXPECT_TRUE(e->bPrimary);
    if (auto* chicken = dynamic_cast<Viruvor*>(e)) {
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, 24);
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
    }
    for (int d = 0; d < (kind == Kind::Chicken ? 2 : kind == Kind::Chick ? 1 : 0); ++d) replay.next();
    const float x = -400.0f + wavetest::drawF(replay, W);
    MoverSequence* sequence = e->getMoverSequence();
    EXPECT_EQ(sequence->facingMode, facings[int(kind)]);
    EXPECT_EQ(sequence->loopMode, MoverSequence::LOOP_AFTER_START);
    MoverFixed* start = startOf(e);
    ASSERT_NE(start, nullptr);
    EXPECT_NEAR(start->position.x, x, 0.01f) << "the drawn x";
    EXPECT_FLOAT_EQ(start->position.y, 360.0f);
    EXPECT_EQ(start->parent.get(), nullptr);
    auto* curve = wavetest::moverOf<MoverRandomCurve>(sequence);
    ASSERT_NE(curve, nullptr);
    EXPECT_FALSE(curve->bValueIsRate);
    EXPECT_FLOAT_EQ(curve->value, 100.0f);
    EXPECT_FLOAT_EQ(curve->tangentLength, 200.0f);
    EXPECT_FLOAT_EQ(curve->x1, -0.9f);
    EXPECT_FLOAT_EQ(curve->y1, 0.9f);
    EXPECT_FLOAT_EQ(curve->x2, 0.9f);
    EXPECT_FLOAT_EQ(curve->y2, -0.6f);
    if (n == 0) continue;
    Bubble* b = c.bubbles[size_t(n - 1)];
    Enemy* carrier = c.enemies[size_t(n - 1)];
    EXPECT_EQ(b->host.get(), e) << "tied to the enemy it was made with";
    EXPECT_EQ(b->companion.get(), carrier) << "and to the one it sits on";
    EXPECT_TRUE(b->bWatchCompanion);
    EXPECT_FLOAT_EQ(b->size * b->pSkin->width, 2.0f * WaveUnlisted3::radiusOf(n - 1));
    EXPECT_DOUBLE_EQ(b->visibleTime, 999.0);
    EXPECT_DOUBLE_EQ(b->hiddenTime, 1.0);
    EXPECT_EQ(b->state, Bubble::STATE_SHOWN);
    EXPECT_EQ(b->stateGoto, Bubble::STATE_POPPED);
    EXPECT_GT(b->stateLeft, 998.0) << "the first pop beyond any wave";
    MoverFixed* seat = startOf(b);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->parent.get(), carrier);
    wavetest::expectPoint(seat->position, Vector3(0.0f, 0.0f, 0.0f), 1e-4f, "on its carrier");
  }
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

// Played by the controller: the twelve start above the top edge; each wanders on curves to new
// targets inside the rectangle, from -0.9 to 0.9 of the half width and -0.6 to 0.9 of the half
// height, with its bubble on it all along and none popping. Chicken 5 shot takes the bubbles on
// itself and on chicken 4; the rest stay. Then every enemy and pilot is shot, no bubble ever:
// the wave is won with the bubbles gone with their links, under both seeds; the peers agree.
TEST(WaveUnlisted3Peers, TheChainWandersAndBreaksWithItsLinksAndThePeersAgree) {
  for (uint32_t seed : {0x5eed0003u, 20261231u}) {
    SCOPED_TRACE(seed);
    wavetest::UnlistedField f(seed);
    wavetest::WaveClassAtRow unlisted(wavetest::UNLISTED_ROW, "WaveUnlisted3");
    ASSERT_TRUE(wavetest::playToItsScript(f, wavetest::UNLISTED_ROW, nullptr));
    ASSERT_NE(dynamic_cast<WaveUnlisted3*>(f.gc->getCurrentWave()), nullptr) << "the controller's wave";
    Chain c;
    ASSERT_TRUE(readChain(f.gc->enemyLayer, c));
    std::vector<std::set<std::pair<float, float>>> targets(c.enemies.size());
    int seatChecks = 0;
    for (int frame = 0; frame < int(20.0 / f.h.frameTime); ++frame) {
      wavetest::holdFire(f.gc->enemyLayer);
      f.h.frame();
      for (size_t n = 0; n < c.enemies.size(); ++n) {
        MoverSequence* sequence = c.enemies[n]->getMoverSequence();
        if (frame == 0) {
          EXPECT_GT(sequence->position.y, 300.0f) << n << " above the top edge";
        }
        if (auto* curve = dynamic_cast<MoverRandomCurve*>(sequence->getCurrent())) {
          const Vector3 to = wavetest::pointsOf(curve->path).back().first;
          if (targets[n].insert({to.x, to.y}).second) {
            EXPECT_GE(to.x, -360.0f) << n;
            EXPECT_LT(to.x, 360.0f) << n;
            EXPECT_GE(to.y, -180.0f) << n;
            EXPECT_LT(to.y, 270.0f) << n;
          }
        }
        if (n == 0) continue;
        Bubble* b = c.bubbles[n - 1];
        EXPECT_EQ(b->state, Bubble::STATE_SHOWN);
        EXPECT_LT((b->position - c.enemies[n - 1]->getMoverSequence()->position).length(), 8.0f) << "on its carrier";
        ++seatChecks;
      }
    }
    EXPECT_GT(seatChecks, 11 * 1900);
    for (size_t n = 0; n < targets.size(); ++n) EXPECT_GE(targets[n].size(), 3u) << n << " wanders on";

    std::vector<uint32_t> bubbleIds;
    for (Bubble* b : c.bubbles) bubbleIds.push_back(uint32_t(b->objectUID));
    const uint32_t onFour = uint32_t(c.bubbles[4]->objectUID), onFive = uint32_t(c.bubbles[5]->objectUID);
    const uint32_t onSix = uint32_t(c.bubbles[6]->objectUID), onThree = uint32_t(c.bubbles[3]->objectUID);
    f.h.asServer([&] { Enemy::die(c.enemies[5], nullptr); });
    f.h.frames(3);
    for (NetRole* role : f.roles()) {
      EXPECT_EQ(role->findObject(onFour), nullptr) << "the bubble on chicken 4, tied to chicken 5";
      EXPECT_EQ(role->findObject(onFive), nullptr) << "the bubble chicken 5 carried";
      EXPECT_NE(role->findObject(onSix), nullptr);
      EXPECT_NE(role->findObject(onThree), nullptr);
    }

    std::map<std::string, int> killed{{"Viruvor", 1}};
    for (int k = 0; k < int(20.0 / f.h.frameTime) && f.gc->state == GameController::PLAYING; ++k) {
      wavetest::holdFire(f.gc->enemyLayer);
      std::vector<Enemy*> targets;
      for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server))
        if (!dynamic_cast<Bubble*>(e) && !dynamic_cast<UfoWreck*>(e)) targets.push_back(e);
      f.h.asServer([&] {
        for (Enemy* e : targets) {
          ++killed[e->getRuntimeClass()->cppName];
          Enemy::die(e, nullptr);
        }
      });
      f.h.frame();
    }
    ASSERT_TRUE(f.runToState(GameController::WAVE_WON, int(2.0 / f.h.frameTime)));
    const std::map<std::string, int> want{{"UfoBomber", 4}, {"Viruvor", 4 + 4}, {"Chick", 4}};
    EXPECT_EQ(killed, want) << "the UFOs, the chickens and their pilots, the chicks";
    for (NetRole* role : f.roles())
      for (uint32_t id : bubbleIds) EXPECT_EQ(role->findObject(id), nullptr) << "gone with a link";
    f.holdStill();
    f.h.run(8.0);
    EXPECT_EQ(wavetest::settledDivergence(f), "");
  }
}

TEST(WaveUnlisted3Messages, OwnMessageIsRegisteredUnderItsIdAndCarriesOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveUnlisted3CreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveUnlisted3"});
  wavetest::expectBaseStart({"WaveUnlisted3"});
}

namespace {

using Unlisted3HostileTest = wavetest::ProbeHostileCallTest<wavetest::Unlisted3Probe>;

}  // namespace

TEST_F(Unlisted3HostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectOnlyTheServersCallsRun({"WaveUnlisted3CreateWaveRPC"});
}
