// The story after the second planet's boss, with the real story screens on every client: the
// chapter map of the second leg, then the split-up scene of 75 s, played out on each client,
// also with a client that joins in the middle of the scene, every peer holding the server's
// objects and generator; and after it the third planet's first wave, made to put the player
// out, ends the game as a lost one and leaves the planet's savegame to continue from. The
// controller is taken to the end of wave 19 directly.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneSplitUp.h"

namespace {

// A client's story as stack kind 3 builds it: the map from planet 1 to planet 2 with the
// theme, then the split-up, which brings no music of its own. The map runs its 16 s, the
// split-up its 75 s to its own end. The third player joins 30 s into the scene; on one machine
// nobody clicks.
const storytest::Story SPLIT_UP = {
    .bossWave = 19,
    .kind = 3,
    .screens = {storytest::chapterMap(1, false, "musicTheme"),
                storytest::scene<CutsceneSplitUp>("the split-up", nullptr)},
    .maxFrames = 12000,
    .joinScreen = 1,
    .joinClock = 30.0,
    .bNextWaveSetUp = false,
};

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the split-up its 75 s, to
// its own end; a third player who joins 30 s into the scene gets the same stack, begins it at
// the map, and holds the server's objects and generator. The stack leaves every peer together
// when the first clients' story is over, and the third planet's chapter title follows on all.
TEST(SplitUpStory, PlaysOutOnEveryClientAndAPlayerJoiningMidSceneAgrees) {
  storytest::playWithAPlayerJoining(SPLIT_UP);
}

// A game on one machine: winning wave 19 saves the third planet's savegame at wave 20; the
// story plays out (map and split-up, not skipped), and wave 20, made to put the player out,
// then ends the game as a lost one on both peers, giving up the wave's savegame and keeping
// the planet's, which still names wave 20.
TEST(SplitUpStory, ThenTheGameLostAtTheNextWaveKeepsThePlanetsSavegame) {
  storytest::playOnOneMachine(SPLIT_UP);
}
