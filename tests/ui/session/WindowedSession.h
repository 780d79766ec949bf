#pragma once
// A session harness with a window for the widgets' vertices and the frames the session's
// screens cut their bars, boxes and buttons from (blank quads: nothing is drawn here). The
// widgets' vertices go before the window at the end.
#include <memory>
#include <string>
#include <vector>

#include "../../engine/media/GraphicsFixture.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/SessionHarness.h"

namespace uitest {

class WindowedSession {
 public:
  WindowedSession() {
    const GraphicsSettings windowed = GraphicsFixtureSettings();
    engineservices::Options o;
    o.graphics = &windowed;
    engineservices::start(*h.env.engine, engineservices::GRAPHICS, o);
    addFrames("gui-game-editbox", 2);
    addFrames("gui-game-button", 3);
  }
  ~WindowedSession() {
    h.clients.clear();
    h.server.reset();
    textures.clear();
    engineservices::stop(*h.env.engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
  }
  WindowedSession(const WindowedSession&) = delete;
  WindowedSession& operator=(const WindowedSession&) = delete;

  std::vector<NetRole*> roles() {
    std::vector<NetRole*> all{h.server.get()};
    for (auto& c : h.clients) all.push_back(c.get());
    return all;
  }

  gametest::SessionHarness h;

 protected:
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

 private:
  std::vector<std::unique_ptr<Texture>> textures;
};

}  // namespace uitest
