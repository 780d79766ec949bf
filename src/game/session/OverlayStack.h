#pragma once
// The story sequence that replaces the game for a chapter's introduction and for the ending:
// a replicated overlay that carries only its kind. Each client builds the kind's cutscene
// screens itself and plays them one after the other; fire, a mouse or a joystick button ends
// the current screen, Escape (the overlay base) the whole sequence. The server holds the
// object alone and never shows a screen.
//
// The screens are the story screens of the cutscene table by name, and the chapter map; a
// screen the table does not hold yet is left out, so a kind without any plays nothing and is
// done at once.
#include <cstdint>
#include <string>
#include <vector>

#include "game/session/SkippableOverlay.h"

class OverlayStack : public SkippableOverlay {
  OXA_DECLARE_CLASS()
  static constexpr int32_t KIND_FIRST = 1;   // the introduction of planet 0
  static constexpr int32_t KIND_ENDING = 13;

  // One screen of a sequence: the cutscene class and, for the chapter map, the leg of the
  // journey, its flag and the music stream's name (empty for none).
  struct ScreenSpec {
    const char* name;
    int32_t leg = 0;
    int32_t flag = 0;
    const char* music = "";
  };
  using ScreenMaker = Context* (*)(const ScreenSpec& spec);

  OverlayStack();
  ~OverlayStack() override;

  void serializeState(Packet* packet) override;
  // Clients: builds the kind's screens under a full fade.
  void netPostReplicate() override;
  void onExit(bool finished) override;
  void tickContents(double time, double dt) override;
  void renderContents() override;
  virtual void local_setKind(int32_t value) { kind = value; }

  static void setKind(OverlayStack* stack, int32_t kind);
  // The screens of a kind in playing order; a kind outside 1 to 13 is a fault of the program.
  static const std::vector<ScreenSpec>& screensOfKind(int32_t kind);
  // A new screen of the spec: the chapter map with its leg, flag and music, or the story
  // screen of its name; null for a name the cutscene table does not hold.
  static Context* makeScreen(const ScreenSpec& spec);
  // The same without stand-ins: what makeScreen makes when none is installed.
  static Context* makeStoryScreen(const ScreenSpec& spec);
  // Stand-ins for the story screens, for the tests that play sequences without the screens'
  // pictures; null: the story screens.
  static ScreenMaker standInMaker;
  static bool isKind(int32_t value) { return value >= KIND_FIRST && value <= KIND_ENDING; }

  Context* currentScreen() const;

  int32_t kind = 0;
  Context* enteredScreen = nullptr;
  OxaBase screens;
};
