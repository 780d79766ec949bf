// The story after the fifth planet's boss, with the real story screens on every client: the
// chapter map of the fifth leg under the theme, then the egg-city scene of 61.1 s, played out on
// each client, also with a client that joins in the middle of the chickens' swarm, every peer
// holding the server's objects and generator, and wave 50 set up after it on every peer; a click
// that ends the map early on one machine, the scene after it played out, its swarm leaving no
// pluck's channel object behind; and then wave 50, in a build without its class, which ends the
// game as a lost one and keeps the planet's savegame. The controller is taken to the end of
// wave 49 directly: no boss is made.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneEggCity.h"
#include "game/session/GameController.h"
#include "game/session/WaveStandIn.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

constexpr int32_t BOSS_WAVE = 49;
constexpr int32_t NEXT_WAVE = 50;

// A client's story as stack kind 6 builds it: the map from planet 4 to planet 5 with the
// theme, then the egg city, which brings the same theme and so plays it on.
void expectMapOfLegFourThenEggCity(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 6);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 2u);
  SoundStream* theme = h.resources->get<SoundStream>("musicTheme");
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[0], 4, false, theme));
  auto* scene = dynamic_cast<CutsceneEggCity*>(screens[1]);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->pMusic, theme);
}

// The map runs its 16 s, the scene its 61.1 s to its own end.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {16.0, 3.5 * SessionHarness::FRAME, false},
    {CutsceneEggCity::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
};

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the scene its 61.1 s, to
// its own end; a third player who joins 50 s into the scene, while the swarm pours out, gets
// the same stack, begins it at the map, and holds the server's objects and generator. After the
// sixth planet's chapter title every peer sets up wave 50 (its stand-in here, whatever this
// build has for it) and plays it, all holding the server's objects and generator.
TEST(EggCityStory, PlaysOutOnEveryClientThenWaveFiftyIsSetUpOnEveryPeer) {
  const WithoutWaveClass standIn(NEXT_WAVE);
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {BOSS_WAVE, 6, expectMapOfLegFourThenEggCity, 1, 50.0, SCREEN_ENDS, 13000}, played));
  EXPECT_EQ(w.gc->planet, 5);

  ASSERT_NO_FATAL_FAILURE(storytest::expectNextWaveInPlayOnEveryPeer(w, played, NEXT_WAVE));
}

// A game on one machine: winning wave 49 saves the sixth planet's savegame at wave 50. A click
// of the mouse 5 s into the map ends it there, and the scene enters and plays out by itself,
// its swarm leaving no channel object behind but its rumble's, which goes with it; then wave
// 50, in a build without its class, ends the game as a lost one on both peers, giving up the
// wave's savegame and keeping the planet's, which still names wave 50.
TEST(EggCityStory, AClickEndsTheMapThenTheScenePlaysOutThenAWaveNotBuiltEndsTheGame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  const WithoutWaveClass unbuilt(NEXT_WAVE);
  ASSERT_FALSE(GameController::hasWaveClass(NEXT_WAVE));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, BOSS_WAVE));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  expectMapOfLegFourThenEggCity(w.h, client);
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  int channelsAtEntry = -1;
  ASSERT_TRUE(seen.watchToTheEnd(w.h, client, 13000, 5.0, [&] {
    EXPECT_NE(dynamic_cast<CutsceneEggCity*>(stackOf(w.h, client)->currentScreen()), nullptr) << "the scene enters";
    EXPECT_EQ(screensOf(stackOf(w.h, client)).size(), 1u) << "the map is gone";
    channelsAtEntry = storytest::liveSoundChannels();
  }));
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), 2u);
  EXPECT_NEAR(seen.clockOf(0), 5.0, 1.5 * SessionHarness::FRAME) << "ended by the click";
  EXPECT_FALSE(seen.screens[0].bDone) << "not by itself";
  EXPECT_NEAR(seen.clockOf(1), CutsceneEggCity::DONE_TIME, 1.5 * SessionHarness::FRAME) << "the scene played out";
  EXPECT_TRUE(seen.screens[1].bDone);
  EXPECT_GE(channelsAtEntry, 1) << "the rumble's, at least";
  EXPECT_EQ(storytest::liveSoundChannels(), channelsAtEntry - 1) << "the rumble's went with the scene, no pluck's is left";
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, NEXT_WAVE));
}
