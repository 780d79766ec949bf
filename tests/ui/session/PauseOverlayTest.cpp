#include "ui/session/PauseOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "../../engine/media/GraphicsFixture.h"
#include "game/SessionHarness.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "platform/input/DirectInputKeys.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"

using gametest::SessionHarness;

namespace {

// A session of two networked players with a window for the widgets' vertices and the frames
// the pause screen cuts its panels from (blank quads: nothing is drawn here).
class PauseSession {
 public:
  PauseSession() {
    const GraphicsSettings windowed = GraphicsFixtureSettings();
    engineservices::Options o;
    o.graphics = &windowed;
    engineservices::start(*h.env.engine, engineservices::GRAPHICS, o);
    addFrames("gui-game-editbox", 2);
    addFrames("gui-game-button", 3);
    addFrames("mousePointer", 1);
    h.join("Pilot1");
    h.join("Pilot2");
  }
  // The widgets' vertices go before the window.
  ~PauseSession() {
    h.clients.clear();
    h.server.reset();
    textures.clear();
    engineservices::stop(*h.env.engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
  }
  PauseOverlay* overlayOf(NetRole& role) { return dynamic_cast<PauseOverlay*>(h.rootOf(role)->getContextOverlay()); }
  std::vector<NetRole*> roles() {
    std::vector<NetRole*> all{h.server.get()};
    for (auto& c : h.clients) all.push_back(c.get());
    return all;
  }
  // Frames until the overlay is this old on the clients.
  void ageTo(double seconds) {
    while (overlayOf(*h.clients[0]) && overlayOf(*h.clients[0])->timeInState < seconds) h.frame();
  }

  SessionHarness h;

 private:
  void addFrames(const std::string& name, int frames) {
    auto t = std::make_unique<Texture>(64, 32 * frames);
    for (int i = 0; i < frames; ++i) {
      auto* q = new Quad();
      q->pTexture = t.get();
      q->width = 64;
      q->height = 32;
      BasicLink::append(q, t.get());
      t->skins.push_back(q);
      h.resources->addResource(resourceFrameName(name, i), q);
    }
    h.resources->addResource(name, t.get());
    textures.push_back(std::move(t));
  }
  std::vector<std::unique_ptr<Texture>> textures;
};

}  // namespace

// No pointers in games on one computer; in networked games every other player's; in a played
// back session everyone's, one's own included.
TEST(PauseOverlayPointers, WhosePointersAreShown) {
  const struct {
    int gameType;
    bool own, other;
  } cases[] = {{NetRole::GAME_LOCAL, false, false},
               {NetRole::GAME_LOCAL2, false, false},
               {NetRole::GAME_LAN, false, true},
               {NetRole::GAME_INTERNET, false, true},
               {NetRole::GAME_PLAYBACK, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(PauseOverlay::showsPointerOf(c.gameType, 7, 7), c.own) << c.gameType;
    EXPECT_EQ(PauseOverlay::showsPointerOf(c.gameType, 7, 8), c.other) << c.gameType;
  }
}
