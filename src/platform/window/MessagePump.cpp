/*
 * Turns SDL events and termination signals into calls on a WindowMessageHandler, at most one
 * message per call of handleNextMessage. The signal handler just sets a flag, which the next call
 * takes ahead of queued events. Repeating the call until it returns false drains the queue.
 */
#include "platform/window/MessagePump.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

#include "platform/input/InputDevices.h"
#include "platform/window/MainWindow.h"

namespace platform {
namespace {

std::atomic<bool> terminationRequested{false};

// A signal can interrupt the program at any point, so this does no more than an atomic store.
// Signals that arrive before the next poll merge into one close request.
extern "C" void onTerminationSignal(int) { terminationRequested.store(true); }

}  // namespace

void turnTerminationIntoCloseRequest() {
  std::signal(SIGTERM, onTerminationSignal);
  std::signal(SIGINT, onTerminationSignal);
}

void attachInputToMainWindow() { setInputWindow(static_cast<SDL_Window*>(mainWindow())); }

bool handleNextMessage(WindowMessageHandler& handler) {
  if (terminationRequested.exchange(false)) {
    handler.onCloseRequest();
    return true;
  }
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  switch (e.type) {
    case SDL_QUIT:
      handler.onCloseRequest();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) handler.onCloseRequest();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) handler.onFocusLost();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) handler.onFocusGained();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) handler.onLeftButtonDown(e.button.x, e.button.y);
      break;
    case SDL_TEXTINPUT:
      // The game's texts are single bytes; only ASCII letters come through unchanged.
      if (static_cast<unsigned char>(e.text.text[0]) < 0x80) handler.onCharacter(e.text.text[0]);
      break;
    default:
      break;
  }
  // An event nobody handles still returns true, because others may be waiting behind it.
  return true;
}

}  // namespace platform
