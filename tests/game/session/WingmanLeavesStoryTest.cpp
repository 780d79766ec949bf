// The story after the third planet's boss, with the real story screens on every client: the
// wingman-leaves scene of 156.35 s, then the chapter map of the third leg under the scene's
// theme, played out on each client, also with a client that joins in the middle of the scene,
// every peer holding the server's objects and generator; a click that ends the scene early on
// one machine, the map after it; and then wave 30, in a build without its class, which ends the
// game as a lost one and keeps the planet's savegame. The controller is taken to the end of
// wave 29 directly.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/core/OxaInput.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneWingmanLeaves.h"
#include "game/session/GameController.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

// A client's story as stack kind 4 builds it: the wingman leaves, with the theme, then the map
// from planet 2 to planet 3 with no music of its own.
void expectWingmanLeavesThenMapOfLegTwo(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 4);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 2u);
  auto* scene = dynamic_cast<CutsceneWingmanLeaves*>(screens[0]);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->pMusic, h.resources->get<SoundStream>("musicTheme"));
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[1], 2, false, nullptr));
}

// The scene runs its 156.35 s to its own end, the map its 16 s: its three timed steps each end
// on the tick that passes them.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {CutsceneWingmanLeaves::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
    {16.0, 3.5 * SessionHarness::FRAME, false},
};

}  // namespace

// A network game for two: on both clients the scene runs its 156.35 s to its own end and the
// map its 16 s; a third player who joins 30 s into the scene gets the same stack, begins it at
// the scene, and holds the server's objects and generator. The stack leaves every peer together
// when the first clients' story is over, and the fourth planet's chapter title follows on all.
TEST(WingmanLeavesStory, PlaysOutOnEveryClientAndAPlayerJoiningMidSceneAgrees) {
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {29, 4, expectWingmanLeavesThenMapOfLegTwo, 0, 30.0, SCREEN_ENDS, 20000}, played));
  EXPECT_EQ(w.gc->wave, 30);
}

// A game on one machine: winning wave 29 saves the fourth planet's savegame at wave 30. A
// click of the mouse 40 s into the scene ends it there, the map enters and plays out by itself;
// then wave 30, in a build without its class, ends the game as a lost one on both peers,
// giving up the wave's savegame and keeping the planet's, which still names wave 30.
TEST(WingmanLeavesStory, AClickEndsTheSceneThenTheMapThenAWaveNotBuiltEndsTheGame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  constexpr int32_t firstUnbuilt = 30;
  const WithoutWaveClass unbuilt(firstUnbuilt);
  ASSERT_FALSE(GameController::hasWaveClass(firstUnbuilt));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, 29));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  expectWingmanLeavesThenMapOfLegTwo(w.h, client);
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  ASSERT_TRUE(seen.watchToTheEnd(w.h, client, 20000, 40.0, [&] {
    EXPECT_NE(dynamic_cast<CutsceneChapterMap*>(stackOf(w.h, client)->currentScreen()), nullptr) << "the map enters";
    EXPECT_EQ(screensOf(stackOf(w.h, client)).size(), 1u) << "the scene is gone";
  }));
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), 2u);
  EXPECT_NEAR(seen.clockOf(0), 40.0, 1.5 * SessionHarness::FRAME) << "ended by the click";
  EXPECT_NEAR(seen.clockOf(1), 16.0, 3.5 * SessionHarness::FRAME) << "the map played out";
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, firstUnbuilt));
}
