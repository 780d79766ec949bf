// The stage timeline on a server and two clients: timed stages, a cued stage with its pick and
// a repeated stage follow each other with every entry run once on every peer, in order; the
// peers' state copies (stage and clock) agree after every change, whether the server's timer
// or its own frame made it; a copy with a stage the timeline has not, or a clock no server
// keeps, is refused whole; a stage from a peer that the table has not enters nothing.
#include "game/core/StageTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/RuntimeClassManager.h"
#include "engine/net/Packet.h"
#include "game/GameHarness.h"
#include "game/HostileCallTest.h"
#include "game/core/GameObject.h"

namespace stagetest {

// A staged object: it opens, waits for its release (then goes where the server's pick says),
// plays a round three times and ends; every peer notes each entry.
class Staged : public GameObject {
  OXA_DECLARE_CLASS()
  enum : int32_t { IDLE = 0, OPENING = 1, WAITING = 2, ROUNDS = 3, LAST = 4 };
  static constexpr int32_t ROUND_COUNT = 3;
  static constexpr double OPENING_SECONDS = 0.5;
  static constexpr double ROUND_SECONDS = 0.2;

  Staged();
  void tick(double t, double dt) override {
    stages.frame(dt, [&] { GameObject::tick(t, dt); });
  }
  void serializeState(Packet* p) override {
    GameObject::serializeState(p);
    stages.serialize(p, "Staged::serializeState");
  }
  void local_onStateChange() override { stages.enter(); }

  void noteOpening() { entered.push_back(OPENING); }
  void noteWaiting() { entered.push_back(WAITING); }
  void playRound() {
    entered.push_back(ROUNDS);
    if (++rounds < ROUND_COUNT)
      stages.goAfresh(ROUNDS, ROUND_SECONDS);
    else
      stages.go(LAST);
  }
  void noteLast() { entered.push_back(LAST); }
  bool released() { return bReleased; }
  int32_t pickNext() { return bSkipRounds ? LAST : ROUNDS; }

  static const Stage<Staged> STAGES[];
  StageTimeline<Staged> stages;
  std::vector<int32_t> entered;
  int32_t rounds = 0;
  // Server only: the cue and the pick's choice.
  bool bReleased = false;
  bool bSkipRounds = false;
};

const Stage<Staged> Staged::STAGES[] = {
    {IDLE, "idle"},
    {OPENING, "opening", &Staged::noteOpening, WAITING, OPENING_SECONDS},
    {WAITING, "waiting", &Staged::noteWaiting, stage::NONE, 0.0, &Staged::released, &Staged::pickNext},
    {ROUNDS, "rounds", &Staged::playRound},
    {LAST, "last", &Staged::noteLast},
};

Staged::Staged() : stages(this, STAGES) {}

RuntimeClass oxaClass_Staged(RuntimeClass::hiddenName(0x7e575001u), 0x7e575001u, makeRegisteredObject<Staged>,
                             GameObject::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(Staged)

// A table whose second row is not stage 1.
class Misnumbered : public GameObject {};
const Stage<Misnumbered> MISNUMBERED[] = {{0, "idle"}, {2, "two"}};

}  // namespace stagetest

using stagetest::Staged;

namespace {

struct StagedField {
  StagedField() {
    h.asServer([&] {
      staged = new Staged();
      h.server->registerObject(staged);
      OxaBase::netCallPostReplicate(staged);
      OxaBase::netCallPostSpawn(staged);
      OxaBase::netAddChild(h.server->root, staged);
    });
    h.frames(2);
  }
  std::vector<Staged*> copies() {
    std::vector<Staged*> all{staged};
    for (auto& c : h.clients) all.push_back(h.on(*c, staged));
    return all;
  }
  // Frames until the server's object is in the stage; the frames it took, or -1.
  int framesTo(int32_t s, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (staged->state == s) return i;
      h.frame();
    }
    return staged->state == s ? limit : -1;
  }
  gametest::GameHarness h{2};
  Staged* staged = nullptr;
};

}  // namespace

// Each stage follows as its row says: the timed one after its delay, the cued one only once
// its cue holds on the server (then where the pick sends it), the repeated one through stage 0
// each round; every peer runs every entry once, in order, and the copies agree after each change.
TEST(StageTimeline, StagesFollowTheirRowsOnEveryPeer) {
  for (const bool bSkip : {false, true}) {
    SCOPED_TRACE(bSkip);
    StagedField f;
    f.h.asServer([&] { f.staged->stages.go(Staged::OPENING); });
    f.h.frames(1);
    EXPECT_EQ(f.h.divergence(), "");
    const int opening = f.framesTo(Staged::WAITING, 200);
    EXPECT_NEAR(opening * gametest::GameHarness::FRAME, Staged::OPENING_SECONDS, 1.5 * gametest::GameHarness::FRAME);
    f.h.frames(1);
    EXPECT_EQ(f.h.divergence(), "") << "the clock of a timed change agrees";
    f.h.frames(50);
    EXPECT_EQ(f.staged->state, Staged::WAITING) << "the cue has not held";
    f.staged->bSkipRounds = bSkip;
    f.staged->bReleased = true;
    f.h.frames(1);
    ASSERT_FALSE(f.staged->entered.empty());
    EXPECT_EQ(f.staged->entered.back(), bSkip ? Staged::LAST : Staged::ROUNDS) << "at once, where the pick says";
    f.h.frames(1);
    EXPECT_EQ(f.h.divergence(), "") << "the clock of a change in the server's frame agrees";
    const int rounds = f.framesTo(Staged::LAST, 200);
    if (!bSkip) {
      EXPECT_NEAR(rounds * gametest::GameHarness::FRAME, (Staged::ROUND_COUNT - 1) * Staged::ROUND_SECONDS,
                  (Staged::ROUND_COUNT - 1) * 1.5 * gametest::GameHarness::FRAME);
    }
    f.h.frames(2);
    const std::vector<int32_t> want = bSkip ? std::vector<int32_t>{Staged::OPENING, Staged::WAITING, Staged::LAST}
                                            : std::vector<int32_t>{Staged::OPENING, Staged::WAITING, Staged::ROUNDS,
                                                                   Staged::ROUNDS,  Staged::ROUNDS,  Staged::LAST};
    for (Staged* copy : f.copies()) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->entered, want);
      EXPECT_EQ(copy->stateGoto, copy->state) << "no change is left pending";
      EXPECT_EQ(copy->stateLeft, 0.0);
      EXPECT_STREQ(copy->stages.name(), "last");
    }
    EXPECT_EQ(f.h.divergence(), "");
  }
}

// A client that learns of the server's timed change starts its clock in the new stage there and
// forgets the change it was parked for; the server counts the frame of its own change as the
// clients do.
TEST(StageTimeline, ClientClockStartsWithTheStage) {
  StagedField f;
  f.h.asServer([&] { f.staged->stages.go(Staged::OPENING); });
  ASSERT_GE(f.framesTo(Staged::WAITING, 200), 0);
  for (Staged* copy : f.copies()) {
    EXPECT_EQ(copy->state, Staged::WAITING);
    EXPECT_DOUBLE_EQ(copy->timeInState, gametest::GameHarness::FRAME);
    EXPECT_EQ(copy->stateLeft, 0.0);
    EXPECT_EQ(copy->stateGoto, Staged::WAITING);
  }
}

namespace {
class StagedMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    staged = new Staged();
    server.registerObject(staged);
  }
  Staged* staged = nullptr;
};
}  // namespace

// A copy with a stage the timeline has not, or a clock below 0, fails with one line naming the
// reader; nothing of it is taken. A copy that fits is.
TEST_F(StagedMessageTest, CopyOutsideTheTimelineIsRefused) {
  Staged* mine = onClient(staged);
  ASSERT_NE(mine, nullptr);
  mine->state = Staged::WAITING;
  mine->timeInState = 1.5;
  const struct {
    const char* what;
    int32_t stage;
    double time;
    bool bFits;
  } cases[] = {{"stage past the last", Staged::LAST + 1, 0.5, false},
               {"negative stage", -1, 0.5, false},
               {"clock below 0", Staged::ROUNDS, -0.5, false},
               {"the last stage", Staged::LAST, 0.25, true}};
  for (const auto& c : cases) {
    server.makeCurrent();
    staged->state = c.stage;
    staged->timeInState = c.time;
    Packet p;
    staged->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int warnings = env.countInLog("WARNING: Staged::serializeState()");
    mine->serializeState(&p);
    EXPECT_EQ(p.ok(), c.bFits) << c.what;
    EXPECT_EQ(env.countInLog("WARNING: Staged::serializeState()") - warnings, c.bFits ? 0 : 1) << c.what;
    EXPECT_EQ(mine->state, c.bFits ? c.stage : Staged::WAITING) << c.what;
    EXPECT_DOUBLE_EQ(mine->timeInState, c.bFits ? c.time : 1.5) << c.what;
  }
}

// A change to a stage the table has not, from the server, enters nothing and says so.
TEST_F(StagedMessageTest, UnknownStageEntersNothing) {
  Staged* mine = onClient(staged);
  ASSERT_NE(mine, nullptr);
  const int warnings = env.countInLog("none of the timeline's");
  // The engine's change of state as a server would write it, at once.
  deliverWritten("RPCGotoState", staged, [](Packet& p) {
    int32_t stage = 9;
    float delay = 0.0f;
    p.doInt(stage);
    p.doHalfFloat(delay);
  });
  EXPECT_EQ(mine->state, 9);
  EXPECT_TRUE(mine->entered.empty());
  EXPECT_EQ(env.countInLog("none of the timeline's") - warnings, 1);
}

// A table is numbered from 0 in its order, so that the numbers of its rows are its range.
TEST(StageTimelineDeathTest, MisnumberedTableIsTheProgramsFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  stagetest::Misnumbered owner;
  EXPECT_DEATH({ StageTimeline<stagetest::Misnumbered> timeline(&owner, stagetest::MISNUMBERED); },
               "A stage table out of order");
}
