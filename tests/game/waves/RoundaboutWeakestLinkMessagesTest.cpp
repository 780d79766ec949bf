// The own messages of the roundabout and weakest-link waves: registered, each runs on every
// peer and no client may send it, carrying nothing but its target; the weakest link keeps the
// base's start. A start or script that a client sends, that names an object of another class
// (the other wave too) or none, is dropped with one warning and runs nothing; the honest one
// from the server runs on the client.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RoundaboutWeakestLinkProbes.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RuntimeClassManager.h"
#include "game/HostileCallTest.h"

using wavetest::BarriersProbe;
using wavetest::CircularProbe;
using wavetest::WaveCalls;

TEST(RoundaboutWeakestLinkMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  for (const char* name :
       {"WaveClassicCircularStartWaveRPC", "WaveClassicCircularCreateWaveRPC", "WaveDescendingBarriersCreateWaveRPC"}) {
    SCOPED_TRACE(name);
    RuntimeClass* rc = m->findById(hashClassName(name));
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->name, RuntimeClass::hiddenName(hashClassName(name)));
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
  }
  EXPECT_EQ(m->findById(hashClassName("WaveDescendingBarriersStartWaveRPC")), nullptr) << "the base's start";
  for (const char* name : {"WaveClassicCircular", "WaveDescendingBarriers"}) {
    RuntimeClass* rc = m->findById(hashClassName(name));
    ASSERT_NE(rc, nullptr) << name;
    EXPECT_TRUE(rc->isKindOf(Wave::staticRuntimeClass())) << name;
    std::unique_ptr<BasicLink> made(rc->createObject());
    EXPECT_NE(dynamic_cast<Wave*>(made.get()), nullptr) << name;
  }
}

namespace {

class RoundaboutWeakestLinkHostileTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    circular = new CircularProbe();
    server.registerObject(circular);
    barriers = new BarriersProbe();
    server.registerObject(barriers);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  // What either wave was asked for, on the server or the client.
  int calls() {
    int n = 0;
    for (WaveCalls* w : std::vector<WaveCalls*>{circular, barriers, onClient(circular), onClient(barriers)})
      n += int(w->strips.size()) + w->scripts;
    return n;
  }
  CircularProbe* circular = nullptr;
  BarriersProbe* barriers = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

TEST_F(RoundaboutWeakestLinkHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  const struct {
    const char* message;
    OxaBase* target;
    bool bFromClient;
  } cases[] = {
      {"WaveClassicCircularStartWaveRPC", thing, false},       {"WaveClassicCircularStartWaveRPC", nullptr, false},
      {"WaveClassicCircularStartWaveRPC", barriers, false},    {"WaveClassicCircularStartWaveRPC", circular, true},
      {"WaveClassicCircularCreateWaveRPC", thing, false},      {"WaveClassicCircularCreateWaveRPC", nullptr, false},
      {"WaveClassicCircularCreateWaveRPC", barriers, false},   {"WaveClassicCircularCreateWaveRPC", circular, true},
      {"WaveDescendingBarriersCreateWaveRPC", thing, false},   {"WaveDescendingBarriersCreateWaveRPC", nullptr, false},
      {"WaveDescendingBarriersCreateWaveRPC", circular, false}, {"WaveDescendingBarriersCreateWaveRPC", barriers, true},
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
  // The honest calls from the server: the roundabout's ring below the centre, and both scripts.
  deliver("WaveClassicCircularStartWaveRPC", circular, {});
  ASSERT_EQ(onClient(circular)->strips.size(), 1u);
  EXPECT_EQ(onClient(circular)->strips[0].y, -150.0f);
  const int before = env.countInLog("WARNING: ");
  deliver("WaveClassicCircularCreateWaveRPC", circular, {});
  deliver("WaveDescendingBarriersCreateWaveRPC", barriers, {});
  EXPECT_EQ(onClient(circular)->scripts, 1);
  EXPECT_EQ(onClient(barriers)->scripts, 1);
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
