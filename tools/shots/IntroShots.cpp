#include "IntroShots.h"

#include <memory>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneClasses.h"
#include "platform/d3d/D3D8.h"

namespace {

struct Moment {
  const char* screen;
  const char* file;
  double seconds;
};
// The label over the galaxy; the hero ordering at the burger; the ship full size on its
// course; the egg cannon among the chickens.
constexpr Moment MOMENTS[] = {
    {"CutsceneIntro1", "intro1.png", 10.5},
    {"CutsceneIntro2", "intro2.png", 47.0},
    {"CutsceneIntro3", "intro3.png", 8.0},
    {"CutsceneIntro4", "intro4.png", 20.0},
};
constexpr double STEP = 1.0 / 60.0;

}  // namespace

bool drawIntroShots(const std::function<bool(const std::filesystem::path& name)>& save) {
  OxaGraphics* g = oxa->pOxaGraphics;
  const double frameStart = oxa->timer.frameStart, previousFrameStart = oxa->timer.previousFrameStart;
  bool ok = true;
  for (const Moment& m : MOMENTS) {
    seedGameRandom(1);
    std::unique_ptr<Cutscene> scene(createCutscene(m.screen));
    // The screen's clock runs on the engine's frame time: steps of a sixtieth of a second.
    oxa->timer.previousFrameStart = 0;
    oxa->timer.frameStart = STEP;
    while (scene->time + 1e-9 < m.seconds) scene->tickRoot(0, 0);
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene->renderRoot();
    g->dxDevice->EndScene();
    ok = save(m.file) && ok;
    scene->onExit(true);
  }
  oxa->timer.frameStart = frameStart;
  oxa->timer.previousFrameStart = previousFrameStart;
  return ok;
}
