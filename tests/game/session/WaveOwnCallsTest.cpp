// Each wave's own start and script calls run that wave's own body: once on the client that the
// server's call reaches, never on the server that sent it, and nothing else; a start that warns
// of its field shows its ring on the client alone. (How a hostile peer's call is refused is the
// program-wide calls test's; the calls' kinds and wire forms are in the class listing.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/HostileCallTest.h"

#include "game/waves/classic/WaveBulletSpray.h"
#include "game/waves/classic/WaveClassic2x2A.h"
#include "game/waves/classic/WaveClassic2x2B.h"
#include "game/waves/classic/WaveClassicCircular.h"
#include "game/waves/classic/WaveClassicComb.h"
#include "game/waves/classic/WaveClassicInterleaved.h"
#include "game/waves/classic/WaveClassicSwoop.h"
#include "game/waves/classic/WaveClassicWobble.h"
#include "game/waves/classic/WaveCyclone.h"
#include "game/waves/classic/WaveEggshells.h"
#include "game/waves/classic/WaveOverlappingSquares.h"
#include "game/waves/classic/WaveRecursiveBall.h"
#include "game/waves/classic/WaveRecursiveSquare.h"
#include "game/waves/classic/WaveRoulette.h"
#include "game/waves/classic/WaveSweep1.h"
#include "game/waves/classic/WaveSweep2.h"
#include "game/waves/classic/WaveSwimming.h"
#include "game/waves/classic/WaveVendingRows.h"
#include "game/waves/classic/WaveViruvorsNChicks2.h"
#include "game/waves/feathers/WaveFeatherAmbush.h"
#include "game/waves/feathers/WaveFeatherBelt.h"
#include "game/waves/fences/WaveDescendingBarriers.h"
#include "game/waves/fences/WaveFenceBarrier.h"
#include "game/waves/fences/WaveFenceGrid.h"
#include "game/waves/fences/WaveFortification.h"
#include "game/waves/fences/WaveSurroundFences.h"
#include "game/waves/safeboxes/WaveSafebox.h"
#include "game/waves/supernova/WaveSupernova.h"
#include "game/waves/supernova/WaveSupernovaSafebox.h"
#include "game/waves/ufos/WaveEnemyCrossing.h"
#include "game/waves/ufos/WaveInvaderCrossing.h"
#include "game/waves/ufos/WaveInvaderFlyBy.h"
#include "game/waves/ufos/WaveRodevizi.h"
#include "game/waves/ufos/WaveShootAndScoot.h"
#include "game/waves/ufos/WaveUfoIntroduction.h"

namespace {

// A wave of class W that counts the starts and scripts it is asked to run in place of running
// them; registered under the hidden id Id, below W.
class Counts {
 public:
  // The two counters sit in a plain class beside the wave class, not inside the template, so that
  // one dynamic_cast from OxaBase* reaches them whatever W and Id are.
  virtual ~Counts() = default;
  int starts = 0, scripts = 0;
};

// Both overrides leave out the call to W's version, so a delivered call changes one counter and
// none of the wave's real work runs. That lets a single session hold every wave of the table at
// once without their starts and scripts disturbing each other.
template <class W, uint32_t Id>
class CountingWave : public W, public Counts {
 public:
  // Reports the counting class and not W. The client's copy has to be a counting wave as well,
  // since the test reads its counters through onClient.
  RuntimeClass* getRuntimeClass() const override { return &runtimeClass; }
  static RuntimeClass* staticRuntimeClass() { return &runtimeClass; }
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }

 private:
  // Each pair of W and Id gets its own registration, so an Id must not be used twice among the
  // test classes. Naming W's class as the parent keeps the object a W for the class system.
  static inline RuntimeClass runtimeClass{RuntimeClass::hiddenName(Id), Id, makeRegisteredObject<CountingWave>,
                                          W::staticRuntimeClass()};
};

// A wave of class W that runs its own start and records the rings it shows.
template <class W, uint32_t Id>
class RingWave : public W {
 public:
  // local_startWave is deliberately not overridden here, unlike in CountingWave: the wave's real
  // start runs and its call for a ring ends in the override below.
  RuntimeClass* getRuntimeClass() const override { return &runtimeClass; }
  static RuntimeClass* staticRuntimeClass() { return &runtimeClass; }
  // Takes the place of W's ring, which is not shown. The flag is stored as a fifth float, 1 for
  // safe and 0 for danger, so that a whole ring compares as one list.
  void local_showWarningStrip(float x, float y, float z, float radius, bool bSafe) override {
    rings.push_back({x, y, z, radius, bSafe ? 1.0f : 0.0f});
  }
  std::vector<std::vector<float>> rings;

 private:
  static inline RuntimeClass runtimeClass{RuntimeClass::hiddenName(Id), Id, makeRegisteredObject<RingWave>,
                                          W::staticRuntimeClass()};
};

// The name does two jobs: a case finds its wave by it, and it is the front part of the call's
// name, so it must be spelled exactly like the wave's class.
struct Maker {
  const char* wave;
  OxaBase* (*make)();
};

// Returning OxaBase* gives every instantiation the same function type, which is what lets them
// share one table.
template <class W, uint32_t Id>
OxaBase* make() {
  return new CountingWave<W, Id>();
}

// The position in this table matters: the wave made from row i is waves[i], and its counters start
// at i * 4 in the list from counts(). A new wave needs a row here with an unused id, and a case
// for each call it has.
const Maker WAVES[] = {
    {"WaveBulletSpray", make<WaveBulletSpray, 0x7e57a000u>},
    {"WaveClassic2x2A", make<WaveClassic2x2A, 0x7e57a001u>},
    {"WaveClassic2x2B", make<WaveClassic2x2B, 0x7e57a002u>},
    {"WaveClassicCircular", make<WaveClassicCircular, 0x7e57a003u>},
    {"WaveClassicComb", make<WaveClassicComb, 0x7e57a004u>},
    {"WaveClassicInterleaved", make<WaveClassicInterleaved, 0x7e57a005u>},
    {"WaveClassicSwoop", make<WaveClassicSwoop, 0x7e57a006u>},
    {"WaveClassicWobble", make<WaveClassicWobble, 0x7e57a007u>},
    {"WaveCyclone", make<WaveCyclone, 0x7e57a008u>},
    {"WaveDescendingBarriers", make<WaveDescendingBarriers, 0x7e57a009u>},
    {"WaveEggshells", make<WaveEggshells, 0x7e57a00au>},
    {"WaveEnemyCrossing", make<WaveEnemyCrossing, 0x7e57a00bu>},
    {"WaveFeatherAmbush", make<WaveFeatherAmbush, 0x7e57a00cu>},
    {"WaveFeatherBelt", make<WaveFeatherBelt, 0x7e57a00du>},
    {"WaveFenceBarrier", make<WaveFenceBarrier, 0x7e57a00eu>},
    {"WaveFenceGrid", make<WaveFenceGrid, 0x7e57a00fu>},
    {"WaveFortification", make<WaveFortification, 0x7e57a010u>},
    {"WaveInvaderCrossing", make<WaveInvaderCrossing, 0x7e57a011u>},
    {"WaveInvaderFlyBy", make<WaveInvaderFlyBy, 0x7e57a012u>},
    {"WaveOverlappingSquares", make<WaveOverlappingSquares, 0x7e57a013u>},
    {"WaveRecursiveBall", make<WaveRecursiveBall, 0x7e57a014u>},
    {"WaveRecursiveSquare", make<WaveRecursiveSquare, 0x7e57a015u>},
    {"WaveRodevizi", make<WaveRodevizi, 0x7e57a016u>},
    {"WaveRoulette", make<WaveRoulette, 0x7e57a017u>},
    {"WaveSafebox", make<WaveSafebox, 0x7e57a018u>},
    {"WaveShootAndScoot", make<WaveShootAndScoot, 0x7e57a019u>},
    {"WaveSupernova", make<WaveSupernova, 0x7e57a01au>},
    {"WaveSupernovaSafebox", make<WaveSupernovaSafebox, 0x7e57a01bu>},
    {"WaveSurroundFences", make<WaveSurroundFences, 0x7e57a01cu>},
    {"WaveSweep1", make<WaveSweep1, 0x7e57a01du>},
    {"WaveSweep2", make<WaveSweep2, 0x7e57a01eu>},
    {"WaveSwimming", make<WaveSwimming, 0x7e57a01fu>},
    {"WaveUfoIntroduction", make<WaveUfoIntroduction, 0x7e57a020u>},
    {"WaveVendingRows", make<WaveVendingRows, 0x7e57a021u>},
    {"WaveViruvorsNChicks2", make<WaveViruvorsNChicks2, 0x7e57a022u>},
};

class WaveOwnCallsTest : public hostilecall::HostileCallTest {
 protected:
  // Registers on the server only and keeps the table's order, on which the test's index into both
  // WAVES and waves depends.
  void registerTargets() override {
    for (const Maker& m : WAVES) {
      OxaBase* w = m.make();
      server.registerObject(w);
      waves.push_back(w);
    }
  }
  // Every count of every wave on both peers, in one list.
  std::vector<int> counts() {
    std::vector<int> all;
    // Four numbers for each wave, in this order: the server's starts, the server's scripts, the
    // client's starts, the client's scripts.
    for (OxaBase* w : waves)
      for (OxaBase* copy : {w, onClient(w)}) {
        // A copy that is null or not a counting wave gives -1, so it can't pass for a wave that
        // simply has not been called yet.
        auto* c = dynamic_cast<Counts*>(copy);
        all.push_back(c ? c->starts : -1);
        all.push_back(c ? c->scripts : -1);
      }
    return all;
  }
  std::vector<OxaBase*> waves;
};

}  // namespace

// All waves stay registered through all cases and the full list is compared each time, so a call
// that also ran on another wave, or on the server, fails the case.
TEST_F(WaveOwnCallsTest, EachRunsItsWavesOwnBodyOnTheClientOnly) {
  struct Case {
    const char* wave;
    bool bStart;  // the start, else the script
  };
  // Each wave has a script case; a start case stands only beside some of them. Both cases of a
  // wave use the same object, so its counters carry over from one to the next.
  const Case cases[] = {
      {"WaveBulletSpray", false},
      {"WaveClassic2x2A", false},
      {"WaveClassic2x2B", false},
      {"WaveClassicCircular", false},
      {"WaveClassicCircular", true},
      {"WaveClassicComb", false},
      {"WaveClassicInterleaved", false},
      {"WaveClassicSwoop", false},
      {"WaveClassicWobble", false},
      {"WaveClassicWobble", true},
      {"WaveCyclone", false},
      {"WaveDescendingBarriers", false},
      {"WaveEggshells", false},
      {"WaveEnemyCrossing", false},
      {"WaveFeatherAmbush", false},
      {"WaveFeatherAmbush", true},
      {"WaveFeatherBelt", false},
      {"WaveFeatherBelt", true},
      {"WaveFenceBarrier", false},
      {"WaveFenceBarrier", true},
      {"WaveFenceGrid", false},
      {"WaveFenceGrid", true},
      {"WaveFortification", false},
      {"WaveInvaderCrossing", false},
      {"WaveInvaderCrossing", true},
      {"WaveInvaderFlyBy", false},
      {"WaveInvaderFlyBy", true},
      {"WaveOverlappingSquares", false},
      {"WaveOverlappingSquares", true},
      {"WaveRecursiveBall", false},
      {"WaveRecursiveBall", true},
      {"WaveRecursiveSquare", false},
      {"WaveRodevizi", false},
      {"WaveRoulette", false},
      {"WaveRoulette", true},
      {"WaveSafebox", false},
      {"WaveShootAndScoot", false},
      {"WaveShootAndScoot", true},
      {"WaveSupernova", false},
      {"WaveSupernova", true},
      {"WaveSupernovaSafebox", false},
      {"WaveSupernovaSafebox", true},
      {"WaveSurroundFences", false},
      {"WaveSweep1", false},
      {"WaveSweep1", true},
      {"WaveSweep2", false},
      {"WaveSweep2", true},
      {"WaveSwimming", false},
      {"WaveUfoIntroduction", false},
      {"WaveVendingRows", false},
      {"WaveViruvorsNChicks2", false},
      {"WaveViruvorsNChicks2", true},
  };
  for (const Case& c : cases) {
    // For the start of WaveClassicCircular this gives WaveClassicCircularStartWaveRPC.
    const std::string message = std::string(c.wave) + (c.bStart ? "StartWaveRPC" : "CreateWaveRPC");
    SCOPED_TRACE(message);
    // The names are compared as strings, because comparing the two char pointers would compare
    // addresses. A name missing from the table leaves the index at the end, and the assertion
    // stops the test before it is used.
    size_t at = 0;
    while (at < waves.size() && std::string(WAVES[at].wave) != c.wave) ++at;
    ASSERT_LT(at, waves.size());
    // Taken afresh for every case because the counters are never reset. WaveClassicCircular is row
    // 3, so its client start is entry 3 * 4 + 2 = 14 and its client script entry 15.
    std::vector<int> want = counts();
    // The client's copy of the wave: its start or its script, by one.
    want[at * 4 + 2 + (c.bStart ? 0 : 1)] += 1;
    // Only the difference counts, so warnings logged before this delivery do no harm.
    const int warnings = env.countInLog("WARNING: ");
    deliver(message.c_str(), waves[at], {});
    EXPECT_EQ(counts(), want);
    EXPECT_EQ(env.countInLog("WARNING: "), warnings);
  }
}

namespace {

// Kept apart from the counting fixture because this wave must run its real start.
class WaveRingTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    barrier = new RingWave<WaveFenceBarrier, 0x7e57a100u>();
    server.registerObject(barrier);
  }
  // Held by its full type, so the rings can be read from the server's object and from the client's
  // copy without a cast.
  RingWave<WaveFenceBarrier, 0x7e57a100u>* barrier = nullptr;
};

}  // namespace

// The fence barrier warns of the danger round its band.
TEST_F(WaveRingTest, FenceBarriersStartShowsItsDangerZoneOnTheClientOnly) {
  deliver("WaveFenceBarrierStartWaveRPC", barrier, {});
  EXPECT_TRUE(barrier->rings.empty()) << "the server shows no ring";
  // Exactly one ring is expected: centre (0, -240, 0), radius 150, and a last 0 for not safe.
  // Exact comparison works because floats hold these whole numbers exactly.
  EXPECT_EQ(onClient(barrier)->rings, (std::vector<std::vector<float>>{{0.0f, -240.0f, 0.0f, 150.0f, 0.0f}}));
  // Object ids are handed out in step on both peers; an object registered by the client alone
  // would put its counter ahead of the server's.
  EXPECT_EQ(client.nextObjectUID, server.nextObjectUID) << "a ring is never registered";
}
