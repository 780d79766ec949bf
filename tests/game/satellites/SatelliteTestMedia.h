#pragma once
// What the satellites and the ships' docks look up by name, without a device to draw on: the
// dock's two frames (48 units wide, so a satellite docks within about 34 units of its centre),
// the glow, the four types' bodies, gauges, flash and rack rockets, what a ship shot down with
// its satellites shows, and silent sounds.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

namespace weapontest {

class SatelliteTestMedia {
 public:
  static constexpr int DOCK_SIZE = 48;
  static constexpr int GAUGE_FRAMES = 5;

  explicit SatelliteTestMedia(ResourceManager& registry) : resources(registry) {
    add("dock", 2, DOCK_SIZE);
    add("godcorona1", 1, 64);
    add("ringC", 1, 64);
    add("satelliteMicrogun", 4, 32);
    add("satelliteMicrogunAmmo", GAUGE_FRAMES, 32);
    add("satelliteMicrogunMuzzle", 1, 16);
    add("satelliteFlamethrower", 4, 32);
    add("satelliteFlamethrowerAmmo", GAUGE_FRAMES, 32);
    add("satelliteFlugun", 4, 32);
    add("satelliteFlugunAmmo", GAUGE_FRAMES, 32);
    add("satelliteRocket", 1, 16);
    add("bulletFluGlop", 4, 32);
    add("particleExhaust", 1, 8);
    for (const char* name : {"smoke", "explosion", "debrisNut", "debrisScrew", "debrisPanel", "debrisGlass",
                             "debrisGlass2", "debrisEggshell", "sparkB", "flareBig"})
      add(name, 2, 16);
    for (const char* name : {"satelliteInstall", "negativeBeep", "satelliteMicrogunSpinUp", "satelliteMicrogunSpinDown",
                             "satelliteMicrogunFireLoop", "bonusBeep", "explosionPlayer", "satelliteFlamethrowerFire",
                             "satelliteFlamethrowerFireLoop", "satelliteFluGunFire", "satelliteFluGunFireLoop",
                             "satelliteRocketFire", "bulletFluGlopSound", "explosionMissile"}) {
      if (resources.find(name, false)) continue;
      sounds.push_back(std::make_unique<Sound>());
      resources.addResource(name, sounds.back().get());
    }
  }
  SatelliteTestMedia(const SatelliteTestMedia&) = delete;
  SatelliteTestMedia& operator=(const SatelliteTestMedia&) = delete;

 private:
  void add(const std::string& name, int frames, int size) {
    if (resources.find(name, false)) return;
    auto t = std::make_unique<Texture>();
    for (int i = 0; i < frames; ++i) {
      auto* s = new Skin();
      s->width = s->height = static_cast<float>(size);
      BasicLink::append(s, t.get());
      t->skins.push_back(s);
      // Another fixture's stand-in may carry a frame's name already.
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
