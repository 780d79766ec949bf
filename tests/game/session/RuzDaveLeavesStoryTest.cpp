// The story after the third planet's boss, with the real story screens on every client: the
// wingman-leaves scene of 156.35 s, then the chapter map of the third leg under the scene's
// theme, played out on each client, also with a client that joins in the middle of the scene,
// every peer holding the server's objects and generator; a click that ends the scene early on
// one machine, the map after it; and then wave 30, made to put the player out, which ends the
// game as a lost one and keeps the planet's savegame. The controller is taken to the end of
// wave 29 directly.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"

namespace {

// A client's story as stack kind 4 builds it: the wingman leaves, with the theme, then the map
// from planet 2 to planet 3 with no music of its own. The scene runs its 156.35 s to its own
// end, the map its 16 s. The third player joins 30 s into the scene, the click comes 40 s into
// it.
const storytest::Story RUZDAVE_LEAVES = {
    .bossWave = 29,
    .kind = 4,
    .screens = {storytest::scene<CutsceneRuzDaveLeaves>("the scene", "musicTheme"),
                storytest::chapterMap(2, false, nullptr)},
    .maxFrames = 20000,
    .joinScreen = 0,
    .joinClock = 30.0,
    .bNextWaveSetUp = false,
    .clickScreen = 0,
    .clickAt = 40.0,
};

}  // namespace

// A network game for two: on both clients the scene runs its 156.35 s to its own end and the
// map its 16 s; a third player who joins 30 s into the scene gets the same stack, begins it at
// the scene, and holds the server's objects and generator. The stack leaves every peer together
// when the first clients' story is over, and the fourth planet's chapter title follows on all.
TEST(RuzDaveLeavesStory, PlaysOutOnEveryClientAndAPlayerJoiningMidSceneAgrees) {
  storytest::playWithAPlayerJoining(RUZDAVE_LEAVES);
}

// A game on one machine: winning wave 29 saves the fourth planet's savegame at wave 30. A
// click of the mouse 40 s into the scene ends it there, the map enters and plays out by itself;
// then wave 30, made to put the player out, ends the game as a lost one on both peers,
// giving up the wave's savegame and keeping the planet's, which still names wave 30.
TEST(RuzDaveLeavesStory, AClickEndsTheSceneThenTheMapThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(RUZDAVE_LEAVES);
}
