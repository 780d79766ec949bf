// The music around a session on the generated data set, the mix run as a device would: the
// session manager's screens and the Hall of Fame after a game are silent, as the menus' music
// fades when the manager opens; every way back to the menus brings the menus' music again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/SoundStream.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "platform/audio/Audio.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/session/GameServer.h"
#include "ui/widgets/MenuButton.h"

namespace {

class SessionMusicTest : public SessionFixture {
 protected:
  static constexpr double STEP = 0.1;
  static constexpr uint32_t RATE = 44100;

  // A frame with its share of the mix, so that fades run their course.
  void heardFrame() {
    std::vector<float> mix(size_t(RATE * STEP) * 2);
    platform::audio::mixInto(mix.data(), uint32_t(RATE * STEP));
    frame(STEP);
  }
  void hear(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += STEP) heardFrame();
  }
  SoundStream* stream(const char* name) { return engine->pResourceManager->get<SoundStream>(name); }
  // The music heard: the stream marked as current when it plays at a volume above nothing,
  // "none" when nothing plays; a stream that plays unmarked is named with a "?".
  std::string heard() {
    for (const char* name : {"musicMenu", "musicTheme", "musicGame1", "musicBossFight", "musicEggCannon", "musicWin"}) {
      SoundStream* s = stream(name);
      float volume = 0.0f;
      platform::audio::channelGetAttribute(s->pStream, platform::audio::ATTRIB_VOL, volume);
      if (platform::audio::channelIsActive(s->pStream) == platform::audio::ACTIVE_PLAYING && volume > 0.01f)
        return engine->pOxaAudio->pMusic == s ? name : std::string(name) + "?";
    }
    return "none";
  }
};

}  // namespace

// The local network's waits, searching and then hosting, are silent; Cancel in either brings
// the menus' music back from its start.
TEST_F(SessionMusicTest, CancelledNetworkWaitsReturnToTheMenusMusic) {
  const int wanted[] = {ContextNetManager::WAITINGFORCLIENT, ContextNetManager::WAITINGFORREMOTE};
  for (int state : wanted) {
    hear(1.0);
    ASSERT_EQ(heard(), "musicMenu") << "the menus play their music";
    ContextNetManager* m = openManager(NetRole::GAME_LAN);
    for (int i = 0; i < 200 && m->state != state; ++i) heardFrame();
    ASSERT_EQ(m->state, state);
    hear(1.5);
    EXPECT_EQ(heard(), "none") << "waiting in state " << state;
    m->cancelButton->bClicked = true;
    hear(1.0);
    ASSERT_EQ(netManager(), nullptr);
    EXPECT_EQ(manager->getTopScreen(), menu);
    EXPECT_EQ(heard(), "musicMenu") << "back at the menus from state " << state;
  }
}

// A one-player game that ends: the game's music stops, the Hall of Fame it opens is silent,
// and its OK returns to the menus with their music.
TEST_F(SessionMusicTest, HallOfFameAfterAGameIsSilentTheMenusPlayTheirMusic) {
  ContextNetManager* m = openManager(NetRole::GAME_LOCAL);
  ASSERT_TRUE(runUntilState(ContextNetManager::PLAYING));
  hear(1.0);
  EXPECT_EQ(heard(), "musicTheme") << "the story's music";
  press(SDL_SCANCODE_ESCAPE);
  auto* root = dynamic_cast<MyRootObject*>(m->server->root);
  ASSERT_NE(root, nullptr);
  for (int i = 0; i < 200 && root->gameController->state != GameController::PLAYING; ++i) heardFrame();
  hear(1.0);
  EXPECT_EQ(heard(), "musicGame1") << "wave 0's music";
  // The game lost: the controller walks on to the game's end.
  m->server->makeCurrent();
  root->gameController->gotoState(GameController::GAME_LOST, 0.001);
  NetRole::clearCurrent();
  HighScoresScreen* scores = nullptr;
  for (int i = 0; i < 400 && !scores; ++i) {
    heardFrame();
    scores = dynamic_cast<HighScoresScreen*>(manager->getTopScreen());
  }
  ASSERT_NE(scores, nullptr);
  hear(1.0);
  EXPECT_EQ(heard(), "none") << "the Hall of Fame after a game";
  scores->bDone = true;
  hear(1.0);
  EXPECT_EQ(manager->getTopScreen(), menu);
  EXPECT_EQ(heard(), "musicMenu");
}
