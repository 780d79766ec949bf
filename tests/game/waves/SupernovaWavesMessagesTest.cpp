// The own messages of the supernova waves: registered, each runs on every peer and no client
// may send it, carrying nothing but its target. A start or script that a client sends, that
// names an object of another class (the other wave too) or none, is dropped with one warning
// and runs nothing; the honest ones from the server run on the client.
#include <gtest/gtest.h>

#include "WaveMessageChecks.h"
#include "game/waves/WaveSupernova.h"
#include "game/waves/WaveSupernovaSafebox.h"

namespace wavetest {

using SupernovaProbe = CountingProbe<WaveSupernova, 0x7e574c46u>;
using SupernovaContainerProbe = CountingProbe<WaveSupernovaSafebox, 0x7e574c4eu>;

}  // namespace wavetest

using wavetest::SupernovaContainerProbe;
using wavetest::SupernovaProbe;

TEST(SupernovaWavesMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages({"WaveSupernovaStartWaveRPC", "WaveSupernovaCreateWaveRPC",
                                        "WaveSupernovaSafeboxStartWaveRPC", "WaveSupernovaSafeboxCreateWaveRPC"});
  wavetest::expectWaveClasses({"WaveSupernova", "WaveSupernovaSafebox"});
}

namespace {

class SupernovaWavesHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    debris = new SupernovaProbe();
    server.registerObject(debris);
    container = new SupernovaContainerProbe();
    server.registerObject(container);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    int n = 0;
    for (SupernovaProbe* w : {debris, onClient(debris)}) n += w->starts + w->scripts;
    for (SupernovaContainerProbe* w : {container, onClient(container)}) n += w->starts + w->scripts;
    return n;
  }
  SupernovaProbe* debris = nullptr;
  SupernovaContainerProbe* container = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(SupernovaWavesHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  for (const char* message : {"WaveSupernovaStartWaveRPC", "WaveSupernovaCreateWaveRPC"}) {
    SCOPED_TRACE(message);
    expectDropped({{message, thing, false}, {message, nullptr, false}, {message, container, false},
                   {message, debris, true}});
  }
  for (const char* message : {"WaveSupernovaSafeboxStartWaveRPC", "WaveSupernovaSafeboxCreateWaveRPC"}) {
    SCOPED_TRACE(message);
    expectDropped({{message, thing, false}, {message, nullptr, false}, {message, debris, false},
                   {message, container, true}});
  }
  const int before = env.countInLog("WARNING: ");
  deliver("WaveSupernovaStartWaveRPC", debris, {});
  deliver("WaveSupernovaCreateWaveRPC", debris, {});
  deliver("WaveSupernovaSafeboxStartWaveRPC", container, {});
  deliver("WaveSupernovaSafeboxCreateWaveRPC", container, {});
  EXPECT_EQ(onClient(debris)->starts, 1);
  EXPECT_EQ(onClient(debris)->scripts, 1);
  EXPECT_EQ(onClient(container)->starts, 1);
  EXPECT_EQ(onClient(container)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
