#pragma once
// The loading sequence: every music stream, texture, sound, sound group and font of the game
// in the 354 steps that the loading screen performs one by one. The rows of the sound and
// texture steps live in SoundCatalogue.h and TextureCatalogue.h; this file holds the step
// order, the music streams and the fonts. The data generator reads the same tables, so a
// resource the game names cannot be missing from the data set. A row marked late is only
// named by its step: it is made when the start screen opens or when first asked for.
#include <span>

inline constexpr int CATALOGUE_STEPS = 354;

// What one step does; `row` of the step indexes the table its kind names.
enum class CatalogueStepKind {
  Nothing,          // step 1: only advances the counter
  MusicStream,      // musicStreamRows
  MenuMusicStart,   // step 3: music volume, then "musicMenu" starts
  Texture,          // textureRows (step 17 inside the language archive, 184 only when
                    // recording archives, 185 kept out of recorded archives; 352 and 353
                    // after the fonts)
  Sound,            // soundRows
  SoundGroup,       // soundGroupRows
  ApplySettings,    // step 339
  LanguageMode,     // step 340: may open the language selection
  CurrentLanguage,  // step 341
  FontTextures,     // fontTextureRows
  Font,             // fontRows
  Finish,           // step 354, always the last: start-up screens, loading screen done
};

struct CatalogueStep {
  int step;  // 1 to CATALOGUE_STEPS
  CatalogueStepKind kind;
  int row;  // index into the kind's table, -1 for kinds without one
};

struct MusicStreamRow {
  int step;
  const char* name;
  const char* file;
  bool looping;
  // Played only in a game: read after the loading, as a game's own pictures are.
  bool late = false;
};

// The glyph textures of one font: base name followed by 1, 2, ... (and "Extra" 1, 2, ...),
// read from "gfx/font/<code page>/<fileBase>-<i>.tga" in the code page's font archive.
struct FontTextureRow {
  int step;
  const char* textureBaseName;
  const char* fileBase;
};

// Layout settings of one font; a default column keeps the font's own default.
struct FontRow {
  int step;
  const char* name;
  const char* textureBaseName;
  int spaceWidth;
  int letterSpacing;
  int accentOffsetUpper;
  int accentOffsetLower;
  bool useCache;
  bool whiteCacheBackground;
  int firstSymbol;  // first glyph of the first texture; 33 for the tiny font
  bool singleTexture;  // only the first numbered texture, no composite characters
};

inline constexpr const char* FONT_CODE_PAGE_FALLBACK = "1252";
inline constexpr const char* FONT_FILE_FORMAT = "%sgfx/font/%s/%s-%d.tga";
inline constexpr const char* FONT_EXTRA_FILE_FORMAT = "%sgfx/font/%s/extra-%s-%d.tga";

// Suffixes of the sub-archives, appended to the main archive's name.
inline constexpr const char* LANGUAGE_ARCHIVE_SUFFIX = ".language";
inline constexpr const char* TOUCH_ARCHIVE_SUFFIX = ".touch";

extern const std::span<const MusicStreamRow> musicStreamRows;
extern const std::span<const FontTextureRow> fontTextureRows;
extern const std::span<const FontRow> fontRows;

// The 354 steps in order: catalogueSteps()[i].step == i + 1.
std::span<const CatalogueStep> catalogueSteps();
