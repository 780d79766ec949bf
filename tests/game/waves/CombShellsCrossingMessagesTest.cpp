// The own script messages of the chick-loop, eggshell-field and crossing waves: registered under
// their ids (the latter two fixed), each runs on every peer and no client may send it, carrying
// nothing but its target; the three keep the base's start. A script that a client sends, or
// that names an object of another class (another of these waves too) or none, is dropped with
// one warning and runs nothing; the honest one from the server runs on the client.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CombShellsCrossingProbes.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/HostileCallTest.h"

using wavetest::CombProbe;
using wavetest::CrossingProbe;
using wavetest::EggshellsProbe;
using wavetest::WaveCalls;

TEST(CombShellsCrossingMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  const struct {
    const char* wave;
    uint32_t waveId;
    const char* message;
    uint32_t messageId;
  } rows[] = {{"WaveClassicComb", hashClassName("WaveClassicComb"), "WaveClassicCombCreateWaveRPC",
               hashClassName("WaveClassicCombCreateWaveRPC")},
              {"WaveEggshells", 0x16f368d1u, "WaveEggshellsCreateWaveRPC", 0x503990dbu},
              {"WaveEnemyCrossing", 0x257f2419u, "WaveEnemyCrossingCreateWaveRPC", 0xd9fe4123u}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.wave);
    RuntimeClass* wave = m->findById(r.waveId);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->cppName, r.wave);
    EXPECT_EQ(wave->name, RuntimeClass::hiddenName(r.waveId));
    EXPECT_TRUE(wave->isKindOf(Wave::staticRuntimeClass()));
    std::unique_ptr<BasicLink> made(wave->createObject());
    EXPECT_NE(dynamic_cast<Wave*>(made.get()), nullptr);
    RuntimeClass* rc = m->findById(r.messageId);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->cppName, r.message);
    EXPECT_EQ(rc->name, RuntimeClass::hiddenName(r.messageId));
    EXPECT_TRUE(rc->isKindOf(RPC::staticRuntimeClass()));
    std::unique_ptr<RPC> message(rc->createMessage());
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->bOnServer);
    EXPECT_TRUE(message->bOnClient);
    EXPECT_FALSE(message->bClientMayCall);
    EXPECT_EQ(message->target, nullptr);
    PropertyContainer view("", 0);
    message->describeArgs(&view);
    EXPECT_EQ(view.firstChild, nullptr);
    EXPECT_EQ(m->findByName(std::string(r.wave) + "StartWaveRPC"), nullptr) << "the base's start";
  }
}

namespace {

class CombShellsCrossingHostileTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    comb = new CombProbe();
    server.registerObject(comb);
    shells = new EggshellsProbe();
    server.registerObject(shells);
    crossing = new CrossingProbe();
    server.registerObject(crossing);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  // The scripts any of the waves was asked for, on the server or the client.
  int calls() {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{comb, shells, crossing, onClient(comb), onClient(shells),
                                                onClient(crossing)})
      n += w->scripts;
    return n;
  }
  CombProbe* comb = nullptr;
  EggshellsProbe* shells = nullptr;
  CrossingProbe* crossing = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(CombShellsCrossingHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  struct Case {
    const char* message;
    OxaBase* target;
    bool bFromClient;
  };
  const std::vector<Case> cases = {
      {"WaveClassicCombCreateWaveRPC", thing, false},        {"WaveClassicCombCreateWaveRPC", nullptr, false},
      {"WaveClassicCombCreateWaveRPC", shells, false},       {"WaveClassicCombCreateWaveRPC", comb, true},
      {"WaveEggshellsCreateWaveRPC", thing, false},          {"WaveEggshellsCreateWaveRPC", nullptr, false},
      {"WaveEggshellsCreateWaveRPC", crossing, false},       {"WaveEggshellsCreateWaveRPC", shells, true},
      {"WaveEnemyCrossingCreateWaveRPC", thing, false},      {"WaveEnemyCrossingCreateWaveRPC", nullptr, false},
      {"WaveEnemyCrossingCreateWaveRPC", comb, false},       {"WaveEnemyCrossingCreateWaveRPC", crossing, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message) + (c.bFromClient ? " from a client" : " to a wrong target"));
    const int before = env.countInLog("WARNING: ");
    if (c.bFromClient)
      deliverFromClient(c.message, c.target);
    else
      deliver(c.message, c.target, {});
    EXPECT_EQ(env.countInLog("WARNING: ") - before, 1);
    EXPECT_EQ(calls(), 0);
  }
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassicCombCreateWaveRPC", comb, {});
  deliver("WaveEggshellsCreateWaveRPC", shells, {});
  deliver("WaveEnemyCrossingCreateWaveRPC", crossing, {});
  EXPECT_EQ(onClient(comb)->scripts, 1);
  EXPECT_EQ(onClient(shells)->scripts, 1);
  EXPECT_EQ(onClient(crossing)->scripts, 1);
  EXPECT_EQ(calls(), 3) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
