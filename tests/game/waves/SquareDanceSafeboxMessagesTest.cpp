// The own messages of the square dance and the alien container: registered, each runs on every
// peer and no client may send it, carrying nothing but its target; both keep the base's start.
// A script that a client sends, that names an object of another class (the other wave too) or
// none, is dropped with one warning and runs nothing; the honest one from the server runs on
// the client.
#include <gtest/gtest.h>

#include "WaveMessageChecks.h"
#include "game/waves/WaveClassic2x2A.h"
#include "game/waves/WaveSafebox.h"

namespace wavetest {

// The wave classes as they are, counting the scripts they are asked to run in place of
// running them.
class SquareDanceProbe : public WaveClassic2x2A {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }

 public:
  int scripts = 0;
};

class ContainerProbe : public WaveSafebox {
  OXA_DECLARE_CLASS()
  void local_createWave() override { ++scripts; }

 public:
  int scripts = 0;
};

RuntimeClass oxaClass_SquareDanceProbe(RuntimeClass::hiddenName(0x7e574c30u), 0x7e574c30u,
                                       makeRegisteredObject<SquareDanceProbe>, WaveClassic2x2A::staticRuntimeClass());
RuntimeClass oxaClass_ContainerProbe(RuntimeClass::hiddenName(0x7e574c21u), 0x7e574c21u,
                                     makeRegisteredObject<ContainerProbe>, WaveSafebox::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(SquareDanceProbe)
OXA_IMPLEMENT_RECORD_FUNCTIONS(ContainerProbe)

}  // namespace wavetest

using wavetest::ContainerProbe;
using wavetest::SquareDanceProbe;

TEST(SquareDanceSafeboxMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveClassic2x2ACreateWaveRPC", "WaveSafeboxCreateWaveRPC"});
  wavetest::expectBaseStart({"WaveClassic2x2A", "WaveSafebox"});
  wavetest::expectWaveClasses({"WaveClassic2x2A", "WaveSafebox"});
}

namespace {

class SquareDanceSafeboxHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    dance = new SquareDanceProbe();
    server.registerObject(dance);
    container = new ContainerProbe();
    server.registerObject(container);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return dance->scripts + container->scripts + onClient(dance)->scripts + onClient(container)->scripts;
  }
  SquareDanceProbe* dance = nullptr;
  ContainerProbe* container = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(SquareDanceSafeboxHostileTest, ForgedScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveClassic2x2ACreateWaveRPC", thing, false},   {"WaveClassic2x2ACreateWaveRPC", nullptr, false},
      {"WaveClassic2x2ACreateWaveRPC", container, false}, {"WaveClassic2x2ACreateWaveRPC", dance, true},
      {"WaveSafeboxCreateWaveRPC", thing, false},       {"WaveSafeboxCreateWaveRPC", nullptr, false},
      {"WaveSafeboxCreateWaveRPC", dance, false},       {"WaveSafeboxCreateWaveRPC", container, true},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassic2x2ACreateWaveRPC", dance, {});
  deliver("WaveSafeboxCreateWaveRPC", container, {});
  EXPECT_EQ(onClient(dance)->scripts, 1);
  EXPECT_EQ(onClient(container)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
