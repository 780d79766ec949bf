#pragma once
// White 16 x 16 frame strips for the story screens' drawables, registered the two ways the
// game's data registers them.
#include <memory>
#include <string>
#include <vector>

#include "game/effects/EffectsFixture.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Texture.h"

namespace cutscenetest {

class CutsceneFrames : public EffectsFixture {
 protected:
  void TearDown() override {
    frameTextures.clear();
    EffectsFixture::TearDown();
  }
  // A texture of n white 16 x 16 frames registered by its name only: its frames are looked up
  // through the texture, not by name.
  Texture* addTextureOnly(const std::string& name, int n) {
    const std::string path = writeImage(name + ".tga", 16 * n, 16, [](int, int) { return 0xFFFFFFFFu; });
    std::string side;
    for (int i = 0; i < n; ++i) side += formatString("[Skin %d]\nleft=%d\ntop=0\nwidth=16\nheight=16\n", i, 16 * i);
    writeText(path + ".ini", side);
    frameTextures.push_back(std::make_unique<Texture>(path, 0));
    engine->pResourceManager->addResource(name, frameTextures.back().get());
    return frameTextures.back().get();
  }
  // The same texture registered by name and frame by frame.
  void addFrames(const std::string& name, int n) {
    Texture* t = addTextureOnly(name, n);
    for (int i = 0; i < n; ++i) engine->pResourceManager->addResource(resourceFrameName(name, i), t->skins[size_t(i)]);
  }

  std::vector<std::unique_ptr<Texture>> frameTextures;
};

}  // namespace cutscenetest
