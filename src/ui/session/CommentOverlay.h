#pragma once
// A tester's feedback screen over the running game: the player types a short comment, and
// "Send comment" uploads a screenshot (which shows the comment), the session recording and
// the installation's identifier to the web service (CommentUpload). The game stands still
// behind it as behind the pause screen, and like that screen it closes for everyone once it
// is done. Nothing a player normally does opens it: with debugging unlocked, F4 in a game
// asks the server for it.
#include <string>

#include "game/session/SkippableOverlay.h"

class MenuButton;

class CommentOverlay : public SkippableOverlay {
  OXA_DECLARE_CLASS()
  static constexpr float PANEL_Y = 150.0f;
  static constexpr float PANEL_WIDTH = 700.0f;
  static constexpr float PANEL_HEIGHT = 300.0f;
  static constexpr float BUTTON_X = 150.0f;
  static constexpr float BUTTON_Y = 50.0f;
  static constexpr float FIRST_LINE_Y = 250.0f;
  // The comment wraps at this share of the screen's width.
  static constexpr float WRAP_SHARE = 0.75f;
  static constexpr float BACKSPACE_PITCH = 0.5f;

  // The panel, the comment's pieces, "Send comment" and "Cancel", in that order.
  CommentOverlay();
  ~CommentOverlay() override = default;

  // The buttons, the skip key and the typed characters.
  void tickContents(double t, double dt) override;
  // The game standing still, the panel, comment and buttons, this machine's pointer.
  void renderContents() override;

  // Space, "!" to "_" and "a" to "}": printable ASCII without the backquote and the tilde.
  static bool accepts(char c);
  // One typed character: backspace takes the last one back, an accepted one is added; true
  // when the comment changed.
  bool type(char c);
  // The comment and its cursor, laid out again as the pieces under textPieces.
  void relayout();

  OxaBase* textPieces = nullptr;
  MenuButton* sendButton = nullptr;
  MenuButton* cancelButton = nullptr;
  std::string comment;
};
