// The story after the ninth planet's last wave, with the real story screens on every client:
// the portal flight of 13.1 s under the theme, the spinning chapter map of the eighth leg with
// no music of its own, and the burger headquarters of 133.1 s, played out on each client, also
// with a client that joins while the bubbles drift past the droid, every peer holding the
// server's objects and generator although each client's scenes draw their own random details;
// then wave 90 set up on every peer. And a click that ends the headquarters while its portal
// hums on one machine, the flight and the map played out before it, no channel object of the
// scenes left behind; and then wave 90, in a build without its class, which ends the game as a
// lost one and keeps the planet's savegame. The controller is taken to the end of wave 89
// directly: no crab is made.
#include <gtest/gtest.h>

#include <vector>

#include "StoryWalk.h"
#include "engine/media/SoundStream.h"
#include "game/campaign/WithoutWaveClass.h"
#include "game/cutscenes/CutsceneBurgerHQ.h"
#include "game/cutscenes/CutsceneBurgerHQIntro.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/session/GameController.h"

using controllertest::Walk;
using gametest::SessionHarness;
using storytest::LaterStories;
using storytest::screensOf;
using storytest::stackOf;

namespace {

constexpr int32_t LAST_WAVE = 89;
constexpr int32_t NEXT_WAVE = 90;

// A client's story as stack kind 10 builds it: the portal flight with the theme, the spinning
// map from planet 8 to planet 9 with no music of its own, and the headquarters, which has none
// either, so the theme plays on until the headquarters fade it out.
void expectFlightMapOfLegEightThenHeadquarters(SessionHarness& h, NetRole& client) {
  OverlayStack* stack = stackOf(h, client);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->kind, 10);
  const std::vector<Context*> screens = screensOf(stack);
  ASSERT_EQ(screens.size(), 3u);
  auto* flight = dynamic_cast<CutsceneBurgerHQIntro*>(screens[0]);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->pMusic, h.resources->get<SoundStream>("musicTheme"));
  ASSERT_NO_FATAL_FAILURE(storytest::expectMapOfLeg(screens[1], 8, true, nullptr));
  auto* hq = dynamic_cast<CutsceneBurgerHQ*>(screens[2]);
  ASSERT_NE(hq, nullptr);
  EXPECT_EQ(hq->pMusic, nullptr);
}

// The flight runs its 13.1 s, the map its 16 s, the headquarters its 133.1 s.
const std::vector<storytest::ScreenEnd> SCREEN_ENDS = {
    {CutsceneBurgerHQIntro::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
    {16.0, 3.5 * SessionHarness::FRAME, false},
    {CutsceneBurgerHQ::DONE_TIME, 1.5 * SessionHarness::FRAME, true},
};

}  // namespace

// A network game for two: on both clients the flight runs its 13.1 s, the map its 16 s and the
// headquarters its 133.1 s, each to its own end; a third player who joins 114 s into the
// headquarters, while the bubbles drift past the droid, gets the same stack, begins it at the
// flight, and holds the server's objects and generator. After the tenth planet's chapter title
// every peer sets up wave 90 (its stand-in here, whatever this build has for it) and plays it,
// all holding the server's objects and generator.
TEST(BurgerHQStory, PlaysOutOnEveryClientThenWaveNinetyIsSetUpOnEveryPeer) {
  const WithoutWaveClass standIn(NEXT_WAVE);
  LaterStories stories;
  Walk w(false, SessionHarness::WINDOW);
  storytest::StoryPlayed played;
  ASSERT_NO_FATAL_FAILURE(storytest::playStoryWithAPlayerJoining(
      w, {LAST_WAVE, 10, expectFlightMapOfLegEightThenHeadquarters, 2, 114.0, SCREEN_ENDS, 19000}, played));
  EXPECT_EQ(w.gc->planet, 9);

  ASSERT_NO_FATAL_FAILURE(storytest::expectNextWaveInPlayOnEveryPeer(w, played, NEXT_WAVE));
}

// A game on one machine: winning wave 89 saves the tenth planet's savegame at wave 90. The
// flight and the map play out by themselves; a click of the mouse 2 s into the headquarters,
// while the portal hums, ends it there and with it the story, and its hum's channel object goes
// with it; then wave 90, in a build without its class, ends the game as a lost one on both
// peers, giving up the wave's savegame and keeping the planet's, which still names wave 90.
TEST(BurgerHQStory, TheFlightAndTheMapPlayOutThenAClickEndsTheHeadquartersThenAWaveNotBuiltEndsTheGame) {
  storytest::StandInsStop stop;
  LaterStories stories;
  Walk w(true, SessionHarness::WINDOW);
  storytest::storyFonts(w.h);
  const WithoutWaveClass unbuilt(NEXT_WAVE);
  ASSERT_FALSE(GameController::hasWaveClass(NEXT_WAVE));
  ASSERT_NO_FATAL_FAILURE(storytest::winBossWaveSavingThePlanet(w, LAST_WAVE));

  w.h.frames(2);
  NetRole& client = *w.h.clients[0];
  expectFlightMapOfLegEightThenHeadquarters(w.h, client);
  const int channelsBuilt = storytest::liveSoundChannels();
  EXPECT_GE(channelsBuilt, 2) << "the flight's whoosh and the headquarters' hum, at least";
  storytest::StoryWatch seen;
  const size_t storyAt = w.entries.size();
  ASSERT_TRUE(seen.watchToTheEnd(
      w.h, client, 19000, 2.0,
      [&] {
        OverlayStack* stack = stackOf(w.h, client);
        EXPECT_TRUE(!stack || screensOf(stack).empty()) << "the headquarters were the story's last screen";
        EXPECT_EQ(storytest::liveSoundChannels(), channelsBuilt - 2) << "the hum's channel went with them";
      },
      2));
  ASSERT_EQ(seen.screens.size(), 3u);
  EXPECT_NEAR(seen.clockOf(0), CutsceneBurgerHQIntro::DONE_TIME, 1.5 * SessionHarness::FRAME) << "the flight played out";
  EXPECT_TRUE(seen.screens[0].bDone);
  EXPECT_NEAR(seen.clockOf(1), 16.0, 3.5 * SessionHarness::FRAME) << "the map played out";
  EXPECT_NEAR(seen.clockOf(2), 2.0, 1.5 * SessionHarness::FRAME) << "ended by the click";
  EXPECT_FALSE(seen.screens[2].bDone) << "not by itself";
  EXPECT_EQ(w.gc->state, GameController::PLANET_INTRO) << "the controller waited under the story";
  ASSERT_NO_FATAL_FAILURE(storytest::expectLostAtTheWaveNotBuilt(w, storyAt, NEXT_WAVE));
}
