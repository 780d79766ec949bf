#pragma once
// The generated data set loaded, the main menu in front and the network service running on the
// engine's frame clock, so that a session set up from the menus runs frame by frame as a
// player's would. The network settings point every address at this machine.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../game/app/StartupRunFixture.h"
#include "FrameClock.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/MessageViewer.h"
#include "engine/net/OxaNetwork.h"
#include "ui/UiState.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/session/ContextNetManager.h"

class SessionFixture : public StartupRunFixture {
 protected:
  void SetUp() override {
    StartupRunFixture::SetUp();
    clock = std::make_unique<FrameClock>(*engine);
    network = std::make_unique<OxaNetwork>(*clock, true);
    engine->pOxaNetwork = network.get();
    setNetwork("bindAddress", "127.0.0.1");
    setNetwork("lanBroadcastAddress", "127.0.0.1");
    std::snprintf(global->profiles.current().name, sizeof global->profiles.current().name, "Ada");
    frame();
    for (int i = 0; i < 10 && !dynamic_cast<MainMenuScreen*>(manager->getTopScreen()); ++i) press(SDL_SCANCODE_ESCAPE);
    menu = dynamic_cast<MainMenuScreen*>(manager->getTopScreen());
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    // The screens (and with them any session) go before the network they use.
    delete global;
    global = nullptr;
    if (engine) engine->pOxaNetwork = nullptr;
    network.reset();
    StartupRunFixture::TearDown();
  }

  void setNetwork(const std::string& key, const std::string& value) {
    engine->pSettings->setString("OxaNetwork", key, value);
  }
  // A session manager of the type in front of the menu, as the start screen opens it.
  ContextNetManager* openManager(int gameType, bool bFriends = false, bool bDoNotMatch = false) {
    auto* m = new ContextNetManager(gameType, bFriends, bDoNotMatch);
    uiState->pNetManager = m;
    Context::attachTo(m, manager);
    return m;
  }
  ContextNetManager* netManager() const { return uiState->pNetManager; }
  // Frames until the manager reaches the state; false when it has not after maxFrames.
  bool runUntilState(int wanted, int maxFrames = 200) {
    for (int i = 0; i < maxFrames; ++i) {
      if (!netManager()) return false;
      if (netManager()->state == wanted) return true;
      frame();
    }
    return netManager() && netManager()->state == wanted;
  }
  void frames(int n, double seconds = 0.0625) {
    for (int i = 0; i < n; ++i) frame(seconds);
  }
  // The status lines of the manager's screen, oldest first, joined by newlines.
  static std::string linesOf(const MessageViewer* v) {
    std::string out;
    for (const std::string& l : v->lines) out += l + "\n";
    return out;
  }

  // One frame drawn from black, then how many of its pixels inside a rectangle of the screen's
  // world (origin at the centre, y up) are of a kind of colour.
  struct Area {
    float left, bottom, right, top;
  };
  using ColourTest = std::function<bool(int r, int g, int b)>;
  std::vector<int> drawnPixels(const std::vector<std::pair<Area, ColourTest>>& counts) {
    gfx->clear(0xFF000000);
    frame();
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    std::vector<int> found;
    for (const auto& [area, test] : counts) {
      int n = 0;
      const int w = image->width, h = image->height;
      for (int y = std::max(0, h / 2 - int(area.top)); y < std::min(h, h / 2 - int(area.bottom)); ++y)
        for (int x = std::max(0, w / 2 + int(area.left)); x < std::min(w, w / 2 + int(area.right)); ++x) {
          const uint32_t p = image->pImageData[y * w + x];
          if (test(int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF))) ++n;
        }
      found.push_back(n);
    }
    return found;
  }

  std::unique_ptr<FrameClock> clock;
  std::unique_ptr<OxaNetwork> network;
  MainMenuScreen* menu = nullptr;
};
