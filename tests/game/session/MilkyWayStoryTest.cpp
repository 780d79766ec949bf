// The story after the tenth planet's last wave, with the real story screens on every client:
// the flight into the portal home of 13.1 s under the theme, the spinning chapter map of the
// ninth leg with no music of its own, and the arrival in the Milky Way of 64.1 s, played out on
// each client, also with a client that joins while the ship looks about to the whistles, every
// peer holding the server's objects and generator although each client's scenes draw their own
// random details; then wave 100 set up on every peer. And a click that ends the arrival while
// its portal hums on one machine, the flight and the map played out before it, no channel
// object of the scenes left behind; and then wave 100, made to put the player out, which
// ends the game as a lost one and keeps the planet's savegame. The controller is taken to the
// end of wave 99 directly: no chef is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneMilkyWay.h"
#include "game/cutscenes/CutsceneMilkyWayIntro.h"

namespace {

// A client's story as stack kind 11 builds it: the flight with the theme, the spinning map from
// planet 9 to planet 10 with no music of its own, and the Milky Way, which has none either, so
// the theme plays on until the Milky Way fades it out. The flight runs its 13.1 s, the map its
// 16 s, the Milky Way its 64.1 s; the flight's whoosh and the Milky Way's hum are their own
// channel objects. The third player joins 51 s into the Milky Way, the click comes 2 s into it.
const storytest::Story MILKY_WAY = {
    .bossWave = 99,
    .kind = 11,
    .screens = {storytest::scene<CutsceneMilkyWayIntro>("the flight", "musicTheme", 1),
                storytest::chapterMap(9, true, nullptr),
                storytest::scene<CutsceneMilkyWay>("the Milky Way", nullptr, 1)},
    .maxFrames = 12000,
    .joinScreen = 2,
    .joinClock = 51.0,
    .bNextWaveSetUp = true,
    .clickScreen = 2,
    .clickAt = 2.0,
};

}  // namespace

// A network game for two: on both clients the flight runs its 13.1 s, the map its 16 s and the
// Milky Way its 64.1 s, each to its own end; a third player who joins 51 s into the Milky Way,
// while the ship looks about to the whistles, gets the same stack, begins it at the flight, and
// holds the server's objects and generator. After the eleventh planet's chapter title every
// peer sets up wave 100 (one without enemies here, whatever the game has for it) and plays it, all
// holding the server's objects and generator.
TEST(MilkyWayStory, PlaysOutOnEveryClientThenWaveHundredIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(MILKY_WAY);
}

// A game on one machine: winning wave 99 saves the eleventh planet's savegame at wave 100. The
// flight and the map play out by themselves; a click of the mouse 2 s into the Milky Way, while
// the portal hums, ends it there and with it the story, and its hum's channel object goes with
// it; then wave 100, made to put the player out, ends the game as a lost one on both peers,
// giving up the wave's savegame and keeping the planet's, which still names wave 100.
TEST(MilkyWayStory, TheFlightAndTheMapPlayOutThenAClickEndsTheMilkyWayThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(MILKY_WAY);
}
