#pragma once
// A stand-in for every resource the game's catalogue lists, registered under its name, so that
// a session test finds whatever the game looks up without loading the data set:
// - every texture with the frames its side file in the generated data set gives (number,
//   size, pivot) and the catalogue's alignments; the frames are plain skins, or, while a
//   graphics device runs, quads of the texture as the loader cuts them; no image is loaded;
// - every sound, silent, with the catalogue's interval, and every sound group of those sounds;
// - every music stream, on a short tone written into a folder;
// - every font, empty.
// A name the registry holds already is left as it is (a test's own resource goes first); a
// test may put its own in a stand-in's place or withdraw a name. The registry owns nothing:
// the stand-ins go with this object, which must outlive every session that uses them.
// The frames come from the data tree BVM_DATA_TREE names; an image of the catalogue without
// frames there fails the test, or, built with BVM_STAND_INS_WITHOUT_GTEST (the fuzz targets,
// which have no test framework), ends the program.
#include <memory>
#include <string>
#include <vector>

#include "engine/media/Skin.h"
#include "engine/media/Sound.h"
#include "engine/media/Texture.h"

class OxaBase;
class ResourceManager;

namespace gametest {

class StandInMedia {
 public:
  // folder: where the music streams' tone is written.
  StandInMedia(ResourceManager& registry, const std::string& folder);
  ~StandInMedia();
  StandInMedia(const StandInMedia&) = delete;
  StandInMedia& operator=(const StandInMedia&) = delete;

  // The registered texture, its number of frames and one frame; a name that is not there is
  // the registry's fatal error.
  Texture* texture(const std::string& name) const;
  int frames(const std::string& name) const;
  Skin* frame(const std::string& name, int index) const;
  Sound* sound(const std::string& name) const;

  // A test's own resource under the name in place of what is there; the test keeps it alive
  // for as long as the registry is used.
  void replace(const std::string& name, OxaBase* resource);
  // The name is missing from now on, as for a test of what goes on without the resource.
  void withdraw(const std::string& name);

  // Frames as quads: true when a graphics device ran as the stand-ins were made.
  const bool bQuads;

 private:
  void addTextures();
  void addSounds();
  void addMusic(const std::string& folder);
  void addFonts();
  bool wanted(const std::string& name) const;
  void add(const std::string& name, OxaBase* resource);

  ResourceManager& registry;
  std::vector<std::unique_ptr<OxaBase>> owned;
};

}  // namespace gametest
