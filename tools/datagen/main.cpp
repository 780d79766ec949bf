// bvm_datagen: writes the stand-in data set of the game into a program folder.
//   bvm_datagen --out TREE [--game DIR] [--only NAME,NAME,...] [--jobs N]
// Writes the loose tree into TREE; with --game it then packs the tree into the archives of the
// program folder DIR and places the loose files there. NAME is a resource name of the
// catalogue (a texture, sound or music stream) or a font's file base name ("font-small").
// Output is the same byte for byte on every run.
//   bvm_datagen --sheet FILE.png
// Lays every texture of the catalogue out on one contact sheet.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "FontBuilder.h"
#include "ImageFiles.h"
#include "OggWriter.h"
#include "Packer.h"
#include "Synth.h"
#include "TextureRecipes.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"

namespace {

bool endsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

void writeTexture(const std::string& out, const TextureRow& row) {
  const TextureRecipe* recipe = findTextureRecipe(row.name);
  if (!recipe) {
    std::fprintf(stderr, "bvm_datagen: no recipe for texture %s\n", row.name);
    std::exit(1);
  }
  Image image;
  std::vector<FrameRect> frames;
  renderTexture(*recipe, image, frames);
  std::string file = row.file;
  bool jpeg = endsWith(file, ".jpg");
  writeOutput(out, file, jpeg ? encodeJpeg(image, 90) : encodeTga(image));
  writeOutput(out, file + ".ini", encodeSideFile(frames));
  bool alpha = !jpeg || (row.flags & TEXTURE_ALPHA) != 0;
  writeOutput(out, file + ".ini.preload", encodePreload(image.width, image.height, alpha, frames));
}

void writeFont(const std::string& out, const FontTextureRow& row, const char* codePage) {
  int firstSymbol = 0;
  for (const FontRow& font : fontRows)
    if (std::strcmp(font.textureBaseName, row.textureBaseName) == 0) firstSymbol = font.firstSymbol;
  for (const GlyphTexture& tex : buildFontTextures(row.fileBase, codePage, firstSymbol)) {
    writeOutput(out, tex.file, encodeTga(tex.image));
    writeOutput(out, tex.file + ".ini", encodeSideFile(tex.frames));
    writeOutput(out, tex.file + ".ini.preload", encodePreload(tex.image.width, tex.image.height, true, tex.frames));
  }
}

void writeSound(const std::string& out, const SoundRow& row) {
  std::vector<float> samples = synthesizeSound(row.name, row.looping);
  writeOutput(out, row.file, encodeOgg(samples, 1, SOUND_RATE, 0.3f, row.file));
}

void writeMusic(const std::string& out, const MusicStreamRow& row) {
  std::vector<float> samples = composeMusic(row.file, row.looping);
  writeOutput(out, row.file, encodeOgg(samples, 2, MUSIC_RATE, 0.1f, row.file));
}

}  // namespace

namespace {
// Cairo's text keeps fontconfig's caches for the life of the process; they are released at the
// end so that leak checkers see a clean exit.
struct ReleaseFontCaches {
  ~ReleaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
  }
};
}  // namespace

int main(int argc, char** argv) {
  ReleaseFontCaches releaseFontCaches;
  std::string out, game;
  std::set<std::string> only;
  unsigned jobs = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--game" && i + 1 < argc) game = argv[++i];
    else if (a == "--sheet" && i + 1 < argc) return writeContactSheet(argv[++i]) ? 0 : 1;
    else if (a == "--jobs" && i + 1 < argc) jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    else if (a == "--only" && i + 1 < argc) {
      std::string list = argv[++i];
      for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        if (comma > start) only.insert(list.substr(start, comma - start));
        start = comma + 1;
      }
    } else {
      std::fprintf(stderr, "usage: bvm_datagen --out TREE [--game DIR] [--only NAME,...] [--jobs N]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: bvm_datagen --out TREE [--game DIR] [--only NAME,...] [--jobs N]\n");
    return 2;
  }
  auto wanted = [&](const char* name) { return only.empty() || only.count(name) > 0; };

  // Longest work first so the threads finish together.
  std::vector<std::function<void()>> work;
  std::set<std::string> musicFiles;
  for (const MusicStreamRow& row : musicStreamRows)
    if (wanted(row.name) && musicFiles.insert(row.file).second) work.push_back([&out, &row] { writeMusic(out, row); });
  for (const FontTextureRow& row : fontTextureRows)
    if (wanted(row.fileBase))
      for (const char* cp : FONT_CODE_PAGES) work.push_back([&out, &row, cp] { writeFont(out, row, cp); });
  for (const TextureRow& row : textureRows)
    if (wanted(row.name)) work.push_back([&out, &row] { writeTexture(out, row); });
  for (const TextureRow& row : preLoaderTextureRows)
    if (wanted(row.name)) work.push_back([&out, &row] { writeTexture(out, row); });
  for (const SoundRow& row : soundRows)
    if (wanted(row.name)) work.push_back([&out, &row] { writeSound(out, row); });

  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t)
    threads.emplace_back([&] {
      for (size_t i; (i = next.fetch_add(1)) < work.size();) work[i]();
    });
  for (std::thread& t : threads) t.join();
  std::printf("bvm_datagen: %zu items written to %s\n", work.size(), out.c_str());
  if (!game.empty()) {
    if (!only.empty()) {
      std::fprintf(stderr, "bvm_datagen: --game packs the whole set; it does not go with --only\n");
      return 2;
    }
    if (!packDataSet(out, game)) return 1;
    std::printf("bvm_datagen: archives written to %s\n", game.c_str());
  }
  return 0;
}
