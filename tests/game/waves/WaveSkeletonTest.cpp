// What waves 2, 4 and 6 share with the rest of the skeleton, on a server and two clients: each
// class's start (banner lines, zoom, safe-zone ring), the perfect-wave bonus each pays or
// withholds, and the classes' own messages in the registry.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "WaveField.h"
#include "WaveProbe.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/HostileCallTest.h"
#include "game/hud/GameHud.h"
#include "game/waves/classic/WaveOnslaught360.h"
#include "game/waves/classic/WaveSector.h"
#include "game/waves/classic/WaveSpiral.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace wavetest {

// The waves as they are, recording the strips their starts ask for.
struct StripLog {
  int strips = 0;
  float x = -1, y = -1, radius = -1;
  bool bSafe = false;
  void add(float ax, float ay, float r, bool safe) {
    ++strips;
    x = ax;
    y = ay;
    radius = r;
    bSafe = safe;
  }
};
class SectorProbe : public WaveSector, public StripLog {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float ax, float ay, float, float r, bool safe) override { add(ax, ay, r, safe); }
};
class OnslaughtProbe : public WaveOnslaught360, public StripLog {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float ax, float ay, float, float r, bool safe) override { add(ax, ay, r, safe); }
};
class SpiralProbe : public WaveSpiral, public StripLog {
  OXA_DECLARE_CLASS()
  void local_showWarningStrip(float ax, float ay, float, float r, bool safe) override { add(ax, ay, r, safe); }
};
RuntimeClass oxaClass_SectorProbe(RuntimeClass::hiddenName(0x7e574102u), 0x7e574102u, makeRegisteredObject<SectorProbe>,
                                  WaveSector::staticRuntimeClass());
RuntimeClass oxaClass_OnslaughtProbe(RuntimeClass::hiddenName(0x7e574103u), 0x7e574103u,
                                     makeRegisteredObject<OnslaughtProbe>, WaveOnslaught360::staticRuntimeClass());
RuntimeClass oxaClass_SpiralProbe(RuntimeClass::hiddenName(0x7e574104u), 0x7e574104u, makeRegisteredObject<SpiralProbe>,
                                  WaveSpiral::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(SectorProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(OnslaughtProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(SpiralProbe)

}  // namespace wavetest

namespace {

int glyphs(OxaBase* messenger) {
  int n = 0;
  for (ChildIterator it(messenger, 4); !it.bEnd; it.advance()) ++n;
  return n;
}
int textLength(int32_t id) { return id ? int(std::strlen(oxa->pLanguage->getText(id))) : 0; }

template <class Probe>
Probe* spawnProbe(WaveField& f, int32_t wave) {
  Probe* w = nullptr;
  f.h.asServer([&] {
    GameController::setWave(f.gc, wave);
    w = new Probe();
    f.h.server->registerObject(w);
    OxaBase::netCallPostReplicate(w);
    OxaBase::netCallPostSpawn(w);
  });
  f.h.frames(2);
  return w;
}

}  // namespace

// Per class, as its constructor and start leave it on every peer: the banner's title and
// subtitle on the clients, the zoom (every one keeps 1.0), the scroll speed of its place in the
// planet, and the safe-zone ring of radius 100 at the centre that the spiral alone asks for,
// on the clients only.
TEST(WaveSkeletonStart, EachClassStartsAsItsRowSays) {
  const struct {
    const char* name;
    int32_t wave;
    int32_t title, subtitle;
    bool bStrip;
  } cases[] = {
      {"Bad Sector", 2, tid::WAVESECTOR, 0, false},
      {"Omnidirectional Onslaught", 4, tid::WAVEONSLAUGHT360A, tid::WAVEONSLAUGHT360B, false},
      {"Spiral of Doom", 6, tid::WAVESPIRAL, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaveField f(2);
    Wave* w = nullptr;
    if (c.wave == 2) w = spawnProbe<wavetest::SectorProbe>(f, c.wave);
    if (c.wave == 4) w = spawnProbe<wavetest::OnslaughtProbe>(f, c.wave);
    if (c.wave == 6) w = spawnProbe<wavetest::SpiralProbe>(f, c.wave);
    ASSERT_NE(w, nullptr);
    f.h.asServer([&] { Wave::startWave(w); });
    f.h.frames(2);
    for (Wave* copy : f.copies(w)) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->titleText, c.title);
      EXPECT_EQ(copy->subtitleText, c.subtitle);
      EXPECT_EQ(copy->headerText, 0);
      EXPECT_FLOAT_EQ(copy->zoom, 1.0f);
      EXPECT_FLOAT_EQ(copy->viewAngle, 1.5707964f);
      EXPECT_FLOAT_EQ(copy->starfieldSpeed, float(c.wave + 1) * 25.0f);
    }
    EXPECT_EQ(dynamic_cast<wavetest::StripLog*>(w)->strips, 0) << "the server shows no strip";
    for (auto& client : f.h.clients) {
      auto* log = dynamic_cast<wavetest::StripLog*>(f.h.on(*client, w));
      ASSERT_NE(log, nullptr);
      ASSERT_EQ(log->strips, c.bStrip ? 1 : 0);
      if (c.bStrip) {
        EXPECT_EQ(log->x, 0.0f);
        EXPECT_EQ(log->y, 0.0f);
        EXPECT_EQ(log->radius, 100.0f);
        EXPECT_TRUE(log->bSafe);
      }
      ControllerHud* hud = f.h.rootOf(*client)->gameController->hud;
      EXPECT_EQ(glyphs(hud->messenger(2)), textLength(c.title));
      EXPECT_EQ(glyphs(hud->messenger(3)), textLength(c.subtitle));
    }
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}

// Every enemy shot down as soon as it can be hit (by nobody, so the kills score nothing of
// their own): the waves that offer it pay every player 150 points a kill at the end, the
// sector never does, and one enemy let go (it leaves the field alive) withholds it. The
// queues of waves 4 and 6 release one enemy at a time, so a sweep also shoots them front to
// back and earns their group's 500 a member; the sector's columns, shot four in one frame,
// are not in order, and an enemy let go at the front breaks the order too.
TEST(WaveSkeletonBonus, PerfectWavePaysOnlyWhereOfferedAndOnlyForAClearSweep) {
  const struct {
    const char* name;
    int32_t wave;
    bool bSpareFirst;
    int32_t killed;
    int32_t perfectBonus, inOrderBonus;
  } cases[] = {
      {"sector swept", 2, false, 32, 0, 0},
      {"onslaught swept", 4, false, 128, 128 * 150, 128 * 500},
      {"onslaught, first chick let go", 4, true, 127, 0, 0},
      {"spiral swept", 6, false, 65, 65 * 150, 65 * 500},
      {"spiral, first bird let go", 6, true, 64, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WaveField f(2);
    ASSERT_TRUE(wavetest::playAt(f, c.wave));
    std::set<int32_t> spared;
    if (c.bSpareFirst) {
      const auto inPlay = wavetest::ScriptedPilot::shootable(*f.h.server);
      ASSERT_FALSE(inPlay.empty());
      spared.insert(inPlay.front()->objectUID);
    }
    for (int i = 0; i < int(90.0 / gametest::SessionHarness::FRAME) && f.gc->state == 7; ++i) {
      std::vector<Enemy*> targets;
      for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server))
        if (!spared.count(e->objectUID)) targets.push_back(e);
      f.h.asServer([&] {
        for (Enemy* e : targets) Enemy::die(e, nullptr);
      });
      f.h.frame();
    }
    ASSERT_EQ(f.gc->state, 8);
    EXPECT_EQ(f.gc->waveStats.enemiesKilled, c.killed);
    f.h.frames(2);
    for (PlayerInfo* p : f.players())
      for (PlayerInfo* copy : f.copies(p)) EXPECT_EQ(copy->score, c.perfectBonus + c.inOrderBonus);
  }
}

// The classes' own messages: registered, each runs on every peer and no client may send it,
// carries no argument but its target, and one that names an object of another class is
// dropped with a warning, the body of the right class running only for its own.
TEST(WaveSkeletonMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  RuntimeClassManager::getInstance()->build();
  for (const char* name : {"WaveSectorCreateWaveRPC", "WaveOnslaught360CreateWaveRPC", "WaveSpiralStartWaveRPC",
                           "WaveSpiralCreateWaveRPC"}) {
    SCOPED_TRACE(name);
    RuntimeClass* rc = RuntimeClassManager::getInstance()->findById(hashClassName(name));
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->name, RuntimeClass::hiddenName(hashClassName(name)));
    EXPECT_TRUE(rc->isKindOf(RPC::staticRuntimeClass()));
    std::unique_ptr<RPC> m(rc->createMessage());
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->bOnServer);
    EXPECT_TRUE(m->bOnClient);
    EXPECT_FALSE(m->bClientMayCall);
    EXPECT_EQ(m->target, nullptr);
    PropertyContainer view("", 0);
    m->describeArgs(&view);
    EXPECT_EQ(view.firstChild, nullptr);
  }
  for (const char* name : {"WaveSector", "WaveOnslaught360", "WaveSpiral"}) {
    RuntimeClass* rc = RuntimeClassManager::getInstance()->findById(hashClassName(name));
    ASSERT_NE(rc, nullptr) << name;
    EXPECT_TRUE(rc->isKindOf(Wave::staticRuntimeClass())) << name;
    std::unique_ptr<BasicLink> made(rc->createObject());
    EXPECT_NE(dynamic_cast<Wave*>(made.get()), nullptr) << name;
  }
}

namespace {

class WaveSkeletonHostileTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    spiral = new wavetest::SpiralProbe();
    server.registerObject(spiral);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  wavetest::SpiralProbe* spiral = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(WaveSkeletonHostileTest, MessagesForAnotherClassAreDroppedWithAWarning) {
  const struct {
    const char* message;
    OxaBase* target;
    int warnings;
    int strips;
  } cases[] = {
      {"WaveSpiralStartWaveRPC", thing, 1, 0},
      {"WaveSectorCreateWaveRPC", spiral, 1, 0},
      {"WaveOnslaught360CreateWaveRPC", spiral, 1, 0},
      {"WaveSpiralStartWaveRPC", spiral, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const int before = env.countInLog("WARNING: ");
    const int stripsBefore = onClient(spiral)->strips;
    deliver(c.message, c.target, {});
    EXPECT_EQ(env.countInLog("WARNING: ") - before, c.warnings);
    EXPECT_EQ(onClient(spiral)->strips - stripsBefore, c.strips);
  }
}
