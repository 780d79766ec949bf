// The story after the eighth planet's apple core, with the real story screens on every client:
// the escape from the supernova of 13.1 s under the theme, the spinning chapter map of the
// eighth leg under the theme, and the return to the chickens' galaxy of 48.1 s, played out on
// each client, also with a client that joins while the chickens pour out, every peer holding
// the server's objects and generator although each client's scenes draw their own random
// details; then wave 80 set up on every peer. And a click that ends the escape as the ship is
// pulled into the black hole on one machine, its rumble's channel object going with it, the
// map and the return played out, the return's plucks leaving no channel object behind; and
// then wave 80, made to put the player out, which ends the game as a lost one and keeps the
// planet's savegame. The controller is taken to the end of wave 79 directly: no boss is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"
#include "game/cutscenes/CutsceneSupernovaEnd.h"

namespace {

// A client's story as stack kind 9 builds it: the escape with the theme, the spinning map from
// planet 7 to planet 8 with the theme too, and the return, which has no music of its own, so
// the theme plays on until the return fades it out. The escape runs its 13.1 s, the map its
// 16 s, the return its 48.1 s; the escape's rumble is its own channel object, the return's
// plucks leave none. The third player joins 40 s into the return, the click comes 7 s into the
// escape.
const storytest::Story SUPERNOVA_ESCAPE = {
    .bossWave = 79,
    .kind = 9,
    .screens = {storytest::scene<CutsceneSupernovaEnd>("the escape", "musicTheme", 1),
                storytest::chapterMap(7, true, "musicTheme"),
                storytest::scene<CutsceneReturnToViruvorGalaxy>("the return", nullptr)},
    .maxFrames = 13000,
    .joinScreen = 2,
    .joinClock = 40.0,
    .bNextWaveSetUp = true,
    .clickScreen = 0,
    .clickAt = 7.0,
};

}  // namespace

// A network game for two: on both clients the escape runs its 13.1 s, the map its 16 s and the
// return its 48.1 s, each to its own end; a third player who joins 40 s into the return, while
// the chickens pour out, gets the same stack, begins it at the escape, and holds the server's
// objects and generator. After the ninth planet's chapter title every peer sets up wave 80
// (one without enemies here, whatever the game has for it) and plays it, all holding the server's
// objects and generator.
TEST(SupernovaEscapeStory, PlaysOutOnEveryClientThenWaveEightyIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(SUPERNOVA_ESCAPE);
}

// A game on one machine: winning wave 79 saves the ninth planet's savegame at wave 80. A click
// of the mouse 7 s into the escape, as the ship is pulled in under the rumble, ends it there
// and its rumble's channel object goes with it; the map and the return enter and play out by
// themselves, the return's chickens pouring out and its plucks leaving no channel object; then
// wave 80, made to put the player out, ends the game as a lost one on both peers, giving up
// the wave's savegame and keeping the planet's, which still names wave 80.
TEST(SupernovaEscapeStory, AClickEndsTheEscapeThenTheMapAndTheReturnPlayOutThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(SUPERNOVA_ESCAPE);
}
