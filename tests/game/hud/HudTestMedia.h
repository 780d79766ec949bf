#pragma once
// The pictures and the sound the HUD looks up, registered with the engine's resource registry:
// bar textures whose frames are quads of known sizes (64 wide, 8 high; the destruction meter's
// 16 wide and 100 high), blank panels and a silent beep. The bars' fill quads need a device: a session that uses these
// starts the graphics first. Enough for every peer's HUD to be made
// and its bars to be filled without a device to draw on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BasicLink.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

namespace sessiontest {

class HudTestMedia {
 public:
  static constexpr int BAR_W = 64, BAR_H = 8, METER_W = 16, METER_H = 100;

  explicit HudTestMedia(ResourceManager& registry) : resources(registry) {
    addFrames("hudHeat", 5, BAR_W, BAR_H);
    addFrames("progressBoss", 2, BAR_W, BAR_H);
    addFrames("hudDestruction", 2, METER_W, METER_H);
    for (const char* name : {"hud:0", "hud:1", "hud:2", "hud:3", "gui-game-scoreboard:0"}) {
      panels.push_back(std::make_unique<Skin>());
      panels.back()->width = 128;
      panels.back()->height = 32;
      resources.addResource(name, panels.back().get());
    }
    beep = std::make_unique<Sound>();
    resources.addResource("overheatBeep", beep.get());
  }
  HudTestMedia(const HudTestMedia&) = delete;
  HudTestMedia& operator=(const HudTestMedia&) = delete;

  std::unique_ptr<Sound> beep;

 private:
  // Frames stacked from the top, each a full-width band.
  void addFrames(const std::string& name, int frames, int w, int h) {
    auto t = std::make_unique<Texture>();
    t->width = w;
    t->height = h * frames;
    for (int i = 0; i < frames; ++i) {
      auto* q = new Quad();
      q->pTexture = t.get();
      q->uLeft = 0.0f;
      q->uRight = 1.0f;
      q->vTop = float(i) / float(frames);
      q->vBottom = float(i + 1) / float(frames);
      q->setSize(float(w), float(h));
      BasicLink::append(q, t.get());
      t->skins.push_back(q);
    }
    resources.addResource(name, t.get());
    textures.push_back(std::move(t));
  }

  ResourceManager& resources;
  std::vector<std::unique_ptr<Texture>> textures;
  std::vector<std::unique_ptr<Skin>> panels;
};

}  // namespace sessiontest
