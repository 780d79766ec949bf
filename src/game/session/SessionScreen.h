#pragma once
// What a client role's screen lends to the session it shows: the message viewer that system
// and chat lines go to, the system overlay's fader that overlays fade under, its pointer layer
// (where this machine's player points, in the screen's world: what the other players' pause
// screens show) and the maker of the chat input line. The screens live above the game layer, so the game client enters them
// for its role and the session root finds them here; a role without one (the server, tools)
// shows nothing, and an entry that lacks one of them goes without it.
#include <cstdint>

class Context;
class MessageViewer;
class RemoteCallRole;

struct SessionScreen {
  MessageViewer* messages = nullptr;
  float* faderLevel = nullptr;
  float* faderTarget = nullptr;
  const Context* pointerLayer = nullptr;
  // A new chat input screen, owned by the caller.
  Context* (*makeChatInput)() = nullptr;

  // The screen of the current role (THEROLE), or null.
  static SessionScreen* current();
  static void enter(RemoteCallRole* role, SessionScreen* screen);
  static void leave(RemoteCallRole* role, SessionScreen* screen);

  void setFaderTarget(float value) const {
    if (faderTarget) *faderTarget = value;
  }
  void setFader(float value) const {
    if (faderLevel) *faderLevel = value;
    setFaderTarget(value);
  }
};
