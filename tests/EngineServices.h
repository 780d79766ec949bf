#pragma once
// The engine's services for a test or a benchmark: the ones it asks for, made in the order the
// program starts them and deleted in the reverse order, each slot of the engine cleared as its
// service goes. A fixture starts what it needs (more may follow later) and stops what it started.
#include <string>

#include "engine/core/Console.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PointerDispatcher.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "text/Language.h"

namespace engineservices {

// In the program's start-up order.
enum Service : unsigned {
  LOGGER = 1u << 0,
  ERRORS = 1u << 1,
  TIME = 1u << 2,
  FILES = 1u << 3,
  SETTINGS = 1u << 4,
  RESOURCES = 1u << 5,
  POINTER = 1u << 6,
  INPUT = 1u << 7,
  GRAPHICS = 1u << 8,
  AUDIO = 1u << 9,
  CONSOLE = 1u << 10,
  LANGUAGE = 1u << 11,
  ALL = (1u << 12) - 1,
};

struct Options {
  std::string logFile;                      // "": the log in the per-user data folder
  std::string settingsFile = "BVM.cfg";     // relative names are read from the working folder
  bool bDirectDisk = true;                  // the file manager reads loose files, not archives
  const GraphicsSettings* graphics = nullptr;  // null: the display the settings file asks for
  platform::ClockSource* clock = nullptr;   // null: the real clock
  bool bMouseArea = true;                   // the input's mouse area over the default screen
};

// Starts each service asked for that is not running yet; running ones are kept as they are.
inline void start(Oxa& e, unsigned services, const Options& o = {}) {
  auto wanted = [&](Service s, const void* slot) { return (services & s) && slot == nullptr; };
  if (wanted(LOGGER, e.pLogger)) e.pLogger = o.logFile.empty() ? new Logger() : new Logger(o.logFile);
  if (wanted(ERRORS, e.pErrorManager)) e.pErrorManager = new ErrorManager();
  if (wanted(TIME, e.pTimeKeeper)) e.pTimeKeeper = new TimeKeeper(o.clock);
  if (wanted(FILES, e.pFileManager)) {
    e.pFileManager = new FileManager();
    e.pFileManager->bDirectDisk = o.bDirectDisk;
  }
  if (wanted(SETTINGS, e.pSettings)) e.pSettings = new MemoryIniFile(o.settingsFile);
  if (wanted(RESOURCES, e.pResourceManager)) e.pResourceManager = new ResourceManager();
  if (wanted(POINTER, e.pPointerDispatcher)) e.pPointerDispatcher = new PointerDispatcher();
  if (wanted(INPUT, e.pOxaInput)) {
    e.pOxaInput = new OxaInput();
    if (o.bMouseArea) e.pOxaInput->initMouseArea();
  }
  if (wanted(GRAPHICS, e.pOxaGraphics)) e.pOxaGraphics = o.graphics ? new OxaGraphics(*o.graphics) : new OxaGraphics();
  if (wanted(AUDIO, e.pOxaAudio)) e.pOxaAudio = new OxaAudio();
  if (wanted(CONSOLE, e.pConsole)) e.pConsole = new Console();
  if (wanted(LANGUAGE, e.pLanguage)) e.pLanguage = new Language();
}

// Deletes the services given that are running, in the reverse start-up order.
inline void stop(Oxa& e, unsigned services = ALL) {
  auto drop = [&](Service s, auto*& slot) {
    if (!(services & s)) return;
    delete slot;
    slot = nullptr;
  };
  drop(LANGUAGE, e.pLanguage);
  drop(CONSOLE, e.pConsole);
  drop(AUDIO, e.pOxaAudio);
  drop(GRAPHICS, e.pOxaGraphics);  // writes its settings back first
  drop(INPUT, e.pOxaInput);
  drop(POINTER, e.pPointerDispatcher);
  drop(RESOURCES, e.pResourceManager);
  drop(SETTINGS, e.pSettings);
  drop(FILES, e.pFileManager);
  drop(TIME, e.pTimeKeeper);
  drop(ERRORS, e.pErrorManager);
  drop(LOGGER, e.pLogger);
}

}  // namespace engineservices
