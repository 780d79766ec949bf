#pragma once
// The intro before the main menu: the presenter line, the title logo with the copyright line,
// then the story scrolling up over the drifting star field, opened from black and closed to
// black by the screen host's spiral wipe. Every step fires once, in the frame whose time
// crosses its mark, so a slow frame never loses or repeats one. A story that has scrolled away
// before the closing mark closes the screen then, so no empty star field is left to wait
// through; the screen ends as long after its closing as after the mark.
#include "engine/core/Context.h"

class CreditsScreen;

class IntroScreen : public Context {
 public:
  static constexpr double PRESENTS_AT = 2.0;
  static constexpr double LOGO_AT = 6.0;
  static constexpr double STORY_AT = 15.0;
  static constexpr double CLOSE_AT = 88.0;
  static constexpr double END_AFTER = 90.0;

  // Skippable, deleted when done, without the pointer, over the given backdrop (the shared
  // StartupBlender).
  explicit IntroScreen(Context* backdrop);
  ~IntroScreen() override = default;

  // The screen is covered at once; the host then opens the wipe, so the intro opens from black.
  void onEnter(bool firstTime) override;
  void tickContents(double t, double dt) override;

  // The story in a CreditsScreen, as the intro adds it at STORY_AT.
  static void addStory(CreditsScreen* screen);

  CreditsScreen* story = nullptr;  // child from STORY_AT on
  double closeAt = CLOSE_AT;
};
