// Wave 29 on a server and two clients under two seeds: the egg cannon glides through and leaves
// without points while shots do nothing to it, the mother-hen egg comes 9.5 s after the script,
// the second banner and the closer zoom 3 s later; chips die and the yolk's death ends the egg,
// pays its points and a power-up and ends the wave. Ids, poses, scores and generators agree
// after each step. The stages' timetable as a table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/bosses/BossWaveField.h"
#include "game/waves/WaveOnEveryPeer.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Oxa.h"
#include "game/bosses/eggcannon/BossEggCannonA.h"
#include "game/bosses/eggcannon/BossEggCannonPart.h"
#include "game/bosses/motherhen/BossMotherRuz4A.h"
#include "game/bosses/motherhen/BossMotherRuz4Chip.h"
#include "game/bosses/motherhen/BossMotherRuz4Structure.h"
#include "game/core/HitSphere.h"
#include "game/effects/ChildGroup.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/satellites/Satellite.h"
#include "game/session/ControllerHud.h"
#include "game/bosses/eggcannon/WaveBossMotherRuz4.h"
#include "text/Language.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

struct EggWaveField : bosswavetest::BossWaveField {
  using BossWaveField::BossWaveField;
  WaveBossMotherRuz4* wave() { return dynamic_cast<WaveBossMotherRuz4*>(gc->getCurrentWave()); }
  // A hit through the object's first sphere from the ship, as a shot deals it.
  void hit(GameObject* target, GameObject* attacker, int32_t damage) {
    auto* sphere = static_cast<HitSphere*>(target->hitSpheres.getFirstChild());
    ASSERT_NE(sphere, nullptr);
    h.asServer([&] { HitSphere::damageOwner(sphere, attacker, damage, 0, target->position.x, target->position.y, 0); });
    h.frames(1);
  }
  // Hits until the target dies (a chip takes at most 200 a hit).
  void kill(Enemy* target, GameObject* attacker) {
    ObjectRef alive;
    alive.setTarget(target);
    for (int i = 0; i < 10 && alive.get() && static_cast<Enemy*>(alive.get())->hitPoints > 0; ++i)
      hit(static_cast<Enemy*>(alive.get()), attacker, 100000);
    EXPECT_TRUE(!alive.get() || static_cast<Enemy*>(alive.get())->hitPoints <= 0);
    h.frames(1);
  }
  // Fire held, shots gone, the clients' own effects played out: the peers can be compared.
  std::string compare() {
    wavetest::holdFire(gc->enemyLayer);
    wavetest::clearShots(*this);
    wavetest::letEffectsPlayOut(*this, 5.0);
    wavetest::dropLeftoverBursts(*this);
    const std::string d = h.divergence();
    return d.empty() ? d : d + " (" + wavetest::whatDiverges(*this) + ")";
  }
};

int symbols(OxaBase* group) {
  int n = 0;
  for (ChildIterator it(group); !it.bEnd; it.advance()) ++n;
  return n;
}
int symbolsOf(int32_t id) { return int(std::strlen(oxa->pLanguage->getText(id))); }

}  // namespace

TEST(EggCannonWavePeers, WaveTwentyNinePlaysThroughTheCannonAndTheEgg) {
  for (const uint32_t seed : {1u, 20261228u}) {
    SCOPED_TRACE(seed);
    EggWaveField f(seed);
    ASSERT_TRUE(f.play(29));
    wavetest::expectWaveOnEveryPeer<WaveBossMotherRuz4>(
        f, {.title = tid::WAVEBOSSMOTHERHEN4, .zoom = 3.0f, .bBoss = true, .bKillBonus = false},
        [](WaveBossMotherRuz4* w) {
          EXPECT_EQ(w->viewAngle, 0.0f);
          EXPECT_EQ(w->musicTrack, WaveBossMotherRuz4::MUSIC_EGG_CANNON);
        });
    BossEggCannonA* cannon = f.first<BossEggCannonA>();
    ASSERT_NE(cannon, nullptr);
    BossEggCannonPart* part = cannon->getPart();
    ASSERT_NE(part, nullptr);
    for (auto& c : f.h.clients) {
      BossEggCannonA* copy = f.h.on(*c, cannon);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->getPart(), f.h.on(*c, part)) << "the part is its own on every peer";
    }
    // Shots do nothing to the cannon at rest: no damage, no points, no death.
    PlayerInfo* pilot = f.players()[0];
    auto* ship = dynamic_cast<GameObject*>(pilot->ship.get());
    // Seconds of play by the frames since the wave began to play.
    const uint64_t start = f.h.env.engine->frameCount;
    const auto runTo = [&](double t) {
      while (double(f.h.env.engine->frameCount - start) * f.h.frameTime < t - 1e-6) f.h.frame();
    };
    runTo(5.0);
    const int32_t before = pilot->score;
    f.hit(cannon, ship, 100000);
    EXPECT_EQ(cannon->hitPoints, 0);
    EXPECT_FALSE(cannon->bDeleted);
    EXPECT_EQ(pilot->score, before);
    EXPECT_EQ(f.h.divergence(), "") << "with the cannon at rest";
    // The egg comes at 9.5 s as the cannon glides out; the cannon leaves without points at 11 s.
    runTo(9.45);
    EXPECT_EQ(f.first<BossMotherRuz4A>(), nullptr);
    runTo(9.55);
    for (GameController* gc : f.controllers()) {
      EXPECT_EQ(wavetest::childrenOf<BossMotherRuz4A>(gc->enemyLayer).size(), 1u);
      EXPECT_EQ(wavetest::childrenOf<BossEggCannonA>(gc->enemyLayer).size(), 1u) << "the cannon is still leaving";
    }
    runTo(11.1);
    for (GameController* gc : f.controllers()) {
      EXPECT_TRUE(wavetest::childrenOf<BossEggCannonA>(gc->enemyLayer).empty()) << "the cannon has gone";
      EXPECT_TRUE(wavetest::childrenOf<BossEggCannonPart>(gc->effectLayer).empty()) << "the part left with it";
    }
    EXPECT_EQ(pilot->score, before);
    BossMotherRuz4A* egg = f.first<BossMotherRuz4A>();
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(f.wave()->state, WaveBossMotherRuz4::EGG);
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->zoom, 3.0f);
    // At 12.5 s the second banner and the closer camera.
    runTo(12.6);
    EXPECT_EQ(f.wave()->state, WaveBossMotherRuz4::FIGHT);
    for (GameController* gc : f.controllers()) EXPECT_EQ(gc->zoom, 2.0f) << "the camera comes in";
    for (auto& c : f.h.clients) {
      ControllerHud* hud = f.h.on(*c, f.gc)->hud;
      EXPECT_EQ(symbols(hud->messenger(1)), symbolsOf(tid::WAVEBOSSMOTHERHEN4REVISION1));
      EXPECT_EQ(symbols(hud->messenger(2)), symbolsOf(tid::WAVEBOSSMOTHERHEN4REVISION2));
    }
    EXPECT_EQ(f.compare(), "") << "with the egg in";
    // Chips die one by one: 800 points each times the difficulty's factor.
    const int32_t factor[] = {1, 3, 9};
    auto chips = wavetest::childrenOf<BossMotherRuz4Chip>(egg);
    ASSERT_EQ(chips.size(), 102u);
    const int32_t beforeChips = pilot->score;
    for (int i = 0; i < 5; ++i) f.kill(chips[size_t(i * 20)], ship);
    EXPECT_EQ(pilot->score - beforeChips, 5 * 800 * factor[f.gc->difficulty]);
    for (BossMotherRuz4A* copy : f.copies(egg)) EXPECT_EQ(wavetest::childrenOf<BossMotherRuz4Chip>(copy).size(), 97u);
    EXPECT_EQ(f.compare(), "") << "after the chips' deaths";
    // The yolk's death: its points and power-up, the egg gone, no satellites with chips left.
    auto* yolk = wavetest::childrenOf<BossMotherRuz4Structure>(egg).front();
    const int32_t beforeYolk = pilot->score;
    std::vector<size_t> powerups;
    for (GameController* gc : f.controllers()) powerups.push_back(wavetest::childrenOf<CollectiblePowerup>(gc->collectibleLayer).size());
    f.kill(yolk, ship);
    f.h.frames(2);
    EXPECT_EQ(pilot->score - beforeYolk, 50000 * factor[f.gc->difficulty]);
    for (size_t i = 0; i < f.controllers().size(); ++i) {
      GameController* gc = f.controllers()[i];
      EXPECT_TRUE(wavetest::childrenOf<BossMotherRuz4A>(gc->enemyLayer).empty());
      EXPECT_TRUE(wavetest::childrenOf<BossMotherRuz4Chip>(gc->enemyLayer).empty());
      EXPECT_TRUE(wavetest::childrenOf<Satellite>(gc->satelliteLayer).empty()) << "chips were left";
      EXPECT_EQ(wavetest::childrenOf<CollectiblePowerup>(gc->collectibleLayer).size(), powerups[i] + 1);
    }
    EXPECT_TRUE(f.runToState(8, 300)) << "the wave is won once the egg is gone";
    bosswavetest::settleAfterTheFight(f);
    EXPECT_EQ(f.compare(), "") << "after the wave";
  }
}

// The stages follow one another by the server's timer from the script on: the egg at 9.5 s,
// the banner 3 s later and the fight at once after it, every peer entering each in the same
// frame. A cannon destroyed early ends nothing: the wave waits for its last stage and the egg
// still comes.
TEST(EggCannonWavePeers, StagesFollowTheirTimetableEvenWithoutTheCannon) {
  EggWaveField f(3u);
  ASSERT_TRUE(f.play(29));
  f.h.run(1.0);
  BossEggCannonA* cannon = f.first<BossEggCannonA>();
  ASSERT_NE(cannon, nullptr);
  f.h.asServer([&] { cannon->bDeleted = true; });
  const struct {
    int32_t stage;
    double at;
  } timetable[] = {{WaveBossMotherRuz4::EGG, 9.5}, {WaveBossMotherRuz4::BANNER, 12.5}, {WaveBossMotherRuz4::FIGHT, 12.5}};
  std::vector<WaveBossMotherRuz4*> waves;
  for (GameController* gc : f.controllers()) waves.push_back(dynamic_cast<WaveBossMotherRuz4*>(gc->getCurrentWave()));
  // Each peer's stage changes by the time of play they came at, and the stage each frame ends in.
  std::vector<std::vector<double>> changedAt(waves.size());
  std::vector<std::vector<int32_t>> endedIn(waves.size());
  for (int i = 100; i < 1400; ++i) {
    std::vector<int32_t> before;
    for (WaveBossMotherRuz4* w : waves) before.push_back(w->timeline().changes());
    f.h.frame();
    EXPECT_EQ(f.gc->state, 7) << "the wave plays on at frame " << i;
    for (size_t k = 0; k < waves.size(); ++k)
      for (int32_t n = before[k]; n < waves[k]->timeline().changes(); ++n) {
        changedAt[k].push_back(double(i + 1) * gametest::GameHarness::FRAME);
        endedIn[k].push_back(waves[k]->state);
      }
  }
  for (size_t k = 0; k < waves.size(); ++k) {
    ASSERT_EQ(changedAt[k].size(), std::size(timetable)) << "peer " << k;
    for (size_t s = 0; s < std::size(timetable); ++s)
      EXPECT_NEAR(changedAt[k][s], timetable[s].at, 0.015) << "peer " << k << " stage " << timetable[s].stage;
    EXPECT_EQ(endedIn[k].front(), WaveBossMotherRuz4::EGG) << "peer " << k;
    EXPECT_EQ(endedIn[k].back(), WaveBossMotherRuz4::FIGHT) << "peer " << k;
  }
  EXPECT_NE(f.first<BossMotherRuz4A>(), nullptr) << "the egg came without the cannon";
  for (GameController* gc : f.controllers()) {
    EXPECT_EQ(gc->zoom, 2.0f);
    EXPECT_EQ(gc->viewAngle.to, 0.0f) << "the view stays turned";
  }
  EXPECT_EQ(f.compare(), "");
}
