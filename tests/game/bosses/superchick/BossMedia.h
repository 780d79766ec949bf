#pragma once
// The pictures and sounds the superchick, its shots, the tapered beams and the electric arcs
// look up by name, as empty stand-ins (the head and the apron with a known number of frames),
// for a headless session whose resource manager the test owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OxaBase.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

namespace bosstest {

constexpr int HEAD_FRAMES = 4;
constexpr int APRON_FRAMES = 4;

// Entered under their names unless a name is there already; the list owns them and must
// outlive the session.
inline void addBossMedia(ResourceManager& resources, std::vector<std::unique_ptr<OxaBase>>& owned) {
  auto add = [&](const std::string& name, OxaBase* resource) {
    owned.emplace_back(resource);
    if (!resources.find(name, false)) resources.addResource(name, resource);
  };
  const struct {
    const char* name;
    int frames;
  } textures[] = {{"superchickHead", HEAD_FRAMES}, {"ironchefApron", APRON_FRAMES}, {"feather", 4},
                  {"bulletBolt1", 4},              {"egg", 4},                     {"eggBreak", 4},
                  {"smoke", 4},                     {"explosion", 2}};
  for (const auto& t : textures) {
    auto* texture = new Texture();
    for (int i = 0; i < t.frames; ++i) texture->skins.push_back(new Skin());
    add(t.name, texture);
  }
  for (const char* name : {"superchickBody:0", "superchickLimbs:0", "superchickLimbs:1", "superchickLimbs:2",
                           "warningBeam:0", "warningBeam:1", "ringC:0", "flareBig:0", "taperBeamRings:0",
                           "electroBeam1:1", "electroBeam1:2", "taperBeamGold:0", "taperBeamBlue:0", "egg:0",
                           "debugGroup:0",
                           // what its drops show
                           "godcorona2:0", "circleBlur:1"})
    add(name, new Skin());
  for (const char* name : {"rubberSqueak1", "rubberSqueak2", "chargeWarning", "zap4", "eggDrop", "eggBreakSound",
                           "explosionFeathers", "chickBossDie", "chickBossCry", "beam1", "beam2a", "beam2b", "beam3"})
    add(name, new Sound());
  for (const char* name : {"viruvorPlucks"}) {
    auto* sound = new Sound();
    owned.emplace_back(sound);
    auto* group = new SoundGroup();
    group->addSound(sound);
    add(name, group);
  }
}

}  // namespace bosstest
