#pragma once
// The program's one window: created once, found by every layer that needs it (the device draws
// into it). Opaque to callers; an SDL window underneath, made ready for an OpenGL context.
#include <string>

namespace platform {

using WindowHandle = void*;

struct WorkArea {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Asks SDL for the GL context the device draws with, for the windows made after it (the main
// window, and any window that must draw as the device does).
void requestDeviceGLAttributes();
// Creates the window (once; later calls return the same one). Null when no video system exists.
WindowHandle createMainWindow(const std::string& title, int width, int height, bool visible);
WindowHandle mainWindow();
void destroyMainWindow();
// Under a video driver whose drawing surface keeps the size the window was created with (the
// offscreen driver), a main window of another size is made anew at width x height, so that
// headless runs draw as many pixels as a player's. Returns the window to draw into: the same
// one when nothing had to change. A GL context current on the old window must be made current
// on the new one.
WindowHandle fitMainWindowSurface(int width, int height);

// The desktop minus task bars and panels; false when it cannot be read.
bool getWorkArea(WorkArea* area);
// Full-screen (no frame, the display switched to width x height) or a framed window.
void setWindowFullScreen(WindowHandle window, bool fullScreen, int width, int height);
// Places a framed window with a client area of width x height at (left, top) of the work area.
void placeWindow(WindowHandle window, int left, int top, int width, int height);
void getWindowClientSize(WindowHandle window, int* width, int* height);
bool isWindowMinimized(WindowHandle window);

}  // namespace platform
