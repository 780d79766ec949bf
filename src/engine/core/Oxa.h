#pragma once
// The engine object: one instance owns every engine service; everything reaches it through `oxa`.
#include <cstdint>
#include <string>

#include "engine/core/ObjectLink.h"
#include "engine/core/OxaTimer.h"
#include "engine/core/RuntimeClass.h"

class Logger;
class ErrorManager;
class OxaInput;
class OxaGraphics;
class OxaAudio;
class OxaNetwork;
class FileManager;
class ResourceManager;
class TimeKeeper;
class Console;
class FontGDI;
class PointerDispatcher;
class Language;
class MemoryIniFile;
class Context;

inline constexpr int32_t MODE_FROZEN = 1;
inline constexpr int32_t MODE_PAUSED = 2;
inline constexpr int32_t MODE_OK = 3;

class Oxa {
  OXA_DECLARE_ROOT_CLASS()
  // A bare engine: sets `oxa` and owns nothing yet. Services are attached by the start-up
  // (or, in tests, one at a time).
  Oxa();
  virtual ~Oxa();
  Oxa(const Oxa&) = delete;
  Oxa& operator=(const Oxa&) = delete;

  // The time step of the game clock: the last frame-pacing interval, five times faster while
  // F11 is held or ten times slower while F10 is held, both only while debugging is unlocked.
  double getFrameDelta() const;

  // Operating system, memory and process tree into the log; sets osName.
  void dumpSystemInfo();

  Logger* pLogger = nullptr;
  ErrorManager* pErrorManager = nullptr;
  OxaInput* pOxaInput = nullptr;
  OxaGraphics* pOxaGraphics = nullptr;
  OxaAudio* pOxaAudio = nullptr;
  OxaNetwork* pOxaNetwork = nullptr;
  FileManager* pFileManager = nullptr;
  ResourceManager* pResourceManager = nullptr;
  TimeKeeper* pTimeKeeper = nullptr;
  Console* pConsole = nullptr;
  FontGDI* pFontGDI = nullptr;
  PointerDispatcher* pPointerDispatcher = nullptr;
  Language* pLanguage = nullptr;
  MemoryIniFile* pSettings = nullptr;

  bool bDebugLocked = true;
  int32_t debugLevel = 0;
  std::string osName = "unknown";
  int32_t defaultLanguage = -1;
  bool bTickWhilePaused = false;
  double maxFrameDuration = 0.1;
  double fps = 0.0;
  double unpacedFps = 0.0;
  bool bShuttingDown = false;
  int32_t singleLanguage = -1;
  std::string languageMask;
  int32_t ditherDepth = 0;
  double hardwareMouseScaling = 1.0;
  bool bWindowActive = true;
  bool bPresentationChangePending = false;
  int32_t frameCount = 0;

  int32_t statRenderables = 0;
  int32_t statVisibleRenderables = 0;
  int32_t statVertices = 0;
  int32_t statTexturesUsed = 0;
  int32_t statTexels = 0;
  int32_t statCollisions = 0;
  int32_t statVBufferWrites = 0;
  int32_t statUpdateVisuals = 0;
  int32_t statInvXforms = 0;

  double lastFrameTime = 0.0;
  double totalWorkTime = 0.0;
  Context* pCurrentContext = nullptr;
  int32_t oxaMode = MODE_OK;
  // Frame pacing; its frame starts are the engine's "now" and "previous".
  OxaTimer timer;

  // Every OxaBase from construction to destruction, in creation order: the mode-change
  // notification and the leak report walk it.
  ObjectLink liveObjects;
};

extern Oxa* oxa;
