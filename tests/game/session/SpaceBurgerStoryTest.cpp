// The story after the fourth planet's boss, with the real story screens on every client: the
// chapter map of the fourth leg under the theme, then the space-burger scene of 57.1 s, played
// out on each client, also with a client that joins in the middle of the scene, every peer
// holding the server's objects and generator, and wave 40 set up after it on every peer; a
// click that ends the map early on one machine, the scene after it played out; and then wave
// 40, made to put the player out, which ends the game as a lost one and keeps the planet's
// savegame. The controller is taken to the end of wave 39 directly: no boss is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"

namespace {

// A client's story as stack kind 5 builds it: the map from planet 3 to planet 4 with the
// theme, then the space burger, which brings no music and so keeps the map's. The map runs its
// 16 s, the scene its 57.1 s to its own end. The third player joins 30 s into the scene, the
// click comes 5 s into the map.
const storytest::Story SPACE_BURGER = {
    .bossWave = 39,
    .kind = 5,
    .screens = {storytest::chapterMap(3, false, "musicTheme"),
                storytest::scene<CutsceneSpaceBurger>("the scene", nullptr)},
    .maxFrames = 12000,
    .joinScreen = 1,
    .joinClock = 30.0,
    .bNextWaveSetUp = true,
    .clickScreen = 0,
    .clickAt = 5.0,
};

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the scene its 57.1 s, to
// its own end; a third player who joins 30 s into the scene gets the same stack, begins it at
// the map, and holds the server's objects and generator. After the fifth planet's chapter
// title every peer sets up wave 40 (one without enemies here, whatever the game has for it) and
// plays it, all holding the server's objects and generator.
TEST(SpaceBurgerStory, PlaysOutOnEveryClientThenWaveFortyIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(SPACE_BURGER);
}

// A game on one machine: winning wave 39 saves the fifth planet's savegame at wave 40. A click
// of the mouse 5 s into the map ends it there, and the scene enters and plays out by itself;
// then wave 40, made to put the player out, ends the game as a lost one on both peers,
// giving up the wave's savegame and keeping the planet's, which still names wave 40.
TEST(SpaceBurgerStory, AClickEndsTheMapThenTheScenePlaysOutThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(SPACE_BURGER);
}
