#pragma once
// The engine object: one instance owns every engine service; everything reaches it through `oxa`.
#include <cstdint>
#include <string>

#include "engine/core/ObjectLink.h"
#include "engine/core/OxaTimer.h"
#include "platform/window/MainWindow.h"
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
class NetClock;

inline constexpr int32_t MODE_FROZEN = 1;
inline constexpr int32_t MODE_PAUSED = 2;
inline constexpr int32_t MODE_OK = 3;

class Oxa {
  OXA_DECLARE_ROOT_CLASS()
  // A bare engine: sets `oxa` and owns nothing yet. Services are attached by the start-up
  // (or, in tests, one at a time).
  Oxa();
  // The full start-up: every engine service in its fixed order, the settings, the static
  // settings; the program's window is the one given.
  explicit Oxa(platform::WindowHandle window);
  // After a full start-up: the logged shutdown in reverse order, the settings written back.
  virtual ~Oxa();
  Oxa(const Oxa&) = delete;
  Oxa& operator=(const Oxa&) = delete;

  // The time step of the game clock: the last frame-pacing interval, five times faster while
  // F11 is held or ten times slower while F10 is held, both only while debugging is unlocked.
  double getFrameDelta() const;

  // Operating system, memory and process tree into the log; sets osName.
  void dumpSystemInfo();

  // One frame on the root context (which may be null): mode check, tick, render, present, pace.
  void frame(Context* root);
  // Moves the mode one step at a time, telling audio, graphics and every live object.
  void changeOXAmode(int mode);
  // Writes the settings file as the shutdown does, with the keys of the services still running:
  // the shutdown's last step, and all a run that cannot shut down (its display gone) can do.
  void saveSettings();

  platform::WindowHandle hWindowHandle = nullptr;
  // The number that `debugCode` must hold to unlock the debug features; the static settings
  // may replace it.
  int32_t debugLockCode = 86071;
  NetClock* pNetClock = nullptr;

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
  // The whole-number frame rate of each of the last ticked frames, at frameCount modulo the
  // ring's size: the screen stack's debug graph draws it.
  static constexpr int FRAME_RATE_RING = 512;
  int32_t frameRates[FRAME_RATE_RING] = {};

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

 private:
  void readEngineKeys();
  void readStaticSettings();
  void shutdown();
  // The mode check at the start of a frame; false when the frame ends there.
  bool checkMode();
  void takeScreenshotOnRequest(Context* root);
  void drawDebugLines();

  bool bStarted = false;
  // The moments of the last ticked frame, engine time in seconds.
  struct FrameMoments {
    double tickStart = 0, tickEnd = 0, consoleEnd = 0, renderEnd = 0, overlayEnd = 0, presentEnd = 0, waitEnd = 0;
  };
  FrameMoments moments;
  FrameMoments previousMoments;
};

extern Oxa* oxa;
