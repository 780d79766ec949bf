// Wave 109 on a server and two clients under two seeds: at twice the field, the superchick
// waits in the multiplicity group until its first tick, and every death breeds the next
// generation, 2 infinichicks, 4 big chicks, 8 astronauts, 32 chickens and 128 chicks, each shot
// down by the players as it comes; the wave is won with the last chick, and ids, poses, scores
// and generators agree after it; a client joining among the big chicks takes the group from the
// state copy and keeps step. Beside it the closing line, said in a local game only, and the
// wave's own messages, which only the server may send.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/bosses/BossWaveField.h"
#include "game/waves/ShipLines.h"
#include "game/waves/WaveMessageChecks.h"
#include "game/waves/WaveProbe.h"
#include "game/bosses/bigchick/BossChickB.h"
#include "game/bosses/infinichick/BossInfinichickB.h"
#include "game/bosses/infinichick/EnemyGroupMultiplicity.h"
#include "game/bosses/superchick/BossSuperchickB.h"
#include "game/enemies/Astronaut.h"
#include "game/enemies/Chick.h"
#include "game/enemies/Viruvor.h"
#include "game/bosses/infinichick/WaveBossMultiplicity.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

using wavetest::said;

struct MultiplicityField : bosswavetest::BossWaveField {
  explicit MultiplicityField(uint32_t seed) : BossWaveField(seed, {.bDrawnSessionSeed = false}) {}
};

void playMultiplicity(uint32_t seed) {
  MultiplicityField f(seed);
  ASSERT_TRUE(f.play(109));
  for (GameController* gc : f.controllers()) {
    auto* w = dynamic_cast<WaveBossMultiplicity*>(gc->getCurrentWave());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->bBoss);
    EXPECT_EQ(w->titleText, tid::WAVEBOSSMULTIPLICITY);
    EXPECT_EQ(w->zoom, 2.0f);
    const std::vector<EnemyGroupMultiplicity*> groups = wavetest::childrenOf<EnemyGroupMultiplicity>(gc->enemyLayer);
    ASSERT_EQ(groups.size(), 1u) << "the group alone in the enemy layer";
    const std::vector<BossSuperchickB*> bosses = wavetest::childrenOf<BossSuperchickB>(groups[0]);
    ASSERT_EQ(bosses.size(), 1u) << "the superchick moved into it";
    EXPECT_EQ(bosses[0]->hitPoints, BossSuperchickB::HIT_POINTS);
    EXPECT_EQ(wavetest::childrenOf<BossSuperchickB>(gc->enemyLayer).size(), 0u);
  }
  const EdgeRect field = f.gc->getPlayfieldBounds();
  EXPECT_FLOAT_EQ(field.right - field.left, 1600.0f) << "800 logical units at twice the field";
  f.h.run(2.0);

  // Each enemy shot down by the first or the second player's ship in turn as soon as it can be
  // hit; by class, how many died.
  std::map<std::string, int> killed;
  std::vector<PlayerInfo*> players = f.players();
  size_t turn = 0;
  for (int k = 0; k < int(120.0 / f.h.frameTime) && f.gc->state == GameController::PLAYING; ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    const std::vector<Enemy*> targets = wavetest::ScriptedPilot::shootable(*f.h.server);
    f.h.asServer([&] {
      for (Enemy* e : targets) {
        auto* ship = dynamic_cast<GameObject*>(players[turn++ % players.size()]->ship.get());
        ++killed[e->getRuntimeClass()->cppName];
        Enemy::die(e, ship);
      }
    });
    f.h.frame();
  }
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON) << "won with the last chick";
  const std::map<std::string, int> want = {{"BossSuperchickB", 1}, {"BossInfinichickB", 2}, {"BossChickB", 4},
                                           {"Astronaut", 8},       {"Viruvor", 32},         {"Chick", 128}};
  EXPECT_EQ(killed, want);
  int total = 0;
  for (const auto& [name, n] : killed) total += n;
  EXPECT_EQ(total, 175);
  for (GameController* gc : f.controllers())
    EXPECT_EQ(wavetest::childrenOf<EnemyGroupMultiplicity>(gc->enemyLayer).size(), 0u) << "the empty group went";
  for (PlayerInfo* p : players) EXPECT_GT(p->score, 0);

  f.holdStill();
  f.h.run(8.0);
  wavetest::letEffectsPlayOut(f, 5.0);
  wavetest::dropLeftoverBursts(f);
  wavetest::clearShots(f);
  wavetest::expectScoresAgree(f);
  EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
}

}  // namespace

TEST(MultiplicityWavePeers, WaveOneHundredNinePlaysEveryGenerationToTheLastChick) {
  for (const uint32_t seed : {0x5eed0109u, 20261229u}) {
    SCOPED_TRACE(seed);
    playMultiplicity(seed);
  }
}

// A client that joins once the big chicks are out takes the group from the state copy, its
// waiting container (the same object) and the index of the next big chick among it, and then
// breeds along with the others to the last chick: the same objects, states and generator.
TEST(MultiplicityWavePeers, ClientJoiningAmongTheBigChicksTakesTheGroupFromTheCopy) {
  MultiplicityField f(0x5eed0109u);
  ASSERT_TRUE(f.play(109));
  // Everything shot down as it comes until the four big chicks are out.
  const auto bigChicksOut = [&] {
    int n = 0;
    for (EnemyGroupMultiplicity* g : wavetest::childrenOf<EnemyGroupMultiplicity>(f.gc->enemyLayer))
      n += int(wavetest::childrenOf<BossChickB>(g).size());
    return n;
  };
  for (int k = 0; k < int(30.0 / f.h.frameTime) && bigChicksOut() < 4; ++k) {
    wavetest::holdFire(f.gc->enemyLayer);
    for (Enemy* e : wavetest::ScriptedPilot::shootable(*f.h.server))
      if (!dynamic_cast<BossChickB*>(e)) f.h.asServer([&] { Enemy::die(e, nullptr); });
    f.h.frame();
  }
  ASSERT_EQ(bigChicksOut(), 4);
  std::vector<EnemyGroupMultiplicity*> groups = wavetest::childrenOf<EnemyGroupMultiplicity>(f.gc->enemyLayer);
  ASSERT_EQ(groups.size(), 1u);
  EnemyGroupMultiplicity* group = groups[0];
  ASSERT_EQ(group->bossChickIndex, 4);
  auto* late = f.h.join("P3");
  ASSERT_NE(late, nullptr);
  EnemyGroupMultiplicity* mine = f.h.on(*late, group);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(mine->getWaiting(), nullptr);
  EXPECT_EQ(mine->getWaiting()->objectUID, group->getWaiting()->objectUID);
  EXPECT_EQ(mine->bossChickIndex, 4);
  EXPECT_EQ(wavetest::childrenOf<BossChickB>(mine).size(), 4u);
  wavetest::killUntilWon(f, 120.0);
  EXPECT_EQ(f.gc->state, GameController::WAVE_WON);
  f.holdStill();
  f.h.run(8.0);
  wavetest::letEffectsPlayOut(f, 5.0);
  wavetest::dropLeftoverBursts(f);
  wavetest::clearShots(f);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(f.h.firstDivergence(*f.h.clients[i]), "") << "client " << i + 1;
  EXPECT_EQ(f.h.firstDivergence(*late, false), "");
}

// In a local game the ship says nothing at the start and "Whew! That was hard!" once the last
// enemy is gone; a networked game says nothing.
TEST(MultiplicityWaveScript, TheClosingLineInALocalGameOnly) {
  wavetest::expectTheShipsLinesInALocalGameOnly({.wave = 109, .start = 0, .end = tid::BUBBLEHARD, .texts = [] {
    const std::string hard = said(tid::BUBBLEHARD);
    EXPECT_NE(hard.find("Whew!"), std::string::npos);
    EXPECT_NE(hard.find("was hard!"), std::string::npos);
  }, .toWin = 120.0});
}

namespace wavetest {

// The wave as it is, counting the starts, scripts and ends it is asked to run in place of
// running them.
class MultiplicityWaveProbe : public WaveBossMultiplicity {
  OXA_DECLARE_CLASS()
  void local_startWave() override { ++starts; }
  void local_createWave() override { ++scripts; }
  void local_endWave() override { ++ends; }

 public:
  int starts = 0, scripts = 0, ends = 0;
};

RuntimeClass oxaClass_MultiplicityWaveProbe(RuntimeClass::hiddenName(0x7e570109u), 0x7e570109u,
                                            makeRegisteredObject<MultiplicityWaveProbe>,
                                            WaveBossMultiplicity::staticRuntimeClass());
OXA_IMPLEMENT_RECORD_FUNCTIONS(MultiplicityWaveProbe)

}  // namespace wavetest

TEST(MultiplicityWaveMessages, OwnMessagesAreRegisteredUnderTheirIdsAndCarryOnlyTheTarget) {
  wavetest::expectOwnLifecycleMessages(
      {{"WaveBossMultiplicityStartWaveRPC", hashClassName("WaveBossMultiplicityStartWaveRPC")},
       {"WaveBossMultiplicityCreateWaveRPC", hashClassName("WaveBossMultiplicityCreateWaveRPC")},
       {"WaveBossMultiplicityEndWaveRPC", hashClassName("WaveBossMultiplicityEndWaveRPC")}});
  wavetest::expectWaveClasses({{"WaveBossMultiplicity", hashClassName("WaveBossMultiplicity")}});
}

namespace {

class MultiplicityWaveHostileTest : public wavetest::WaveHostileCallTest {
 protected:
  void registerTargets() override {
    wave = new wavetest::MultiplicityWaveProbe();
    server.registerObject(wave);
    otherWave = new Wave();
    server.registerObject(otherWave);
    thing = new roletest::Thing();
    server.registerObject(thing);
  }
  int calls() override {
    auto* mine = onClient(wave);
    return wave->starts + wave->scripts + wave->ends + mine->starts + mine->scripts + mine->ends;
  }
  wavetest::MultiplicityWaveProbe* wave = nullptr;
  Wave* otherWave = nullptr;
  OxaBase* thing = nullptr;
};

}  // namespace

// A start, script or end that a client sends, or that names another wave, an object of no wave
// or none, is dropped with one warning and runs nothing; the server's run on the client.
TEST_F(MultiplicityWaveHostileTest, ForgedStartsScriptsAndEndsAreDroppedWithAWarning) {
  std::vector<wavetest::ForgedCall> cases;
  for (const char* call :
       {"WaveBossMultiplicityStartWaveRPC", "WaveBossMultiplicityCreateWaveRPC", "WaveBossMultiplicityEndWaveRPC"})
    for (OxaBase* target :
         {thing, static_cast<OxaBase*>(nullptr), static_cast<OxaBase*>(otherWave), static_cast<OxaBase*>(wave)})
      cases.push_back({call, target, target == wave});
  for (const wavetest::ForgedCall& c : cases) expectDropped({c});
  const int before = env.countInLog("WARNING: ");
  deliver("WaveBossMultiplicityStartWaveRPC", wave, {});
  deliver("WaveBossMultiplicityCreateWaveRPC", wave, {});
  deliver("WaveBossMultiplicityEndWaveRPC", wave, {});
  EXPECT_EQ(onClient(wave)->starts, 1);
  EXPECT_EQ(onClient(wave)->scripts, 1);
  EXPECT_EQ(onClient(wave)->ends, 1);
  EXPECT_EQ(calls(), 3) << "the server runs none it did not send";
  EXPECT_EQ(env.countInLog("WARNING: "), before);
}
