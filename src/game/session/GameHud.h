#pragma once
// The heads-up display over the play field. Every peer makes its own in the controller's
// start, so its id agrees everywhere, but only client roles show it: the server's returns at
// once from its tick and its drawing. Its four message areas show the controller's messages:
// 1 the chapter line, 2 the main line, 3 the second line, 9 the tip line at the bottom.
#include "engine/core/Context.h"
#include "game/motion/ChildGroup.h"

class GameHud : public Context {
  OXA_DECLARE_CLASS()
  GameHud();
  ~GameHud() override;

  void tickContents(double t, double dt) override;
  void renderContents() override;

  // The area of a message kind (1, 2, 3 or 9), else null.
  ChildGroup* messenger(int kind);
  static bool isMessengerKind(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 9; }

  ChildGroup messenger1;
  ChildGroup messenger2;
  ChildGroup messenger3;
  ChildGroup messenger9;
};
