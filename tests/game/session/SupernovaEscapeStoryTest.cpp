// The story after the eighth planet's apple core, with the real story screens on every client:
// the escape from the supernova of 13.1 s under the theme, the spinning chapter map of the
// eighth leg under the theme, and the return to the chickens' galaxy of 48.1 s, played out on
// each client, also with a client that joins while the chickens pour out, every peer holding
// the server's objects and generator although each client's scenes draw their own random
// details; then wave 80 set up on every peer. And a click that ends the escape as the ship is
// pulled into the black hole on one machine, its rumble's channel object going with it, the
// map and the return played out, the return's plucks leaving no channel object behind; and
// then wave 80, in a build without its class, which ends the game as a lost one and keeps the
// planet's savegame. The controller is taken to the end of wave 79 directly: no boss is made.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"
#include "game/cutscenes/CutsceneSupernovaEnd.h"
#include "game/session/GameController.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

constexpr int32_t BOSS_WAVE = 79;
constexpr int32_t NEXT_WAVE = 80;

// A client's story as stack kind 9 builds it: the escape with the theme, the spinning map from
// planet 7 to planet 8 with the theme too, and the return, which has no music of its own, so
// the theme plays on until the return fades it out.
void expectEscapeMapOfLegSevenThenReturn(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 9);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 3u);
  auto* escape = dynamic_cast<CutsceneSupernovaEnd*>(screens[0]);
  ASSERT_NE(escape, nullptr);
  SoundStream* theme = h.resources->get<SoundStream>("musicTheme");
  EXPECT_EQ(escape->pMusic, theme);
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[1], 7, true, theme));
  auto* back = dynamic_cast<CutsceneReturnToViruvorGalaxy*>(screens[2]);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pMusic, nullptr);
}

// The escape runs its 13.1 s, the map its 16 s, the return its 48.1 s.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {CutsceneSupernovaEnd::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
    {16.0, 3.5 * SessionHarness::FRAME, false},
    {CutsceneReturnToViruvorGalaxy::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
};

}  // namespace

// A network game for two: on both clients the escape runs its 13.1 s, the map its 16 s and the
// return its 48.1 s, each to its own end; a third player who joins 40 s into the return, while
// the chickens pour out, gets the same stack, begins it at the escape, and holds the server's
// objects and generator. After the ninth planet's chapter title every peer sets up wave 80
// (its stand-in here, whatever this build has for it) and plays it, all holding the server's
// objects and generator.
TEST(SupernovaEscapeStory, PlaysOutOnEveryClientThenWaveEightyIsSetUpOnEveryPeer) {
  const WithoutWaveClass standIn(NEXT_WAVE);
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {BOSS_WAVE, 9, expectEscapeMapOfLegSevenThenReturn, 2, 40.0, SCREEN_ENDS, 13000}, played));
  EXPECT_EQ(w.gc->planet, 8);

  ASSERT_NO_FATAL_FAILURE(storytest::expectNextWaveInPlayOnEveryPeer(w, played, NEXT_WAVE));
}

// A game on one machine: winning wave 79 saves the ninth planet's savegame at wave 80. A click
// of the mouse 7 s into the escape, as the ship is pulled in under the rumble, ends it there
// and its rumble's channel object goes with it; the map and the return enter and play out by
// themselves, the return's chickens pouring out and its plucks leaving no channel object; then
// wave 80, in a build without its class, ends the game as a lost one on both peers, giving up
// the wave's savegame and keeping the planet's, which still names wave 80.
TEST(SupernovaEscapeStory, AClickEndsTheEscapeThenTheMapAndTheReturnPlayOutThenAWaveNotBuiltEndsTheGame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  const WithoutWaveClass unbuilt(NEXT_WAVE);
  ASSERT_FALSE(GameController::hasWaveClass(NEXT_WAVE));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, BOSS_WAVE));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  expectEscapeMapOfLegSevenThenReturn(w.h, client);
  const int channelsBuilt = storytest::liveSoundChannels();
  EXPECT_GE(channelsBuilt, 1) << "the escape's rumble, at least";
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  CutsceneReturnToViruvorGalaxy* back = nullptr;
  ASSERT_TRUE(seen.watchToTheEnd(w.h, client, 13000, 7.0, [&] {
    EXPECT_NE(dynamic_cast<CutsceneChapterMap*>(stackOf(w.h, client)->currentScreen()), nullptr) << "the map enters";
    const std::vector<Context*> left = screensOf(stackOf(w.h, client));
    EXPECT_EQ(left.size(), 2u) << "the escape is gone";
    EXPECT_EQ(storytest::liveSoundChannels(), channelsBuilt - 1) << "with its rumble's channel";
    if (left.size() == 2u) back = dynamic_cast<CutsceneReturnToViruvorGalaxy*>(left[1]);
  }));
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), 3u);
  EXPECT_NEAR(seen.clockOf(0), 7.0, 1.5 * SessionHarness::FRAME) << "ended by the click";
  EXPECT_FALSE(seen.screens[0].bDone) << "not by itself";
  EXPECT_NEAR(seen.clockOf(1), 16.0, 3.5 * SessionHarness::FRAME) << "the map played out";
  EXPECT_NEAR(seen.clockOf(2), CutsceneReturnToViruvorGalaxy::DONE_TIME, 1.5 * SessionHarness::FRAME)
      << "the return played out";
  EXPECT_TRUE(seen.screens[2].bDone);
  EXPECT_NE(back, nullptr) << "the return waited behind the map";
  EXPECT_EQ(storytest::liveSoundChannels(), channelsBuilt - 1) << "no scene's channel object is left";
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, NEXT_WAVE));
}
