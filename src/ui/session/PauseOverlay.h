#pragma once
// The in-game pause screen: a "Paused" panel with "Resume game" and "Quit game" over the game,
// which stands still behind it. The server's session root installs it on every peer when a
// player types Escape or Pause; resuming asks the server to clear it for everyone, quitting
// ends the session on this machine. In a networked game each machine also shows where the
// other players point, with their names in their colours, so everyone sees who is about to
// resume or quit.
//
// It lives with the widgets it is made of; the session root makes it by its class record.
#include <cstdint>

#include "game/session/SkippableOverlay.h"

class MenuButton;

class PauseOverlay : public SkippableOverlay {
  OXA_DECLARE_CLASS()
  static constexpr float PANEL_WIDTH = 384.0f;
  static constexpr float PANEL_HEIGHT = 256.0f;
  static constexpr float BUTTON_OFFSET = 25.0f;
  // The player's name stands this far right of and below the pointer's tip.
  static constexpr float NAME_DX = 35.0f;
  static constexpr float NAME_DY = -30.0f;

  // The panel, then the two buttons, in the current language.
  PauseOverlay();
  ~PauseOverlay() override = default;

  // The buttons and the skip key; a resume asks the server to clear the overlay, a quit after
  // the first 0.75 s ends the session here.
  void tickContents(double t, double dt) override;
  // The game standing still, the panel and buttons, this machine's pointer, the others'.
  void renderContents() override;

  // Whether a role of this game type shows the pointer of the player on that host: never in a
  // game on one computer, every other player's in a networked game, everyone's in playback.
  static bool showsPointerOf(int gameType, uint32_t ownHostUID, uint32_t playerHostUID);

  MenuButton* resumeButton = nullptr;
  MenuButton* quitButton = nullptr;
};
