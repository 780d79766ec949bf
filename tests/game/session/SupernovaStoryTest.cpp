// The story after the seventh planet's mothership, with the real story screens on every client:
// the portal flight of 13.1 s under the theme, the spinning chapter map of the seventh leg with
// no music of its own, and the supernova of 116.1 s, played out on each client, also with a
// client that joins while the star pulses, every peer holding the server's objects and
// generator although each client's scenes draw their own random details; then wave 70 set up
// on every peer. And a click that ends the portal flight as the ship enters the portal on one
// machine, the map and the supernova played out, the supernova's explosion shaking the game's
// own view behind the story, no channel object of the scenes left behind; and then wave 70, in
// a build without its class, which ends the game as a lost one and keeps the planet's
// savegame. The controller is taken to the end of wave 69 directly: no mothership is made.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/media/SmoothCamera.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneInvaderEnd.h"
#include "game/cutscenes/CutsceneSupernova.h"
#include "game/session/GameController.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

constexpr int32_t BOSS_WAVE = 69;
constexpr int32_t NEXT_WAVE = 70;

// A client's story as stack kind 8 builds it: the portal flight with the theme, the spinning map
// from planet 6 to planet 7 with no music of its own, and the supernova, which has none either,
// so the theme plays on until the supernova fades it out.
void expectFlightMapOfLegSixThenSupernova(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 8);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 3u);
  auto* flight = dynamic_cast<CutsceneInvaderEnd*>(screens[0]);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->pMusic, h.resources->get<SoundStream>("musicTheme"));
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[1], 6, true, nullptr));
  auto* supernova = dynamic_cast<CutsceneSupernova*>(screens[2]);
  ASSERT_NE(supernova, nullptr);
  EXPECT_EQ(supernova->pMusic, nullptr);
}

// The flight runs its 13.1 s, the map its 16 s, the supernova its 116.1 s.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {CutsceneInvaderEnd::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
    {16.0, 3.5 * SessionHarness::FRAME, false},
    {CutsceneSupernova::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
};

}  // namespace

// A network game for two: on both clients the flight runs its 13.1 s, the map its 16 s and the
// supernova its 116.1 s, each to its own end; a third player who joins 40 s into the supernova,
// while the star pulses, gets the same stack, begins it at the flight, and holds the server's
// objects and generator. After the eighth planet's chapter title every peer sets up wave 70
// (its stand-in here, whatever this build has for it) and plays it, all holding the server's
// objects and generator.
TEST(SupernovaStory, PlaysOutOnEveryClientThenWaveSeventyIsSetUpOnEveryPeer) {
  const WithoutWaveClass standIn(NEXT_WAVE);
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {BOSS_WAVE, 8, expectFlightMapOfLegSixThenSupernova, 2, 40.0, SCREEN_ENDS, 19000}, played));
  EXPECT_EQ(w.gc->planet, 7);

  ASSERT_NO_FATAL_FAILURE(storytest::expectNextWaveInPlayOnEveryPeer(w, played, NEXT_WAVE));
}

// A game on one machine: winning wave 69 saves the eighth planet's savegame at wave 70. A click
// of the mouse 7 s into the flight, as the ship enters the portal, ends it there and its
// whoosh's channel object goes with it; the map and the supernova enter and play out by
// themselves, the supernova's explosion shaking the client's game view behind it (0.12 for
// 2.5 s) and its channel object going at its end; then wave 70, in a build without its class,
// ends the game as a lost one on both peers, giving up the wave's savegame and keeping the
// planet's, which still names wave 70.
TEST(SupernovaStory, AClickEndsTheFlightThenTheMapAndTheSupernovaPlayOutThenAWaveNotBuiltEndsTheGame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  const WithoutWaveClass unbuilt(NEXT_WAVE);
  ASSERT_FALSE(GameController::hasWaveClass(NEXT_WAVE));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, BOSS_WAVE));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  expectFlightMapOfLegSixThenSupernova(w.h, client);
  SmoothCamera* view = w.clientGc()->gameCamera();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shakeStrength, 0.0) << "nothing shook the game's view before the story";
  const int channelsBuilt = storytest::liveSoundChannels();
  EXPECT_GE(channelsBuilt, 2) << "the two scenes' whooshes, at least";
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  ASSERT_TRUE(seen.watchToTheEnd(w.h, client, 19000, 7.0, [&] {
    EXPECT_NE(dynamic_cast<CutsceneChapterMap*>(stackOf(w.h, client)->currentScreen()), nullptr) << "the map enters";
    EXPECT_EQ(screensOf(stackOf(w.h, client)).size(), 2u) << "the flight is gone";
    EXPECT_EQ(storytest::liveSoundChannels(), channelsBuilt - 1) << "with its whoosh's channel";
  }));
  ASSERT_EQ(w.h.root()->getContextOverlay(), nullptr) << "the story ended";
  ASSERT_EQ(seen.screens.size(), 3u);
  EXPECT_NEAR(seen.clockOf(0), 7.0, 1.5 * SessionHarness::FRAME) << "ended by the click";
  EXPECT_FALSE(seen.screens[0].bDone) << "not by itself";
  EXPECT_NEAR(seen.clockOf(1), 16.0, 3.5 * SessionHarness::FRAME) << "the map played out";
  EXPECT_NEAR(seen.clockOf(2), CutsceneSupernova::DONE_TIME, 1.5 * SessionHarness::FRAME) << "the supernova played out";
  EXPECT_TRUE(seen.screens[2].bDone);
  EXPECT_EQ(storytest::liveSoundChannels(), channelsBuilt - 2) << "no scene's channel object is left";
  EXPECT_FLOAT_EQ(float(view->shakeStrength), 0.12f) << "the explosion shook the game's view";
  EXPECT_FLOAT_EQ(float(view->shakeDuration), 2.5f);
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, NEXT_WAVE));
}
