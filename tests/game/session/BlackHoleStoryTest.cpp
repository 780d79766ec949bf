// The story after the sixth planet's boss, with the real story screens on every client: the
// black-hole entry of 118.1 s under the theme, the spinning chapter map of the sixth leg with
// no music of its own, and the black-hole exit of 47.1 s, played out on each client, also with
// a client that joins while the hole rumbles, every peer holding the server's objects and
// generator although each client's entry scene draws the rubble's directions as it is built;
// then wave 60 set up on every peer. And a click that ends the entry in the middle of its
// rumble on one machine, the map and the exit played out, no channel object of the scenes left
// behind; and then wave 60, made to put the player out, which ends the game as a lost one and
// keeps the planet's savegame. The controller is taken to the end of wave 59 directly: no boss
// is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneEnterBlackHole.h"
#include "game/cutscenes/CutsceneExitBlackHole.h"

namespace {

// A client's story as stack kind 7 builds it: the entry with the theme, the spinning map from
// planet 5 to planet 6 with no music of its own, and the exit, which has none either, so the
// theme plays on to the exit's close. The entry runs its 118.1 s, the map its 16 s, the exit its
// 47.1 s; each scene's rumble is its own channel object. The third player joins 62 s into the
// entry, and the click comes at that time too.
const storytest::Story BLACK_HOLE = {
    .bossWave = 59,
    .kind = 7,
    .screens = {storytest::scene<CutsceneEnterBlackHole>("the entry", "musicTheme", 1),
                storytest::chapterMap(5, true, nullptr),
                storytest::scene<CutsceneExitBlackHole>("the exit", nullptr, 1)},
    .maxFrames = 21000,
    .joinScreen = 0,
    .joinClock = 62.0,
    .bNextWaveSetUp = true,
    .clickScreen = 0,
    .clickAt = 62.0,
};

}  // namespace

// A network game for two: on both clients the entry runs its 118.1 s, the map its 16 s and the exit
// its 47.1 s, each to its own end; a third player who joins 62 s into the entry, while the hole
// rumbles, gets the same stack, begins it at the entry, and holds the server's objects and
// generator. After the seventh planet's chapter title every peer sets up wave 60 (one without
// enemies here, whatever the game has for it) and plays it, all holding the server's objects and
// generator.
TEST(BlackHoleStory, PlaysOutOnEveryClientThenWaveSixtyIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(BLACK_HOLE);
}

// A game on one machine: winning wave 59 saves the seventh planet's savegame at wave 60. A click
// of the mouse 62 s into the entry, while the hole rumbles, ends it there and its rumble's
// channel object goes with it; the map and the exit enter and play out by themselves, the
// exit's channel object going at its end; then wave 60, made to put the player out, ends the
// game as a lost one on both peers, giving up the wave's savegame and keeping the planet's,
// which still names wave 60.
TEST(BlackHoleStory, AClickEndsTheEntryThenTheMapAndTheExitPlayOutThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(BLACK_HOLE);
}
