#include "platform/window/MainWindow.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/d3d/LeakCheckPause.h"
#include "platform/input/InputDevices.h"
#include "platform/window/DisplayConnection.h"

namespace platform {

namespace {
SDL_Window* theWindow = nullptr;
int surfaceWidth = 0, surfaceHeight = 0;  // what the window was created with

bool surfaceKeepsItsSize() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") == 0;
}

// Full-screen (not on the desktop's mode) in that display mode, at its size.
bool alreadyFullScreenIn(SDL_Window* w, const SDL_DisplayMode& mode) {
  if ((SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN) return false;
  SDL_DisplayMode current;
  if (SDL_GetWindowDisplayMode(w, &current) != 0) return false;
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  return current.w == mode.w && current.h == mode.h && current.format == mode.format &&
         current.refresh_rate == mode.refresh_rate && width == mode.w && height == mode.h;
}
}  // namespace

void requestDeviceGLAttributes() {
  // The device draws with the fixed-function pipeline: a 2.1 context, 8 bits per channel,
  // double-buffered, no depth or stencil buffer.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

WindowHandle createMainWindow(const std::string& title, int width, int height, bool visible) {
  if (theWindow) return theWindow;
  LeakCheckPause pause;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  watchDisplayConnection();
  requestDeviceGLAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  surfaceWidth = width > 0 ? width : 1;
  surfaceHeight = height > 0 ? height : 1;
  theWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, surfaceWidth,
                               surfaceHeight, flags);
  return theWindow;
}

WindowHandle mainWindow() { return theWindow; }

WindowHandle fitMainWindowSurface(int width, int height) {
  if (!theWindow || width <= 0 || height <= 0 || !surfaceKeepsItsSize()) return theWindow;
  if (width == surfaceWidth && height == surfaceHeight) return theWindow;
  LeakCheckPause pause;
  const std::string title = SDL_GetWindowTitle(theWindow);
  const Uint32 flags = SDL_GetWindowFlags(theWindow) & (SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_HIDDEN);
  SDL_Window* fresh =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!fresh) return theWindow;  // drawing goes on, on the smaller surface
  SDL_Window* old = theWindow;
  theWindow = fresh;
  surfaceWidth = width;
  surfaceHeight = height;
  if (getInputWindow() == old) setInputWindow(fresh);
  SDL_DestroyWindow(old);
  return theWindow;
}

void destroyMainWindow() {
  if (!theWindow) return;
  LeakCheckPause pause;
  if (getInputWindow() == theWindow) setInputWindow(nullptr);
  SDL_DestroyWindow(theWindow);
  theWindow = nullptr;
  // The video system stays up until the process ends: shutting it down unloads the GL driver,
  // whose own allocations the leak checker then can no longer attribute.
}

bool getWorkArea(WorkArea* area) {
  SDL_Rect r;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayUsableBounds(0, &r) != 0) return false;
  area->left = r.x;
  area->top = r.y;
  area->right = r.x + r.w;
  area->bottom = r.y + r.h;
  return true;
}

void setWindowFullScreen(WindowHandle window, bool fullScreen, int width, int height) {
  auto* w = static_cast<SDL_Window*>(window);
  if (!w) return;
  if (fullScreen) {
    SDL_DisplayMode mode;
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    const bool found = SDL_GetClosestDisplayMode(0, &wanted, &mode) != nullptr;
    // Asked again for the state it is in (the device's presentation, then the window's
    // placement): SDL would switch the mode anew and wait for a window manager that changes
    // nothing (a tenth of a second under X).
    if (found && alreadyFullScreenIn(w, mode)) return;
    if (found) SDL_SetWindowDisplayMode(w, &mode);
    SDL_SetWindowSize(w, width, height);
    SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
  } else {
    SDL_SetWindowFullscreen(w, 0);
  }
  SDL_SetWindowBordered(w, fullScreen ? SDL_FALSE : SDL_TRUE);
}

void placeWindow(WindowHandle window, int left, int top, int width, int height) {
  auto* w = static_cast<SDL_Window*>(window);
  if (!w) return;
  SDL_SetWindowSize(w, width, height);
  SDL_SetWindowPosition(w, left, top);
}

void getWindowClientSize(WindowHandle window, int* width, int* height) {
  *width = *height = 0;
  if (auto* w = static_cast<SDL_Window*>(window)) SDL_GL_GetDrawableSize(w, width, height);
}

bool isWindowMinimized(WindowHandle window) {
  auto* w = static_cast<SDL_Window*>(window);
  return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace platform
