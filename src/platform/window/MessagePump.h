#pragma once
// The window's message loop: every waiting message is handed to the program before its next
// frame. A termination request from another process (SIGTERM) arrives as a close request.
namespace platform {

class WindowMessageHandler {
 public:
  virtual ~WindowMessageHandler() = default;
  virtual void onCloseRequest() = 0;
  virtual void onFocusLost() = 0;
  virtual void onFocusGained() = 0;
  // Client-area pixels, y downward.
  virtual void onLeftButtonDown(int x, int y) = 0;
  virtual void onCharacter(char c) = 0;
};

// Handles one waiting message; false when none is waiting.
bool handleNextMessage(WindowMessageHandler& handler);
// From now on SIGTERM and SIGINT become close requests of the window.
void turnTerminationIntoCloseRequest();
// Lets input events reach the input layer's window.
void attachInputToMainWindow();

}  // namespace platform
