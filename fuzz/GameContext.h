#pragma once
// The game's context for the fuzz targets that make objects from bytes: every class of the
// program is registered, so a game class may be made from any input, and it finds what it
// always finds in the program once loaded: the engine services the game uses (files,
// settings, the resource registry, the input, the English text table, and a graphics device
// in an offscreen window of 800 x 600), a stand-in for every resource of the catalogue (the
// test suite's StandInMedia: frames as the generated data set gives them, as quads of the
// device, silent sounds, empty fonts), the game state with its current profile and its font
// slots filled as the loader fills them. No log: a long run would fill the disk.
//
// A target whose engine lives for the whole run starts the context in it; one that makes a
// new engine for each input lends the context's services to that engine and takes them back
// before the engine goes.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "EngineServices.h"
#include "FuzzSupport.h"
#include "TestSupport.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "game/StandInMedia.h"
#include "game/app/GameState.h"
#include "platform/window/MainWindow.h"
#include "text/Language.h"

namespace fuzzsupport {

class GameContext {
 public:
  explicit GameContext(Oxa& aEngine) : engine(aEngine), folder(testsupport::makeTempDir("fuzz-game")) {
    // No joystick is looked for, as in the session tests.
    std::ofstream(folder + "/fuzz.cfg") << "[OxaInput]\nbTrackJoystick=No\n";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    fuzzsupport::drawInOneThread();
    GraphicsSettings windowed;
    windowed.bFullScreen = false;
    windowed.screenWidth = 800;
    windowed.screenHeight = 600;
    engineservices::Options o;
    o.settingsFile = folder + "/fuzz.cfg";
    o.graphics = &windowed;
    engineservices::start(engine, SERVICES, o);
    engine.pLanguage->setCurrentLanguage(0);
    media = std::make_unique<gametest::StandInMedia>(*engine.pResourceManager, folder);
    state = std::make_unique<GameState>();
    ResourceManager& r = *engine.pResourceManager;
    state->pFontTiny = r.get<FontQuad>("fontTiny");
    state->pFontSmall = r.get<FontQuad>("fontSmall");
    state->pFontSmallOutline = r.get<FontQuad>("fontSmallOutline");
    state->pFontMedium = r.get<FontQuad>("fontMedium");
    state->pFontLarge = r.get<FontQuad>("fontLarge");
  }
  ~GameContext() {
    state.reset();
    media.reset();
    engineservices::stop(engine, SERVICES);
    platform::destroyMainWindow();
  }
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // The services in another engine, for as long as the scope lasts.
  class Lent {
   public:
    Lent(const GameContext& context, Oxa& aTo) : to(aTo) {
      to.pFileManager = context.engine.pFileManager;
      to.pSettings = context.engine.pSettings;
      to.pResourceManager = context.engine.pResourceManager;
      to.pOxaInput = context.engine.pOxaInput;
      to.pLanguage = context.engine.pLanguage;
      to.pOxaGraphics = context.engine.pOxaGraphics;
    }
    ~Lent() {
      to.pFileManager = nullptr;
      to.pSettings = nullptr;
      to.pResourceManager = nullptr;
      to.pOxaInput = nullptr;
      to.pLanguage = nullptr;
      to.pOxaGraphics = nullptr;
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

   private:
    Oxa& to;
  };

  static constexpr unsigned SERVICES = engineservices::FILES | engineservices::SETTINGS | engineservices::RESOURCES |
                                       engineservices::INPUT | engineservices::GRAPHICS | engineservices::LANGUAGE;
  Oxa& engine;
  const std::string folder;
  std::unique_ptr<gametest::StandInMedia> media;
  std::unique_ptr<GameState> state;
};

}  // namespace fuzzsupport
