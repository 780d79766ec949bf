#pragma once
// The base of every screen that replaces the game for a while (the story sequences, the pause
// screen): a client's player can skip it with Escape, and when it is done or skipped the
// client asks the server to clear it. A press or an end in the overlay's first 0.75 s is
// dropped, so a key still held from the game does not close what just appeared.
#include "engine/core/Context.h"

class SkippableOverlay : public Context {
  OXA_DECLARE_CLASS()
  static constexpr double SKIP_GATE = 0.75;
  // The pause screen lives above the session: the root makes it by this class name.
  static constexpr const char* PAUSE_CLASS = "PauseOverlay";
  // So does the testers' comment screen.
  static constexpr const char* COMMENT_CLASS = "CommentOverlay";

  // Clients only (only they tick the overlay): children and state timer, the skip key, and on
  // network steps the request to clear.
  void tickContents(double time, double dt) override;

  bool bSkipRequested = false;
};
