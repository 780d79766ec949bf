// The story after the fourth planet's boss, with the real story screens on every client: the
// chapter map of the fourth leg under the theme, then the space-burger scene of 57.1 s, played
// out on each client, also with a client that joins in the middle of the scene, every peer
// holding the server's objects and generator, and wave 40 set up after it on every peer; a
// click that ends the map early on one machine, the scene after it played out; and then wave
// 40, in a build without its class, which ends the game as a lost one and keeps the planet's
// savegame. The controller is taken to the end of wave 39 directly: no boss is made.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/core/OxaInput.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"
#include "game/session/GameController.h"
#include "game/session/WaveStandIn.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

constexpr int32_t BOSS_WAVE = 39;
constexpr int32_t NEXT_WAVE = 40;

// A client's story as stack kind 5 builds it: the map from planet 3 to planet 4 with the
// theme, then the space burger, which brings no music and so keeps the map's.
void expectMapOfLegThreeThenSpaceBurger(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 5);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[0], 3, false, h.resources->get<SoundStream>("musicTheme")));
  auto* scene = dynamic_cast<CutsceneSpaceBurger*>(screens[1]);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->pMusic, nullptr);
}

// The map runs its 16 s (its three timed steps each end on the tick that passes them), the
// scene its 57.1 s to its own end.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {16.0, 3.5 * SessionHarness::FRAME, false},
    {CutsceneSpaceBurger::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
};

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the scene its 57.1 s, to
// its own end; a third player who joins 30 s into the scene gets the same stack, begins it at
// the map, and holds the server's objects and generator. After the fifth planet's chapter
// title every peer sets up wave 40 (its stand-in here, whatever this build has for it) and
// plays it, all holding the server's objects and generator.
TEST(SpaceBurgerStory, PlaysOutOnEveryClientThenWaveFortyIsSetUpOnEveryPeer) {
  const WithoutWaveClass standIn(NEXT_WAVE);
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {BOSS_WAVE, 5, expectMapOfLegThreeThenSpaceBurger, 1, 30.0, SCREEN_ENDS, 12000}, played));
  EXPECT_EQ(w.gc->planet, 4);

  ASSERT_NO_FATAL_FAILURE(storytest::expectNextWaveInPlayOnEveryPeer(w, played, NEXT_WAVE));
}

// A game on one machine: winning wave 39 saves the fifth planet's savegame at wave 40. A click
// of the mouse 5 s into the map ends it there, and the scene enters and plays out by itself;
// then wave 40, in a build without its class, ends the game as a lost one on both peers,
// giving up the wave's savegame and keeping the planet's, which still names wave 40.
TEST(SpaceBurgerStory, AClickEndsTheMapThenTheScenePlaysOutThenAWaveNotBuiltEndsTheGame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  const WithoutWaveClass unbuilt(NEXT_WAVE);
  ASSERT_FALSE(GameController::hasWaveClass(NEXT_WAVE));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, BOSS_WAVE));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  expectMapOfLegThreeThenSpaceBurger(w.h, client);
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  ASSERT_TRUE(seen.watchToTheEnd(w.h, client, 12000, 5.0, [&] {
    EXPECT_NE(dynamic_cast<CutsceneSpaceBurger*>(stackOf(w.h, client)->currentScreen()), nullptr) << "the scene enters";
    EXPECT_EQ(screensOf(stackOf(w.h, client)).size(), 1u) << "the map is gone";
  }));
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), 2u);
  EXPECT_NEAR(seen.clockOf(0), 5.0, 1.5 * SessionHarness::FRAME) << "ended by the click";
  EXPECT_FALSE(seen.screens[0].bDone) << "not by itself";
  EXPECT_NEAR(seen.clockOf(1), CutsceneSpaceBurger::DONE_TIME, 1.5 * SessionHarness::FRAME) << "the scene played out";
  EXPECT_TRUE(seen.screens[1].bDone);
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, NEXT_WAVE));
}
