// The generated data set in the build's program folder, read from its archives through the
// engine's file manager as the game reads it: every catalogue entry has its file, its frames
// lie inside its image, the sounds and streams decode, the fonts carry the glyphs the font
// code needs, and the generator writes the same bytes on every run.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/DataStream.h"
#include "engine/core/FileManager.h"
#include "engine/core/Oxa.h"
#include "engine/media/FontQuad.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"
#include "game/hud/HudLayout.h"
#include "text/Language.h"

namespace {

const std::string GAME = BVM_GAME_DIR;
const char* const ARCHIVES[] = {"BVM.dat", "BVM.dat.language", "BVM.dat.touch", "BVM.dat.1252", "BVM.dat.1251"};

// The archives of the program folder, loaded into a file manager in reading mode.
class DataSet {
 public:
  DataSet() {
    engine.pFileManager = &files;
    for (const char* archive : ARCHIVES) loaded = files.useWad(GAME + "/" + archive) && loaded;
  }
  ~DataSet() { engine.pFileManager = nullptr; }
  bool has(const std::string& name) { return files.existsInWad(name); }
  std::string read(const std::string& name) {
    if (!files.existsInWad(name)) return std::string();
    int size = 0;
    DataStream* stream = files.open(name, &size);
    std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
    const int got = readToEnd(*stream, out.data(), size);
    delete stream;
    out.resize(static_cast<size_t>(got));
    return out;
  }
  // The archive that holds a name.
  std::string archiveOf(const std::string& name) {
    WadEntry* e = files.findWadEntry(name);
    return e ? std::filesystem::path(e->wad).filename().string() : std::string();
  }
  bool loaded = true;

 private:
  Oxa engine;
  FileManager files;
};
DataSet* data = nullptr;

class GeneratedDataSet : public ::testing::Test {
 protected:
  void SetUp() override {
    set = std::make_unique<DataSet>();
    data = set.get();
    ASSERT_TRUE(set->loaded) << "the archives of " << GAME << " do not load";
  }
  void TearDown() override { data = nullptr; }
  std::unique_ptr<DataSet> set;
};

struct Frame {
  int left, top, width, height;
};

struct LoadedTexture {
  int width = 0, height = 0;
  std::vector<Frame> frames;
  std::string bytes;
};

int32_t le32(const std::string& b, size_t at) {
  return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                              static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

// Reads the image size from its header (TGA, or the JPEG frame header) and the frames from
// the side file's preload form, checking that the text form says the same.
LoadedTexture loadTexture(const std::string& file) {
  LoadedTexture t;
  t.bytes = data->read(file);
  if (file.ends_with(".tga")) {
    if (t.bytes.size() < 18) return t;
    EXPECT_EQ(t.bytes[2], 2) << file << ": uncompressed true colour";
    EXPECT_EQ(t.bytes[16], 32) << file << ": 32 bits";
    EXPECT_EQ(t.bytes[17] & 0x20, 0) << file << ": bottom-left origin";
    t.width = static_cast<uint8_t>(t.bytes[12]) | static_cast<uint8_t>(t.bytes[13]) << 8;
    t.height = static_cast<uint8_t>(t.bytes[14]) | static_cast<uint8_t>(t.bytes[15]) << 8;
    EXPECT_EQ(t.bytes.size(), 18u + 4u * t.width * t.height) << file;
  } else {
    for (size_t i = 2; i + 9 < t.bytes.size(); ++i)
      if (static_cast<uint8_t>(t.bytes[i]) == 0xFF && (static_cast<uint8_t>(t.bytes[i + 1]) & 0xFE) == 0xC0) {
        t.height = static_cast<uint8_t>(t.bytes[i + 5]) << 8 | static_cast<uint8_t>(t.bytes[i + 6]);
        t.width = static_cast<uint8_t>(t.bytes[i + 7]) << 8 | static_cast<uint8_t>(t.bytes[i + 8]);
        EXPECT_EQ(static_cast<uint8_t>(t.bytes[i + 9]), 3) << file << ": colour JPEG";
        break;
      }
  }
  std::string preload = data->read(file + ".ini.preload");
  if (preload.size() < 20) {
    ADD_FAILURE() << file << ": no preload side file";
    return t;
  }
  EXPECT_EQ(le32(preload, 0), 1);
  EXPECT_EQ(le32(preload, 4), t.width) << file;
  EXPECT_EQ(le32(preload, 8), t.height) << file;
  int n = le32(preload, 16);
  EXPECT_EQ(preload.size(), 20u + 24u * n) << file;
  for (int i = 0; i < n && 20u + 24u * (i + 1) <= preload.size(); ++i)
    t.frames.push_back({le32(preload, 20 + 24 * i), le32(preload, 24 + 24 * i), le32(preload, 28 + 24 * i), le32(preload, 32 + 24 * i)});
  // The text form lies in the loose tree; the archives carry the preload form only.
  std::string ini = testsupport::readFile(std::string(BVM_DATA_TREE) + "/" + file + ".ini");
  for (int i = 0; i < n; ++i) {
    const Frame& f = t.frames[i];
    std::string section = "[Skin " + std::to_string(i) + "]\r\nleft=" + std::to_string(f.left) + "\r\ntop=" + std::to_string(f.top) +
                          "\r\nwidth=" + std::to_string(f.width) + "\r\nheight=" + std::to_string(f.height) + "\r\n";
    EXPECT_NE(ini.find(section), std::string::npos) << file << ": side file disagrees on frame " << i;
  }
  EXPECT_EQ(ini.find("[Skin " + std::to_string(n) + "]"), std::string::npos) << file;
  return t;
}

void expectFramesInside(const std::string& what, const LoadedTexture& t) {
  ASSERT_FALSE(t.frames.empty()) << what;
  for (size_t i = 0; i < t.frames.size(); ++i) {
    const Frame& f = t.frames[i];
    EXPECT_GT(f.width, 0) << what << ":" << i;
    EXPECT_GT(f.height, 0) << what << ":" << i;
    EXPECT_GE(f.left, 0) << what << ":" << i;
    EXPECT_GE(f.top, 0) << what << ":" << i;
    EXPECT_LE(f.left + f.width, t.width) << what << ":" << i;
    EXPECT_LE(f.top + f.height, t.height) << what << ":" << i;
  }
}

// Alpha of image pixel (x, y), rows counted from the top.
int alphaAt(const LoadedTexture& t, int x, int y) {
  size_t row = static_cast<size_t>(t.height - 1 - y);
  return static_cast<uint8_t>(t.bytes[18 + (row * t.width + x) * 4 + 3]);
}
bool frameHasInk(const LoadedTexture& t, const Frame& f) {
  for (int y = f.top; y < f.top + f.height; ++y)
    for (int x = f.left; x < f.left + f.width; ++x)
      if (alphaAt(t, x, y) > 64) return true;
  return false;
}

// A seam is clean when the step from the last sample to the first is no larger than the
// steps the sound itself makes almost everywhere (its 99.5th percentile, with a little slack).
double typicalStep(const std::vector<float>& samples) {
  std::vector<double> steps;
  for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::fabs(samples[i] - samples[i - 1]));
  if (steps.empty()) return 0;
  size_t at = steps.size() * 995 / 1000;
  std::nth_element(steps.begin(), steps.begin() + at, steps.end());
  return steps[at] * 1.5 + 0.005;
}

struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;  // first channel
};
struct MemorySource {
  std::string bytes;
  size_t at = 0;
};
size_t readMemory(void* ptr, size_t size, size_t count, void* source) {
  MemorySource* m = static_cast<MemorySource*>(source);
  size_t n = std::min(size * count, m->bytes.size() - m->at);
  std::memcpy(ptr, m->bytes.data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}
Decoded decodeOgg(const std::string& name) {
  Decoded d;
  MemorySource source{data->read(name)};
  OggVorbis_File vf;
  ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
  if (source.bytes.empty() || ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return d;
  vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  int section = 0;
  float** pcm;
  long n;
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
  d.ok = n == 0;
  ov_clear(&vf);
  return d;
}

}  // namespace

TEST_F(GeneratedDataSet, EveryTextureWithFramesInsideItsImage) {
  auto check = [](const TextureRow& row) {
    if (std::string(row.name) == "channelLogo") return;  // loose; checked with the loose files
    LoadedTexture t = loadTexture(row.file);
    ASSERT_GT(t.width, 0) << row.file;
    expectFramesInside(row.name, t);
    // Without halving or large-texture flags a texture fits the 256 x 256 simulation;
    // backdrops are the exception and become mosaics there.
    if (!(row.flags & (TEXTURE_HALVE | TEXTURE_LARGE)) && std::string(row.file).find("starfield") == std::string::npos &&
        std::string(row.name) != "galaxy" && std::string(row.name) != "worldmap") {
      EXPECT_LE(t.width, 256) << row.name;
      EXPECT_LE(t.height, 256) << row.name;
    }
  };
  for (const TextureRow& row : textureRows) check(row);
  for (const TextureRow& row : preLoaderTextureRows) check(row);
}

TEST_F(GeneratedDataSet, FrameCountsTheGameReads) {
  // Highest frame numbers and exact counts that game code relies on.
  const std::map<std::string, int> atLeast = {
      {"languageFlags", 14}, {"hud", 4}, {"hudHeat", 5}, {"medals", 15}, {"gui-game-button", 3},
      {"gui-game-panel", 2}, {"gui-game-speechBubble", 4}, {"barrier", 18}, {"barrierApplecore", 3},
      {"eggShell", 3}, {"egg", 4}, {"food", 10}, {"astronaut", 9}, {"ufoPilot", 7}, {"bossCrabBody", 9},
      {"droidCutscene", 6}, {"droidHead", 4}, {"supernova", 9}, {"planets", 4}, {"exhaustSpaceship", 4},
      {"ringA", 4}, {"bulletMachineGun", 6}, {"bulletNeutron", 3}, {"sparkB", 3}, {"flareSmall", 3},
      {"flareMy", 3}, {"energyPull", 3}, {"electroBeam1", 3}, {"warningBeam", 2}, {"spark", 2},
      {"circleBlur", 2}, {"logo", 2}, {"dock", 2}, {"invaderBoss", 7}, {"viruvorFace", 241},
      {"ironchefArm", 3}, {"superchickLimbs", 3}, {"infinichickLimbs", 3}, {"bosschickLimbs", 3},
      {"bosschickBody", 2}, {"bossEggCannon", 2}, {"eggCannonCutscene", 2}, {"deathstar", 2},
      {"bossCrabTentacle", 2}, {"bossCrabAttachments", 2}, {"flare4", 2}, {"bulletIon", 2},
      {"bulletFork", 2}, {"bulletSwarm", 2}, {"hudDestruction", 2}, {"progressBoss", 2}, {"percentageBar", 2}};
  const std::map<std::string, int> exactly = {
      {"bossMotherRuz4Chips", 102}, {"spaceship360", 9}, {"spaceshipHensolo360", 16}, {"spaceshipClassic", 9}, {"spaceshipHensolo", 9},
      {"energyPull2", 1}, {"fryingPan", 8}};
  for (const auto& [name, count] : atLeast)
    EXPECT_GE(loadTexture(findTextureRow(name.c_str())->file).frames.size(), static_cast<size_t>(count)) << name;
  for (const auto& [name, count] : exactly)
    EXPECT_EQ(loadTexture(findTextureRow(name.c_str())->file).frames.size(), static_cast<size_t>(count)) << name;
  EXPECT_EQ(loadTexture(findTextureRow("gui-game-progressBar")->file).frames.size(), 2u);
  // Invader kinds come in pairs of frames.
  EXPECT_EQ(loadTexture(findTextureRow("invaderAliens")->file).frames.size() % 2, 0u);
}

// The beams, the fence's arc and warning line, the tapering beams and the zone rings repeat
// their texture along their length through the device texture's wrap, and the game's textures
// are 256 texels wide on the device: such a frame spans the whole of a 256-wide image, or a
// strip longer than the frame shows gaps. The laser has a frame for each of its four outlet
// classes.
TEST_F(GeneratedDataSet, BeamFramesSpanTheirTexturesWidth) {
  for (const char* name : {"plasmaSmooth", "plasmaNoise", "lightning", "crazyBeam", "laser", "electroBeam1", "warningBeam",
                           "taperBeamGold", "taperBeamRings", "taperBeamBlue", "warningStrip"}) {
    SCOPED_TRACE(name);
    const LoadedTexture t = loadTexture(findTextureRow(name)->file);
    EXPECT_EQ(t.width, 256);
    ASSERT_FALSE(t.frames.empty());
    for (const Frame& f : t.frames) {
      EXPECT_EQ(f.left, 0);
      EXPECT_EQ(f.width, t.width);
    }
  }
  EXPECT_GE(loadTexture(findTextureRow("laser")->file).frames.size(), 4u);
}

// Smoke and explosion frames are cut to what they draw about their 64-pixel cell's centre:
// every pixel with some alpha, and the one beyond it that filtering reads, stays inside, and
// one pixel less on both sides of either axis would lose one of them.
TEST_F(GeneratedDataSet, ParticleFramesAreCutToTheirInkAboutTheirCells) {
  constexpr int CELL = 64;
  for (const char* name : {"smoke", "explosion"}) {
    const LoadedTexture t = loadTexture(findTextureRow(name)->file);
    ASSERT_EQ(t.frames.size(), 16u) << name;
    for (size_t i = 0; i < t.frames.size(); ++i) {
      SCOPED_TRACE(std::string(name) + " frame " + std::to_string(i));
      const Frame& f = t.frames[i];
      const int cellLeft = int(i % 4) * CELL, cellTop = int(i / 4) * CELL;
      EXPECT_EQ(2 * f.left + f.width, 2 * cellLeft + CELL) << "centred across";
      EXPECT_EQ(2 * f.top + f.height, 2 * cellTop + CELL) << "centred down";
      const int right = f.left + f.width, bottom = f.top + f.height;
      bool tightAcross = f.width == 2, tightDown = f.height == 2;
      for (int y = cellTop; y < cellTop + CELL; ++y)
        for (int x = cellLeft; x < cellLeft + CELL; ++x) {
          if (alphaAt(t, x, y) == 0) continue;
          EXPECT_TRUE(std::max(x - 1, cellLeft) >= f.left && std::min(x + 2, cellLeft + CELL) <= right) << x << "," << y;
          EXPECT_TRUE(std::max(y - 1, cellTop) >= f.top && std::min(y + 2, cellTop + CELL) <= bottom) << x << "," << y;
          tightAcross = tightAcross || x - 1 <= f.left || x + 2 >= right;
          tightDown = tightDown || y - 1 <= f.top || y + 2 >= bottom;
        }
      EXPECT_TRUE(tightAcross);
      EXPECT_TRUE(tightDown);
    }
  }
}

TEST_F(GeneratedDataSet, EachFileInTheArchiveTheLoaderSelects) {
  struct Case {
    const char* name;
    const char* archive;  // empty: in no archive
  };
  const Case cases[] = {
      {"gfx/system/corvantis.tga", "BVM.dat"},
      {"gfx/system/corvantis.tga.ini.preload", "BVM.dat"},
      {"gfx/system/corvantis.tga.ini", ""},  // the text form is never archived
      {"gfx/gui/game/progressbar.tga", "BVM.dat"},
      {"gfx/system/languageflags.tga", "BVM.dat.language"},
      {"gfx/system/languageflags.tga.ini.preload", "BVM.dat.language"},
      {"gfx/gui/game/hud-touchscreen.tga", "BVM.dat.touch"},
      {"gfx/font/1252/font-small-1.tga", "BVM.dat.1252"},
      {"gfx/font/1251/font-small-1.tga.ini.preload", "BVM.dat.1251"},
      {"sfx/music/BVMTheme.ogg", "BVM.dat"},
      {"sfx/(loseclothing).ogg", "BVM.dat"},
      {"channel.tga", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(data->archiveOf(c.name), c.archive) << c.name;
  // The channel logo is always read from the program folder itself.
  for (const char* loose : {"channel.tga", "channel.tga.ini", "channel.tga.ini.preload", "BVM.cfg.static"})
    EXPECT_TRUE(std::filesystem::is_regular_file(GAME + "/" + loose)) << loose;
}

TEST_F(GeneratedDataSet, EverySoundDecodesAndLoopsCleanly) {
  for (const SoundRow& row : soundRows) {
    Decoded d = decodeOgg(row.file);
    ASSERT_TRUE(d.ok) << row.file;
    EXPECT_EQ(d.channels, 1) << row.file;
    ASSERT_FALSE(d.samples.empty()) << row.file;
    float peak = 0;
    for (float s : d.samples) peak = std::max(peak, std::fabs(s));
    if (std::string(row.name) == "silence") EXPECT_LT(peak, 0.01f);
    else EXPECT_GT(peak, 0.1f) << row.name << " is silent";
    EXPECT_LE(peak, 1.0f) << row.name << " clips";
    if (row.looping) {
      EXPECT_LE(std::fabs(d.samples.front() - d.samples.back()), typicalStep(d.samples)) << row.name << " clicks at its loop";
    }
  }
}

TEST_F(GeneratedDataSet, MusicStreamsDecodeWithTheirLengths) {
  for (const MusicStreamRow& row : musicStreamRows) {
    Decoded d = decodeOgg(row.file);
    ASSERT_TRUE(d.ok) << row.file;
    EXPECT_EQ(d.channels, 2) << row.file;
    double seconds = double(d.samples.size()) / d.rate;
    if (row.looping) {
      EXPECT_LE(std::fabs(d.samples.front() - d.samples.back()), typicalStep(d.samples)) << row.file << " clicks at its loop";
      EXPECT_GE(seconds, 60.0) << row.file;
      EXPECT_LE(seconds, 120.0) << row.file;
    } else {
      EXPECT_GE(seconds, 2.0) << row.file;
      EXPECT_LE(seconds, 30.0) << row.file;
    }
  }
}

TEST_F(GeneratedDataSet, FontsCarryTheGlyphsTheFontCodeNeeds) {
  // The control bytes of the text table, colour markers and glyph escapes stepped over.
  std::set<int> textMarks;
  const Language table;
  for (const auto& column : table.texts)
    for (const char* text : column)
      for (size_t i = 0; text && text[i]; ++i) {
        const uint8_t b = uint8_t(text[i]);
        if (b == TEXT_COLOUR_MARKER) i += std::min(std::strlen(text + i), size_t(TEXT_COLOUR_MARKER_LENGTH)) - 1;
        else if (b == TEXT_ESCAPE) i += std::min(std::strlen(text + i), size_t(3)) - 1;
        else if (b < 0x20) textMarks.insert(b);
      }
  EXPECT_GE(textMarks.size(), 9u) << "the arrows and the marks of Quit, Back, Next, Help and Unlock";
  // Symbols from each font's first one, in frame order over its numbered textures.
  for (const FontRow& font : fontRows) {
    const FontTextureRow* tex = nullptr;
    for (const FontTextureRow& t : fontTextureRows)
      if (std::string(t.textureBaseName) == font.textureBaseName) tex = &t;
    ASSERT_NE(tex, nullptr) << font.name;
    for (const char* codePage : {"1252", "1251"}) {
      std::vector<std::pair<const LoadedTexture*, Frame>> symbols(font.firstSymbol, {nullptr, {}});
      std::vector<LoadedTexture> textures;
      for (int i = 1;; ++i) {
        std::string file = std::string("gfx/font/") + codePage + "/" + tex->fileBase + "-" + std::to_string(i) + ".tga";
        if (!data->has(file)) break;
        textures.push_back(loadTexture(file));
        EXPECT_LE(textures.back().width, 256) << file;
        EXPECT_LE(textures.back().height, 256) << file;
        expectFramesInside(file, textures.back());
      }
      ASSERT_FALSE(textures.empty()) << font.name << " " << codePage;
      for (const LoadedTexture& t : textures)
        for (const Frame& f : t.frames) symbols.push_back({&t, f});
      ASSERT_GE(symbols.size(), 256u) << font.name << " " << codePage << ": every byte of the code page has a frame";
      auto inked = [&](int symbol) { return symbols[symbol].first && frameHasInk(*symbols[symbol].first, symbols[symbol].second); };
      for (int c = std::max(font.firstSymbol, 33); c < 127; ++c) EXPECT_TRUE(inked(c)) << font.name << " " << codePage << " " << c;
      if (font.firstSymbol <= 0x20) {
        EXPECT_FALSE(inked(0x20)) << "the space frame is blank";
      }
      // The marks the menus draw (tick, left and right arrows, the open mark), those the game's
      // code draws (the destruction meter's arrows, the count's times sign, the price's key) and
      // every control byte that a text of the table draws.
      if (font.firstSymbol == 0) {
        for (int mark : {0x01, 0x03, 0x04, 0x07, 0x08, 0x0B, 0x0C, 0x0F})
          EXPECT_TRUE(inked(mark)) << font.name << " " << codePage << " mark " << mark;
        for (int mark : textMarks) EXPECT_TRUE(inked(mark)) << font.name << " " << codePage << " text mark " << mark;
      }
      if (std::string(codePage) == "1252") {
        for (int accent : {0x60, 0x88, 0x98, 0xA8, 0xB0, 0xB4, 0xB8, 0x7F}) EXPECT_TRUE(inked(accent)) << font.name << " " << accent;
        // An accent placed automatically is lowered from its frame's height, so its frame holds
        // the mark alone: ink on its first and last row. The cedilla's frame starts at the line's
        // top, so it is as tall as the letter it hangs under.
        EXPECT_EQ(symbols[0xB8].second.height, symbols['C'].second.height) << font.name << " cedilla";
        for (int accent : {0x60, 0x88, 0x98, 0xA8, 0xB0, 0xB4}) {
          const auto& [t, f] = symbols[accent];
          auto rowInked = [&, t = t, f = f](int y) {
            for (int x = f.left; x < f.left + f.width; ++x)
              if (alphaAt(*t, x, y) > 0) return true;
            return false;
          };
          EXPECT_TRUE(rowInked(f.top) && rowInked(f.top + f.height - 1)) << font.name << " accent " << accent << " frame " << f.height << " high";
        }
      } else {
        for (int c = 0xC0; c <= 0xFF; ++c) EXPECT_TRUE(inked(c)) << font.name << " Cyrillic " << c;
        EXPECT_TRUE(inked(0xA8) && inked(0xB8)) << font.name << " Yo";
      }
    }
  }
}

// The title logo's two layers are drawn one over the other about the same centre: the layer
// that glows in later must leave the name's plate and letters uncovered.
TEST_F(GeneratedDataSet, LogoLayersLeaveEachOtherUncovered) {
  const LoadedTexture t = loadTexture("gfx/logo4.tga");
  ASSERT_GE(t.frames.size(), 2u);
  const Frame &base = t.frames[0], &top = t.frames[1];
  int inkedTop = 0, inkedBoth = 0;
  for (int y = 0; y < top.height; ++y)
    for (int x = 0; x < top.width; ++x) {
      if (alphaAt(t, top.left + x, top.top + y) <= 64) continue;
      ++inkedTop;
      const int bx = x + (base.width - top.width) / 2, by = y + (base.height - top.height) / 2;
      if (bx >= 0 && bx < base.width && by >= 0 && by < base.height && alphaAt(t, base.left + bx, base.top + by) > 64)
        ++inkedBoth;
    }
  EXPECT_GT(inkedTop, 100) << "the upper layer has letters";
  EXPECT_EQ(inkedBoth, 0) << "pixels the two layers both cover";
}

namespace {
// Straight ARGB of image pixel (x, y), rows counted from the top.
uint32_t pixelAt(const LoadedTexture& t, int x, int y) {
  const size_t at = 18 + (static_cast<size_t>(t.height - 1 - y) * t.width + x) * 4;
  auto byte = [&](size_t i) { return uint32_t(static_cast<uint8_t>(t.bytes[at + i])); };
  return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}
// Relative luminance of an sRGB colour (the alpha byte ignored).
double luminance(uint32_t c) {
  auto linear = [](uint32_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c >> 16 & 0xFF) + 0.7152 * linear(c >> 8 & 0xFF) + 0.0722 * linear(c & 0xFF);
}
// What a colour with its alpha leaves on an opaque colour, blended as the screen blends.
uint32_t over(uint32_t colour, uint32_t under) {
  const double a = (colour >> 24) / 255.0;
  uint32_t out = 0xFF000000;
  for (int shift : {16, 8, 0})
    out |= uint32_t(std::lround(a * (colour >> shift & 0xFF) + (1 - a) * (under >> shift & 0xFF))) << shift;
  return out;
}
}  // namespace

// The panels under a faint title (the lit button frame behind the name entry, the pause screen
// and the dialogs; the score table of a networked game) are opaque inside, so that nothing shows
// through, and dark enough that the half-transparent lilac title over them reads: at least 2 to 1
// in luminance contrast everywhere inside.
TEST_F(GeneratedDataSet, PanelsUnderFaintTitlesAreOpaqueAndTheTitlesRead) {
  struct Case {
    const char* file;
    size_t frame;
    uint32_t title;
  };
  for (const Case& c : {Case{"gfx/gui/game/button.tga", 2, 0x80BF80FF}, Case{"gfx/gui/game/scoreboard.tga", 0, 0x7FBF80FF}}) {
    const LoadedTexture t = loadTexture(c.file);
    ASSERT_GT(t.frames.size(), c.frame) << c.file;
    const Frame& f = t.frames[c.frame];
    constexpr int INSET = 8;  // inside the rim and its rounded corners
    double lowest = 1e9;
    for (int y = f.top + INSET; y < f.top + f.height - INSET; ++y)
      for (int x = f.left + INSET; x < f.left + f.width - INSET; ++x) {
        const uint32_t p = pixelAt(t, x, y);
        ASSERT_EQ(p >> 24, 0xFFu) << c.file << " see-through at " << x << ", " << y;
        const double a = luminance(over(c.title, p)), b = luminance(p);
        lowest = std::min(lowest, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
      }
    EXPECT_GE(lowest, 2.0) << c.file;
  }
}

// The pull's particles by kind: the black hole's (frame 2) are dark matter, opaque and black at
// the centre, with a faint coloured rim that shows them against the stars; the other kinds'
// glow brightest at the centre.
TEST_F(GeneratedDataSet, BlackHoleParticlesAreDarkInsideALitRim) {
  const LoadedTexture t = loadTexture(findTextureRow("energyPull")->file);
  ASSERT_EQ(t.frames.size(), 3u);
  for (size_t k = 1; k < 3; ++k) {
    const Frame& f = t.frames[k];
    const uint32_t centre = pixelAt(t, f.left + f.width / 2, f.top + f.height / 2);
    uint32_t rim = 0;
    for (int x = f.left + f.width / 2; x < f.left + f.width; ++x) {
      const uint32_t p = pixelAt(t, x, f.top + f.height / 2);
      if (luminance(p) > luminance(rim) && (p >> 24) > 0x20) rim = p;
    }
    if (k == 2) {
      EXPECT_EQ(centre >> 24, 0xFFu) << "opaque";
      EXPECT_LT(luminance(centre), 0.01) << "black";
      EXPECT_GT(luminance(rim), 0.02) << "a rim that shows";
    } else {
      EXPECT_GT(luminance(centre), 0.3) << "frame " << k << " glows";
    }
  }
}

// The attachments that circle a ship: the pull's band is drawn across its frame and fades out
// towards both ends, where the game bends it along the orbit; every frame of the pan shows the
// pan, its bowl left of the frame's centre (where its sphere sits) and its handle to the right,
// and the frames differ, so the ping-pong animates.
TEST_F(GeneratedDataSet, OrbitingAttachmentsAreDrawn) {
  const LoadedTexture pull = loadTexture(findTextureRow("energyPull2")->file);
  ASSERT_EQ(pull.frames.size(), 1u);
  const Frame& band = pull.frames[0];
  const int mid = band.top + band.height / 2;
  EXPECT_TRUE(frameHasInk(pull, band));
  EXPECT_GT(alphaAt(pull, band.left + band.width / 2, mid), 200) << "lit midway";
  EXPECT_LT(alphaAt(pull, band.left, mid), 16) << "faded at the left end";
  EXPECT_LT(alphaAt(pull, band.left + band.width - 1, mid), 16) << "faded at the right end";

  const LoadedTexture pan = loadTexture(findTextureRow("fryingPan")->file);
  ASSERT_EQ(pan.frames.size(), 8u);
  std::set<std::string> looks;
  for (size_t i = 0; i < pan.frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const Frame& f = pan.frames[i];
    const int cx = f.left + f.width / 2, cy = f.top + f.height / 2;
    EXPECT_EQ(alphaAt(pan, cx - 14, cy), 255) << "the bowl";
    EXPECT_EQ(alphaAt(pan, cx + 30, cy), 255) << "the handle";
    EXPECT_EQ(alphaAt(pan, cx + 30, f.top + 2), 0) << "nothing above the handle";
    std::string pixels;
    for (int y = f.top; y < f.top + f.height; ++y)
      for (int x = f.left; x < f.left + f.width; ++x) pixels += std::to_string(pixelAt(pan, x, y)) + ",";
    looks.insert(pixels);
  }
  EXPECT_EQ(looks.size(), pan.frames.size()) << "every frame its own";
}

// The HUD's bottom panels, left ("hud:1", standing on its bottom-left corner) and right
// ("hud:2", on its bottom-right corner): each of the four numbers (lives, missiles, weapon
// power, food) has a picture of its own just before it, and the panel reaches past the last.
TEST_F(GeneratedDataSet, HudBottomPanelsShowAPictureBeforeEachNumber) {
  const LoadedTexture t = loadTexture("gfx/gui/game/hud.tga");
  ASSERT_GE(t.frames.size(), 3u);
  for (int side : {-1, 1}) {
    const Frame& f = t.frames[side < 0 ? 1 : 2];
    const HudLayout l(800, 600, side);
    const float frameLeft = side < 0 ? l.bottomPanel().x : l.bottomPanel().x - float(f.width);
    const int row = f.height - int(l.bottomNumber(0).y - l.bottomPanel().y);  // the numbers' middle
    // The panel's own colour: its fill just after the last number's room.
    const int lastX = int(l.bottomNumber(3).x - frameLeft);
    ASSERT_LT(lastX + 30, f.width) << "the panel holds the last number";
    const uint32_t fill = pixelAt(t, f.left + lastX + 26, f.top + row);
    auto distance = [](uint32_t a, uint32_t b) {
      int d = 0;
      for (int shift : {16, 8, 0}) d += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
      return d;
    };
    std::vector<uint32_t> pictures;
    for (int i = 0; i < 4; ++i) {
      const int numberX = int(l.bottomNumber(i).x - frameLeft);
      int ink = 0;
      uint64_t r = 0, g = 0, b = 0;
      for (int y = row - 8; y < row + 8; ++y)
        for (int x = numberX - 18; x < numberX - 2; ++x) {
          const uint32_t p = pixelAt(t, f.left + x, f.top + y);
          if (distance(p, fill) < 120) continue;
          ++ink;
          r += p >> 16 & 0xFF, g += p >> 8 & 0xFF, b += p & 0xFF;
        }
      EXPECT_GT(ink, 25) << "side " << side << ": no picture before number " << i;
      if (ink > 0) pictures.push_back(uint32_t(r / ink) << 16 | uint32_t(g / ink) << 8 | uint32_t(b / ink));
      // Where the number itself stands the panel is plain.
      for (int x = numberX; x < numberX + 16; ++x)
        EXPECT_LT(distance(pixelAt(t, f.left + x, f.top + row), fill), 120) << "side " << side << " number " << i;
    }
    // Four different pictures: no two of them alike in colour.
    for (size_t i = 0; i < pictures.size(); ++i)
      for (size_t j = i + 1; j < pictures.size(); ++j)
        EXPECT_GT(distance(pictures[i], pictures[j]), 60) << "side " << side << " pictures " << i << " and " << j;
  }
}

#ifdef BVM_DATAGEN_EXE
TEST_F(GeneratedDataSet, GeneratorWritesTheSameBytesOnEveryRun) {
  // A subset of every kind: the full set comes from a run with all threads busy, the two
  // subset runs from one thread, so thread order does not leak into the bytes either.
  const char* subset = "viruvorFace,worldmap,hud,font-tiny,explosionSmall,engineUfo,soundMinorWin";
  const std::vector<std::string> files = {
      "gfx/viruvor-face.tga", "gfx/viruvor-face.tga.ini", "gfx/viruvor-face.tga.ini.preload", "gfx/system/worldmap_BVM.jpg",
      "gfx/gui/game/hud.tga", "gfx/gui/game/hud.tga.ini", "gfx/font/1252/font-tiny-1.tga", "gfx/font/1251/font-tiny-1.tga.ini",
      "sfx/(smallExplosion).ogg", "sfx/(ufoEngine).ogg", "sfx/music/BVMMinorWin.ogg"};
  std::string dirs[2] = {testsupport::makeTempDir("datagen-a"), testsupport::makeTempDir("datagen-b")};
  for (const std::string& dir : dirs) {
    std::string command = std::string("\"") + BVM_DATAGEN_EXE + "\" --jobs 1 --only " + subset + " --out \"" + dir + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  for (const std::string& f : files) {
    std::string a = testsupport::readFile(dirs[0] + "/" + f);
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_EQ(a, testsupport::readFile(dirs[1] + "/" + f)) << f << " differs between runs";
    EXPECT_EQ(a, testsupport::readFile(std::string(BVM_DATA_TREE) + "/" + f)) << f << " differs from the full run";
  }
  for (const std::string& dir : dirs) std::filesystem::remove_all(dir);
}

TEST(DataGenerator, ContactSheetIsOnePng) {
  std::string dir = testsupport::makeTempDir("datagen-sheet");
  std::string png = dir + "/sheet.png";
  std::string command = std::string("\"") + BVM_DATAGEN_EXE + "\" --sheet \"" + png + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string bytes = testsupport::readFile(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(le32(std::string{bytes[19], bytes[18], bytes[17], bytes[16]}, 0), 2048) << "sheet width";
  std::filesystem::remove_all(dir);
}

TEST(DataGenerator, RefusesPackingAPartialSet) {
  std::string dir = testsupport::makeTempDir("datagen-partial");
  std::string command = std::string("\"") + BVM_DATAGEN_EXE + "\" --only pop --out \"" + dir + "/tree\" --game \"" + dir +
                        "/game\" 2> /dev/null > /dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/game/BVM.dat")) << "archives of a partial set would miss resources";
  std::filesystem::remove_all(dir);
}
#endif
