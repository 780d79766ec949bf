#pragma once
// The second step of the network set-up: for three seconds the frame rate of every frame is
// summed, then the mean of those rates is shown with a verdict. Next (to the network
// configuration) is offered only when the mean reaches 20 frames per second.
#include <cstdint>

#include "ui/widgets/MenuScreen.h"

class MenuButton;
class MessageViewer;
class ProgressBar;

class SpeedTestScreen : public MenuScreen {
 public:
  enum : int32_t { MEASURING = 1, VERDICT = 2 };
  static constexpr double DURATION = 3.0;
  static constexpr double REQUIRED_FPS = 20.0;

  SpeedTestScreen();
  ~SpeedTestScreen() override = default;

  void tickContents(double t, double dt) override;

  // The mean of the summed rates; 0 without a frame.
  static double average(float fpsSum, int32_t frameCount);
  static bool passes(double average) { return average >= REQUIRED_FPS; }

  MessageViewer* messages = nullptr;  // child
  MenuButton* nextButton = nullptr;   // child
  ProgressBar* progressBar = nullptr; // child
  float fpsSum = 0.0f;
  int32_t frameCount = 0;
};
