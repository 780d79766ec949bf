#pragma once
// What the satellites' projectiles look up by name, without a device to draw on: the glop's
// pulse and the rocket's frames, the ring and the debug circle, the exhaust puff, and silent
// sounds. Another fixture may have added a name already; it is then left as it is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

namespace weapontest {

class ProjectileTestMedia {
 public:
  static constexpr int GLOP_FRAMES = 4;
  static constexpr int ROCKET_FRAMES = 4;

  explicit ProjectileTestMedia(ResourceManager& registry) : resources(registry) {
    add("bulletFluGlop", GLOP_FRAMES, 32);
    add("satelliteRocket", ROCKET_FRAMES, 48);
    add("ringC", 1, 64);
    add("debugCircle", 1, 64);
    add("particleExhaust", 1, 16);
    for (const char* name : {"bulletFluGlopSound", "explosionMissile"}) {
      if (resources.find(name, false)) continue;
      sounds.push_back(std::make_unique<Sound>());
      resources.addResource(name, sounds.back().get());
    }
  }
  ProjectileTestMedia(const ProjectileTestMedia&) = delete;
  ProjectileTestMedia& operator=(const ProjectileTestMedia&) = delete;

 private:
  void add(const std::string& name, int frames, int size) {
    if (resources.find(name, false)) return;
    auto t = std::make_unique<Texture>();
    for (int i = 0; i < frames; ++i) {
      auto* s = new Skin();
      s->width = s->height = static_cast<float>(size);
      BasicLink::append(s, t.get());
      t->skins.push_back(s);
      if (!resources.find(resourceFrameName(name, i), false)) resources.addResource(resourceFrameName(name, i), s);
    }
    resources.addResource(name, t.get());
    textures.push_back(std::move(t));
  }

  ResourceManager& resources;
  std::vector<std::unique_ptr<Texture>> textures;
  std::vector<std::unique_ptr<Sound>> sounds;
};

}  // namespace weapontest
