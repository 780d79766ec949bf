/*
 * Packs a generated data tree into the game's archives and puts the loose files and static
 * settings beside them. The catalogues decide which files go into the main, language and touch
 * archives, while the font archives are filled from what is on disk, so the tree must be complete
 * before packDataSet runs. Writing the archives depends on the process's current directory, which
 * is switched to the tree and back.
 */
#include "Packer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "engine/core/DataStream.h"
#include "engine/core/FileManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "FontBuilder.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"

namespace fs = std::filesystem;

namespace {

struct Group {
  std::string archive;  // the name the game passes to useWad
  std::vector<std::string> files;
};

void addTexture(Group& group, const char* file) {
  // Read from an archive, a texture's frames come from the preload form alone.
  group.files.push_back(file);
  group.files.push_back(std::string(file) + ".ini.preload");
}

// The static settings the engine requires beside the program: multi-language mode, no
// dithering, unscaled hardware mouse, the six display languages on offer.
const char* const STATIC_SETTINGS =
    "[Language]\r\nsingleLanguage=-1\r\nlanguageMask=1111110\r\n\r\n"
    "[Graphics]\r\nditherDepth=0\r\n\r\n"
    "[Input]\r\nhardwareMouseScaling=1.00000000\r\n\r\n";

}  // namespace

bool packDataSet(const std::string& tree, const std::string& game) {
  const std::string main = formatString("./%s.dat", PRODUCT_CODE);
  Group mainGroup{main, {}}, language{main + LANGUAGE_ARCHIVE_SUFFIX, {}}, touch{main + TOUCH_ARCHIVE_SUFFIX, {}};
  std::vector<std::string> loose;
  for (const TextureRow& row : textureRows) {
    std::string name = row.name;
    if (name == "languageFlags") addTexture(language, row.file);
    else if (name == "hud-touchscreen") addTexture(touch, row.file);
    else if (name == "channelLogo") loose = {row.file, std::string(row.file) + ".ini", std::string(row.file) + ".ini.preload"};
    else addTexture(mainGroup, row.file);
  }
  for (const TextureRow& row : preLoaderTextureRows) addTexture(mainGroup, row.file);
  // The set drops files named by more than one row and gives a sorted order, so each sound is
  // packed once.
  std::set<std::string> audio;
  for (const MusicStreamRow& row : musicStreamRows) audio.insert(row.file);
  for (const SoundRow& row : soundRows) audio.insert(row.file);
  mainGroup.files.insert(mainGroup.files.end(), audio.begin(), audio.end());
  std::vector<Group> groups = {mainGroup, language, touch};
  for (const char* codePage : FONT_CODE_PAGES) {
    Group fonts{main + "." + codePage, {}};
    // If the font folder cannot be opened, the error code makes the iterator empty instead of
    // throwing, and the group stays in the list with no files.
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(tree) / "gfx/font" / codePage, ec)) {
      std::string n = e.path().filename().string();
      if (n.ends_with(".tga") || n.ends_with(".ini.preload")) fonts.files.push_back(std::string("gfx/font/") + codePage + "/" + n);
    }
    // Directory order is unspecified; sorting keeps the archive's file order the same between
    // runs.
    std::sort(fonts.files.begin(), fonts.files.end());
    groups.push_back(fonts);
  }

  // Made absolute before the directory change below, since a relative path would otherwise resolve
  // inside the tree.
  const fs::path gameDir = fs::absolute(game);
  std::error_code ec;
  fs::create_directories(gameDir, ec);
  const fs::path home = fs::current_path();
  fs::current_path(tree);  // archive entries are named by their paths inside the tree
  bool ok = true;
  {
    Oxa engine;
    FileManager writer(true);
    engine.pFileManager = &writer;
    for (const Group& group : groups) {
      writer.useWad(group.archive);
      // The writer learns a file name only through open, after useWad has named the archive; the
      // returned stream itself is not needed and is deleted at once.
      for (const std::string& file : group.files) delete writer.open(file);
      std::string output = (gameDir / fs::path(group.archive).filename()).string();
      if (!writer.saveSubWadTo(group.archive, output, true)) {
        // A failed archive does not stop the others from being written; it only turns the final
        // result false.
        std::fprintf(stderr, "bvm_datagen: writing %s failed\n", output.c_str());
        ok = false;
      }
    }
    // The writer, declared after engine, is destroyed first, so the pointer is cleared while both
    // still exist.
    engine.pFileManager = nullptr;
  }
  // The copies below use tree as the caller gave it, so a relative path needs the starting
  // directory back.
  fs::current_path(home);
  for (const std::string& file : loose) fs::copy_file(fs::path(tree) / file, gameDir / file, fs::copy_options::overwrite_existing);
  writeOutput(gameDir.string(), formatString("%s.cfg.static", PRODUCT_CODE), std::string(STATIC_SETTINGS));
  return ok;
}
