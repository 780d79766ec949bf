// The story after the sixth planet's boss, with the real story screens on every client: the
// black-hole entry of 118.1 s under the theme, the spinning chapter map of the sixth leg with
// no music of its own, and the black-hole exit of 47.1 s, played out on each client, also with
// a client that joins while the hole rumbles, every peer holding the server's objects and
// generator although each client's entry scene draws the rubble's directions as it is built;
// then wave 60 set up on every peer. And a click that ends the entry in the middle of its
// rumble on one machine, the map and the exit played out, no channel object of the scenes left
// behind; and then wave 60, in a build without its class, which ends the game as a lost one and
// keeps the planet's savegame. The controller is taken to the end of wave 59 directly: no boss
// is made.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneEnterBlackHole.h"
#include "game/cutscenes/CutsceneExitBlackHole.h"
#include "game/session/GameController.h"
#include "game/session/WaveStandIn.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

constexpr int32_t BOSS_WAVE = 59;
constexpr int32_t NEXT_WAVE = 60;

// A client's story as stack kind 7 builds it: the entry with the theme, the spinning map from
// planet 5 to planet 6 with no music of its own, and the exit, which has none either, so the
// theme plays on to the exit's close.
void expectEntryMapOfLegFiveThenExit(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 7);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 3u);
  auto* entry = dynamic_cast<CutsceneEnterBlackHole*>(screens[0]);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->pMusic, h.resources->get<SoundStream>("musicTheme"));
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[1], 5, true, nullptr));
  auto* exit = dynamic_cast<CutsceneExitBlackHole*>(screens[2]);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->pMusic, nullptr);
}

// The entry runs its 118.1 s, the map its 16 s, the exit its 47.1 s.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {CutsceneEnterBlackHole::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
    {16.0, 3.5 * SessionHarness::FRAME, false},
    {CutsceneExitBlackHole::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
};

}  // namespace

// A network game for two: on both clients the entry runs its 118.1 s, the map its 16 s and the
// exit its 47.1 s, each to its own end; a third player who joins 62 s into the entry, while the
// hole rumbles, gets the same stack, begins it at the entry, and holds the server's objects and
// generator. After the seventh planet's chapter title every peer sets up wave 60 (its stand-in
// here, whatever this build has for it) and plays it, all holding the server's objects and
// generator.
TEST(BlackHoleStory, PlaysOutOnEveryClientThenWaveSixtyIsSetUpOnEveryPeer) {
  const WithoutWaveClass standIn(NEXT_WAVE);
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {BOSS_WAVE, 7, expectEntryMapOfLegFiveThenExit, 0, 62.0, SCREEN_ENDS, 21000}, played));
  EXPECT_EQ(w.gc->planet, 6);

  ASSERT_NO_FATAL_FAILURE(storytest::expectNextWaveInPlayOnEveryPeer(w, played, NEXT_WAVE));
}

// A game on one machine: winning wave 59 saves the seventh planet's savegame at wave 60. A click
// of the mouse 62 s into the entry, while the hole rumbles, ends it there and its rumble's
// channel object goes with it; the map and the exit enter and play out by themselves, the
// exit's channel object going at its end; then wave 60, in a build without its class, ends the
// game as a lost one on both peers, giving up the wave's savegame and keeping the planet's,
// which still names wave 60.
TEST(BlackHoleStory, AClickEndsTheEntryThenTheMapAndTheExitPlayOutThenAWaveNotBuiltEndsTheGame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  const WithoutWaveClass unbuilt(NEXT_WAVE);
  ASSERT_FALSE(GameController::hasWaveClass(NEXT_WAVE));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, BOSS_WAVE));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  expectEntryMapOfLegFiveThenExit(w.h, client);
  const int channelsBuilt = storytest::liveSoundChannels();
  EXPECT_GE(channelsBuilt, 2) << "the two scenes' rumbles, at least";
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  ASSERT_TRUE(seen.watchToTheEnd(w.h, client, 21000, 62.0, [&] {
    EXPECT_NE(dynamic_cast<CutsceneChapterMap*>(stackOf(w.h, client)->currentScreen()), nullptr) << "the map enters";
    EXPECT_EQ(screensOf(stackOf(w.h, client)).size(), 2u) << "the entry is gone";
    EXPECT_EQ(storytest::liveSoundChannels(), channelsBuilt - 1) << "with its rumble's channel";
  }));
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), 3u);
  EXPECT_NEAR(seen.clockOf(0), 62.0, 1.5 * SessionHarness::FRAME) << "ended by the click";
  EXPECT_FALSE(seen.screens[0].bDone) << "not by itself";
  EXPECT_NEAR(seen.clockOf(1), 16.0, 3.5 * SessionHarness::FRAME) << "the map played out";
  EXPECT_NEAR(seen.clockOf(2), CutsceneExitBlackHole::DONE_TIME, 1.5 * SessionHarness::FRAME) << "the exit played out";
  EXPECT_TRUE(seen.screens[2].bDone);
  EXPECT_EQ(storytest::liveSoundChannels(), channelsBuilt - 2) << "no scene's channel object is left";
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, NEXT_WAVE));
}
