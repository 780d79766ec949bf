#pragma once
// The line a player types a chat message into during a networked game: a bar along the bottom
// of the screen with an edit box that takes the typed keys wherever the pointer is. Return
// sends a non-empty line to the others through the local player's record and closes the line;
// Escape closes it without sending. Both act when the key is released, so a key held when the
// line opens acts on its release. The session root opens it on the chat key, ticks and draws
// it over the game and deletes it once it is done; it is local to this machine.
#include "engine/core/Context.h"

class EditBox;

class ChatInputScreen : public Context {
 public:
  static constexpr int MESSAGE_LIMIT = 25;
  static constexpr int BUFFER_SIZE = 256;

  ChatInputScreen();
  ~ChatInputScreen() override;

  void tickContents(double time, double dt) override;
  // The session root's maker of the chat line (SessionScreen::makeChatInput).
  static Context* make();

  char message[BUFFER_SIZE] = {};
  EditBox* editBox = nullptr;  // owned through the children
};
