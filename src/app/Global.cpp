#include "app/Global.h"

#include "app/Loader.h"
#include "app/ProgramClasses.h"
#include "engine/core/Console.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/Texture.h"
#include "game/app/TextureCatalogue.h"
#include "game/cutscenes/CutsceneServices.h"
#include "game/cutscenes/scenery/Sun.h"
#include "text/Language.h"
#include "text/TextIdsFrontEnd.h"
#include "ui/startup/CompanyLogo.h"
#include "ui/startup/CreditsScreen.h"
#include "ui/startup/ContextAutoConfigure.h"
#include "ui/startup/IntroScreen.h"
#include "engine/media/Starfield.h"
#include "ui/startup/StartupBlender.h"
#include "ui/widgets/CircleSprite.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/GUIthemeMinimal.h"
#include "ui/widgets/GUIthemeStandard.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/widgets/SpiralWipe.h"
#include "ui/widgets/TitleLogo.h"

Global* global = nullptr;

namespace {

constexpr int CLOSING_GAP_HEADINGS = 7;

// What the story screens of the game layer draw with from the screens above it.
Starfield* makeStarfield(bool hyperspace) { return new Starfield(hyperspace); }
Renderable* makeCorona(Skin* skin, float rotationSpeed, double animationSpeed) {
  return new CircleSprite(skin, rotationSpeed, animationSpeed);
}
void setCoverTarget(float target) {
  if (global && global->pContextManager && global->pContextManager->spiralWipe)
    global->pContextManager->spiralWipe->target = target;
}
Renderable* makeTitleLogo(float x, float y, float z, double seconds, double fadeIn, double fadeOut) {
  auto* logo = new TitleLogo();
  logo->duration = seconds;
  logo->fadeIn = fadeIn;
  logo->fadeOut = fadeOut;
  logo->setPosition(x, y, z);
  return logo;
}
// The closing titles' list: the menus' credits, then room for the last of them to scroll away
// before the closing words.
Context* makeClosingCredits() {
  auto* credits = new CreditsScreen();
  credits->buildCredits();
  for (int i = 0; i < CLOSING_GAP_HEADINGS; ++i) credits->addHeading("");
  credits->addRow(oxa->pLanguage->getText(tid::THEEND), "", 0.0f, 0xFFC0C0C0u);
  return credits;
}

}  // namespace

Global::Global() { global = this; }

Global::~Global() {
  delete pStartupBlender;
  pStartupBlender = nullptr;
  delete pMenuForeground;
  pMenuForeground = nullptr;
  delete pThemeStandard;
  pThemeStandard = nullptr;
  delete pThemeMinimal;
  pThemeMinimal = nullptr;
  if (pContextManager) {
    // The screens the manager would have deleted on closing go now; any other belongs to
    // whoever made it, and the manager only lets it go.
    for (BasicLink* link = pContextManager->lastChild; link;) {
      BasicLink* below = link->prev;
      Context* screen = static_cast<Context*>(link);
      if (screen->bDeleteWhenDone) {
        BasicLink::remove(screen, pContextManager);
        delete screen;
      }
      link = below;
    }
  }
  delete pContextManager;
  pContextManager = nullptr;
  // The story screens' hooks reach into the screens above the game, which go with this object:
  // a story screen made later (a tool, the next test) draws without them.
  if (cutsceneServices.makeStarfield == &makeStarfield) cutsceneServices.makeStarfield = nullptr;
  if (cutsceneServices.setCoverTarget == &setCoverTarget) cutsceneServices.setCoverTarget = nullptr;
  if (cutsceneServices.makeTitleLogo == &makeTitleLogo) cutsceneServices.makeTitleLogo = nullptr;
  if (cutsceneServices.makeClosingCredits == &makeClosingCredits) cutsceneServices.makeClosingCredits = nullptr;
  if (Sun::coronaMaker == &makeCorona) Sun::coronaMaker = nullptr;
  if (global == this) global = nullptr;
}

void Global::initPreLoader() {
  installProgramClasses();
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  OXA_ASSERT(!m->bBadClasses);
  if (!oxa->bDebugLocked && oxa->pConsole)
    for (const RuntimeClass* c : m->classArray) oxa->pConsole->print("%d (%08x): %s", c->index, c->id, c->name.c_str());
  pResources = new OxaBase();
  oxa->pFileManager->useWad(getArchivePath());
  for (const TextureRow& row : preLoaderTextureRows) Loader::registerFrames(row.name, new Texture(row.file, row.flags));
  pContextManager = new ContextManager();
  Context::attachTo(new Loader(), pContextManager);
  // The story screens draw with the star field, the screen cover, the title logo, the credits
  // and the glowing corona of the screens above the game, which the game layer cannot name:
  // this object installs them.
  cutsceneServices.makeStarfield = &makeStarfield;
  cutsceneServices.setCoverTarget = &setCoverTarget;
  cutsceneServices.makeTitleLogo = &makeTitleLogo;
  cutsceneServices.makeClosingCredits = &makeClosingCredits;
  Sun::coronaMaker = &makeCorona;
}

void Global::initPostLoader() {
  pThemeStandard = new GUIthemeStandard();
  pThemeMinimal = new GUIthemeMinimal();
  pStartupBlender = new StartupBlender();
  pMenuForeground = new MenuScreen();
  createFirstContext();
  // Skippable, without the pointer, deleted when done, over the backdrop.
  Context::attachTo(new IntroScreen(pStartupBlender), pContextManager);
  Context::attachTo(showCompanyLogo(), pContextManager);
  Context::attachTo(new ContextAutoConfigure(), pContextManager);
  logLine("Global::initPostLoader", "Global initialization complete at t=%.3lf sec.",
          oxa->pTimeKeeper->getPhysicalTime());
}

std::string getArchivePath() { return std::string("./") + PRODUCT_CODE + ".dat"; }

Context* Global::getRootContext() { return pContextManager; }

bool Global::isQuitRequested() const { return !pContextManager || pContextManager->bQuitRequested; }

std::string Global::getExitUrl() const { return exitUrl; }
