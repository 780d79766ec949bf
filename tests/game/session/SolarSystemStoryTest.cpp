// The story after the eleventh planet's last wave, with the real story screens on every client:
// the chapter map of the tenth leg under the theme, then the solar system of 56.1 s, which
// brings no music of its own, played out on each client, also with a client that joins while
// the pilot orders the egg cannon to stop, every peer holding the server's objects and
// generator; then wave 110, the game's own, set up and played on every peer. And a click
// that ends the solar system on one machine after the egg cannon music has taken over, the map
// played out before it; and then wave 110, made to put the player out, which ends the game
// as a lost one and keeps the planet's savegame. The controller is taken to the end of wave 109
// directly: no superchick is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneSolarSystem.h"

namespace {

// A client's story as stack kind 12 builds it: the map from planet 10 to planet 11 with the
// theme, its ship facing along the track, then the solar system, which has no music of its
// own. The map runs its 16 s, the solar system its 56.1 s to its own end. The third player joins
// 30 s into the solar system, the click comes 20 s into it.
const storytest::Story SOLAR_SYSTEM = {
    .bossWave = 109,
    .kind = 12,
    .screens = {storytest::chapterMap(10, false, "musicTheme"),
                storytest::scene<CutsceneSolarSystem>("the solar system", nullptr)},
    .maxFrames = 9000,
    .joinScreen = 1,
    .joinClock = 30.0,
    .bNextWaveSetUp = true,
    .clickScreen = 1,
    .clickAt = 20.0,
    .bNextWaveBuilt = true,
};

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the solar system its 56.1
// s, each to its own end; a third player who joins 30 s into the solar system gets the same
// stack, begins it at the map, and holds the server's objects and generator. After the twelfth
// planet's chapter title every peer sets up wave 110 of its own class and plays it, all holding
// the server's objects and generator.
TEST(SolarSystemStory, PlaysOutOnEveryClientThenWaveOneHundredTenIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(SOLAR_SYSTEM);
}

// A game on one machine: winning wave 109 saves the twelfth planet's savegame at wave 110. The
// map plays out by itself; a click of the mouse 20 s into the solar system ends it there and
// with it the story; then wave 110, made to put the player out, ends the game as a lost one
// on both peers, giving up the wave's savegame and keeping the planet's, which still names
// wave 110.
TEST(SolarSystemStory, TheMapPlaysOutThenAClickEndsTheSolarSystemThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(SOLAR_SYSTEM);
}
