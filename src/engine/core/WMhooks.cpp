/*
 * Carries the window loop's events into the engine, through the global oxa and the application
 * object kept here. The factory must be set before the first frame, which builds the engine and
 * then the application; later frames reuse both. Shutdown deletes them in the reverse order. Apart
 * from doFrame and the factory setter, the hooks do nothing while no engine exists.
 */
#include "engine/core/WMhooks.h"

#include <cstdio>
#include <exception>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "platform/shell/Shell.h"

namespace {
ApplicationFactory applicationFactory = nullptr;
Application* application = nullptr;
}  // namespace

void WMhooks::setApplicationFactory(ApplicationFactory factory) { applicationFactory = factory; }

bool WMhooks::doFrame(platform::WindowHandle window) {
  try {
    if (!oxa) {
      // The program's folder holds the archives and the static settings.
      changeDirectory(getProgramFolder());
      // The pointer is not stored here: the code below relies on the constructor having set oxa.
      new Oxa(window);
      OXA_ASSERT(applicationFactory);
      application = applicationFactory();
      application->initPreLoader();
      logLine("WMhooks::doFrame", "%s", "Entering game loop.");
    }
    oxa->frame(application->getRootContext());
    return !application->isQuitRequested();
  } catch (const std::exception& e) {
    fatalCheck(formatString("Unhandled exception: %s", e.what()), __PRETTY_FUNCTION__, __FILE__, __LINE__);
  } catch (...) {
    fatalCheck("Unhandled exception.", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  }
}

void WMhooks::shutdown() {
  if (!oxa) return;
  // Copied before the application is deleted, since the address is needed once the engine is gone.
  const std::string url = application ? application->getExitUrl() : std::string();
  delete application;
  application = nullptr;
  delete oxa;
  oxa = nullptr;
  // The log went with the engine: a page that cannot be opened is reported on the terminal.
  if (!url.empty() && !platform::openDocument(url)) std::fprintf(stderr, "WARNING: could not open '%s'.\n", url.c_str());
}

void WMhooks::displayLost() {
  if (!oxa) return;
  logWarning("WMhooks::displayLost", "%s", "The connection to the display is lost; saving and leaving.");
  if (application) application->saveAtEnd();
  oxa->saveSettings();
  logLine("WMhooks::displayLost", "%s", "Saved. Forced exit.");
}

void WMhooks::windowFocusLost() {
  if (!oxa) return;
  logLine("WMhooks::windowFocusLost", "%s", "Window focus lost.");
  // Logged first, then only a flag changes; the engine itself keeps running.
  oxa->bWindowActive = false;
}

void WMhooks::windowFocusGained() {
  if (!oxa) return;
  logLine("WMhooks::windowFocusGained", "%s", "Window focus gained.");
  oxa->bWindowActive = true;
}

void WMhooks::mouseClicked(int x, int y) {
  if (!oxa || !oxa->pOxaInput) return;
  // Only the low 16 bits of each coordinate are passed on: 65537 arrives as 1.
  oxa->pOxaInput->setMouseAcquired(true, Vector3{static_cast<float>(x & 0xFFFF), static_cast<float>(y & 0xFFFF), 0.0f});
}
