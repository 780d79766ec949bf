#include "StoryShots.h"

#include <functional>
#include <memory>

#include "app/Global.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/SoundStream.h"
#include "game/app/GameState.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneClasses.h"
#include "platform/d3d/D3D8.h"
#include "ui/menus/CareerMedalsScreen.h"
#include "ui/menus/CareerStatisticsScreen.h"
#include "ui/menus/CareerUnlockablesScreen.h"
#include "ui/menus/MedalDetailsScreen.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/MenuLayout.h"

namespace {

constexpr double STEP = 1.0 / 60.0;

struct Moment {
  std::function<Cutscene*()> make;
  const char* file;
  double seconds;
};

// Runs a root on the engine's frame clock in steps of a sixtieth of a second, for `seconds`.
void run(Context* root, double seconds) {
  oxa->timer.previousFrameStart = 0;
  oxa->timer.frameStart = STEP;
  for (double t = 0; t + 1e-9 < seconds; t += STEP) root->tickRoot(0, 0);
}

void draw(Context* root) {
  OxaGraphics* g = oxa->pOxaGraphics;
  g->clear(0xFF000000);
  g->dxDevice->BeginScene();
  root->renderRoot();
  g->dxDevice->EndScene();
}

// A career worth looking at: some medals, a few keys, two options bought.
void sampleCareer(ProfileData& p) {
  const int medals[15] = {2, 0, 1, 0, 5, 1, 0, 0, 3, 0, 0, 1, 1, 0, 0};
  for (int k = 0; k < 15; ++k) p.medals[k] = medals[k];
  p.keyCount = 65;
  p.unlocked[18] = p.unlocked[0] = true;
  p.unlockableOn[18] = 1;
  ProfileRecord& c = p.career;
  c.score = 8404250;
  c.time = 5 * 3600 + 12 * 60 + 41;
  c.missionsFlown = 14;
  c.missionsCompleted = 3;
  c.missilesUsed = 57;
  c.livesLost = 31;
  c.keysCollected = 95;
  c.shotsFired = 41230, c.shotsImpacted = 18811;
  c.powerupsSpawned = 220, c.powerupsCollected = 187;
  c.foodSpawned = 5210, c.foodCollected = 3977;
  c.coinsSpawned = 804, c.coinsCollected = 712;
  c.enemiesSpawned = 9120, c.enemiesKilled = 8803;
}

}  // namespace

bool drawStoryShots(const SaveShot& save) {
  const double frameStart = oxa->timer.frameStart, previousFrameStart = oxa->timer.previousFrameStart;
  SoundStream* theme = oxa->pResourceManager->get<SoundStream>("musicTheme");
  // The ship inside the glowing cannon; the egg splatted on the death star; the ship half way
  // along its first leg; the two ships talking; the two agreeing to split up under the crab's
  // tumbling wreck; the wingman giving its directions by the sun and the planet; the ship
  // spinning into the black hole, shrinking; the ship out of the hole under the green sky as
  // the sputnik drifts by and the narration asks where; the ship spinning into the green portal
  // past the invaders; the ageing star exploding in its rings and flash under the red sky; the
  // ship spinning into the black swirl the star left; the chickens pouring out of the planet at
  // the ship as it asks "You were saying?"; the supply droid gliding in among the burgers as its
  // food bubbles drift past; the ship spinning into the blue portal home among cyan stars; the
  // ship out of the portal under the yellow sun, cheering that this is it; the pilot ordering the
  // egg cannon, drifting in past a planet of the solar system, to leave.
  const Moment moments[] = {
      {[] { return createCutscene("CutsceneIntro5"); }, "intro5.png", 22.0},
      {[] { return createCutscene("CutsceneIntro6"); }, "intro6.png", 6.5},
      {[theme] { return new CutsceneChapterMap(0, false, theme); }, "chapter-map.png", 8.0},
      {[] { return createCutscene("CutsceneWingman"); }, "wingman.png", 20.0},
      {[] { return createCutscene("CutsceneSplitUp"); }, "story-split-up.png", 34.0},
      {[] { return createCutscene("CutsceneRuzDaveLeaves"); }, "story-wingman-leaves.png", 38.0},
      {[] { return createCutscene("CutsceneEnterBlackHole"); }, "black-hole-entry.png", 115.5},
      {[] { return createCutscene("CutsceneExitBlackHole"); }, "black-hole-exit.png", 37.5},
      {[] { return createCutscene("CutsceneInvaderEnd"); }, "story-invader-end.png", 7.5},
      {[] { return createCutscene("CutsceneSupernova"); }, "story-supernova.png", 112.75},
      {[] { return createCutscene("CutsceneSupernovaEnd"); }, "story-supernova-escape.png", 7.6},
      {[] { return createCutscene("CutsceneReturnToViruvorGalaxy"); }, "story-return.png", 44.5},
      {[] { return createCutscene("CutsceneBurgerHQ"); }, "story-burger-hq.png", 114.5},
      {[] { return createCutscene("CutsceneMilkyWayIntro"); }, "story-milky-way-intro.png", 7.9},
      {[] { return createCutscene("CutsceneMilkyWay"); }, "story-milky-way.png", 11.5},
      {[] { return createCutscene("CutsceneSolarSystem"); }, "story-solar-system.png", 33.0},
      {[] { return createCutscene("CutsceneWin1"); }, "story-victory-1.png", 14.3},
      {[] { return createCutscene("CutsceneWin2"); }, "story-victory-2.png", 22.0},
      {[] { return createCutscene("CutsceneTheEnd"); }, "story-closing-titles.png", 45.0},
      {[] { return createCutscene("CutsceneEndDroid"); }, "story-end-droid.png", 10.1},
  };
  bool ok = true;
  for (const Moment& m : moments) {
    seedGameRandom(1);
    std::unique_ptr<Cutscene> scene(m.make());
    run(scene.get(), m.seconds);
    draw(scene.get());
    ok = save(m.file) && ok;
    scene->onExit(true);
  }
  oxa->timer.frameStart = frameStart;
  oxa->timer.previousFrameStart = previousFrameStart;
  return ok;
}

bool drawCareerShots(const SaveShot& save) {
  const double frameStart = oxa->timer.frameStart, previousFrameStart = oxa->timer.previousFrameStart;
  sampleCareer(gameState->profiles.current());
  struct Shot {
    std::function<Context*()> make;
    const char* file;
  };
  const Shot shots[] = {
      {[] { return new CareerMedalsScreen(); }, "career-medals.png"},
      {[] { return new MedalDetailsScreen(); }, "career-medal-details.png"},
      {[] { return new CareerStatisticsScreen(); }, "career-statistics.png"},
      {[] { return new CareerUnlockablesScreen(); }, "career-unlockables.png"},
  };
  ContextManager* host = global->pContextManager;
  bool ok = true;
  for (const Shot& s : shots) {
    Context* screen = s.make();
    menus::open(screen);
    run(host, 1.5);
    draw(host);
    ok = save(s.file) && ok;
    screen->bDone = true;
    run(host, 0.1);
  }
  oxa->timer.frameStart = frameStart;
  oxa->timer.previousFrameStart = previousFrameStart;
  return ok;
}
