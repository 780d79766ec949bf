#pragma once
// What the window's message loop calls: a frame whenever no message waits, the close
// request, focus changes and left clicks.
#include "engine/core/Application.h"
#include "platform/window/MainWindow.h"

class WMhooks {
 public:
  // The program entry installs what makes the application object, before the first frame.
  static void setApplicationFactory(ApplicationFactory factory);
  // The first call starts the engine; every call runs one frame. False when the program is to end.
  static bool doFrame(platform::WindowHandle window);
  // The close request: the engine goes, logged, before the window does.
  static void shutdown();
  // The display went away under the running program: nothing that draws can be shut down, so
  // what the end of the run saves is saved as things are; the caller then ends the process.
  static void displayLost();
  static void windowFocusLost();
  static void windowFocusGained();
  // Client coordinates of a left click.
  static void mouseClicked(int x, int y);
};
