// The story after the second planet's boss, with the real story screens on every client: the
// chapter map of the second leg, then the split-up scene of 75 s, played out on each client,
// also with a client that joins in the middle of the scene, every peer holding the server's
// objects and generator; and after it the third planet's waves this build has play, up to the
// first it does not have, which ends the game as a lost one and leaves the planet's savegame
// to continue from. The controller is taken to the end of wave 19 directly.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneSplitUp.h"
#include "game/session/GameController.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

// A client's story as stack kind 3 builds it: the map from planet 1 to planet 2 with the
// theme, then the split-up.
void expectMapOfLegOneThenSplitUp(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 3);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[0], 1, false, h.resources->get<SoundStream>("musicTheme")));
  EXPECT_NE(dynamic_cast<CutsceneSplitUp*>(screens[1]), nullptr);
}

// The map runs its 16 s (its three timed steps each end on the tick that passes them), the
// split-up its 75 s to its own end.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {16.0, 3.5 * SessionHarness::FRAME, false},
    {CutsceneSplitUp::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
};

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the split-up its 75 s, to
// its own end; a third player who joins 30 s into the scene gets the same stack, begins it at
// the map, and holds the server's objects and generator. The stack leaves every peer together
// when the first clients' story is over, and the third planet's chapter title follows on all.
TEST(SplitUpStory, PlaysOutOnEveryClientAndAPlayerJoiningMidSceneAgrees) {
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {19, 3, expectMapOfLegOneThenSplitUp, 1, 30.0, SCREEN_ENDS, 12000}, played));
  EXPECT_EQ(w.gc->wave, 20);
}

// A game on one machine: winning wave 19 saves the third planet's savegame at wave 20; the
// story plays out (map and split-up, not skipped), and wave 20, in a build without its class,
// then ends the game as a lost one on both peers, giving up the wave's savegame and keeping
// the planet's, which still names wave 20.
TEST(SplitUpStory, ThenAWaveNotBuiltEndsTheGameKeepingThePlanetsSavegame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  constexpr int32_t firstUnbuilt = 20;
  const WithoutWaveClass unbuilt(firstUnbuilt);
  ASSERT_FALSE(GameController::hasWaveClass(firstUnbuilt));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, 19));

  w.h.frames(2);
  expectMapOfLegOneThenSplitUp(w.h, *w.h.clients[0]);
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  seen.watchToTheEnd(w.h, *w.h.clients[0], 12000);
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), 2u);
  EXPECT_NEAR(seen.clockOf(0), 16.0, 3.5 * SessionHarness::FRAME);
  EXPECT_TRUE(seen.screens[1].bDone) << "played out";
  EXPECT_NEAR(seen.clockOf(1), CutsceneSplitUp::DONE_TIME, 1.5 * SessionHarness::FRAME);
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, firstUnbuilt));
}
