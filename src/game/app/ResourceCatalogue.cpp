/*
 * Joins the separate resource tables into one list of loading steps. Each row carries its step
 * number, and buildSteps uses that number to put a reference to the row, as kind and row index, in
 * its slot of the list. A consumer walks the list in order and looks the row up in the table the
 * kind names. Steps without a table come from FIXED_STEPS and fill the numbers the tables leave
 * free, such as 3 between the first two music streams.
 */
#include "game/app/ResourceCatalogue.h"

#include <array>

#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"

namespace {

// step, name, file, looping, late (the menus play only "musicMenu")
const MusicStreamRow MUSIC_STREAMS[] = {
    {2, "musicMenu", "sfx/music/BVMTheme.ogg", true},
    {4, "musicTheme", "sfx/music/BVMTheme.ogg", true, true},
    {5, "musicBossFight", "sfx/music/BVMBoss.ogg", true, true},
    {6, "musicEggCannon", "sfx/music/BVMEggCannon.ogg", true, true},
    {7, "musicGame1", "sfx/music/BVMIngame1.ogg", true, true},
    {8, "musicGame2", "sfx/music/BVMIngame2.ogg", true, true},
    {9, "musicGame3", "sfx/music/BVMIngame3.ogg", true, true},
    {10, "musicWin", "sfx/music/BVMMajorWin.ogg", true, true},
    {11, "soundMinorWin", "sfx/music/BVMMinorWin.ogg", false, true},
    {12, "soundMinorWinFail", "sfx/music/BVMMinorWinFail.ogg", false, true},
    {13, "soundGameOver", "sfx/music/BVMGameOver.ogg", false, true},
    {14, "soundSuspense", "sfx/music/BVMSuspense.ogg", false, true},
    {15, "soundHallelujah", "sfx/music/hallelujah.ogg", false, true},
};

// The names here are what the font rows give as their texture base, so both must change together.
// These steps come before the fonts': fontTinyTex at 342, fontTiny at 347.
const FontTextureRow FONT_TEXTURES[] = {
    {342, "fontTinyTex", "font-tiny"},
    {343, "fontSmallTex", "font-small"},
    {344, "fontSmallOutlineTex", "font-small-outline"},
    {345, "fontMediumTex", "font-medium"},
    {346, "fontLargeTex", "font-large"},
};

//  step  name                texture base            space letter accUp accLow cache  white  first single
const FontRow FONTS[] = {
    {347, "fontTiny",         "fontTinyTex",          3,    1,     0,    0,     true,  true,  33,   true},
    {348, "fontSmall",        "fontSmallTex",         3,    1,     2,    4,     true,  true,  0,    false},
    {349, "fontSmallOutline", "fontSmallOutlineTex",  3,    -1,    3,    5,     true,  false, 0,    false},
    {350, "fontMedium",       "fontMediumTex",        6,    0,     3,    5,     true,  true,  0,    false},
    {351, "fontLarge",        "fontLargeTex",         16,   1,     5,    11,    false, false, 0,    false},
};

// Fixed steps that create nothing from a table.
struct FixedStep {
  int step;
  CatalogueStepKind kind;
};
// The -1 row that buildSteps gives these steps must not be used as an index.
const FixedStep FIXED_STEPS[] = {
    {1, CatalogueStepKind::Nothing},
    {3, CatalogueStepKind::MenuMusicStart},
    {339, CatalogueStepKind::ApplySettings},
    {340, CatalogueStepKind::LanguageMode},
    {341, CatalogueStepKind::CurrentLanguage},
    {354, CatalogueStepKind::Finish},
};

// Row is deduced from a span, so the tables are passed as spans and not as plain arrays. Each step
// must lie in 1 to CATALOGUE_STEPS, since the index is not checked. musicGame1, the fifth music
// row with step 7, becomes steps[6] = {7, MusicStream, 4}.
template <typename Row>
void place(std::array<CatalogueStep, CATALOGUE_STEPS>& steps, std::span<const Row> rows, CatalogueStepKind kind) {
  for (size_t i = 0; i < rows.size(); ++i) steps[rows[i].step - 1] = {rows[i].step, kind, static_cast<int>(i)};
}

// Built from the rows' own step numbers so that a row cannot drift from its place.
std::array<CatalogueStep, CATALOGUE_STEPS> buildSteps() {
  // A slot that no row claims would stay {0, Nothing, 0}, and of two rows with one step number the
  // later placed would win.
  std::array<CatalogueStep, CATALOGUE_STEPS> steps{};
  for (const FixedStep& fixed : FIXED_STEPS) steps[fixed.step - 1] = {fixed.step, fixed.kind, -1};
  place(steps, musicStreamRows, CatalogueStepKind::MusicStream);
  place(steps, textureRows, CatalogueStepKind::Texture);
  place(steps, soundRows, CatalogueStepKind::Sound);
  place(steps, soundGroupRows, CatalogueStepKind::SoundGroup);
  place(steps, fontTextureRows, CatalogueStepKind::FontTextures);
  place(steps, fontRows, CatalogueStepKind::Font);
  return steps;
}

}  // namespace

// The extern declarations in the header give these const spans external linkage; without them they
// would be private to this source file. They also let buildSteps use the spans above their
// definitions.
const std::span<const MusicStreamRow> musicStreamRows(MUSIC_STREAMS);
const std::span<const FontTextureRow> fontTextureRows(FONT_TEXTURES);
const std::span<const FontRow> fontRows(FONTS);

std::span<const CatalogueStep> catalogueSteps() {
  // Built once, on the first call; being static, the array outlives the call, so the returned span
  // stays valid.
  static const std::array<CatalogueStep, CATALOGUE_STEPS> steps = buildSteps();
  return steps;
}
