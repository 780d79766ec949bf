#pragma once
// The modal message and question box: a screen of its own pushed on the screen stack, with a
// lit panel, an optional title, a word-wrapped message and up to two buttons, drawn over the
// screen beneath it (which stands still meanwhile). The answer goes to an int its opener owns:
// -1 until answered (also when closed by Escape or a skip), 0 the first button, 1 the second.
// The screen host deletes the box when it closes.
#include <cstdint>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Vector3.h"

class MenuButton;

class DialogBox : public Context {
 public:
  // An OK box; the opener fills the fields, calls build and opens it on the screen host.
  DialogBox();
  ~DialogBox() override;

  // Lays out panel, title, text and buttons from the fields, and sets the answer to -1. Once.
  void build();
  // "pop" the first time the box comes up.
  void onEnter(bool firstTime) override;
  void onExit(bool) override {}
  // The buttons, then their answer, which closes the box.
  void tickContents(double t, double dt) override;
  // The screen beneath, then the box.
  void renderContents() override;

  Vector3 position{0, 0, 0};  // centre of the box
  std::string title;          // empty: none
  std::string text;           // "|" breaks a line; colour markup is honoured
  std::string button1Caption;  // empty: no first button
  std::string button2Caption;  // empty: no second button
  int32_t* pResult = nullptr;  // not owned; null: the box only closes
  MenuButton* pButton1 = nullptr;
  MenuButton* pButton2 = nullptr;
};
