/*
 * Measures this machine's frame rate before the network set-up goes on. Ticks in the MEASURING
 * state add up rates while a bar runs down; when the time is over, the mean decides between
 * success, which enables Next, and a failure text, and the state turns to VERDICT. A click on Next
 * finishes the screen and opens the network configuration.
 */
#include "ui/menus/SpeedTestScreen.h"

#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/MessageViewer.h"
#include "game/effects/ParticleBurst.h"
#include "ui/UiState.h"
#include "ui/startup/StartupBlender.h"
#include "ui/menus/NetConfigScreen.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/WidgetResources.h"

using menus::H;
using menus::W;

SpeedTestScreen::SpeedTestScreen() {
  bDeleteWhenDone = true;
  background = uiState->pStartupBlender;
  // The opening burst, behind everything else.
  addChild(ParticleBurst::createExplosion(50, 0, 0, 0, 50.0f, 500.0f, 0.0f, 2 * std::numbers::pi_v<float>, 4.0f,
                                          10.0f, 0xFFFFFFFF, 0.333, 0.5));
  menus::addTitle(this, widgets::text(tid::FPSTESTTITLE));
  messages = new MessageViewer();
  messages->position = Vector3(0, -10 * messages->lineStep * 0.5f, 0);
  messages->addMessage(widgets::text(tid::FPSTESTINTRO1));
  messages->addMessage(widgets::text(tid::FPSTESTINTRO2));
  addChild(messages);
  menus::addBackButton(this, float(100 - W / 2), widgets::text(tid::CANCEL));
  nextButton = new MenuButton(float(W / 2 - 100), float(50 - H / 2), 0, widgets::text(tid::NEXT), "");
  nextButton->setWidth(160);
  // Stays disabled after a failed test too: tickContents() enables it on a pass alone.
  nextButton->bDisabled = true;
  addChild(nextButton);
  progressBar = new ProgressBar(widgets::findTexture("percentageBar"), 0, 1, false);
  progressBar->setPosition(0, float(-(H / 4)), 0);
  progressBar->setProgress(1.0f);
  addChild(progressBar);
  state = MEASURING;
  timeInState = 0.0;
}

// Weighs frames equally, not by their duration: one frame at 100 and one at 20 give (100 + 20) / 2
// = 60. The check keeps an empty count from dividing by zero.
double SpeedTestScreen::average(float fpsSum, int32_t frameCount) {
  return frameCount > 0 ? double(fpsSum / float(frameCount)) : 0.0;
}

void SpeedTestScreen::tickContents(double t, double dt) {
  MenuScreen::tickContents(t, dt);
  if (state == MEASURING) {
    // The frame's rate as the frame measures it: its duration is taken as at least 10 us.
    fpsSum += float(oxa->fps);
    ++frameCount;
    const float elapsed = float(timeInState);
    // Runs from full to empty: 0 s gives 1, 1.5 s gives -1.5 / -3 = 0.5, 3 s gives 0.
    progressBar->setProgress((elapsed - 3.0f) / (0.0f - 3.0f));
    // The frame that crosses the limit is already in the sum, so frameCount is at least 1 here.
    if (elapsed > float(DURATION)) {
      const double mean = average(fpsSum, frameCount);
      messages->addMessage(formatString(widgets::text(tid::FPSTESTRESULT).c_str(), mean));
      if (passes(mean)) {
        messages->addMessage(widgets::text(tid::SUCCESS));
        nextButton->bDisabled = false;
      } else {
        messages->addMessage(widgets::text(tid::FPSTESTFAIL1));
        messages->addMessage(formatString(widgets::text(tid::FPSTESTFAIL2).c_str(), REQUIRED_FPS));
        messages->addMessage(widgets::text(tid::FAILED));
      }
      state = VERDICT;
      timeInState = 0.0;
      progressBar->bDontRender = true;
    }
  }
  if (menus::takeClick(nextButton)) {
    bDone = true;
    menus::open(new NetConfigScreen());
  }
}
