#pragma once
// The closing titles after the story: over the plain star field and to the theme, the line
// naming the presenting studio fades in and out, then the title logo, then the menus' credits
// scroll by and end with the closing words. The titles stand where the camera looks, four half
// screens right; the credits draw with their own camera. It neither covers the screen nor
// stops the theme at its end, which plays on into the next screen.
#include "game/cutscenes/Cutscene.h"

class CutsceneTheEnd : public Cutscene {
 public:
  static constexpr double PRESENTED_TIME = 2.0;
  static constexpr double LOGO_TIME = 6.0;
  static constexpr double CREDITS_TIME = 18.0;
  static constexpr double DONE_TIME = 325.0;

  CutsceneTheEnd();
  ~CutsceneTheEnd() override;

  void tickContents(double t, double dt) override;
};
