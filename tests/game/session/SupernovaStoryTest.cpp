// The story after the seventh planet's mothership, with the real story screens on every client: the
// portal flight of 13.1 s under the theme, the spinning chapter map of the seventh leg with no
// music of its own, and the supernova of 116.1 s, played out on each client, also with a client
// that joins while the star pulses, every peer holding the server's objects and generator although
// each client's scenes draw their own random details; then wave 70 set up on every peer. And a
// click that ends the portal flight as the ship enters the portal on one machine, the map and the
// supernova played out, the supernova's explosion shaking the game's own view behind the story, no
// channel object of the scenes left behind; and then wave 70, made to put the player out, which
// ends the game as a lost one and keeps the planet's savegame. The controller is taken to the end
// of wave 69 directly: no mothership is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "engine/media/SmoothCamera.h"
#include "game/cutscenes/CutsceneInvaderEnd.h"
#include "game/cutscenes/CutsceneSupernova.h"
#include "game/session/GameController.h"

using controllertest::Walk;

namespace {

// The client's game view behind the story.
SmoothCamera* gameViewOf(Walk& w) { return w.clientGc()->gameCamera(); }

// A client's story as stack kind 8 builds it: the portal flight with the theme, the spinning map
// from planet 6 to planet 7 with no music of its own, and the supernova, which has none either,
// so the theme plays on until the supernova fades it out. The flight runs its 13.1 s, the map
// its 16 s, the supernova its 116.1 s; the flight's and the supernova's whooshes are their own
// channel objects. The third player joins 40 s into the supernova, the click comes 7 s into the
// flight. Nothing shakes the game's view before the story; the supernova's explosion shakes it
// (0.12 for 2.5 s).
const storytest::Story SUPERNOVA = {
    .bossWave = 69,
    .kind = 8,
    .screens = {storytest::scene<CutsceneInvaderEnd>("the flight", "musicTheme", 1),
                storytest::chapterMap(6, true, nullptr),
                storytest::scene<CutsceneSupernova>("the supernova", nullptr, 1)},
    .maxFrames = 19000,
    .joinScreen = 2,
    .joinClock = 40.0,
    .bNextWaveSetUp = true,
    .clickScreen = 0,
    .clickAt = 7.0,
    .beforeStory =
        [](Walk& w) {
          SmoothCamera* view = gameViewOf(w);
          ASSERT_NE(view, nullptr);
          EXPECT_EQ(view->shakeStrength, 0.0) << "nothing shook the game's view before the story";
        },
    .afterStory =
        [](Walk& w) {
          SmoothCamera* view = gameViewOf(w);
          ASSERT_NE(view, nullptr);
          EXPECT_FLOAT_EQ(float(view->shakeStrength), 0.12f) << "the explosion shook the game's view";
          EXPECT_FLOAT_EQ(float(view->shakeDuration), 2.5f);
        },
};

}  // namespace

// A network game for two: on both clients the flight runs its 13.1 s, the map its 16 s and the
// supernova its 116.1 s, each to its own end; a third player who joins 40 s into the supernova,
// while the star pulses, gets the same stack, begins it at the flight, and holds the server's
// objects and generator. After the eighth planet's chapter title every peer sets up wave 70
// (one without enemies here, whatever the game has for it) and plays it, all holding the server's
// objects and generator.
TEST(SupernovaStory, PlaysOutOnEveryClientThenWaveSeventyIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(SUPERNOVA);
}

// A game on one machine: winning wave 69 saves the eighth planet's savegame at wave 70. A click
// of the mouse 7 s into the flight, as the ship enters the portal, ends it there and its
// whoosh's channel object goes with it; the map and the supernova enter and play out by
// themselves, the supernova's explosion shaking the client's game view behind it (0.12 for
// 2.5 s) and its channel object going at its end; then wave 70, made to put the player out,
// ends the game as a lost one on both peers, giving up the wave's savegame and keeping the
// planet's, which still names wave 70.
TEST(SupernovaStory, AClickEndsTheFlightThenTheMapAndTheSupernovaPlayOutThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(SUPERNOVA);
}
