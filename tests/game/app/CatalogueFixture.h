#pragma once
// The engine's services over the generated program folder, run through the whole resource
// catalogue as the game loads it.
#include <filesystem>
#include <string>

#include "engine/core/FileManager.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "game/app/Global.h"
#include "game/app/Loader.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/TextureCatalogue.h"
#include "text/Language.h"
#include "ui/ContextManager.h"

// The engine's services over the generated program folder, the application object with the
// loading screen's two textures, and the loading screen on the screen stack.
class CatalogueFixture : public GraphicsFixture {
 protected:
  void SetUp() override {
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(BVM_GAME_DIR);
    start();
    engine->pTimeKeeper = new TimeKeeper();
    engine->pFileManager = new FileManager();
    engine->pSettings = new MemoryIniFile(home.dataFolder() + "BVM.cfg");
    engine->pOxaInput = new OxaInput();
    engine->pOxaAudio = new OxaAudio();
    engine->pResourceManager = new ResourceManager();
    engine->pLanguage = new Language();
    global = new Global();
    global->pResources = new OxaBase();
    ASSERT_TRUE(engine->pFileManager->useWad(getArchivePath()));
    for (const TextureRow& row : preLoaderTextureRows) Loader::registerFrames(row.name, new Texture(row.file, row.flags));
    global->pContextManager = new ContextManager();
  }
  void TearDown() override {
    delete global;
    global = nullptr;
    if (engine) {
      delete engine->pLanguage;
      delete engine->pResourceManager;
      delete engine->pOxaAudio;
      delete engine->pOxaInput;
      delete engine->pSettings;
      delete engine->pFileManager;
      delete engine->pTimeKeeper;
      engine->pLanguage = nullptr;
      engine->pResourceManager = nullptr;
      engine->pOxaAudio = nullptr;
      engine->pOxaInput = nullptr;
      engine->pSettings = nullptr;
      engine->pFileManager = nullptr;
      engine->pTimeKeeper = nullptr;
    }
    GraphicsFixture::TearDown();
    std::filesystem::current_path(previousFolder);
  }
  template <typename T>
  T* find(const std::string& name) {
    return dynamic_cast<T*>(engine->pResourceManager->find(name, false));
  }
  void loadAll(int language) {
    engine->singleLanguage = language;
    Loader* loader = new Loader();
    Context::attachTo(loader, global->pContextManager);
    for (int step = 1; step <= CATALOGUE_STEPS; ++step) ASSERT_EQ(loader->loadStuff(false), step);
    EXPECT_EQ(loader->loadStuff(false), CATALOGUE_STEPS);
    EXPECT_TRUE(loader->bDone);
  }
  std::filesystem::path previousFolder;
};
