// Wave 59 on a server and two clients under two seeds, played to the egg city's death: a boss
// wave of its own title, the view turned to pi and pulled back to three times the field, the
// HUD's bar over the city's 200,000 hit points; the city's cycle up to its warned beams; shot
// down by the first player's ship while its beams burn, it pays its points, takes every enemy
// shot along, drops five gifts and the wave is won. Ids, poses, scores and generators agree.
#include <gtest/gtest.h>

#include <string>

#include "game/bosses/BossWaveField.h"
#include "game/waves/WaveProbe.h"
#include "game/bosses/eggcity/BossEggCity.h"
#include "game/core/HitSphere.h"
#include "game/enemies/ChickAlt.h"
#include "game/pickups/CollectibleGift.h"
#include "game/projectiles/BulletTaper.h"
#include "game/bosses/eggcity/WaveBossEggCity.h"
#include "text/TextId.h"

using wavetest::WaveField;

namespace {

struct CityWaveField : bosswavetest::BossWaveField {
  using BossWaveField::BossWaveField;
  BossEggCity* city() { return first<BossEggCity>(); }
  // The fight, not the pilots' survival, is under test: lives are topped up every second.
  void fight(double seconds) {
    for (int s = 0; s < int(seconds); ++s) {
      for (PlayerInfo* p : players())
        if (p->lives < 3) h.asServer([&] { PlayerInfo::setLives(p, 5); });
      h.run(1.0);
    }
  }
};

}  // namespace

TEST(EggCityWavePeers, WaveFiftyNinePlaysToTheCitysDeath) {
  for (const uint32_t seed : {1u, 20261229u}) {
    SCOPED_TRACE(seed);
    CityWaveField f(seed);
    ASSERT_TRUE(f.play(59));
    for (GameController* gc : f.controllers()) {
      auto* w = dynamic_cast<WaveBossEggCity*>(gc->getCurrentWave());
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->bBoss);
      EXPECT_EQ(w->titleText, tid::WAVEBOSSEGGCITY);
      EXPECT_EQ(w->viewAngle, 3.1415927f);
      EXPECT_EQ(w->zoom, 3.0f);
      EXPECT_EQ(gc->zoom, 3.0f);
      EXPECT_EQ(gc->viewAngle.to, 3.1415927f);
    }
    BossEggCity* city = f.city();
    ASSERT_NE(city, nullptr);
    f.h.frames(2);
    for (size_t k = 0; k < f.controllers().size(); ++k) {
      GameController* gc = f.controllers()[k];
      BossEggCity* copy = f.copies(city)[k];
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->scale.x, 3.0f) << "the city is as large as the field is wide";
      EXPECT_EQ(gc->waveStats.progressTotal, 200000) << "peer " << k << ": the HUD's bar is the city's";
      EXPECT_TRUE(gc->isProgressIndicatorShown()) << "peer " << k;
    }
    // The cycle up to the beams, 34 s after the city was made.
    f.fight(34.0);
    f.h.run(0.3);
    ASSERT_EQ(city->state, BossEggCity::BEAMS);
    EXPECT_EQ(city->cycleCount, 4);
    for (GameController* gc : f.controllers())
      ASSERT_EQ(wavetest::childrenOf<BulletTaperElectro>(gc->enemyShotLayer).size(), 8u);
    EXPECT_EQ(f.h.divergence().find("generators"), std::string::npos);
    EXPECT_EQ(f.gc->state, 7) << "the wave plays while the city lives";
    PlayerInfo* killer = f.players()[0];
    const int32_t before = killer->score;
    auto* ship = dynamic_cast<GameObject*>(killer->ship.get());
    ASSERT_NE(ship, nullptr);
    std::vector<size_t> gifts;
    for (GameController* gc : f.controllers()) gifts.push_back(wavetest::childrenOf<CollectibleGift>(gc->collectibleLayer).size());
    auto* sphere = static_cast<HitSphere*>(city->hitSpheres.getFirstChild());
    f.h.asServer([&] { HitSphere::damageOwner(sphere, ship, 100000000, 0, city->position.x, city->position.y, 0); });
    f.h.frames(2);
    const int32_t factor[] = {1, 3, 9};
    EXPECT_EQ(killer->score - before, 150000 * factor[f.gc->difficulty]);
    for (size_t k = 0; k < f.controllers().size(); ++k) {
      GameController* gc = f.controllers()[k];
      EXPECT_TRUE(wavetest::childrenOf<BossEggCity>(gc->enemyLayer).empty()) << "peer " << k;
      EXPECT_TRUE(wavetest::childrenOf<OxaBase>(gc->enemyShotLayer).empty()) << "peer " << k << ": every shot went";
      EXPECT_EQ(wavetest::childrenOf<CollectibleGift>(gc->collectibleLayer).size(), gifts[k] + 5) << "peer " << k;
    }
    EXPECT_TRUE(f.runToState(8, 300)) << "the wave is won once the city and its chicks are gone";
    bosswavetest::settleAfterTheFight(f);
    wavetest::letEffectsPlayOut(f, 5.0);
    wavetest::dropLeftoverBursts(f);
    EXPECT_EQ(f.h.divergence(), "") << wavetest::whatDiverges(f);
  }
}
