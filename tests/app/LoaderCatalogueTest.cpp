// The whole resource catalogue over the generated data set, as the game loads it.
#include "../game/app/CatalogueFixture.h"
#include "engine/core/SoundGroup.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundStream.h"
#include "game/app/SoundCatalogue.h"
#include "ui/widgets/ProgressBar.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"

namespace {

class LoaderCatalogueTest : public CatalogueFixture {
 protected:
  // Every resource the game names is there, decoded, with its frames.
  void checkEverything() {
    for (const MusicStreamRow& row : musicStreamRows) {
      SoundStream* s = find<SoundStream>(row.name);
      ASSERT_NE(s, nullptr) << row.name;
      EXPECT_GT(s->f.size, 0) << row.name;
    }
    for (const TextureRow& row : textureRows) {
      Texture* t = find<Texture>(row.name);
      if (row.step == 184) {  // only while archives are recorded
        EXPECT_EQ(t, nullptr);
        continue;
      }
      ASSERT_NE(t, nullptr) << row.name;
      ASSERT_FALSE(t->skins.empty()) << row.name;
      for (size_t i = 0; i < t->skins.size(); ++i)
        EXPECT_EQ(find<Skin>(std::string(row.name) + ":" + std::to_string(i)), t->skins[i]) << row.name;
      EXPECT_EQ(find<Skin>(std::string(row.name) + ":" + std::to_string(t->skins.size())), nullptr) << row.name;
    }
    for (const SoundRow& row : soundRows) {
      Sound* s = find<Sound>(row.name);
      ASSERT_NE(s, nullptr) << row.name;
      EXPECT_NE(s->pSample, 0u) << row.name;
    }
    // Members of a group take the group's interval when they join it; the others keep their own.
    for (const SoundIntervalRow& row : soundIntervalRows) EXPECT_GT(find<Sound>(row.name)->minInterval, 0) << row.name;
    for (const SoundGroupRow& row : soundGroupRows) {
      SoundGroup* g = dynamic_cast<SoundGroup*>(engine->pResourceManager->find(row.name, false));
      ASSERT_NE(g, nullptr) << row.name;
      EXPECT_FALSE(g->sounds.isEmpty()) << row.name;
    }
    FontQuad* slots[] = {global->pFontTiny, global->pFontSmall, global->pFontSmallOutline, global->pFontMedium,
                         global->pFontLarge};
    for (size_t i = 0; i < fontRows.size(); ++i) {
      FontQuad* font = find<FontQuad>(fontRows[i].name);
      ASSERT_NE(font, nullptr) << fontRows[i].name;
      EXPECT_EQ(slots[i], font);
      EXPECT_GT(font->lineHeight, 0) << fontRows[i].name;
      EXPECT_GT(font->capHeight, 0) << fontRows[i].name;
      EXPECT_EQ(font->spaceWidth, fontRows[i].spaceWidth);
      EXPECT_GT(font->getTextWidth("Wave 12").width, 4 * font->spaceWidth) << fontRows[i].name;
    }
    // Frame counts that screens and the HUD read by number.
    struct Frames {
      const char* texture;
      size_t atLeast;
    } frames[] = {{"gui-game-progressBar", 2}, {"hudHeat", 5}, {"hud", 3}, {"hudDestruction", 2},
                  {"progressBoss", 2}};
    for (const Frames& f : frames) EXPECT_GE(find<Texture>(f.texture)->skins.size(), f.atLeast) << f.texture;
  }

};

}  // namespace

TEST_F(LoaderCatalogueTest, EveryResourceLoadsInCodePage1252) {
  loadAll(0);
  checkEverything();
  EXPECT_TRUE(logHas("Loader::loadStuff(): Single language mode (0)."));
  EXPECT_EQ(engine->pLanguage->currentLanguage, 0);
  // The accented letters of the Latin code page are built from base and accent.
  FontQuad* small = find<FontQuad>("fontSmall");
  EXPECT_NE(small->symbolData[0xE9].pAccentQuad, nullptr);
  EXPECT_EQ(find<FontQuad>("fontTiny")->symbolData[0xE9].pAccentQuad, nullptr);
  EXPECT_EQ(find<FontQuad>("fontTiny")->symbolData[32].pQuad, nullptr);
  EXPECT_EQ(find<FontQuad>("fontTiny")->symbolData[20].pQuad, nullptr);  // starts at '!'
  EXPECT_FALSE(logHas("WARNING: "));
}

TEST_F(LoaderCatalogueTest, EveryResourceLoadsInCodePage1251) {
  loadAll(5);
  checkEverything();
  EXPECT_EQ(engine->pLanguage->currentLanguage, 5);
  EXPECT_TRUE(logHas("gfx/font/1251/font-small-1.tga"));
  // Cyrillic letters have glyphs of their own; no Latin composites in this code page.
  FontQuad* small = find<FontQuad>("fontSmall");
  for (int c = 0xC0; c <= 0xFF; ++c) EXPECT_NE(small->symbolData[c].pQuad, nullptr) << c;
  EXPECT_EQ(small->symbolData[0xE9].pAccentQuad, nullptr);
  EXPECT_FALSE(logHas("WARNING: "));
}

// Every picture the steps read from the main archive and every sound is handed to the workers
// once, ahead of its step, and taken by that step: nothing is left over for the last step to
// drop, and every resource is there as the steps alone would have made it.
TEST_F(LoaderCatalogueTest, EveryFileDecodedAheadIsTakenByItsStep) {
  engine->singleLanguage = 0;
  Loader* loader = prepare();
  for (int step = 1; step < CATALOGUE_STEPS; ++step) {
    ASSERT_EQ(loader->loadStuff(false), step);
    if (step == 1) {
      EXPECT_GE(DecodeAhead::waiting(), int(soundRows.size()));
    }
  }
  int mainArchivePictures = 0;
  // A game's own pictures and music wait for the screens before a game: none is handed in here.
  int late = 0;
  for (const TextureRow& row : textureRows) {
    mainArchivePictures += row.step != 17 && row.step != 184 && row.step != 185 && !row.late;
    late += row.late;
  }
  EXPECT_GT(late, 0);
  for (const MusicStreamRow& row : musicStreamRows) late += row.late;
  EXPECT_EQ(engine->pResourceManager->lateCount(), size_t(late));
  EXPECT_EQ(DecodeAhead::handedIn(), mainArchivePictures + int(soundRows.size()));
  EXPECT_EQ(DecodeAhead::waiting(), 0);
  EXPECT_EQ(loader->loadStuff(false), CATALOGUE_STEPS);
  EXPECT_EQ(DecodeAhead::handedIn(), 0);
  checkEverything();
  EXPECT_FALSE(logHas("WARNING: "));
}

// One step on the first tick, ten on each later one, and a single step again on the first
// tick after another screen came on top; nothing lets the player leave the loading screen.
TEST_F(LoaderCatalogueTest, TicksPaceTheStepsBehindTheProgressBar) {
  engine->singleLanguage = 0;
  Loader* loader = prepare();
  EXPECT_EQ(loader->getParent(), global->pContextManager);
  EXPECT_EQ(BasicLink::count(global->pContextManager), 1);
  EXPECT_NE(engine->pResourceManager->find("gui-game-progressBar:1", false), nullptr);
  EXPECT_NE(engine->pResourceManager->find("mousePointer:0", false), nullptr);
  EXPECT_TRUE(engine->pConsole->lines.empty());  // the class table is listed only when unlocked
  EXPECT_EQ(loader->totalSteps, CATALOGUE_STEPS);
  EXPECT_FALSE(loader->bEscapeEnds);
  EXPECT_TRUE(loader->bHideFrameRate);
  EXPECT_TRUE(loader->bDeleteWhenDone);
  EXPECT_EQ(loader->clearColor, 0xFF000000u);
  EXPECT_EQ(loader->bShowPointer, !engine->bDebugLocked);
  EXPECT_TRUE(logHas("Loader::Loader(): Loading resources..."));
  EXPECT_FLOAT_EQ(loader->pProgressBar->progress, 0.0f);

  auto tickAndExpect = [&](int step) {
    loader->tickContents(0, 0);
    EXPECT_FLOAT_EQ(loader->pProgressBar->progress, float(step) / CATALOGUE_STEPS) << step;
  };
  tickAndExpect(1);
  tickAndExpect(11);
  Context cover;
  Context::attachTo(&cover, global->pContextManager);
  tickAndExpect(12);
  EXPECT_TRUE(loader->bOneStep);
  BasicLink::remove(&cover, global->pContextManager);
  tickAndExpect(13);
  tickAndExpect(23);
  while (!loader->bDone) loader->tickContents(0, 0);
  EXPECT_FLOAT_EQ(loader->pProgressBar->progress, 1.0f);
  EXPECT_EQ(loader->loadStuff(false), CATALOGUE_STEPS);
  EXPECT_EQ(loader->loadStuff(true), CATALOGUE_STEPS);
}

// With the debug output unlocked the start lists every registered class on the console.
TEST_F(LoaderCatalogueTest, UnlockedStartListsTheClassTable) {
  engine->bDebugLocked = false;
  prepare();
  const auto& classes = RuntimeClassManager::getInstance()->classArray;
  ASSERT_GE(engine->pConsole->lines.size(), classes.size());
  const RuntimeClass* first = classes.front();
  EXPECT_EQ(engine->pConsole->lines.front(), formatString("%d (%08x): %s", first->index, first->id, first->name.c_str()));
  size_t listed = 0;
  const std::string font = "): FontQuad";
  for (const std::string& line : engine->pConsole->lines)
    listed += line.size() > font.size() && line.compare(line.size() - font.size(), font.size(), font) == 0;
  EXPECT_EQ(listed, 1u);
}
