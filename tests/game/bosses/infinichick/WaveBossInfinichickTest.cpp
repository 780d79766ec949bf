// Wave 39 on a server and two clients under two seeds: the twins drop in left and right at
// twice the field, fly their lap of the shared oval half a lap apart, fire their mirrored
// spirals together and then curve, charge and fire volleys by the timeline; the fence between
// them switches on five seconds after the script and flashes once a second, and dies with the
// first twin shot down; each death gives its points and drops, and the wave ends with the
// second. Ids, poses, scores, view angles and generators agree after it. Beside it the damage
// the twins take by kind, and the wave's own messages, which only the server may send.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/waves/CombShellsCrossingProbes.h"
#include "game/bosses/BossWaveField.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/bosses/infinichick/BossInfinichickA.h"
#include "game/core/HitSphere.h"
#include "game/enemies/Fence.h"
#include "game/pickups/CollectibleFood.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/projectiles/BulletBolt.h"
#include "game/bosses/infinichick/WaveBossInfinichick.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

constexpr double FRAME = gametest::GameHarness::FRAME;

struct TwinsField : bosswavetest::BossWaveField {
  explicit TwinsField(uint32_t seed) : BossWaveField(seed, {.bDrawnSessionSeed = false}) {}
  std::vector<BossInfinichickA*> twins() { return wavetest::childrenOf<BossInfinichickA>(gc->enemyLayer); }
  std::vector<Fence*> fences(GameController* on) { return wavetest::childrenOf<Fence>(on->enemyLayer); }
  // The fight, not the ships' survival, is under test: lives are topped up.
  void keepLives() {
    for (PlayerInfo* p : players())
      if (p->lives < 3) h.asServer([&] { PlayerInfo::setLives(p, 5); });
  }
  // A hit of the damage and kind through the twin's first sphere by the player's ship.
  void hit(BossInfinichickA* twin, PlayerInfo* by, int32_t damage, int32_t kind) {
    auto* ship = by ? dynamic_cast<GameObject*>(by->ship.get()) : nullptr;
    auto* sphere = static_cast<HitSphere*>(twin->hitSpheres.getFirstChild());
    h.asServer([&] { HitSphere::damageOwner(sphere, ship, damage, kind, twin->position.x, twin->position.y, 0); });
    h.frames(2);
  }
};

// Each twin's rounds with the server's time, and the sign of its first move off the centre
// line once its drop has reached it. A repeated stage's entry sends the next round through the
// pause between rounds at once, so a poll sees round k's entry of n as the pause with the
// counter at k + 1, and the last as the stage itself, the counter back at 0: a change of the
// stage or of the counter is a round.
struct TwinLog {
  struct Entry {
    int32_t state, counter;
    double at;
  };
  std::vector<Entry> entries;
  bool bOnCentre = false;
  int leftTo = 0;  // +1 up, -1 down
  // True when the twin began a round in this frame.
  bool note(BossInfinichickA* twin, double now) {
    bool bNew = false;
    if (entries.empty() || entries.back().state != twin->state || entries.back().counter != twin->attackCounter) {
      entries.push_back({twin->state, twin->attackCounter, now});
      bNew = true;
    }
    const float y = twin->getMoverSequence()->position.y;
    if (twin->state == BossInfinichickA::ENTERING && !bOnCentre && std::abs(y) < 1.0f) bOnCentre = true;
    if (bOnCentre && leftTo == 0 && std::abs(y) > 20.0f) leftTo = y > 0.0f ? 1 : -1;
    return bNew;
  }
};

// The stages the timeline walks after the lap, each with how many rounds, the time before its
// first round (below 0: whenever the flight before it ends) and between rounds.
const struct {
  int32_t stage;
  int rounds;
  double first, between;
} TIMELINE[] = {
    {BossInfinichickA::SPIRAL, 16, -1.0, 0.1},        {BossInfinichickA::CURVING, 1, 1.0, 0.0},
    {BossInfinichickA::CHARGING, 1, -1.0, 0.0},       {BossInfinichickA::FIRING_VOLLEYS, 5, 1.0, 0.25},
    {BossInfinichickA::CURVING, 1, 0.5, 0.0},         {BossInfinichickA::CHARGING, 1, -1.0, 0.0},
    {BossInfinichickA::FIRING_VOLLEYS, 5, 1.0, 0.25}, {BossInfinichickA::CURVING, 1, 0.5, 0.0},
};
size_t timelineEntries() {
  size_t n = 1;  // the drop and the lap
  for (const auto& s : TIMELINE) n += static_cast<size_t>(s.rounds);
  return n;
}

void expectTimeline(const TwinLog& log, const char* twin) {
  SCOPED_TRACE(twin);
  ASSERT_GE(log.entries.size(), timelineEntries());
  EXPECT_EQ(log.entries[0].state, BossInfinichickA::ENTERING);
  size_t i = 1;
  for (const auto& s : TIMELINE)
    for (int r = 0; r < s.rounds; ++r, ++i) {
      SCOPED_TRACE(testing::Message() << "entry " << i << ", stage " << s.stage << " round " << r);
      const bool bLast = r == s.rounds - 1;
      EXPECT_EQ(log.entries[i].state, bLast ? s.stage : BossInfinichickA::BETWEEN_ROUNDS);
      EXPECT_EQ(log.entries[i].counter, bLast ? 0 : r + 1);
      const double gap = log.entries[i].at - log.entries[i - 1].at;
      const double want = r == 0 ? s.first : s.between;
      if (want >= 0.0) {
        EXPECT_NEAR(gap, want, 1.5 * FRAME);
      } else {
        EXPECT_GT(gap, 0.0);
      }
    }
}

void playTwins(uint32_t seed) {
  TwinsField f(seed);
  ASSERT_TRUE(f.play(39));
  for (GameController* gc : f.controllers()) {
    auto* w = dynamic_cast<WaveBossInfinichick*>(gc->getCurrentWave());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->bBoss);
    EXPECT_EQ(w->titleText, tid::WAVEBOSSINFINICHICK);
    EXPECT_EQ(w->zoom, 2.0f);
  }
  const EdgeRect field = f.gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  EXPECT_FLOAT_EQ(width, 1600.0f) << "800 logical units at twice the field";
  std::vector<BossInfinichickA*> twins = f.twins();
  ASSERT_EQ(twins.size(), 2u);
  BossInfinichickA* left = twins[0];
  BossInfinichickA* right = twins[1];
  for (int side = 0; side < 2; ++side)
    for (BossInfinichickA* copy : f.copies(twins[static_cast<size_t>(side)])) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->side, side);
      EXPECT_EQ(copy->hitPoints, BossInfinichick::HIT_POINTS);
      EXPECT_EQ(copy->bodyScale, 1.5f);
    }
  EXPECT_NEAR(left->getMoverSequence()->position.x, -0.375f * width, 0.5f);
  EXPECT_NEAR(right->getMoverSequence()->position.x, 0.375f * width, 0.5f);
  EXPECT_GT(left->getMoverSequence()->position.y, field.top) << "they drop in from above";

  // The fence joins the twins, every peer's its own copy of the server's.
  for (GameController* gc : f.controllers()) {
    std::vector<Fence*> fences = f.fences(gc);
    ASSERT_EQ(fences.size(), 1u);
    Fence* fence = fences[0];
    EXPECT_EQ(fence->endpointRadius, WaveBossInfinichick::FENCE_INSET);
    EXPECT_EQ(fence->scale.x, WaveBossInfinichick::FENCE_SCALE);
    EXPECT_EQ(fence->onTime, 1.0);
    EXPECT_EQ(fence->offTime, 1.0);
    ASSERT_NE(fence->getEndpointA(), nullptr);
    EXPECT_EQ(fence->getEndpointA()->objectUID, left->objectUID);
    EXPECT_EQ(fence->getEndpointB()->objectUID, right->objectUID);
  }
  Fence* fence = f.fences(f.gc)[0];
  // The fence's switches after the script that made it: first on at 5 s, then off and on a
  // second each.
  const double fenceBorn = f.gc->time - fence->timeInState;
  std::vector<double> switches;
  TwinLog logs[2];
  int32_t fenceState = fence->state;
  for (int i = 0; i < int(120.0 / FRAME) && logs[0].entries.size() < timelineEntries(); ++i) {
    if (i % 100 == 0) f.keepLives();
    f.h.frame();
    const bool bLeftRound = logs[0].note(left, f.gc->time);
    const bool bRightRound = logs[1].note(right, f.gc->time);
    if (switches.size() < 3 && fence->state != fenceState) {
      switches.push_back(f.gc->time - fenceBorn);
      fenceState = fence->state;
    }
    const size_t round = logs[0].entries.size() - 2;  // of the spiral, once it has begun
    if (!bLeftRound || logs[0].entries.size() < 2 || round >= size_t(BossInfinichickA::TWIN_SHOTS)) continue;
    EXPECT_TRUE(bRightRound) << "the twins fire shot " << round << " together";
    if (round == 0) {
      // Each twin back where its lap began, on the centre line.
      EXPECT_NEAR(left->getMoverSequence()->position.x, -0.375f * width, 1.0f);
      EXPECT_NEAR(right->getMoverSequence()->position.x, 0.375f * width, 1.0f);
      EXPECT_NEAR(left->getMoverSequence()->position.y, 0.0f, 1.0f);
      EXPECT_NEAR(right->getMoverSequence()->position.y, 0.0f, 1.0f);
    }
    // The shot's angle reached every peer with the shot, the right twin's the mirror.
    const float angle = BossInfinichickA::twinShotAngle(static_cast<int32_t>(round), 0);
    for (BossInfinichickA* copy : f.copies(left)) EXPECT_EQ(copy->shotAngle, angle) << round;
    for (BossInfinichickA* copy : f.copies(right)) EXPECT_EQ(copy->shotAngle, -angle) << round;
  }
  ASSERT_EQ(switches.size(), 3u);
  EXPECT_NEAR(switches[0], 5.0, 1.5 * FRAME) << "first on";
  EXPECT_NEAR(switches[1], 6.0, 1.5 * FRAME) << "off";
  EXPECT_NEAR(switches[2], 7.0, 1.5 * FRAME) << "on again";
  EXPECT_EQ(logs[0].leftTo, 1) << "the left twin leaves the centre line upward";
  EXPECT_EQ(logs[1].leftTo, -1) << "the right twin downward";
  expectTimeline(logs[0], "left");
  expectTimeline(logs[1], "right");
  ASSERT_GE(logs[1].entries.size(), 2u);
  EXPECT_EQ(logs[0].entries[1].at, logs[1].entries[1].at) << "the spirals start together";
  for (GameController* gc : f.controllers())
    EXPECT_GT(wavetest::childrenOf<BulletBolt2b>(gc->enemyShotLayer).size() +
                  wavetest::childrenOf<BulletBolt1b>(gc->enemyShotLayer).size(),
              0u);

  // The left twin shot down by the first player: its points and drops, and the fence goes at
  // once; the right twin fights on and the wave plays.
  PlayerInfo* killer = f.players()[0];
  const int32_t before = killer->score;
  const int32_t factor[] = {1, 3, 9};
  const auto fenceId = static_cast<uint32_t>(fence->objectUID);
  f.hit(left, killer, 1 << 30, 0);
  EXPECT_EQ(killer->score - before, BossInfinichickA::POINTS * factor[f.gc->difficulty]);
  for (NetRole* role : f.roles()) EXPECT_EQ(role->findObject(fenceId), nullptr) << "the fence died with the twin";
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(f.fences(gc).size(), 0u);
    EXPECT_EQ(wavetest::childrenOf<BossInfinichickA>(gc->enemyLayer).size(), 1u);
    EXPECT_EQ(wavetest::childrenOf<CollectiblePowerup>(gc->collectibleLayer).size(), 1u);
    EXPECT_EQ(wavetest::childrenOf<CollectibleFood>(gc->collectibleLayer).size(), 12u) << "two foods, ten small";
  }
  f.h.run(3.0);
  EXPECT_EQ(f.gc->state, GameController::PLAYING) << "the right twin keeps the wave open";

  // Damage by kind, against a plain hit's (which two players' game and the difficulty scale):
  // crazy beams hurt it more, plasma and neutron less, lightning plainly.
  const auto loss = [&](int32_t kind) {
    const int32_t hp = right->hitPoints;
    f.hit(right, nullptr, 10000, kind);
    for (BossInfinichickA* copy : f.copies(right)) EXPECT_EQ(copy->hitPoints, right->hitPoints);
    return static_cast<double>(hp - right->hitPoints);
  };
  const double plain = loss(0);
  EXPECT_GT(plain, 0.0);
  const struct {
    int32_t kind;
    double factor;
  } kinds[] = {{4, 1.0}, {16, 1.25}, {8, 0.85}, {0x20, 1.0}};
  for (const auto& k : kinds) EXPECT_NEAR(loss(k.kind) / plain, k.factor, 0.001) << "kind " << k.kind;

  f.hit(right, f.players()[1], 1 << 30, 0);
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(wavetest::childrenOf<BossInfinichickA>(gc->enemyLayer).size(), 0u);
    EXPECT_EQ(BasicLink::count(gc->enemyShotLayer), 0) << "its death takes every enemy shot";
  }
  EXPECT_TRUE(f.runToState(GameController::WAVE_WON, 300)) << "the wave is won with both twins gone";
  f.holdStill();
  f.h.run(8.0);
  wavetest::letEffectsPlayOut(f, 5.0);
  wavetest::dropLeftoverBursts(f);
  wavetest::clearShots(f);
  wavetest::expectScoresAgree(f);
  for (GameController* copy : f.controllers()) EXPECT_FLOAT_EQ(copy->viewAngle.value, f.gc->viewAngle.value);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

}  // namespace

TEST(TwinsWavePeers, WaveThirtyNinePlaysThroughTheFightTheFenceAndBothDeaths) {
  for (const uint32_t seed : {0x5eed0039u, 20261228u}) {
    SCOPED_TRACE(seed);
    playTwins(seed);
  }
}

// A client that joins in the middle of the spiral takes each twin's side, stage, round and shot
// angle (to the bit) from the state copy, and then fires and moves on with the others: the same
// rounds, the same objects and generator.
TEST(TwinsWavePeers, ClientJoiningMidSpiralTakesTheTwinsFromTheCopy) {
  TwinsField f(0x5eed0039u);
  ASSERT_TRUE(f.play(39));
  std::vector<BossInfinichickA*> twins = f.twins();
  ASSERT_EQ(twins.size(), 2u);
  for (int i = 0; i < int(60.0 / FRAME) && twins[0]->attackCounter < 6; ++i) f.h.frame();
  ASSERT_EQ(twins[0]->attackCounter, 6) << "the spiral is on";
  auto* late = f.h.join("P3");
  ASSERT_NE(late, nullptr);
  for (BossInfinichickA* twin : twins) {
    BossInfinichickA* mine = f.h.on(*late, twin);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->side, twin->side);
    EXPECT_EQ(mine->state, twin->state);
    EXPECT_EQ(mine->attackCounter, twin->attackCounter);
    EXPECT_EQ(mine->shotAngle, twin->shotAngle);
    EXPECT_EQ(mine->hitPoints, twin->hitPoints);
  }
  f.h.run(0.55);
  for (BossInfinichickA* twin : twins) {
    BossInfinichickA* mine = f.h.on(*late, twin);
    EXPECT_EQ(mine->state, twin->state);
    EXPECT_EQ(mine->attackCounter, twin->attackCounter);
    EXPECT_EQ(mine->shotAngle, twin->shotAngle) << "the angles that followed reached it too";
  }
  f.h.run(10.0);
  for (BossInfinichickA* twin : twins) {
    BossInfinichickA* mine = f.h.on(*late, twin);
    EXPECT_EQ(mine->state, twin->state);
    EXPECT_EQ(mine->attackCounter, twin->attackCounter);
  }
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(f.h.firstDivergence(*f.h.clients[i]), "") << "client " << i + 1;
  EXPECT_EQ(f.h.firstDivergence(*late, false), "");
}

namespace wavetest {

// The twins' wave as it is, counting the starts and scripts it is asked to run in place of
// running them.
class TwinsProbe : public WaveBossInfinichick, public WaveCalls {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }

 public:
  int starts = 0;
};

RuntimeClass oxaClass_TwinsProbe(RuntimeClass::hiddenName(0x3939b001u), 0x3939b001u, makeRegisteredObject<TwinsProbe>,
                                 WaveBossInfinichick::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(TwinsProbe)

}  // namespace wavetest

TEST(TwinsWaveMessages, OwnMessagesAreRegisteredAndCarryOnlyTheTarget) {
  wavetest::expectWaveClasses({"WaveBossInfinichick"});
  wavetest::expectOwnLifecycleMessages({"WaveBossInfinichickStartWaveRPC", "WaveBossInfinichickCreateWaveRPC"});
}

namespace {

class TwinsWaveHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    twins = new wavetest::TwinsProbe();
    server.registerObject(twins);
    comb = new wavetest::CombProbe();
    server.registerObject(comb);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    return twins->starts + twins->scripts + onClient(twins)->starts + onClient(twins)->scripts + comb->scripts +
           onClient(comb)->scripts;
  }
  wavetest::TwinsProbe* twins = nullptr;
  wavetest::CombProbe* comb = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// A start or script of the twins' wave that a client sends, or that names another wave, an
// object of no wave or none, is dropped with one warning and runs nothing; the server's run on
// the client.
TEST_F(TwinsWaveHostileTest, ForgedStartsAndScriptsAreDroppedWithAWarning) {
  expectDropped({
      {"WaveBossInfinichickStartWaveRPC", twins, true},    {"WaveBossInfinichickStartWaveRPC", comb, false},
      {"WaveBossInfinichickStartWaveRPC", thing, false},   {"WaveBossInfinichickStartWaveRPC", nullptr, false},
      {"WaveBossInfinichickCreateWaveRPC", twins, true},   {"WaveBossInfinichickCreateWaveRPC", comb, false},
      {"WaveBossInfinichickCreateWaveRPC", thing, false},  {"WaveBossInfinichickCreateWaveRPC", nullptr, false},
  });
  const int before = env.countInLog("WARNING: ");
  deliver("WaveBossInfinichickStartWaveRPC", twins, {});
  deliver("WaveBossInfinichickCreateWaveRPC", twins, {});
  EXPECT_EQ(onClient(twins)->starts, 1);
  EXPECT_EQ(onClient(twins)->scripts, 1);
  EXPECT_EQ(calls(), 2) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
