// The story after the fifth planet's boss, with the real story screens on every client: the
// chapter map of the fifth leg under the theme, then the egg-city scene of 61.1 s, played out on
// each client, also with a client that joins in the middle of the chickens' swarm, every peer
// holding the server's objects and generator, and wave 50 set up after it on every peer; a click
// that ends the map early on one machine, the scene after it played out, its swarm leaving no
// pluck's channel object behind; and then wave 50, made to put the player out, which ends the
// game as a lost one and keeps the planet's savegame. The controller is taken to the end of
// wave 49 directly: no boss is made.
#include <gtest/gtest.h>

#include "StoryWalk.h"
#include "game/cutscenes/CutsceneEggCity.h"

namespace {

// A client's story as stack kind 6 builds it: the map from planet 4 to planet 5 with the
// theme, then the egg city, which brings the same theme and so plays it on. The map runs its
// 16 s, the scene its 61.1 s to its own end; the scene's rumble is its own channel object, its
// swarm's plucks leave none. The third player joins 50 s into the scene, the click comes 5 s
// into the map.
const storytest::Story EGG_CITY = {
    .bossWave = 49,
    .kind = 6,
    .screens = {storytest::chapterMap(4, false, "musicTheme"),
                storytest::scene<CutsceneEggCity>("the scene", "musicTheme", 1)},
    .maxFrames = 13000,
    .joinScreen = 1,
    .joinClock = 50.0,
    .bNextWaveSetUp = true,
    .clickScreen = 0,
    .clickAt = 5.0,
};

}  // namespace

// A network game for two: on both clients the map runs its 16 s and the scene its 61.1 s, to its
// own end; a third player who joins 50 s into the scene, while the swarm pours out, gets the same
// stack, begins it at the map, and holds the server's objects and generator. After the sixth
// planet's chapter title every peer sets up wave 50 (one without enemies here, whatever the game
// has for it) and plays it, all holding the server's objects and generator.
TEST(EggCityStory, PlaysOutOnEveryClientThenWaveFiftyIsSetUpOnEveryPeer) {
  storytest::playWithAPlayerJoining(EGG_CITY);
}

// A game on one machine: winning wave 49 saves the sixth planet's savegame at wave 50. A click
// of the mouse 5 s into the map ends it there, and the scene enters and plays out by itself,
// its swarm leaving no channel object behind but its rumble's, which goes with it; then wave
// 50, made to put the player out, ends the game as a lost one on both peers, giving up the
// wave's savegame and keeping the planet's, which still names wave 50.
TEST(EggCityStory, AClickEndsTheMapThenTheScenePlaysOutThenTheGameIsLostAtTheNextWave) {
  storytest::playOnOneMachine(EGG_CITY);
}
