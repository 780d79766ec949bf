/*
 * Fills the registry in a fixed order: textures, sounds, the groups that look up their members
 * among those sounds, then music and fonts. The makers ask wanted() first, so a name already
 * registered keeps its resource. What they make goes through add(), which takes ownership and
 * registers a plain pointer; frames are registered separately because their texture owns them.
 * Later look-ups go through the registry again, so they see what replace() and withdraw() have
 * changed.
 */
#include "StandInMedia.h"

#ifndef BVM_STAND_INS_WITHOUT_GTEST
#include <gtest/gtest.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>

#include "../platform/audio/OggTestTone.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/SoundGroup.h"
#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundStream.h"
#include "engine/media/Texture.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"

namespace gametest {

namespace {

// A data set that lacks what the catalogue names: a test's failure, and in a program without
// the test framework (a fuzz target) the end of the run, since every input would meet it.
void reportMissing(const std::string& what) {
#ifdef BVM_STAND_INS_WITHOUT_GTEST
  std::fprintf(stderr, "StandInMedia: %s\n", what.c_str());
  std::abort();
#else
  // This failure does not end the test: the caller goes on and makes a texture without frames.
  ADD_FAILURE() << what;
#endif
}

// One frame of a side file, in source-image pixels.
struct FrameRect {
  // sideFileFrames fills these by position, so their order must match its push_back.
  int left, top, width, height, adjustX, adjustY;
};

// The frames of every image the catalogue names, read from the generated data set once.
const std::vector<FrameRect>& sideFileFrames(const char* imageFile) {
  // Shared by every StandInMedia of the process. Map nodes do not move, so the returned references
  // stay valid as further images are added.
  static std::map<std::string, std::vector<FrameRect>> read;
  auto [at, added] = read.try_emplace(imageFile);
  if (!added) return at->second;
  MemoryIniFile ini(std::string(BVM_DATA_TREE) + "/" + imageFile + ".ini", true);
  for (int i = 0;; ++i) {
    const std::string section = formatString("Skin %d", i);
    // Sections count up from "Skin 0" and the first number missing ends the list, so frames after
    // a gap are not read.
    if (!ini.sections.count(section)) break;
    auto value = [&](const char* key) { return ini.hasKey(section, key) ? ini.getInt(section, key) : 0; };
    at->second.push_back({value("left"), value("top"), value("width"), value("height"), value("origin_adjust_x"),
                          value("origin_adjust_y")});
  }
  // The data set gives every image of the catalogue its frames.
  if (at->second.empty()) reportMissing(std::string(imageFile) + " has no frames in the data set");
  return at->second;
}

// The pivot as the loader sets it: half a texel off on an odd side, then the side file's shift.
void placeOrigin(Skin* frame, const FrameRect& r) {
  // The x shift is subtracted and the y shift added. A frame 5 wide with adjustX 3 moves origin.x
  // by -0.5 and then -3, so by -3.5 in all.
  if (r.width % 2 == 1) frame->origin.x -= 0.5f;
  if (r.height % 2 == 1) frame->origin.y += 0.5f;
  frame->origin.x -= float(r.adjustX);
  frame->origin.y += float(r.adjustY);
}

bool deviceRuns() { return oxa && oxa->pOxaGraphics && oxa->pOxaGraphics->dxDevice; }

}  // namespace

StandInMedia::StandInMedia(ResourceManager& resources, const std::string& folder)
    : bQuads(deviceRuns()), registry(resources) {
  addTextures();
  addSounds();
  addMusic(folder);
  addFonts();
}

StandInMedia::~StandInMedia() {
  // Groups before their sounds, frames with their textures.
  while (!owned.empty()) owned.pop_back();
}

bool StandInMedia::wanted(const std::string& name) const { return !registry.find(name, false); }

void StandInMedia::add(const std::string& name, OxaBase* resource) {
  owned.emplace_back(resource);
  registry.addResource(name, resource);
}

void StandInMedia::addTextures() {
  auto make = [&](const TextureRow& row) {
    // A texture skipped here has none of its frames registered either.
    if (!wanted(row.name)) return;
    const std::vector<FrameRect>& rects = sideFileFrames(row.file);
    auto* texture = new Texture();
    // No image gives the size, so the furthest right and bottom edges of the frames do: frames 32
    // wide at left 0 and 16 wide at left 32 raise the width to 48.
    for (const FrameRect& r : rects) {
      texture->width = std::max(texture->width, r.left + r.width);
      texture->height = std::max(texture->height, r.top + r.height);
    }
    texture->requestedWidth = texture->realWidth = texture->width;
    texture->requestedHeight = texture->realHeight = texture->height;
    for (const FrameRect& r : rects) {
      Skin* frame = nullptr;
      if (bQuads) {
        auto* quad = new Quad();
        quad->pTexture = texture;
        placeOrigin(quad, r);
        // Rect takes left, top, bottom, right: a frame at 10, 20 that is 30 wide and 40 high gives
        // 10, 20, 60, 40.
        quad->setTextureRect(Rect{r.left, r.top, r.top + r.height, r.left + r.width});
        frame = quad;
      } else {
        frame = new Skin();
        frame->width = float(r.width);
        frame->height = float(r.height);
        placeOrigin(frame, r);
      }
      texture->skins.push_back(frame);
    }
    // Rows apply in table order, so a row for one frame that follows a row for every frame has the
    // last word on it.
    for (const TextureAlignmentRow& a : textureAlignmentRows) {
      if (std::strcmp(a.texture, row.name) != 0) continue;
      if (a.skin == ALIGN_EVERY_SKIN) {
        for (Skin* s : texture->skins) s->setAlignment(a.code);
      } else if (size_t(a.skin) < texture->skins.size()) {
        // As size_t a negative index becomes huge, so the bound check turns it away just like one
        // past the last frame.
        texture->skins[size_t(a.skin)]->setAlignment(a.code);
      }
    }
    add(row.name, texture);
    for (size_t i = 0; i < texture->skins.size(); ++i) {
      const std::string frameName = resourceFrameName(row.name, int(i));
      // The texture owns its frames.
      if (wanted(frameName)) registry.addResource(frameName, texture->skins[i]);
    }
  };
  // A name in both tables gets its texture from the first, as wanted() then refuses the second.
  for (const TextureRow& row : textureRows) make(row);
  for (const TextureRow& row : preLoaderTextureRows) make(row);
}

void StandInMedia::addSounds() {
  for (const SoundRow& row : soundRows) {
    if (!wanted(row.name)) continue;
    auto* sound = new Sound();
    sound->minInterval = soundMinInterval(row.name);
    add(row.name, sound);
  }
  // Runs after the sounds, since a group's members are found by name in the registry.
  for (const SoundGroupRow& row : soundGroupRows) {
    if (!wanted(row.name)) continue;
    auto* group = new SoundGroup(row.minInterval);
    for (int i = 1;; ++i) {
      auto* member = dynamic_cast<Sound*>(registry.find(soundGroupMemberName(row.memberBase, i), false));
      // Members count from 1; the first number that is missing or is not a Sound closes the group.
      if (!member) break;
      group->addSound(member);
    }
    add(row.name, group);
  }
}

void StandInMedia::addMusic(const std::string& folder) {
  const std::string tone = folder + "/stand-in-music.ogg";
  const std::vector<uint8_t> bytes = testsupport::oggTone(1, 22050, 440, 0.1f, 2205);
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // SoundStream gets its path. All the streams share this one file.
  std::ofstream(tone, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  for (const MusicStreamRow& row : musicStreamRows)
    if (wanted(row.name)) add(row.name, new SoundStream(tone, row.looping ? SOUNDSTREAM_LOOP : 0));
}

void StandInMedia::addFonts() {
  for (const FontRow& row : fontRows)
    if (wanted(row.name)) add(row.name, new FontQuad());
}

Texture* StandInMedia::texture(const std::string& name) const { return registry.get<Texture>(name); }

int StandInMedia::frames(const std::string& name) const { return int(texture(name)->skins.size()); }

Skin* StandInMedia::frame(const std::string& name, int index) const {
  // Found by name rather than in the texture's list, so a replaced frame is returned here while
  // frames() still counts the texture's own.
  return registry.get<Skin>(resourceFrameName(name, index));
}

Sound* StandInMedia::sound(const std::string& name) const { return registry.get<Sound>(name); }

void StandInMedia::replace(const std::string& name, OxaBase* resource) {
  withdraw(name);
  registry.addResource(name, resource);
}

void StandInMedia::withdraw(const std::string& name) {
  auto found = registry.map.find(name);
  if (found == registry.map.end()) return;
  auto reverse = registry.reverseMap.find(found->second);
  // The reverse map keeps one name per object. If the object is also registered under another name
  // and the entry holds that one, it must stay.
  if (reverse != registry.reverseMap.end() && reverse->second == name) registry.reverseMap.erase(reverse);
  registry.map.erase(found);
}

}  // namespace gametest
