// Wave 22 on a server and two clients: one capped queue of thirty-two chickens, each placed
// just outside the field opposite its drawn heading and roaming random curves; the danger-zone
// ring below the centre on the clients alone; the gyroscope, which turns the view on the
// server's clock from the local generator and sends the angle to every peer; and the wave's own
// messages, only registered, refused when forged.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/waves/WaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/GameRandom.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/HostileCallTest.h"
#include "game/core/GameMath.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/hud/GameHud.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/waves/classic/WaveGyroscopeMalfunction.h"
#include "game/waves/classic/WaveOnslaught360.h"
#include "text/TextId.h"

using wavetest::childrenOf;
using wavetest::membersOf;
using wavetest::WaveField;

namespace wavetest {

// The wave as it is, recording the rings its start asks for and counting the scripts it is
// asked to run in place of running them.
class GyroscopeProbe : public WaveGyroscopeMalfunction {
  OXA_DECLARE_CLASS()
  struct Strip {
    float x, y, z, radius;
    bool bSafe;
  };
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    strips.push_back({x, y, z, radius, bSafe});
  }
  void local_createWave() override { ++scripts; }

  std::vector<Strip> strips;
  int scripts = 0;
};

RuntimeClass oxaClass_GyroscopeProbe(RuntimeClass::hiddenName(0x7e574d22u), 0x7e574d22u,
                                     makeRegisteredObject<GyroscopeProbe>, WaveGyroscopeMalfunction::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(GyroscopeProbe)

}  // namespace wavetest

using wavetest::GyroscopeProbe;

namespace {

constexpr double TWO_PI_D = 6.2831854820251465;

// The generator's draw as the script makes it, replayed on a copy outside any call.
float drawF(NetRandom& r, float max) {
  const double x = r.next();
  return static_cast<float>(std::fmod(x * double(max) / 4294967295.0, double(max)));
}

// Where the ray from the centre at the angle leaves a rectangle of those half sizes.
Vector3 exitPoint(float halfW, float halfH, float angle) {
  const double c = std::cos(double(angle)), s = std::sin(double(angle));
  const double t = std::min(std::fabs(c) > 1e-9 ? halfW / std::fabs(c) : 1e30,
                            std::fabs(s) > 1e-9 ? halfH / std::fabs(s) : 1e30);
  return Vector3(float(t * c), float(t * s), 0.0f);
}

// The local generator set so that its next draw is the given one (0 to 65535):
// 0xb9b33155 undoes the multiplier.
void nextLocalDrawIs(uint32_t draw) {
  static_assert(0xb9b33155u * 214013u == 1u);
  seedGameRandom(((draw << 16) - 2531011u) * 0xb9b33155u);
}

// The angle the gyroscope makes of a draw: [0, 2 pi) in steps of 2 pi / 65536.
float angleOfDraw(uint32_t draw) { return float(double(draw) / 65536.0 * TWO_PI_D); }

int glyphs(OxaBase* messenger) {
  int n = 0;
  for (ChildIterator it(messenger, 4); !it.bEnd; it.advance()) ++n;
  return n;
}

// A gyroscope wave on every peer, not the controller's current one: the tests tick it by hand.
template <class W>
W* spawnWave(WaveField& f) {
  W* w = nullptr;
  f.h.asServer([&] {
    GameController::setWave(f.gc, 22);
    w = new W();
    f.h.server->registerObject(w);
    OxaBase::netCallPostReplicate(w);
    OxaBase::netCallPostSpawn(w);
  });
  f.h.frames(2);
  return w;
}

}  // namespace

// At the controller's zoom 1 and 1.5 (the wave's own staying 1): the queue alone in the enemy
// layer, at most four out; per chicken in order, one draw for its heading r, then the chicken's
// own two; its start where the ray from the centre at r + pi leaves the field widened by 50
// units, facing r; its body frame counting back from 0, its eyes on the player, 300 hit points;
// banking, looping its one random-curve mover at 100 units a second to targets in the middle
// nine tenths of the field. The first four are out and each has drawn its first target.
TEST(WaveGyroscopeMalfunctionScript, ThirtyTwoChickensFromTheSharedDrawsInACappedQueue) {
  for (float zoom : {1.0f, 1.5f}) {
    SCOPED_TRACE(zoom);
    WaveField f(2);
    NetRandom replay;
    ASSERT_TRUE(wavetest::playAt(f, 22, zoom, &replay));
    for (WaveGyroscopeMalfunction* w : wavetest::wavesOnEveryPeer<WaveGyroscopeMalfunction>(f)) {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->titleText, tid::WAVEGYROSCOPEMALFUNCTION);
      EXPECT_EQ(w->headerText, 0) << "the wave number";
      EXPECT_EQ(w->subtitleText, 0);
      EXPECT_EQ(w->variant, 0);
      EXPECT_FALSE(w->bKillBonus);
      EXPECT_FALSE(w->bBoss);
      EXPECT_FLOAT_EQ(w->zoom, 1.0f);
      EXPECT_FLOAT_EQ(w->viewAngle, 1.5707964f);
      EXPECT_EQ(w->musicTrack, MUSIC_NONE);
      EXPECT_EQ(w->gyroPeriod, 3.0);
    }
    ASSERT_EQ(f.gc->enemyLayer->getFirstChild(), f.gc->enemyLayer->getLastChild()) << "the queue alone";
    auto* queue = dynamic_cast<EnemyGroupCappedQueue*>(f.gc->enemyLayer->getFirstChild());
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->maxActive, 4);
    EXPECT_EQ(f.gc->lowerEnemyLayer->getFirstChild(), nullptr);
    const std::vector<Enemy*> members = membersOf(queue);
    ASSERT_EQ(members.size(), 32u);
    EXPECT_EQ(childrenOf<Enemy>(queue).size(), 4u) << "four out at once";
    const float halfW = 400.0f * zoom + 50.0f, halfH = 300.0f * zoom + 50.0f;
    for (size_t k = 0; k < members.size(); ++k) {
      SCOPED_TRACE(k);
      ASSERT_EQ(members[k]->getRuntimeClass(), Viruvor::staticRuntimeClass());
      auto* chicken = static_cast<Viruvor*>(members[k]);
      const float r = drawF(replay, 6.28319f);
      replay.next();  // the chicken's own two draws
      replay.next();
      EXPECT_EQ(chicken->skinStyle, Viruvor::SKIN_STRIPES);
      EXPECT_EQ(chicken->skinVariant, -int32_t(k));
      EXPECT_EQ(chicken->mode, Viruvor::EYES_ON_PLAYER);
      EXPECT_EQ(chicken->hitPoints, 300);
      EXPECT_TRUE(chicken->bPrimary);
      EXPECT_EQ(chicken->bIntangible, k >= 4) << "the waiting cannot be hit";
      EXPECT_EQ(chicken->getParent() == queue, k < 4) << "the first four are out";
      MoverSequence* s = chicken->getMoverSequence();
      EXPECT_EQ(s->facingMode, 1);
      auto* roam = wavetest::moverOf<MoverRandomCurve>(s);
      ASSERT_NE(roam, nullptr);
      EXPECT_EQ(roam->value, 100.0f);
      EXPECT_FALSE(roam->bValueIsRate);
      EXPECT_FALSE(roam->bAbsolute);
      EXPECT_FLOAT_EQ(roam->x1, -0.9f);
      EXPECT_FLOAT_EQ(roam->y1, 0.9f);
      EXPECT_FLOAT_EQ(roam->x2, 0.9f);
      EXPECT_FLOAT_EQ(roam->y2, -0.9f);
      EXPECT_EQ(roam->tangentLength, 200.0f);
      EXPECT_EQ(s->loopMode, 2);
      // The start facing r, where the chicken's first leg begins (the four out are on it).
      auto* start = dynamic_cast<MoverFixed*>(s->getPrevious());
      ASSERT_NE(start, nullptr);
      EXPECT_FLOAT_EQ(start->rotation, r);
      const Vector3 from = start->position;
      const Vector3 expected = exitPoint(halfW, halfH, r + 3.1415927f);
      EXPECT_NEAR(from.x, expected.x, 2e-3f);
      EXPECT_NEAR(from.y, expected.y, 2e-3f);
      EXPECT_EQ(from.z, 0.0f);
      if (k < 4) {
        ASSERT_EQ(s->getCurrent(), roam);
        const auto points = wavetest::pointsOf(roam->path);
        ASSERT_EQ(points.size(), 2u);
        // The begin travels in half floats, to the server's own leg as well.
        EXPECT_NEAR(points[0].first.x, from.x, 0.25f);
        EXPECT_NEAR(points[0].first.y, from.y, 0.25f);
        const Vector3 leave = points[0].second;
        EXPECT_NEAR(angleDifference(std::atan2(leave.y, leave.x), r), 0.0f, 4e-3f) << "leaving along r";
        EXPECT_NEAR(std::hypot(leave.x, leave.y), 200.0f, 0.1f);
        const Vector3 to = points[1].first;
        EXPECT_LE(std::fabs(to.x), 0.9f * 400.0f * zoom + 1e-3f);
        EXPECT_LE(std::fabs(to.y), 0.9f * 300.0f * zoom + 1e-3f);
      }
    }
    // Then each of the four out drew its first target, y first, then x.
    EXPECT_EQ(wavetest::drawsBetween(replay, f.h.server->random), 4 * 2);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// The start shows the banner (the wave's number, then the title) and asks the clients, never the
// server, for the red danger-zone ring of radius 100, 40 % of the screen's height below the
// centre by the wave's own zoom; the ring is no registered object.
TEST(WaveGyroscopeMalfunctionStart, DangerZoneRingBelowTheCentreOnTheClientsOnly) {
  const struct {
    float waveZoom;
    float y;
  } cases[] = {{1.0f, -240.0f}, {1.5f, -360.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waveZoom);
    WaveField f(2);
    GyroscopeProbe* w = spawnWave<GyroscopeProbe>(f);
    for (GyroscopeProbe* copy : f.copies(w)) copy->zoom = c.waveZoom;
    f.h.asServer([&] { Wave::startWave(w); });
    f.h.frames(2);
    wavetest::expectRingOnClientsOnly(f, w, 0.0f, c.y, false);
    for (auto& client : f.h.clients) {
      ControllerHud* hud = f.h.rootOf(*client)->gameController->hud;
      for (int line : {1, 2}) EXPECT_GT(glyphs(hud->messenger(line)), 0) << "banner line " << line;
      EXPECT_EQ(glyphs(hud->messenger(3)), 0) << "no subtitle";
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// The wave ticked by hand with the frame times of the row: the first turn comes at the first
// tick at which 3 s have accumulated (exactly 3.0 counts), the excess of that tick is dropped
// and the count starts again from 0. Each turn sends the angle of one local draw, 2 pi k / 65536
// for the draw k, with the rate 1, to every peer; the replicated generator is never touched, and
// the clients' copies, ticked as well, keep no clock and turn nothing themselves.
TEST(WaveGyroscopeMalfunctionGyro, TurnsAtTheFirstTickWithThreeSecondsOverrunDropped) {
  const struct {
    const char* name;
    std::vector<double> dts;
    std::vector<int> turnsAt;  // 1-based ticks
    double timerAfter;
  } cases[] = {
      {"half seconds: exactly 3.0 turns", std::vector<double>(7, 0.5), {6}, 0.5},
      {"quarter seconds", std::vector<double>(25, 0.25), {12, 24}, 0.25},
      {"0.7 s: the 0.5 over is dropped", std::vector<double>(10, 0.7), {5, 10}, 0.0},
      {"uneven", {2.0, 0.75, 0.25, 2.5, 0.25, 0.125, 0.0625, 0.0625}, {3, 8}, 0.0},
      {"one long frame", {5.0, 1.0, 1.0, 1.0, 0.5}, {1, 4}, 0.5},
      {"short of the period", {2.875, 0.0625}, {}, 2.9375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaveField f(2);
    auto* w = spawnWave<WaveGyroscopeMalfunction>(f);
    const NetRandom before = f.h.server->random;
    std::vector<int> turns;
    float lastTarget = f.gc->viewAngle.to;
    double t = 0.0;
    for (size_t i = 0; i < c.dts.size(); ++i) {
      t += c.dts[i];
      // A draw of its own for each tick, so a turn names the tick it came in.
      const uint32_t draw = 4001u * uint32_t(i + 1) % 65536u;
      nextLocalDrawIs(draw);
      f.h.asServer([&] { w->tick(t, c.dts[i]); });
      for (auto& client : f.h.clients) {
        client->makeCurrent();
        f.h.on(*client, w)->tick(t, c.dts[i]);
        NetRole::clearCurrent();
        EXPECT_EQ(f.h.on(*client, w)->gyroTimer, 0.0) << "no clock on a client";
      }
      if (std::fabs(angleDifference(f.gc->viewAngle.to, angleOfDraw(draw))) < 1e-5f) {
        turns.push_back(int(i + 1));
        EXPECT_EQ(f.gc->viewAngle.rate, 1.0f);
        EXPECT_GE(angleOfDraw(draw), 0.0f);
        EXPECT_LT(angleOfDraw(draw), 6.2831855f);
        lastTarget = f.gc->viewAngle.to;
      } else {
        EXPECT_EQ(f.gc->viewAngle.to, lastTarget) << "no turn at tick " << i + 1;
      }
    }
    EXPECT_EQ(turns, c.turnsAt);
    EXPECT_EQ(w->gyroTimer, c.timerAfter);
    EXPECT_TRUE(f.h.server->random == before) << "the turns draw nothing from the replicated generator";
    f.h.frames(2);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(gc->viewAngle.to, lastTarget);
      if (!c.turnsAt.empty()) {
        EXPECT_EQ(gc->viewAngle.rate, 1.0f);
      }
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A turn eases over one second by the shorter arc: from upright to the angle of the draw 57344
// (7 pi / 4) it turns clockwise through 0, a quarter and a half of a turn's way in a second's
// half, and stands there after a second, on every peer alike.
TEST(WaveGyroscopeMalfunctionGyro, ATurnTakesOneSecondByTheShorterArc) {
  WaveField f(2);
  auto* w = spawnWave<WaveGyroscopeMalfunction>(f);
  // Upright first, at once.
  f.h.asServer([&] { GameController::setRotation(f.gc, 1.5707964f, 1000.0f); });
  f.h.frames(3);
  const float upright = f.gc->viewAngle.value;
  ASSERT_FLOAT_EQ(upright, 1.5707964f);
  const float target = angleOfDraw(57344u);
  const float arc = angleDifference(upright, target);
  ASSERT_NEAR(arc, -3.0f * 3.1415927f / 4.0f, 1e-5f);
  nextLocalDrawIs(57344u);
  f.h.asServer([&] { w->tick(3.0, 3.0); });
  double elapsed = 0.0;
  float previous = upright;
  for (int i = 0; i < 100; ++i) {
    f.h.frame();
    elapsed += f.h.frameTime;
    for (GameController* gc : f.controllers()) {
      const float done = angleDifference(upright, gc->viewAngle.value);
      EXPECT_LE(done, 1e-5f) << "clockwise only, at " << elapsed;
      EXPECT_GE(done, arc - 1e-4f) << elapsed;
    }
    const float now = f.gc->viewAngle.value;
    EXPECT_LE(angleDifference(previous, now), 1e-5f) << "never back, at " << elapsed;
    previous = now;
    if (i == 48) {
      EXPECT_GT(std::fabs(angleDifference(now, target)), 0.1f) << "not there at half a second";
    }
  }
  f.h.frames(1);
  for (GameController* gc : f.controllers()) EXPECT_NEAR(angleDifference(gc->viewAngle.value, target), 0.0f, 1e-4f);
  EXPECT_EQ(f.h.divergence(), "");
}

TEST(WaveGyroscopeMalfunctionMessages, OwnMessagesAreRegisteredUnderTheirFixedIds) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  RuntimeClass* wave = m->findById(0x6862ba6eu);
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave, WaveGyroscopeMalfunction::staticRuntimeClass());
  EXPECT_EQ(wave->name, "_6862ba6e");
  EXPECT_EQ(wave->parent, Wave::staticRuntimeClass());
  std::unique_ptr<BasicLink> made(wave->createObject());
  auto* w = dynamic_cast<WaveGyroscopeMalfunction*>(made.get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->gyroTimer, 0.0);
  EXPECT_EQ(w->gyroPeriod, 3.0);
  wavetest::expectOwnLifecycleMessages(
      {{"WaveGyroscopeMalfunctionStartWaveRPC", 0x4a336a5fu}, {"WaveGyroscopeMalfunctionCreateWaveRPC", 0xc2ecffd8u}});
}

namespace {

class GyroscopeHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    gyro = new GyroscopeProbe();
    server.registerObject(gyro);
    other = new WaveOnslaught360();
    server.registerObject(other);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    int n = 0;
    for (GyroscopeProbe* w : {gyro, onClient(gyro)}) n += int(w->strips.size()) + w->scripts;
    return n;
  }
  GyroscopeProbe* gyro = nullptr;
  OxaBase* other = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// A start or script that a client sends, or that names another class (another wave too) or
// nothing, is dropped with one warning and runs nothing; the honest ones from the server run.
TEST_F(GyroscopeHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveGyroscopeMalfunctionStartWaveRPC", thing, false},  {"WaveGyroscopeMalfunctionStartWaveRPC", nullptr, false},
      {"WaveGyroscopeMalfunctionStartWaveRPC", other, false},  {"WaveGyroscopeMalfunctionStartWaveRPC", gyro, true},
      {"WaveGyroscopeMalfunctionCreateWaveRPC", thing, false}, {"WaveGyroscopeMalfunctionCreateWaveRPC", nullptr, false},
      {"WaveGyroscopeMalfunctionCreateWaveRPC", other, false}, {"WaveGyroscopeMalfunctionCreateWaveRPC", gyro, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveGyroscopeMalfunctionStartWaveRPC", gyro, {});
  deliver("WaveGyroscopeMalfunctionCreateWaveRPC", gyro, {});
  ASSERT_EQ(onClient(gyro)->strips.size(), 1u);
  EXPECT_FALSE(onClient(gyro)->strips[0].bSafe);
  EXPECT_EQ(onClient(gyro)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
