// The loading sequence's tables: every step in its place, the counts the loader and the data
// set rely on, and names that other code finds by string.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "game/app/ResourceCatalogue.h"
#include "game/app/SoundCatalogue.h"
#include "game/app/TextureCatalogue.h"

// Checks the static tables behind the loading sequence against numbers and names written out by
// hand here. The step list is the spine: each step carries a kind and a row, and the row indexes
// the table belonging to that kind. The first tests walk that list, while the later ones read the
// music, sound, sound group, font and texture tables directly. The tests share no state and only
// read the tables, so they may run in any order, but adding or moving a step means updating the
// expected values.
TEST(ResourceCatalogue, EveryStepOnceInOrder) {
  std::span<const CatalogueStep> steps = catalogueSteps();
  ASSERT_EQ(steps.size(), static_cast<size_t>(CATALOGUE_STEPS));
  std::map<CatalogueStepKind, int> perKind;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Position i must hold step i + 1, so a gap, a duplicate or two swapped steps fails here even
    // when the total is right.
    EXPECT_EQ(steps[i].step, static_cast<int>(i) + 1) << "step " << i + 1 << " has no row";
    ++perKind[steps[i].kind];
  }
  EXPECT_EQ(perKind[CatalogueStepKind::MusicStream], 13);
  EXPECT_EQ(perKind[CatalogueStepKind::Texture], TEXTURE_COUNT);
  EXPECT_EQ(perKind[CatalogueStepKind::Sound], SOUND_COUNT);
  EXPECT_EQ(perKind[CatalogueStepKind::SoundGroup], SOUND_GROUP_COUNT);
  // Ten steps, 342 to 351, lie between CurrentLanguage and energyPull2 in the next test, which is
  // room for these five and the five fonts.
  EXPECT_EQ(perKind[CatalogueStepKind::FontTextures], 5);
  EXPECT_EQ(perKind[CatalogueStepKind::Font], 5);
}

TEST(ResourceCatalogue, FixedStepsWhereTheLoaderExpectsThem) {
  std::span<const CatalogueStep> steps = catalogueSteps();
  struct Case {
    int step;
    CatalogueStepKind kind;
    const char* name;  // resource name of the step's row, when it has one
  };
  const Case cases[] = {
      {1, CatalogueStepKind::Nothing, nullptr},
      {2, CatalogueStepKind::MusicStream, "musicMenu"},
      {3, CatalogueStepKind::MenuMusicStart, nullptr},
      {15, CatalogueStepKind::MusicStream, "soundHallelujah"},
      {16, CatalogueStepKind::Texture, "corvantis"},
      {17, CatalogueStepKind::Texture, "languageFlags"},
      {184, CatalogueStepKind::Texture, "hud-touchscreen"},
      {185, CatalogueStepKind::Texture, "channelLogo"},
      {186, CatalogueStepKind::Sound, "silence"},
      {200, CatalogueStepKind::SoundGroup, "explosionMetals"},
      {257, CatalogueStepKind::SoundGroup, "eatLarges"},
      {338, CatalogueStepKind::Sound, "droidBeep"},
      {339, CatalogueStepKind::ApplySettings, nullptr},
      {340, CatalogueStepKind::LanguageMode, nullptr},
      {341, CatalogueStepKind::CurrentLanguage, nullptr},
      {342, CatalogueStepKind::FontTextures, "fontTinyTex"},
      {347, CatalogueStepKind::Font, "fontTiny"},
      {351, CatalogueStepKind::Font, "fontLarge"},
      {352, CatalogueStepKind::Texture, "energyPull2"},
      {353, CatalogueStepKind::Texture, "fryingPan"},
      {354, CatalogueStepKind::Finish, nullptr},
  };
  for (const Case& c : cases) {
    // Steps count from 1 and the span from 0, so step 354 is read at index 353.
    const CatalogueStep& s = steps[c.step - 1];
    EXPECT_EQ(s.kind, c.kind) << "step " << c.step;
    if (!c.name) {
      // Row -1 marks a step without a resource; the continue keeps that -1 from being used as a
      // table index below.
      EXPECT_EQ(s.row, -1) << "step " << c.step;
      continue;
    }
    std::string name;
    switch (s.kind) {
      case CatalogueStepKind::MusicStream: name = musicStreamRows[s.row].name; break;
      case CatalogueStepKind::Texture: name = textureRows[s.row].name; break;
      case CatalogueStepKind::Sound: name = soundRows[s.row].name; break;
      case CatalogueStepKind::SoundGroup: name = soundGroupRows[s.row].name; break;
      case CatalogueStepKind::FontTextures: name = fontTextureRows[s.row].textureBaseName; break;
      case CatalogueStepKind::Font: name = fontRows[s.row].name; break;
      // Any other kind leaves the name empty, so a case that expects a name fails at the
      // comparison instead of reading a wrong table.
      default: break;
    }
    EXPECT_EQ(name, c.name) << "step " << c.step;
  }
}

TEST(ResourceCatalogue, ResourceNamesAreUnique) {
  // These two names are taken before any table is read, so a row that reuses one fails like any
  // other duplicate.
  std::set<std::string> names = {"gui-game-progressBar", "mousePointer"};
  auto add = [&](const std::string& n) { EXPECT_TRUE(names.insert(n).second) << n << " registered twice"; };
  for (const MusicStreamRow& r : musicStreamRows) add(r.name);
  for (const TextureRow& r : textureRows) add(r.name);
  for (const SoundRow& r : soundRows) add(r.name);
  for (const SoundGroupRow& r : soundGroupRows) add(r.name);
  for (const FontRow& r : fontRows) add(r.name);
}

TEST(ResourceCatalogue, MusicNamesFollowTheLoopingRule) {
  // Streams that loop are named "music...", the jingles that play once "sound...".
  for (const MusicStreamRow& r : musicStreamRows) {
    std::string name = r.name;
    // Searching backwards from position 0 can match only at the very start: "musicMenu" gives 0
    // for "music", and a wrong prefix gives npos.
    EXPECT_EQ(name.rfind(r.looping ? "music" : "sound", 0), 0u) << name;
  }
}

TEST(SoundCatalogue, CountsOfTheTable) {
  int twoNoLoop = 0;
  for (const SoundRow& r : soundRows) {
    EXPECT_GE(r.maxPlaybacks, 1) << r.name;
    EXPECT_LE(r.maxPlaybacks, 5) << r.name;
    if (r.maxPlaybacks == 2 && !r.looping) ++twoNoLoop;
  }
  EXPECT_EQ(twoNoLoop, 78);
  EXPECT_EQ(soundIntervalRows.size(), 5u);
  EXPECT_DOUBLE_EQ(soundMinInterval("vanish"), 0.5);
  EXPECT_DOUBLE_EQ(soundMinInterval("pop"), 0.025);
  EXPECT_DOUBLE_EQ(soundMinInterval("mouseClick"), 0.0);
}

TEST(SoundCatalogue, GroupsFindTheirMembersInEarlierSteps) {
  // The members a group collects: memberBase followed by 1, 2, ... up to the first gap,
  // registered before the group's own step.
  const std::map<std::string, int> expected = {
      {"explosionMetals", 2}, {"viruvorPlucks", 6}, {"viruvorDies", 6}, {"chickDies", 6},
      {"ricochets", 3},       {"rocks", 4},         {"yolkCracks", 3},  {"impactMetal2s", 4},
      {"impactIrons", 3},     {"eatSmalls", 3},     {"eatLarges", 2}};
  for (const SoundGroupRow& g : soundGroupRows) {
    int found = 0;
    // The loop needs no upper bound because the sound table is finite. With members 1 and 2
    // present and 3 missing, it stops with found at 2.
    for (int i = 1;; ++i) {
      std::string member = std::string(g.memberBase) + std::to_string(i);
      auto it = std::find_if(soundRows.begin(), soundRows.end(), [&](const SoundRow& r) { return member == r.name; });
      if (it == soundRows.end()) break;
      EXPECT_LT(it->step, g.step) << member << " comes after its group";
      ++found;
    }
    // A group absent from the expected map makes at() throw, so a new group needs its member count
    // entered above.
    EXPECT_EQ(found, expected.at(g.name)) << g.name;
  }
}

TEST(TextureCatalogue, FlagCountsAndAlignmentsNameRealTextures) {
  std::map<int, int> flags;
  // Counts whole flag values, not single bits: a texture with TEXTURE_HALVE | TEXTURE_LARGE has
  // its own entry and is not among the 32 below.
  for (const TextureRow& r : textureRows) ++flags[r.flags];
  EXPECT_EQ(flags[0], 132);
  EXPECT_EQ(flags[TEXTURE_HALVE], 32);
  // The soft particles, whose outlines leave out their faint rims.
  EXPECT_EQ(flags[TEXTURE_FAINT_RIM], 2);
  EXPECT_EQ(findTextureRow("smoke")->flags, TEXTURE_FAINT_RIM);
  EXPECT_EQ(findTextureRow("explosion")->flags, TEXTURE_FAINT_RIM);
  // The score table's opaque panel, beneath which the star field is left out.
  EXPECT_EQ(flags[TEXTURE_OPAQUE_CORE], 1);
  EXPECT_EQ(findTextureRow("gui-game-scoreboard")->flags, TEXTURE_OPAQUE_CORE);
  EXPECT_EQ(flags[TEXTURE_HALVE | TEXTURE_LARGE], 4);
  EXPECT_EQ(flags[TEXTURE_ALPHA], 1);
  EXPECT_EQ(findTextureRow("starfieldHyperspace")->flags, TEXTURE_ALPHA);
  for (const TextureAlignmentRow& a : textureAlignmentRows) {
    EXPECT_NE(findTextureRow(a.texture), nullptr) << a.texture;
    EXPECT_GE(a.code, 0);
    EXPECT_LE(a.code, 9);
  }
  // A texture's name need not resemble its file's, so both are spelled out here.
  EXPECT_STREQ(findTextureRow("ladder")->file, "gfx/gui/game/dashedline.tga");
  EXPECT_STREQ(findTextureRow("channelLogo")->file, "channel.tga");
  // An unknown name yields null, which is what lets the alignment loop above catch a misspelt
  // texture.
  EXPECT_EQ(findTextureRow("noSuchTexture"), nullptr);
}
