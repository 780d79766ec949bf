#pragma once
// The pictures a player's ship looks up, as textures of blank frames registered with the
// engine's resource registry: enough for a ship to be made and dressed on every peer without
// a device to draw on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"

namespace sessiontest {

class ShipTestMedia {
 public:
  explicit ShipTestMedia(ResourceManager& registry) : resources(registry) {
    add("spaceshipClassic", 9);
    add("spaceshipHensolo", 5);
    add("exhaustSpaceship", 4);
    add("particleExhaust", 1);
    add("networkPredictor", 1);
  }
  ~ShipTestMedia() = default;
  ShipTestMedia(const ShipTestMedia&) = delete;
  ShipTestMedia& operator=(const ShipTestMedia&) = delete;

  Texture* texture(const std::string& name) { return static_cast<Texture*>(resources.find(name, true)); }

 private:
  void add(const std::string& name, int frames) {
    auto t = std::make_unique<Texture>();
    for (int i = 0; i < frames; ++i) {
      auto* s = new Skin();
      s->width = 16;
      s->height = 16;
      BasicLink::append(s, t.get());
      t->skins.push_back(s);
      resources.addResource(resourceFrameName(name, i), s);
    }
    resources.addResource(name, t.get());
    textures.push_back(std::move(t));
  }

  ResourceManager& resources;
  std::vector<std::unique_ptr<Texture>> textures;
};

}  // namespace sessiontest
