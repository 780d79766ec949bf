// The story screens of a one-player game on the generated data set, drawn through the real
// screen stack and read back: each screen of a story left to play out on its own opens from
// the cover it began under, and the game shows again when the story is over; the chapter map
// after the boss likewise, to the end of the game, and after the second planet's boss the
// map's second leg and the split-up scene, after the third planet's boss the wingman-leaves
// scene and the map's third leg, after the fourth planet's boss the map's fourth leg and the
// space-burger scene, and after the fifth planet's boss the map's fifth leg and the egg city,
// also torn down with its game in the middle.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/SoundStream.h"
#include "engine/core/ResourceManager.h"
#include "game/campaign/TestWave.h"
#include "engine/media/LiveSoundChannels.h"
#include "engine/media/SoundChannel.h"
#include "game/cutscenes/CutsceneEggCity.h"
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/OverlayStack.h"
#include "platform/audio/Audio.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"
#include "ui/widgets/SpiralWipe.h"

namespace {

class StoryScreensTest : public SessionFixture {
 protected:
  static constexpr double STEP = 0.1;
  // A screen opens from the cover within a second; it is read a little after that.
  static constexpr double SETTLE = 1.5;
  // Lit: a channel above this. A screen shows when at least a hundredth of it is lit.
  static constexpr int LIT_LEVEL = 40;

  void SetUp() override {
    SessionFixture::SetUp();
    m = openManager(NetRole::GAME_LOCAL);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  }
  // One frame drawn from black, as the program's frame clears its back buffer and its counts.
  void drawnFrame() {
    Oxa& e = *engine;
    e.statRenderables = e.statVisibleRenderables = e.statVertices = e.statTexturesUsed = e.statTexels = 0;
    e.statCollisions = e.statVBufferWrites = e.statUpdateVisuals = e.statInvXforms = 0;
    gfx->clear(0xFF000000);
    frame(STEP);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += STEP) drawnFrame();
  }
  // The share of the window's pixels that are lit, in thousandths.
  int litShare() {
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    const int n = image->width * image->height;
    int lit = 0;
    for (int i = 0; i < n; ++i) {
      const uint32_t p = image->pImageData[i];
      if (int(p >> 16 & 0xFF) > LIT_LEVEL || int(p >> 8 & 0xFF) > LIT_LEVEL || int(p & 0xFF) > LIT_LEVEL) ++lit;
    }
    return n ? int(1000LL * lit / n) : 0;
  }
  MyRootObject* session() const { return m->client ? dynamic_cast<MyRootObject*>(m->client->root) : nullptr; }
  OverlayStack* story() const { return session() ? dynamic_cast<OverlayStack*>(session()->getContextOverlay()) : nullptr; }
  GameController* serverController() const {
    auto* root = m->server ? dynamic_cast<MyRootObject*>(m->server->root) : nullptr;
    return root ? root->gameController : nullptr;
  }
  float wipeValue() const { return manager->spiralWipe->value; }

  // The boss's wave won on the way into the trip of its planet's stack kind, the planet saved;
  // both screens open on their own and play out within the seconds given, the music each began
  // under noted ("scene" or "map", "theme" or "other"); then the next wave, made to put
  // every player out, ends the game as a lost one.
  void expectTripPlaysOutThenLost(int32_t bossWave, double seconds, const std::function<bool(const Context*)>& isScene,
                                  const std::vector<std::string>& wantMusic, const char* order) {
    const int32_t lostWave = bossWave + 1;
    const LostAtWave lost(lostWave);
    ASSERT_NO_FATAL_FAILURE(winBossWaveIntoTheTrip(bossWave));
    EXPECT_EQ(story()->kind, OverlayStack::KIND_FIRST + lostWave / 10) << "the introduction of the next planet";
    EXPECT_TRUE(global->profiles.current().savegameValid[SAVEGAME_PLANET]) << "saved on the way";
    SoundStream* theme = engine->pResourceManager->get<SoundStream>("musicTheme");
    std::vector<std::string> music;
    bool bPlayedOut = false;
    EXPECT_EQ(playOut(seconds, bPlayedOut,
                      [&](const Context* screen) {
                        const bool bTheme = engine->pOxaAudio->pMusic == theme;
                        music.push_back(std::string(isScene(screen) ? "scene" : "map") + (bTheme ? " theme" : " other"));
                      }),
              2)
        << order;
    ASSERT_TRUE(bPlayedOut);
    EXPECT_EQ(music, wantMusic) << "the theme the first screen brought plays on under the second";
    ASSERT_NO_FATAL_FAILURE(expectLostAtTheNextWave(lostWave));
  }

  // After the story the next wave, which puts every player out, ends the game as a lost one:
  // the planet's savegame is kept to continue from, the wave's given up.
  void expectLostAtTheNextWave(int32_t lostWave) {
    auto lost = [&] {
      GameController* c = serverController();
      return c && c->state == GameController::GAME_OVER;
    };
    for (int i = 0; i < 600 && !lost(); ++i) drawnFrame();
    ASSERT_TRUE(lost()) << "Game Over!";
    EXPECT_EQ(serverController()->wave, lostWave);
    EXPECT_NE(dynamic_cast<LosingTestWave*>(serverController()->getCurrentWave()), nullptr);
    EXPECT_TRUE(global->profiles.current().savegameValid[SAVEGAME_PLANET]) << "kept to continue from";
    EXPECT_FALSE(global->profiles.current().savegameValid[SAVEGAME_WAVE]);
  }

  // Plays the story on screen without a key: each screen is read once it has opened. The
  // number of screens seen; false in `bPlayedOut` when the story did not end on its own
  // within `limit` seconds.
  // `opened` sees each screen once it has opened.
  int playOut(double limit, bool& bPlayedOut, const std::function<void(const Context*)>& opened = nullptr) {
    const Context* seen = nullptr;
    int screens = 0;
    double t = 0;
    for (; t < limit && story(); t += STEP) {
      const Context* current = story()->currentScreen();
      if (current && current != seen) {
        seen = current;
        ++screens;
        run(SETTLE);
        t += SETTLE;
        if (story() && story()->currentScreen() == current) {
          EXPECT_EQ(wipeValue(), 0.0f) << "screen " << screens << " opened";
          EXPECT_GT(litShare(), 10) << "screen " << screens << " shows";
          if (opened) opened(current);
        }
        continue;
      }
      drawnFrame();
    }
    bPlayedOut = !story();
    return screens;
  }

  // The new game's story skipped with Escape and wave 0 in play, the planet's boss wave (the
  // wave given) is set won: the controller goes on from there as after the boss, up to the
  // trip's story.
  void winBossWaveIntoTheTrip(int32_t bossWave) {
    for (int i = 0; i < 200 && !story(); ++i) drawnFrame();
    ASSERT_NE(story(), nullptr);
    run(1.0);
    press(SDL_SCANCODE_ESCAPE);  // the new game's story, all of it
    for (int i = 0; i < 200 && serverController() && serverController()->state != GameController::PLAYING; ++i)
      drawnFrame();
    GameController* gc = serverController();
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->state, GameController::PLAYING) << "wave 0 plays";
    m->server->makeCurrent();
    GameController::setWave(gc, bossWave);
    gc->gotoState(GameController::WAVE_WON, 0.001);
    NetRole::clearCurrent();
    for (int i = 0; i < 400 && !story(); ++i) drawnFrame();
    ASSERT_NE(story(), nullptr) << "the trip's story";
  }

  ContextNetManager* m = nullptr;
};

}  // namespace

// A new game's six story screens, none of them skipped, then the game: every screen opens and
// shows its picture, and after the last the play field shows and wave 0 is played.
TEST_F(StoryScreensTest, NewGameStoryPlaysOutThenTheWaveShows) {
  for (int i = 0; i < 200 && !story(); ++i) drawnFrame();
  ASSERT_NE(story(), nullptr) << "the new game's story";
  EXPECT_EQ(story()->kind, OverlayStack::KIND_FIRST);
  bool bPlayedOut = false;
  EXPECT_EQ(playOut(400.0, bPlayedOut), 6);
  ASSERT_TRUE(bPlayedOut) << "the story ended by itself";
  for (int i = 0; i < 200 && serverController() && serverController()->state != GameController::PLAYING; ++i) drawnFrame();
  ASSERT_NE(serverController(), nullptr);
  EXPECT_EQ(serverController()->state, GameController::PLAYING) << "wave 0 plays";
  run(SETTLE);
  EXPECT_EQ(wipeValue(), 0.0f) << "the game shows again";
  EXPECT_GT(litShare(), 10) << "the play field is drawn";
  EXPECT_EQ(m->state, ContextNetManager::PLAYING);
}

// After the boss the planet is cleared and the trip shows the chapter map and the wingman's
// screen, each opening on its own; then the next planet's first wave plays and shows.
TEST_F(StoryScreensTest, ChapterMapAfterTheBossPlaysOutThenTheNextPlanetShows) {
  ASSERT_NO_FATAL_FAILURE(winBossWaveIntoTheTrip(9));
  EXPECT_EQ(story()->kind, OverlayStack::KIND_FIRST + 1) << "the introduction of planet 1";
  bool bPlayedOut = false;
  EXPECT_EQ(playOut(400.0, bPlayedOut), 2) << "the chapter map and the wingman";
  ASSERT_TRUE(bPlayedOut);
  auto nextPlanetPlays = [&] {
    GameController* c = serverController();
    return c && c->wave == 10 && c->state == GameController::PLAYING;
  };
  for (int i = 0; i < 600 && !nextPlanetPlays(); ++i) drawnFrame();
  ASSERT_TRUE(nextPlanetPlays()) << "wave 10 plays";
  run(SETTLE);
  EXPECT_EQ(wipeValue(), 0.0f) << "the game shows again";
  EXPECT_GT(litShare(), 10) << "the play field is drawn";
}

// After the second planet's boss the trip shows the chapter map's second leg and the split-up
// scene, each opening on its own and played out; then wave 20, which puts the player out,
// ends the game as a lost one, and the planet's savegame is kept.
TEST_F(StoryScreensTest, SplitUpAfterTheSecondBossPlaysOutThenTheGameIsLostAtTheNextWave) {
  constexpr int32_t lostWave = 20;
  const LostAtWave lostAt(lostWave);
  ASSERT_NO_FATAL_FAILURE(winBossWaveIntoTheTrip(19));
  EXPECT_EQ(story()->kind, OverlayStack::KIND_FIRST + 2) << "the introduction of planet 2";
  EXPECT_TRUE(global->profiles.current().savegameValid[SAVEGAME_PLANET]) << "saved on the way";
  bool bPlayedOut = false;
  EXPECT_EQ(playOut(200.0, bPlayedOut), 2) << "the chapter map and the split-up";
  ASSERT_TRUE(bPlayedOut);
  auto lost = [&] {
    GameController* c = serverController();
    return c && c->state == GameController::GAME_OVER;
  };
  for (int i = 0; i < 600 * (lostWave - 19) && !lost(); ++i) {
    GameController* c = serverController();
    if (c && c->state == GameController::PLAYING && c->wave < lostWave) {
      m->server->makeCurrent();
      c->gotoState(GameController::WAVE_WON, 0.001);
      NetRole::clearCurrent();
    }
    drawnFrame();
  }
  ASSERT_TRUE(lost()) << "Game Over!";
  EXPECT_EQ(serverController()->wave, lostWave);
  EXPECT_NE(dynamic_cast<LosingTestWave*>(serverController()->getCurrentWave()), nullptr);
  EXPECT_TRUE(global->profiles.current().savegameValid[SAVEGAME_PLANET]) << "kept to continue from";
  EXPECT_FALSE(global->profiles.current().savegameValid[SAVEGAME_WAVE]);
}

// After the third planet's boss the trip shows the wingman-leaves scene and then the chapter
// map's third leg, each opening on its own and played out, the theme the scene brought playing
// on under the map; then wave 30, made to put the player out, ends the game as a lost one,
// and the planet's savegame is kept.
TEST_F(StoryScreensTest, RuzDaveLeavesAfterTheThirdBossPlaysOutThenTheGameIsLostAtTheNextWave) {
  ASSERT_NO_FATAL_FAILURE(expectTripPlaysOutThenLost(
      29, 240.0, [](const Context* screen) { return dynamic_cast<const CutsceneRuzDaveLeaves*>(screen) != nullptr; }, {"scene theme", "map theme"},
      "the wingman leaves, then the chapter map"));
}

// After the fourth planet's boss the trip shows the chapter map's fourth leg and the
// space-burger scene, each opening on its own and played out, the theme the map brought
// playing on under the scene; then wave 40, made to put the player out, ends the game as a
// lost one, and the planet's savegame is kept.
TEST_F(StoryScreensTest, SpaceBurgerAfterTheFourthBossPlaysOutThenTheGameIsLostAtTheNextWave) {
  ASSERT_NO_FATAL_FAILURE(expectTripPlaysOutThenLost(
      39, 150.0, [](const Context* screen) { return dynamic_cast<const CutsceneSpaceBurger*>(screen) != nullptr; }, {"map theme", "scene theme"},
      "the chapter map, then the space burger"));
}

// After the fifth planet's boss the trip shows the chapter map's fifth leg and the egg-city
// scene, each opening on its own and played out under the theme; then wave 50, made to
// put the player out, ends the game as a lost one, and the planet's savegame is kept.
TEST_F(StoryScreensTest, EggCityAfterTheFifthBossPlaysOutThenTheGameIsLostAtTheNextWave) {
  ASSERT_NO_FATAL_FAILURE(expectTripPlaysOutThenLost(
      49, 150.0, [](const Context* screen) { return dynamic_cast<const CutsceneEggCity*>(screen) != nullptr; }, {"map theme", "scene theme"},
      "the chapter map, then the egg city"));
}

// The game is torn down in the middle of the egg city's swarm: the scene goes with it and its
// rumble, still playing, stops. Until then the swarm's many plucks leave no channel
// object behind.
TEST_F(StoryScreensTest, EggCityTornDownWithItsGameStopsTheRumble) {
  ASSERT_NO_FATAL_FAILURE(winBossWaveIntoTheTrip(49));
  auto scene = [&] { return story() ? dynamic_cast<CutsceneEggCity*>(story()->currentScreen()) : nullptr; };
  for (int i = 0; i < 400 && !scene(); ++i) drawnFrame();
  ASSERT_NE(scene(), nullptr) << "after the map";
  run(5.0);
  const int before = liveSoundChannels(*engine);
  ASSERT_NE(scene(), nullptr);
  const uint32_t rumble = scene()->rumbleChannel->hChannel;
  ASSERT_NE(rumble, 0u);
  EXPECT_EQ(platform::audio::channelIsActive(rumble), platform::audio::ACTIVE_PLAYING);
  // The output frozen, the fade the script asks for at 13.1 s is not mixed, however long the
  // frames take in real time: the rumble still plays when the game goes.
  ASSERT_TRUE(platform::audio::pause());
  for (int i = 0; i < 600 && scene() && scene()->time < 55.0; ++i) drawnFrame();
  ASSERT_NE(scene(), nullptr);
  EXPECT_GT(BasicLink::count(scene()->puppetLayer), 100) << "the swarm is out";
  EXPECT_EQ(liveSoundChannels(*engine), before) << "no pluck's channel object is left";
  EXPECT_EQ(platform::audio::channelIsActive(rumble), platform::audio::ACTIVE_PLAYING);
  m->reset();
  EXPECT_EQ(story(), nullptr);
  EXPECT_NE(platform::audio::channelIsActive(rumble), platform::audio::ACTIVE_PLAYING) << "gone with the scene";
  ASSERT_TRUE(platform::audio::start());
}
