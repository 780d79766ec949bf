#include "app/Loader.h"

#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/Texture.h"
#include "app/Global.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/ProgressBar.h"

namespace {
constexpr int STEPS_PER_TICK = 10;
}

Loader::Loader() {
  logLine("Loader::Loader", "%s", "Loading resources...");
  // Nothing may close the screen or quit while the resources load.
  bEscapeEnds = false;
  bShowPointer = !oxa->bDebugLocked;
  bDeleteWhenDone = true;
  bHideFrameRate = true;
  clearColor = 0xFF000000;
  Texture* bar = oxa->pResourceManager->get<Texture>("gui-game-progressBar");
  pProgressBar = new ProgressBar(bar, 0, 1, false);
  addChild(pProgressBar);
  totalSteps = loadStuff(true);
}

// A loading ended early (the program quits) leaves no worker behind.
Loader::~Loader() { DecodeAhead::finish(); }

void Loader::tickContents(double t, double step) {
  OxaBase::tick(t, step);
  for (int i = 0; i < STEPS_PER_TICK; ++i) {
    const int done = loadStuff(false);
    pProgressBar->setProgress(float(done) / float(totalSteps));
    if (bOneStep) {
      bOneStep = false;
      return;
    }
    // A step opened a screen above this one: wait, and start again with a single step.
    if (global->pContextManager->getLastChild() != this) {
      bOneStep = true;
      return;
    }
  }
}
