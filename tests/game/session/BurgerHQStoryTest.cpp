// The story after the ninth planet's last wave, with the real story screens on every client:
// the portal flight of 13.1 s under the theme, the spinning chapter map of the eighth leg with
// no music of its own, and the burger headquarters of 133.1 s, played out on each client, also
// with a client that joins while the bubbles drift past the droid, every peer holding the
// server's objects and generator although each client's scenes draw their own random details;
// then wave 90 set up on every peer. And a click that ends the headquarters while its portal
// hums on one machine, the flight and the map played out before it, no channel object of the
// scenes left behind; and then wave 90, made to put the player out, which ends the game as a
// lost one and keeps the planet's savegame. The controller is taken to the end of wave 89
// directly: no crab is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneBurgerHQ.h"
#include "game/cutscenes/CutsceneBurgerHQIntro.h"

namespace {

// A client's story as stack kind 10 builds it: the portal flight with the theme, the spinning
// map from planet 8 to planet 9 with no music of its own, and the headquarters, which has none
// either, so the theme plays on until the headquarters fade it out. The flight runs its 13.1 s,
// the map its 16 s, the headquarters its 133.1 s; the flight's whoosh and the headquarters' hum
// are their own channel objects. The third player joins 114 s into the headquarters, the click
// comes 2 s into them.
const storytest::Story BURGER_HQ = {
    .bossWave = 89,
    .kind = 10,
    .screens = {storytest::scene<CutsceneBurgerHQIntro>("the flight", "musicTheme", 1),
                storytest::chapterMap(8, true, nullptr),
                storytest::scene<CutsceneBurgerHQ>("the headquarters", nullptr, 1)},
    .maxFrames = 19000,
    .joinScreen = 2,
    .joinClock = 114.0,
    .bNextWaveSetUp = true,
    .clickScreen = 2,
    .clickAt = 2.0,
};

}  // namespace

// A network game for two: on both clients the flight runs its 13.1 s, the map its 16 s and the
// headquarters its 133.1 s, each to its own end; a third player who joins 114 s into the
// headquarters, while the bubbles drift past the droid, gets the same stack, begins it at the
// flight, and holds the server's objects and generator. After the tenth planet's chapter title
// every peer sets up wave 90 (one without enemies here, whatever the game has for it) and plays it,
// all holding the server's objects and generator.
TEST(BurgerHQStory, PlaysOutOnEveryClientThenWaveNinetyIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(BURGER_HQ);
}

// A game on one machine: winning wave 89 saves the tenth planet's savegame at wave 90. The
// flight and the map play out by themselves; a click of the mouse 2 s into the headquarters,
// while the portal hums, ends it there and with it the story, and its hum's channel object goes
// with it; then wave 90, made to put the player out, ends the game as a lost one on both
// peers, giving up the wave's savegame and keeping the planet's, which still names wave 90.
TEST(BurgerHQStory, TheFlightAndTheMapPlayOutThenAClickEndsTheHeadquartersThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(BURGER_HQ);
}
