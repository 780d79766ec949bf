#pragma once
// The pictures and sounds the first waves' enemies look up by name, as empty stand-ins with
// the enemy tests' frame counts, for a session whose controller plays real waves.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../platform/audio/OggTestTone.h"
#include "game/bosses/superchick/BossMedia.h"
#include "../enemies/BoxMedia.h"
#include "engine/core/OxaBase.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Texture.h"

namespace wavetest {

// Entered under their names; the list owns them and must outlive the session.
inline void addWaveMedia(ResourceManager& resources, std::vector<std::unique_ptr<OxaBase>>& owned) {
  auto add = [&](const std::string& name, OxaBase* resource) {
    owned.emplace_back(resource);
    // The session's own stand-ins may carry a name already.
    if (!resources.find(name, false)) resources.addResource(name, resource);
  };
  const struct {
    const char* name;
    int frames;
  } textures[] = {
      {"viruvorWings", 5},     {"viruvorFace", 225}, {"viruvorBodyStripes", 6}, {"viruvorBodyLeotard", 6},
      {"viruvorBodyMetal", 6}, {"chick", 4},         {"egg", 4},                {"eggBreak", 4},
      {"bulletDroppings", 4},  {"smoke", 4},         {"feather", 4},            {"invaderBoss", 8},
      {"rodevizIquare", 1},
      // What a ship's explosion and its special weapons show.
      {"explosion", 2},        {"debrisNut", 2},     {"debrisScrew", 2},        {"debrisPanel", 2},
      {"debrisGlass", 2},      {"debrisGlass2", 2},  {"debrisEggshell", 2},     {"superMissile", 2},
      {"energyPull", 2},
  };
  for (const auto& t : textures) {
    auto* texture = new Texture();
    for (int i = 0; i < t.frames; ++i) texture->skins.push_back(new Skin());
    add(t.name, texture);
  }
  // The egg shells: a picture of five cracking stages, their cracks and their break.
  {
    auto* shell = new Texture();
    for (int i = 0; i < 5; ++i) shell->skins.push_back(new Skin());
    add("eggShell", shell);
    for (const char* name : {"eggShellCrack", "eggShellBreak"}) add(name, new Sound());
    auto* crack = new Sound();
    owned.emplace_back(crack);
    auto* cracks = new SoundGroup();
    cracks->addSound(crack);
    add("yolkCracks", cracks);
  }
  for (const char* name : {"egg:0", "invaderBullet:0", "godcorona2:0"}) add(name, new Skin());
  for (const char* name : {"eggDrop", "eggBreakSound", "droppingsSound", "zap3", "explosionPlayer", "missileLaunch",
                           "explosionMissile", "superMine"})
    add(name, new Sound());
  for (const char* name : {"viruvorPlucks", "ricochets", "viruvorDies", "chickDies"}) {
    auto* sound = new Sound();
    owned.emplace_back(sound);
    auto* group = new SoundGroup();
    group->addSound(sound);
    add(name, group);
  }
  // The safebox's and the astronaut's.
  enemytest::addBoxMedia(resources, owned);
  // The boss's and its beams'.
  bosstest::addBossMedia(resources, owned);
}

// What the drops of flown waves show and play (food, coins, keys, gifts, power-ups) and the
// flares of their pick-ups; the list owns them.
inline void addDropMedia(ResourceManager& resources, std::vector<std::unique_ptr<OxaBase>>& owned) {
  auto add = [&](const std::string& name, OxaBase* resource) {
    owned.emplace_back(resource);
    if (!resources.find(name, false)) resources.addResource(name, resource);
  };
  for (int i = 0; i < 10; ++i) add("food:" + std::to_string(i), new Skin());
  for (const char* name : {"godcorona2:0", "circleBlur:1", "debugGroup:0", "warningStrip:0"}) add(name, new Skin());
  for (const char* name : {"atom", "giftbox", "giftbow", "key", "coin", "bulletBolt1", "bulletBolt2", "bulletBolt3",
                           "bulletBolt4"})
    add(name, new Texture());
  for (const char* name : {"eatHuge", "coinSound", "keyCollect", "powerupWeaponSound", "switchWeaponSound",
                           "speechBeep"})
    add(name, new Sound());
  for (const char* name : {"eatLarges", "eatSmalls"}) {
    auto* sound = new Sound();
    owned.emplace_back(sound);
    auto* group = new SoundGroup();
    group->addSound(sound);
    add(name, group);
  }
}

// The campaign's jingles (a short tone written into the folder) and the hyperspace trip's
// engine sounds, for a session that plays past a planet's end or to game over.
inline void addCampaignSounds(ResourceManager& resources, std::vector<std::unique_ptr<OxaBase>>& owned,
                              const std::string& folder) {
  auto add = [&](const std::string& name, OxaBase* resource) {
    owned.emplace_back(resource);
    if (!resources.find(name, false)) resources.addResource(name, resource);
  };
  const std::string ogg = folder + "/jingle.ogg";
  const std::vector<uint8_t> bytes = testsupport::oggTone(1, 22050, 440, 0.1f, 2205);
  std::ofstream(ogg, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  for (const char* name : {"soundMinorWin", "soundGameOver"}) add(name, new SoundStream(ogg, 0));
  for (const char* name : {"hyperspaceEngine", "hyperspaceEngineStop"}) add(name, new Sound());
}

}  // namespace wavetest
