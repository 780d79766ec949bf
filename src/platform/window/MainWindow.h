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

// Creates the window (once; later calls return the same one). Null when no video system exists.
WindowHandle createMainWindow(const std::string& title, int width, int height, bool visible);
WindowHandle mainWindow();
void destroyMainWindow();

// The desktop minus task bars and panels; false when it cannot be read.
bool getWorkArea(WorkArea* area);
// Full-screen (no frame, the display switched to width x height) or a framed window.
void setWindowFullScreen(WindowHandle window, bool fullScreen, int width, int height);
// Places a framed window with a client area of width x height at (left, top) of the work area.
void placeWindow(WindowHandle window, int left, int top, int width, int height);
void getWindowClientSize(WindowHandle window, int* width, int* height);
bool isWindowMinimized(WindowHandle window);

}  // namespace platform
