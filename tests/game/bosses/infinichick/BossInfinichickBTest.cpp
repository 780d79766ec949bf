// The infinichick of the multiplicity fight, on a server and two clients: it waits while the
// path it was given runs, then fires series of four volleys of four bolts half a second apart,
// 50 units from its centre in directions from the shared generator, and a second after each
// series curves to a new place and starts the next; and state copies no honest server writes,
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/net/Packet.h"
#include "game/HostileCallTest.h"
#include "game/bosses/infinichick/BossInfinichickB.h"
#include "game/enemies/ChickenField.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBolt.h"

namespace {

constexpr double FRAME = gametest::GameHarness::FRAME;

struct InfinichickBField : enemytest::ChickenField {
  // Server code as the group makes one, here into the enemy layer, with a way in from above.
  BossInfinichickB* makeBoss() {
    BossInfinichickB* boss = nullptr;
    asServer([&] {
      boss = new BossInfinichickB();
      h.server->registerObject(boss);
      Enemy::construct(boss);
      OxaBase::netCallPostReplicate(boss);
      OxaBase::netCallPostSpawn(boss);
      OxaBase::netAddChild(gc->enemyLayer, boss);
      auto* path = new MoverPath();
      h.server->registerObject(path);
      MoverProgress::setSpeed(path, 200.0f, false);
      OxaBase::netCallPostReplicate(path);
      OxaBase::netCallPostSpawn(path);
      MoverPath::addPoint(path, 0.0f, 300.0f, 0.0f, -200.0f);
      MoverPath::addPoint(path, 0.0f, 100.0f, 0.0f, -200.0f);
      MoverSequence::addMover(boss->getMoverSequence(), path);
    });
    frames(1);
    return boss;
  }
  static std::vector<BulletBolt2*> bolts(GameController* on) {
    std::vector<BulletBolt2*> all;
    for (ChildIterator it(on->enemyShotLayer); !it.bEnd; it.advance())
      if (auto* b = dynamic_cast<BulletBolt2*>(it.current)) all.push_back(b);
    return all;
  }
};

}  // namespace

// The stages as the server's poll sees them: a volley's entry sends the next through the wait
// at once, so the first three volleys show as the wait with the counter at 1, 2, 3 and the
// fourth as the volley stage itself; a second later the curve, the counter back at 0, and once
// it has flown the next series.
TEST(InfinichickBPeers, WaitsForItsPathThenFiresSeriesOfVolleysAndCurves) {
  InfinichickBField f;
  f.giveShips({{-380, -280, 0}}, 5.0f);
  BossInfinichickB* boss = f.makeBoss();
  for (BossInfinichickB* copy : f.copies(boss)) {
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->hitPoints, BossInfinichick::HIT_POINTS);
    EXPECT_EQ(copy->basePoints, BossInfinichickB::POINTS);
    EXPECT_EQ(copy->bodyScale, 1.5f);
    EXPECT_EQ(copy->state, BossInfinichickB::WAITING);
  }
  struct Entry {
    int32_t state, counter;
    double at;
    size_t bolts;
  };
  std::vector<Entry> log{{boss->state, boss->attackCounter, f.gc->time, 0}};
  bool bCurveQueued = false;
  for (int i = 0; i < int(40.0 / FRAME) && log.size() < 12; ++i) {
    f.frames(1);
    if (boss->state == log.back().state && boss->attackCounter == log.back().counter) continue;
    const std::vector<BulletBolt2*> now = InfinichickBField::bolts(f.gc);
    // The bolts of this frame's volley: 50 units out (one frame's flight further at most);
    // older ones have flown on.
    size_t fresh = 0;
    for (const BulletBolt2* b : now) {
      const float d = std::hypot(b->position.x - boss->position.x, b->position.y - boss->position.y);
      if (d < 70.0f) {
        ++fresh;
        EXPECT_NEAR(d, 50.0f, 8.0f) << "volley " << boss->attackCounter;
      }
    }
    log.push_back({boss->state, boss->attackCounter, f.gc->time, fresh});
    if (boss->state == BossInfinichickB::CURVING)
      for (ChildIterator it(boss->getMoverSequence()); !it.bEnd; it.advance())
        bCurveQueued |= dynamic_cast<MoverRandomCurve*>(it.current) != nullptr;
    // Every peer holds the same bolts.
    for (GameController* gc : f.controllers()) {
      const std::vector<BulletBolt2*> mine = InfinichickBField::bolts(gc);
      ASSERT_EQ(mine.size(), now.size());
      for (size_t k = 0; k < mine.size(); ++k) EXPECT_EQ(mine[k]->objectUID, now[k]->objectUID);
    }
  }
  ASSERT_GE(log.size(), 7u);
  const struct {
    int32_t state, counter;
    double gap;    // after the entry before; below 0: once the flight before it ends
    size_t bolts;  // fresh at the entry
  } want[] = {
      {BossInfinichickB::WAITING, 1, -1.0, 4}, {BossInfinichickB::WAITING, 2, 0.5, 4},
      {BossInfinichickB::WAITING, 3, 0.5, 4},  {BossInfinichickB::FIRING_VOLLEYS, 4, 0.5, 4},
      {BossInfinichickB::CURVING, 0, 1.0, 0},  {BossInfinichickB::WAITING, 1, -1.0, 4},
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i + 1);
    const Entry& e = log[i + 1];
    EXPECT_EQ(e.state, want[i].state);
    EXPECT_EQ(e.counter, want[i].counter);
    const double gap = e.at - log[i].at;
    if (want[i].gap >= 0.0) {
      EXPECT_NEAR(gap, want[i].gap, 1.5 * FRAME);
    } else {
      EXPECT_GT(gap, 0.5);
    }
    EXPECT_EQ(e.bolts, want[i].bolts);
  }
  EXPECT_TRUE(bCurveQueued) << "a random curve between two series";
  EXPECT_NEAR(log[1].at - log[0].at, 1.0, 0.1) << "the path of 200 units at 200 a second came first";
  f.run(3.0);
  EXPECT_EQ(f.h.divergence(), "");
}

namespace {
class InfinichickBMessageTest : public hostilecall::HostileCallTest {
 protected:
  void registerTargets() override {
    boss = new BossInfinichickB();
    server.registerObject(boss);
  }
  BossInfinichickB* boss = nullptr;
};
}  // namespace

// A state copy with a stage the boss has not or a counter outside a series is refused with
// one warning; the copy keeps what it had.
TEST_F(InfinichickBMessageTest, StateOutOfRangeIsRefused) {
  BossInfinichickB* mine = onClient(boss);
  mine->state = 2;
  mine->attackCounter = 3;
  const struct {
    const char* what;
    int32_t state, counter;
    bool bFits;
  } cases[] = {
      {"stage past the last", 3, 0, false}, {"negative stage", -1, 0, false}, {"counter past a series", 1, 5, false},
      {"negative counter", 1, -1, false},   {"last volley", 2, 4, true},      {"curving", 1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.makeCurrent();
    boss->state = c.state;
    boss->attackCounter = c.counter;
    Packet p;
    boss->serializeState(&p);
    p.rewindToRead();
    client.makeCurrent();
    const int32_t stateBefore = mine->state, counterBefore = mine->attackCounter;
    const int warnings = env.countInLog("WARNING: ");
    mine->serializeState(&p);
    EXPECT_EQ(p.ok(), c.bFits);
    EXPECT_EQ(env.countInLog("WARNING: ") - warnings, c.bFits ? 0 : 1);
    EXPECT_EQ(mine->state, c.bFits ? c.state : stateBefore);
    EXPECT_EQ(mine->attackCounter, c.bFits ? c.counter : counterBefore);
  }
}
