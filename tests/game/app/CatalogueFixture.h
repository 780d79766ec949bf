#pragma once
// The engine's services over the generated program folder, run through the whole resource
// catalogue as the game loads it.
#include <filesystem>
#include <string>

#include "CatalogueServices.h"
#include "engine/core/FileManager.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/GraphicsFixture.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "platform/audio/ScopedGlobalVolumes.h"
#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "game/app/ResourceCatalogue.h"
#include "game/app/TextureCatalogue.h"
#include "text/Language.h"
#include "ui/widgets/ContextManager.h"

// The engine's services over the generated program folder and the application object; prepare()
// puts the loading screen on the screen stack as the game's start does.
class CatalogueFixture : public GraphicsFixture {
 protected:
  void SetUp() override {
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(BVM_GAME_DIR);
    start();
    catalogueservices::create(*engine, home.dataFolder() + "BVM.cfg");
    global = new GlobalGame();
  }
  // The application object's first half of start-up: the loading screen on the stack.
  Loader* prepare() {
    global->initPreLoader();
    return static_cast<Loader*>(global->pContextManager->getLastChild());
  }
  void TearDown() override {
    delete global;
    global = nullptr;
    if (engine) catalogueservices::destroy(*engine);
    GraphicsFixture::TearDown();
    std::filesystem::current_path(previousFolder);
  }
  template <typename T>
  T* find(const std::string& name) {
    return dynamic_cast<T*>(engine->pResourceManager->find(name, false));
  }
  void loadAll(int language) {
    engine->singleLanguage = language;
    Loader* loader = prepare();
    for (int step = 1; step <= CATALOGUE_STEPS; ++step) ASSERT_EQ(loader->loadStuff(false), step);
    EXPECT_EQ(loader->loadStuff(false), CATALOGUE_STEPS);
    EXPECT_TRUE(loader->bDone);
  }
  std::filesystem::path previousFolder;
  // The loader sets them from the settings.
  testsupport::ScopedGlobalVolumes volumes;
};
