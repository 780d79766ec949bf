#pragma once
// What the pick-ups the game controller drops by itself (the catch-up and cheat power-ups, the
// debug gift) look up as they are made: blank pictures and silent sounds, registered under
// their names unless a test registered them first.
#include <memory>
#include <vector>

#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

namespace sessiontest {

class PickupTestMedia {
 public:
  explicit PickupTestMedia(ResourceManager& registry) : resources(registry) {
    for (const char* name : {"atom", "giftbox", "giftbow"}) add(name, std::make_unique<Texture>());
    add("circleBlur:1", std::make_unique<Skin>());
    for (const char* name : {"powerupWeaponSound", "switchWeaponSound"}) add(name, std::make_unique<Sound>());
  }
  PickupTestMedia(const PickupTestMedia&) = delete;
  PickupTestMedia& operator=(const PickupTestMedia&) = delete;

 private:
  void add(const char* name, std::unique_ptr<OxaBase> resource) {
    if (resources.find(name, false)) return;
    resources.addResource(name, resource.get());
    owned.push_back(std::move(resource));
  }

  ResourceManager& resources;
  std::vector<std::unique_ptr<OxaBase>> owned;
};

}  // namespace sessiontest
