// The wave base on a server and two clients: what its start sets and shows, its stages, its
// warning strip, its end, and the calls no honest peer sends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "WaveField.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"
#include "engine/net/RoleTestObjects.h"
#include "game/HostileCallTest.h"
#include "game/hud/GameHud.h"
#include "game/core/GameObject.h"
#include "text/Language.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace wavetest {

// A wave whose constructor-set fields travel with its state, so one class serves every case,
// and that counts its stage hook on every peer.
class TestWave : public Wave {
  OXA_DECLARE_CLASS()
  void serializeState(Packet* p) override {
    Wave::serializeState(p);
    p->doInt(headerText);
    p->doInt(titleText);
    p->doInt(subtitleText);
    p->doInt(stageHooks);
  }
  void local_onStateChange() override { ++stageHooks; }
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafeZone) override {
    strips.push_back({x, y, z, radius, bSafeZone});
    Wave::local_showWarningStrip(x, y, z, radius, bSafeZone);
  }
  struct Strip {
    float x, y, z, radius;
    bool bSafeZone;
  };
  std::vector<Strip> strips;
  void local_createWave() override { ++scripts; }
  int32_t stageHooks = 0;
  int32_t scripts = 0;
};

RuntimeClass oxaClass_TestWave(RuntimeClass::hiddenName(0x7e574001u), 0x7e574001u, makeRegisteredObject<TestWave>,
                               Wave::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(TestWave)

}  // namespace wavetest

using wavetest::TestWave;

namespace {

// Server code outside any call: a registered wave, its fields set before its state travels.
TestWave* spawnWave(WaveField& f, bool bBoss, MusicTrack music, int32_t header, int32_t title, int32_t subtitle) {
  TestWave* w = nullptr;
  f.h.asServer([&] {
    w = new TestWave();
    f.h.server->registerObject(w);
    OxaBase::netCallPostReplicate(w);
    OxaBase::netCallPostSpawn(w);
  });
  f.h.frames(2);
  // As a wave class's constructor sets them on every peer.
  for (TestWave* copy : f.copies(w)) {
    copy->bBoss = bBoss;
    copy->musicTrack = music;
    copy->headerText = header;
    copy->titleText = title;
    copy->subtitleText = subtitle;
  }
  return w;
}

int glyphs(OxaBase* messenger) {
  int n = 0;
  for (ChildIterator it(messenger, 4); !it.bEnd; it.advance()) ++n;
  return n;
}

int textLength(int32_t id) { return int(std::strlen(oxa->pLanguage->getText(id))); }

}  // namespace

// The start sets the scroll speed by the wave's place in its planet (a boss stands still), a
// boss without music of its own gets the boss music, and every client shows the banner: line
// 1 the header or "Wave n", lines 2 and 3 only when the wave has them. The server shows none.
TEST(WaveStart, ScrollMusicAndBannerFollowTheWave) {
  const struct {
    const char* name;
    int32_t wave;
    bool bBoss;
    MusicTrack music;
    int32_t header, title, subtitle;
    float scroll;
    MusicTrack musicAfter;
  } cases[] = {
      {"first of a planet", 0, false, 0, 0, 0, 0, 25.0f, 0},
      {"eleventh wave, titled", 10, false, 0, 0, tid::WAVECIRCUS, 0, 25.0f, 0},
      {"ninth of a planet, own music", 28, false, 3, 0, tid::WAVECIRCUS, tid::WAVECLASSICFLAG, 225.0f, 3},
      {"boss without music", 19, true, 0, tid::GAMEOVER, 0, tid::WAVECLASSICFLAG, 0.0f, Wave::BOSS_MUSIC},
      {"boss with its own music", 29, true, 5, 0, tid::WAVECIRCUS, 0, 0.0f, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaveField f(2);
    f.h.asServer([&] { GameController::setWave(f.gc, c.wave); });
    TestWave* w = spawnWave(f, c.bBoss, c.music, c.header, c.title, c.subtitle);
    f.h.asServer([&] { Wave::startWave(w); });
    f.h.frames(2);
    for (TestWave* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_FLOAT_EQ(copy->starfieldSpeed, c.scroll);
      EXPECT_EQ(copy->musicTrack, c.musicAfter);
    }
    const int line1 = c.header != 0 ? textLength(c.header)
                                    : int(formatString(oxa->pLanguage->getText(tid::WAVEX), c.wave + 1).size());
    for (size_t i = 0; i < f.h.clients.size(); ++i) {
      ControllerHud* hud = f.h.rootOf(*f.h.clients[i])->gameController->hud;
      EXPECT_EQ(glyphs(hud->messenger(1)), line1);
      EXPECT_EQ(glyphs(hud->messenger(2)), c.title ? textLength(c.title) : 0);
      EXPECT_EQ(glyphs(hud->messenger(3)), c.subtitle ? textLength(c.subtitle) : 0);
    }
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(glyphs(f.gc->hud->messenger(line)), 0);
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A stage change without delay switches every peer at once; a delayed one is timed by the
// server, and the clients switch when its change arrives. Either way the stage hook runs once
// on every peer, after the state is set there.
TEST(WaveStages, StageChangesReachEveryPeerOnce) {
  WaveField f(2);
  TestWave* w = spawnWave(f, false, 0, 0, 0, 0);
  // Ticked as the controller ticks its wave in play.
  f.h.asServer([&] { OxaBase::netAddChild(f.gc->enemyLayer, w); });
  f.h.frames(1);
  f.h.asServer([&] { OxaBase::netGotoState(w, 3, 0.0); });
  f.h.frames(1);
  for (TestWave* copy : f.copies(w)) {
    EXPECT_EQ(copy->state, 3);
    EXPECT_EQ(copy->stageHooks, 1);
  }
  f.h.asServer([&] { OxaBase::netGotoState(w, 4, 0.5); });
  f.h.run(0.3);
  for (TestWave* copy : f.copies(w)) {
    EXPECT_EQ(copy->state, 3) << "not before the server's delay";
    EXPECT_EQ(copy->stageHooks, 1);
  }
  f.h.run(0.4);
  for (TestWave* copy : f.copies(w)) {
    EXPECT_EQ(copy->state, 4);
    EXPECT_EQ(copy->stageHooks, 2);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// The strip is the clients' alone: the server never runs its body, z never travels and arrives
// as 0, x, y and the radius arrive as half floats. A peer without graphics (these headless
// clients) draws nothing and keeps its effect layer empty.
TEST(WaveWarningStrip, OnlyTheClientsRunItAndZArrivesAsZero) {
  WaveField f(2);
  TestWave* w = spawnWave(f, false, 0, 0, 0, 0);
  const struct {
    float x, y, z, radius;
    bool bSafe;
  } cases[] = {{-12.7f, 30.9f, 5.0f, 120.0f, true}, {99.5f, -0.5f, -3.0f, 64.0f, false}};
  for (const auto& c : cases) {
    f.h.asServer([&] { Wave::showWarningStrip(w, c.x, c.y, c.z, c.radius, c.bSafe); });
    f.h.frames(1);
  }
  EXPECT_TRUE(w->strips.empty());
  for (size_t i = 0; i < f.h.clients.size(); ++i) {
    TestWave* copy = f.h.on(*f.h.clients[i], w);
    ASSERT_EQ(copy->strips.size(), 2u);
    for (size_t n = 0; n < 2; ++n) {
      EXPECT_NEAR(copy->strips[n].x, cases[n].x, 0.07f);
      EXPECT_NEAR(copy->strips[n].y, cases[n].y, 0.07f);
      EXPECT_EQ(copy->strips[n].z, 0.0f);
      EXPECT_NEAR(copy->strips[n].radius, cases[n].radius, 0.07f);
      EXPECT_EQ(copy->strips[n].bSafeZone, cases[n].bSafe);
    }
    EXPECT_EQ(f.h.on(*f.h.clients[i], f.gc)->effectLayer->getFirstChild(), nullptr);
  }
  EXPECT_EQ(f.h.divergence(), "");
}

// The end empties the enemy layer and the one beneath it on every peer and leaves the effect
// layer; the finish test follows the controller's two counts.
TEST(WaveEnd, EndEmptiesBothEnemyLayersAndFinishFollowsTheCounts) {
  WaveField f(2);
  TestWave* w = spawnWave(f, false, 0, 0, 0, 0);
  f.h.asServer([&] {
    for (OxaBase* layer : {f.gc->enemyLayer, f.gc->lowerEnemyLayer, f.gc->effectLayer}) {
      auto* thing = new GameObject();
      f.h.server->registerObject(thing);
      OxaBase::netCallPostReplicate(thing);
      OxaBase::netCallPostSpawn(thing);
      OxaBase::netAddChild(layer, thing);
    }
  });
  f.h.frames(2);
  f.h.asServer([&] { Wave::endWave(w); });
  f.h.frames(2);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->enemyLayer->getFirstChild(), nullptr);
    EXPECT_EQ(gc->lowerEnemyLayer->getFirstChild(), nullptr);
    EXPECT_NE(gc->effectLayer->getFirstChild(), nullptr);
  }
  const struct {
    int32_t primary, secondary;
    bool bFinished;
  } counts[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
  f.h.server->makeCurrent();
  for (auto c : counts) {
    f.gc->primaryEnemies = c.primary;
    f.gc->secondaryEnemies = c.secondary;
    EXPECT_EQ(w->isFinished(), c.bFinished) << c.primary << " " << c.secondary;
  }
  NetRole::clearCurrent();
  EXPECT_EQ(f.h.divergence(), "");
}

// A wave class without its own script is the program's fault.
TEST(WaveBaseDeathTest, CreatingTheAbstractWaveIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Wave w;
  EXPECT_DEATH(w.local_createWave(), "Attempt to create abstract wave\\.");
}

// The wire forms: the variant as a signed number, the strip's x, y and radius as half floats
// and its zone as one bit, z never sent; each call names its arguments with nameless views.
TEST(WaveCallWire, ArgumentsTravelAndAreDescribed) {
  RuntimeClassManager::getInstance()->build();
  const struct {
    const char* name;
    int properties;
  } classes[] = {{"WaveSetVariantRPC", 1}, {"WaveShowWarningStripRPC", 3}, {"WaveStartWaveRPC", 0},
                 {"WaveCreateWaveRPC", 0}, {"WaveEndWaveRPC", 0},       {"WaveBroadcastStateChangeRPC", 0},
                 // The scripted waves' own copies of the create call.
                 {"WaveClassicFlagCreateWaveRPC", 0}, {"WaveCircusCreateWaveRPC", 0}};
  for (const auto& c : classes) {
    RuntimeClass* rc = RuntimeClassManager::getInstance()->findById(hashClassName(c.name));
    ASSERT_NE(rc, nullptr) << c.name;
    std::unique_ptr<RPC> m(rc->createMessage());
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_FALSE(m->bClientMayCall) << c.name;
    EXPECT_EQ(m->bOnServer, std::strcmp(c.name, "WaveShowWarningStripRPC") != 0) << c.name;
    EXPECT_TRUE(m->bOnClient) << c.name;
    PropertyContainer view("", 0);
    m->describeArgs(&view);
    int n = 0;
    for (BasicLink* p = view.firstChild; p; p = p->next) ++n;
    EXPECT_EQ(n, c.properties) << c.name;
  }
}

namespace {

class WaveMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    wave = new TestWave();
    server.registerObject(wave);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  TestWave* wave = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// Wave calls that a client sends, that name an object of another class or one that is not
// there are dropped with a warning on the peer that reads them, and no body runs.
TEST_F(WaveMessageTest, ForgedWaveCallsAreDroppedWithAWarning) {
  const struct {
    const char* what;
    const char* message;
    bool bFromClient;
    OxaBase* target;
  } cases[] = {
      {"create from a client", "WaveCreateWaveRPC", true, wave},
      {"stage hook from a client", "WaveBroadcastStateChangeRPC", true, wave},
      {"create for another class", "WaveCreateWaveRPC", false, thing},
      {"start for another class", "WaveStartWaveRPC", false, thing},
      {"create for nobody", "WaveCreateWaveRPC", false, nullptr},
      {"end for nobody", "WaveEndWaveRPC", false, nullptr},
  };
  for (const auto& c : cases) {
    const int before = env.countInLog("WARNING: ");
    if (c.bFromClient)
      deliverFromClient(c.message, c.target);
    else
      deliver(c.message, c.target, {});
    EXPECT_EQ(env.countInLog("WARNING: ") - before, 1) << c.what;
    EXPECT_EQ(wave->scripts, 0) << c.what;
    EXPECT_EQ(onClient(wave)->scripts, 0) << c.what;
    EXPECT_EQ(onClient(wave)->stageHooks, 0) << c.what;
  }
  // The honest call from the server passes.
  deliver("WaveCreateWaveRPC", wave, {});
  EXPECT_EQ(onClient(wave)->scripts, 1);
}

// A strip whose radius is not a usable number is refused where it is read: the message it
// came in is refused whole, with the line that names the radius, and no band is drawn.
TEST_F(WaveMessageTest, WarningStripWithAnUnusableRadiusIsRefused) {
  const int before = env.countInLog("WaveShowWarningStripRPC::serializeArgs(): radius ");
  const uint32_t refused = client.refusedMessages;
  deliver("WaveShowWarningStripRPC", wave,
          {hostilecall::Field::half(1.0f), hostilecall::Field::half(2.0f), hostilecall::Field::half(-40.0f),
           hostilecall::Field::bit(true)});
  EXPECT_EQ(env.countInLog("WaveShowWarningStripRPC::serializeArgs(): radius ") - before, 1);
  EXPECT_EQ(client.refusedMessages - refused, 1u);
  EXPECT_TRUE(onClient(wave)->strips.empty());
}
