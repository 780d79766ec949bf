#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

DisplayLostHandler displayLostHandler = nullptr;

// Xlib ends the process when this returns; it must not return into Xlib either, which would
// report the same broken connection from the next call.
int onConnectionBroken(Display*) {
  static bool bHandling = false;
  if (!bHandling && displayLostHandler) {
    bHandling = true;
    displayLostHandler();
  }
  std::_Exit(1);
}

}  // namespace

void setDisplayLostHandler(DisplayLostHandler handler) { displayLostHandler = handler; }

void watchDisplayConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // The Xlib that SDL loaded for its driver: the handler is that library's, process-wide.
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) set(&onConnectionBroken);
  ::dlclose(xlib);
}

}  // namespace platform
