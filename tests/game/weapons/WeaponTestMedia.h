#pragma once
// What the weapons and their bullets look up by name, without a device to draw on: sprite
// frames of a given size (a fast bullet measures its streak by the frame's width), and
// silent sounds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

namespace weapontest {

class WeaponTestMedia {
 public:
  // The machine gun's streak is 32 units long.
  static constexpr int BULLET_WIDTH = 32;
  static constexpr int SWARM_TRAIL_LENGTH = 32;

  explicit WeaponTestMedia(ResourceManager& registry) : resources(registry) {
    add("bulletMachineGun", 6, BULLET_WIDTH, 4);
    add("bulletGatling", 1, 24, 4);
    add("thickLaserRed", 1, 64, 16);
    add("satelliteMicrogunBullet", 1, 16, 4);
    add("flareMy", 2, 16, 16);
    add("flareSmall", 2, 16, 16);
    add("flare4", 2, 16, 16);
    add("flareBig", 1, 32, 32);
    add("sparkB", 1, 8, 8);
    // The ion blaster's and the neutron gun's bullets and hit effects.
    add("bulletIon", 2, 16, 32);
    add("bulletNeutron", 3, 32, 32);
    add("spark", 2, 32, 8);
    add("particleVent", 1, 32, 32);
    add("bulletFork", 2, 32, 32);
    // The swarm launcher: trails 32 units long, the glow's third flare frame, the launch sound.
    if (!resources.find("bulletSwarm", false)) add("bulletSwarm", 2, SWARM_TRAIL_LENGTH, 16);
    addFrame("flareMy", 2, 16, 16);
    addSound("swarmWeaponSound");
    for (const char* name : {"machinegunSound", "bulletRuzDaveSound", "overheat", "defaultWeaponSound",
                             "greenWeaponSound", "forkWeaponSound", "gatlingSound", "laserWeaponSound", "plasmaMiss",
                             "plasmaHit", "lightningMiss", "lightningHit", "crazyBeamMiss", "crazyBeamHit"}) {
      if (resources.find(name, false)) continue;
      sounds.push_back(std::make_unique<Sound>());
      resources.addResource(name, sounds.back().get());
    }
  }
  WeaponTestMedia(const WeaponTestMedia&) = delete;
  WeaponTestMedia& operator=(const WeaponTestMedia&) = delete;

 private:
  // One more frame under a texture's name, unless a fixture has added it.
  void addFrame(const std::string& name, int index, int width, int height) {
    const std::string frame = resourceFrameName(name, index);
    if (resources.find(frame.c_str(), false)) return;
    auto* s = new Skin();
    s->width = static_cast<float>(width);
    s->height = static_cast<float>(height);
    auto t = std::make_unique<Texture>();
    BasicLink::append(s, t.get());
    t->skins.push_back(s);
    resources.addResource(frame, s);
    textures.push_back(std::move(t));
  }
  void addSound(const char* name) {
    if (resources.find(name, false)) return;
    sounds.push_back(std::make_unique<Sound>());
    resources.addResource(name, sounds.back().get());
  }
  void add(const std::string& name, int frames, int width, int height) {
    auto t = std::make_unique<Texture>();
    for (int i = 0; i < frames; ++i) {
      auto* s = new Skin();
      s->width = static_cast<float>(width);
      s->height = static_cast<float>(height);
      BasicLink::append(s, t.get());
      t->skins.push_back(s);
      resources.addResource(resourceFrameName(name, i), s);
    }
    resources.addResource(name, t.get());
    textures.push_back(std::move(t));
  }

  ResourceManager& resources;
  std::vector<std::unique_ptr<Texture>> textures;
  std::vector<std::unique_ptr<Sound>> sounds;
};

}  // namespace weapontest
