#pragma once
// The engine's services that the resource catalogue stands on, made in the engine's start-up
// order and deleted in reverse, over a log and graphics object the caller made. The catalogue
// tests and the loading benchmark start the same engine.
#include <string>

#include "engine/core/Console.h"
#include "engine/core/FileManager.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/OxaAudio.h"
#include "text/Language.h"

namespace catalogueservices {

inline void create(Oxa& e, const std::string& settingsFile) {
  e.pTimeKeeper = new TimeKeeper();
  e.pFileManager = new FileManager();
  e.pSettings = new MemoryIniFile(settingsFile);
  e.pOxaInput = new OxaInput();
  e.pOxaAudio = new OxaAudio();
  e.pResourceManager = new ResourceManager();
  e.pLanguage = new Language();
  e.pConsole = new Console();
}

inline void destroy(Oxa& e) {
  delete e.pConsole;
  delete e.pLanguage;
  delete e.pResourceManager;
  delete e.pOxaAudio;
  delete e.pOxaInput;
  delete e.pSettings;
  delete e.pFileManager;
  delete e.pTimeKeeper;
  e.pConsole = nullptr;
  e.pLanguage = nullptr;
  e.pResourceManager = nullptr;
  e.pOxaAudio = nullptr;
  e.pOxaInput = nullptr;
  e.pSettings = nullptr;
  e.pFileManager = nullptr;
  e.pTimeKeeper = nullptr;
}

}  // namespace catalogueservices
