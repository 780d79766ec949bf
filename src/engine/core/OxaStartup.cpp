// The engine's start-up and shutdown: services in a fixed order, released in reverse.
#include <memory>

#include "engine/core/Console.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"
#include "engine/core/OxaInput.h"
#include "engine/core/PointerDispatcher.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/FontGDI.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/TimeKeeperNetClock.h"
#include "platform/timer/Clock.h"
#include "platform/window/MessageBox.h"
#include "text/Language.h"

// The user's settings and the static settings share the product code as base name, so changing
// that code moves both.
std::string getSettingsFileName() { return getProductCode() + ".cfg"; }
std::string getSettingsFilePath() { return getUserDataPath(true) + getSettingsFileName(); }
// Relative to the current directory, not the user data folder, so the process must run from the
// folder that holds it.
std::string getStaticSettingsFileName() { return "./" + getProductCode() + ".cfg.static"; }

namespace {
constexpr const char* SECTION = "Oxa";

// The player must hear of it while the game still runs: without the folder there is no log to
// read afterwards, and every setting, profile and score of the session will be lost.
void reportUnusableDataFolder(DataFolderState state) {
  // A usable folder ends here with neither a log line nor a dialog.
  if (state == DataFolderState::Usable) return;
  const std::string folder = "the folder for settings, profiles and saved games, '" + getUserDataPath(true) + "', ";
  // NoHome gets a sentence without the path; a state that is neither NoHome nor ReadOnly reads as
  // a folder that cannot be created.
  const std::string problem = state == DataFolderState::NoHome
                                  ? "there is no home folder to keep settings, profiles and saved games in"
                              : state == DataFolderState::ReadOnly ? folder + "is read-only"
                                                                   : folder + "cannot be created";
  logWarning("Oxa::Oxa", "%s; nothing will be saved.", problem.c_str());
  platform::showErrorBox("Brumvale KV", "WARNING: " + problem + ". The game runs on, but nothing will be saved.");
}

// Takes the pointer by reference, so the engine's own member becomes null and later tests such as
// those in saveSettings see that the service is gone. A service that was never created is fine,
// since deleting null does nothing.
template <class T>
void deleteService(T*& service) {
  delete service;
  service = nullptr;
}
}  // namespace

// Builds the services in dependency order: the logger first because the steps after it log, then
// time, files and settings, then input, graphics, audio and network. A new service belongs after
// those it uses, with its deletion at the mirrored place in shutdown.
Oxa::Oxa(platform::WindowHandle window) : Oxa() {
  hWindowHandle = window;
  bStarted = true;
  seedGameRandom(platform::randomSeed());
  pLogger = new Logger();
  reportUnusableDataFolder(userDataFolderState());
  pLogger->log("Brumvale KV engine");
  pLogger->log("Version: OxaXX build %s %s", __TIME__, __DATE__);
  dumpSystemInfo();

  pErrorManager = new ErrorManager();
  pTimeKeeper = new TimeKeeper();
  pFileManager = new FileManager();
  pFileManager->bDamageIsFatal = true;
  pSettings = new MemoryIniFile(getSettingsFilePath(), true);
  // Dereferences pSettings, so it has to follow the line that creates it.
  readEngineKeys();

  pResourceManager = new ResourceManager();
  pPointerDispatcher = new PointerDispatcher();
  pOxaInput = new OxaInput();
  pOxaGraphics = new OxaGraphics();
  // Input is created before graphics, yet its mouse area needs the virtual screen size, so this
  // call waits until both exist.
  pOxaInput->initMouseArea(static_cast<float>(pOxaGraphics->virtualWidth),
                           static_cast<float>(pOxaGraphics->virtualHeight));
  pOxaAudio = new OxaAudio();
  pFontGDI = new FontGDI();
  pConsole = new Console();
  // Holds on to the time keeper by reference and is itself handed to the network, which is why
  // shutdown deletes network, clock and time keeper in that order.
  pNetClock = new TimeKeeperNetClock(*pTimeKeeper);
  pOxaNetwork = new OxaNetwork(*pNetClock, true, pSettings);
  pLanguage = new Language();

  // Both starts get the same time, so the first frame has no earlier one to measure against; the 1
  // ms target stands until setFrameDuration replaces it.
  timer.frameStart = timer.previousFrameStart = pTimeKeeper->getTime();
  timer.frameDuration = 0.001;
  // Needs the file manager and pSettings, and comes after readEngineKeys because it may decide the
  // debug lock again.
  readStaticSettings();
  logLine("Oxa::Oxa", "%s", "Started.");
}

void Oxa::readEngineKeys() {
  MemoryIniFile& ini = *pSettings;
  // Filters by the engine's settings tables before the first key is read.
  ini.keepOnlyKnown(engineSettingsTables());
  ini.readText(OXA_SETTINGS, "warning");
  debugLevel = ini.readInt(OXA_SETTINGS, "debugLevel");
  // Compares with the lock code known so far; readStaticSettings repeats the test if the static
  // file brings its own code. While locked, the level is 0 whatever the settings say.
  bDebugLocked = ini.readInt(OXA_SETTINGS, "debugCode") != debugLockCode;
  if (bDebugLocked) debugLevel = 0;
  maxFrameDuration = ini.readDouble(OXA_SETTINGS, "maxFrameDuration");
  defaultLanguage = ini.readInt(OXA_SETTINGS, "defaultLanguage");
  bTickWhilePaused = ini.readBool(OXA_SETTINGS, "bTickWhilePaused");
}

void Oxa::readStaticSettings() {
  // Stays on while the static file is verified and read, and is switched off at the end; an early
  // return added between would leave it on for later file access.
  pFileManager->bDirectDisk = true;
  pFileManager->verifyFile(getStaticSettingsFileName());
  MemoryIniFile ini(getStaticSettingsFileName());
  singleLanguage = ini.getInt("Language", "singleLanguage");
  // Values from 7 up fall back to 0: 6 stays 6, 7 becomes 0.
  if (singleLanguage >= 7) singleLanguage = 0;
  ditherDepth = ini.getInt("Graphics", "ditherDepth");
  hardwareMouseScaling = ini.getDouble("Input", "hardwareMouseScaling");
  languageMask = ini.getString("Language", "languageMask");
  // The lock code is kept out of the program where a build wants its own.
  if (ini.hasKey(SECTION, "debugLockCode")) {
    debugLockCode = ini.getInt(SECTION, "debugLockCode");
    // Decides the lock afresh with the new code. The level is read again from the settings because
    // readEngineKeys may already have set debugLevel to 0.
    bDebugLocked = pSettings->readInt(OXA_SETTINGS, "debugCode") != debugLockCode;
    debugLevel = bDebugLocked ? 0 : pSettings->readInt(OXA_SETTINGS, "debugLevel");
  }
  pFileManager->bDirectDisk = false;
}

// Deletes the services in reverse order of creation. The numbered lines show in the log how far
// shutdown got if a destructor hangs or crashes.
void Oxa::shutdown() {
  const char* fn = "Oxa::~Oxa";
  logLine(fn, "%s", "Initiating shutdown...");
  bShuttingDown = true;
  // The test avoids dividing by zero when no frame was rendered. A total of 0.6 s over 120 frames
  // prints avg=5.0ms.
  if (frameCount > 0)
    logLine(fn, "Rendered %d frames, avg=%.1lfms.", frameCount, 1000.0 * totalWorkTime / frameCount);
  logLine(fn, "%s", "1...");
  deleteService(pLanguage);
  logLine(fn, "%s", "2...");
  deleteService(pOxaNetwork);
  deleteService(pNetClock);
  logLine(fn, "%s", "3...");
  deleteService(pConsole);
  logLine(fn, "%s", "4...");
  deleteService(pFontGDI);
  logLine(fn, "%s", "5...");
  deleteService(pOxaAudio);
  logLine(fn, "%s", "6...");
  deleteService(pOxaGraphics);
  logLine(fn, "%s", "7...");
  deleteService(pOxaInput);
  logLine(fn, "%s", "8...");
  deleteService(pPointerDispatcher);
  logLine(fn, "%s", "9...");
  deleteService(pResourceManager);
  logLine(fn, "%s", "10...");
  // Has to precede the deletion of pSettings, without which saveSettings returns at once. Audio
  // and graphics are already null here, so this call writes the default language and saves.
  saveSettings();
  deleteService(pSettings);
  logLine(fn, "%s", "11...");
  deleteService(pFileManager);
  logLine(fn, "%s", "12...");
  deleteService(pTimeKeeper);
  logLine(fn, "%s", "13...");
  deleteService(pErrorManager);
  logLine(fn, "%s", "14...");
  // The list of surviving objects is logged just when the debug lock is open. It needs the logger,
  // the one service still alive here.
  if (!bDebugLocked) {
    logLine(fn, "%s", "Objects still allocated (memory leaks?):");
    for (BasicLink* entry = liveObjects.firstChild; entry; entry = entry->next)
      logLine(fn, "%s", static_cast<ObjectLink*>(entry)->target->getRuntimeClass()->name.c_str());
  }
  logLine(fn, "%s", "Done. Clean exit.");
  // Last, because the steps above all write to the log.
  deleteService(pLogger);
}

// Can run while services are missing: without settings it does nothing, and without audio or
// graphics it skips their part.
void Oxa::saveSettings() {
  if (!pSettings) return;
  if (pOxaAudio) pOxaAudio->writeSettings(*pSettings);
  if (pOxaGraphics) pOxaGraphics->writeSettings(*pSettings);
  pSettings->writeInt(OXA_SETTINGS, "defaultLanguage", defaultLanguage);
  pSettings->save();
}
