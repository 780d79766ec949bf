#pragma once
// The pictures and sounds the safebox and the astronaut look up by name, as empty stand-ins:
// the box's picture with five frames (five damage stages), the astronaut's frames each under
// its own name, the debris pictures, and the clanks, zaps and explosions. (A session without a
// graphics device builds no bendable limbs, so the limb frame is a plain skin too.)
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OxaBase.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

namespace enemytest {

inline constexpr int SAFEBOX_FRAMES = 5;
inline constexpr int ASTRONAUT_FRAMES = 9;

// Entered under their names unless the session holds the name already; the list owns them
// and must outlive the session.
inline void addBoxMedia(ResourceManager& resources, std::vector<std::unique_ptr<OxaBase>>& owned) {
  auto add = [&](const std::string& name, OxaBase* resource) {
    owned.emplace_back(resource);
    if (!resources.find(name, false)) resources.addResource(name, resource);
  };
  const struct {
    const char* name;
    int frames;
  } textures[] = {
      {"safebox", SAFEBOX_FRAMES}, {"debrisNut", 2},   {"debrisScrew", 2},    {"debrisPanel", 2},
      {"debrisGlass", 2},          {"debrisGlass2", 2}, {"debrisEggshell", 2}, {"smoke", 4},
      {"feather", 4},              {"bulletBolt3", 4},  {"explosion", 2},
  };
  for (const auto& t : textures) {
    auto* texture = new Texture();
    for (int i = 0; i < t.frames; ++i) texture->skins.push_back(new Skin());
    add(t.name, texture);
  }
  for (int i = 0; i < ASTRONAUT_FRAMES; ++i) add("astronaut:" + std::to_string(i), new Skin());
  add("sparkB:0", new Skin());
  for (const char* name : {"impactMetal1", "explosionMetalLarge", "glassShatterLight", "zap8", "explosionMedium"})
    add(name, new Sound());
  for (const char* name : {"explosionMetals", "ricochets", "viruvorPlucks"}) {
    auto* sound = new Sound();
    owned.emplace_back(sound);
    auto* group = new SoundGroup();
    group->addSound(sound);
    add(name, group);
  }
}

}  // namespace enemytest
