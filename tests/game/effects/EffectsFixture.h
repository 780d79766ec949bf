#pragma once
// Graphics with every resource the effects look up.
#include <memory>
#include <vector>

#include "../../engine/media/GlyphFontFixture.h"
#include "engine/core/ResourceManager.h"

// Graphics (rings and quads upload vertices) and a small glyph font, with every resource the
// effects look up: one white 32 x 16 texture, registered under each frame and texture name.
class EffectsFixture : public GlyphFontFixture {
 protected:
  void SetUp() override {
    GlyphFontFixture::SetUp();
    engine->pResourceManager = new ResourceManager();
    const std::string path = writeImage("white.tga", 32, 16, [](int, int) { return 0xFFFFFFFFu; });
    for (const char* name : {"smoke", "explosion", "debrisNut", "debrisScrew", "debrisPanel", "debrisGlass",
                             "debrisGlass2", "debrisEggshell"}) {
      textures.push_back(std::make_unique<Texture>(path, 0));
      engine->pResourceManager->addResource(name, textures.back().get());
    }
    white = textures.front().get();
    for (const char* name : {"flareBig:0", "spark:0", "energyPull:0", "energyPull:1", "energyPull:2",
                             "particleExhaust:0", "ring:0", "warningStrip:0", "warningBeam:1", "gui-game-speechBubble:0", "gui-game-speechBubble:1",
                             "gui-game-speechBubble:2", "gui-game-speechBubble:3", "hud:3", "flareSmall:0"})
      engine->pResourceManager->addResource(name, white->skins[0]);
  }
  void TearDown() override {
    textures.clear();
    delete engine->pResourceManager;
    engine->pResourceManager = nullptr;
    GlyphFontFixture::TearDown();
  }
  Skin* skin(const char* name) { return static_cast<Skin*>(engine->pResourceManager->find(name, true)); }
  template <class T>
  static std::vector<T*> children(OxaBase* o) {
    std::vector<T*> v;
    for (OxaBase* c = o->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) v.push_back(static_cast<T*>(c));
    return v;
  }
  // How many draws of the local generator lie between two states.
  static int drawsBetween(uint32_t from, uint32_t to) {
    for (int n = 0; n < 100000; ++n, from = from * 214013u + 2531011u)
      if (from == to) return n;
    return -1;
  }
  std::vector<std::unique_ptr<Texture>> textures;
  Texture* white = nullptr;
};

