/*
 * Builds the program in two stages around the loading screen, takes it down again, and turns the
 * stored settings into engine values. initPreLoader creates the resource container and the screen
 * stack that initPostLoader later fills, so it must run first. The destructor empties that stack
 * before it destroys the resources; the profiles and settings are members and go after its body
 * has ended.
 */
#include "game/app/Global.h"

#include "engine/core/Console.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/Logger.h"
#include "engine/core/OxaBase.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/RuntimeClassManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "game/app/Loader.h"
#include "game/app/TextureCatalogue.h"
#include "platform/audio/Audio.h"
#include "ui/CompanyLogo.h"
#include "ui/ContextAutoConfigure.h"
#include "ui/ContextManager.h"
#include "ui/GUIthemeMinimal.h"
#include "ui/GUIthemeStandard.h"
#include "ui/IntroScreen.h"
#include "ui/MenuScreen.h"
#include "ui/StartupBlender.h"

namespace audio = platform::audio;

Global* global = nullptr;

namespace {
constexpr int SAMPLE_RATES[] = {11025, 22050, 44100};
struct VideoMode {
  int width, height;
};
// Indexed by videoMode. The stored range ends at 4, one past the last row, which selects the
// desktop size.
constexpr VideoMode VIDEO_MODES[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};

// Settings volumes run from 0 to 24; the mixer's global volumes from 0 to 10000.
uint32_t mixerVolume(int32_t settingsVolume) { return uint32_t(int32_t(settingsVolume / 24.0 * 10000)); }
}  // namespace

Global::Global() = default;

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
        // The screen is unlinked first, so the manager's list never holds a deleted child.
        BasicLink::remove(screen, pContextManager);
        delete screen;
      }
      link = below;
    }
  }
  delete pContextManager;
  pContextManager = nullptr;
  if (pResources) pResources->destroy();
  pResources = nullptr;
}

void Global::initPreLoader() {
  RuntimeClassManager* m = RuntimeClassManager::getInstance();
  m->build();
  m = RuntimeClassManager::getInstance();
  // Checked before the class table is put to use by anything that follows.
  OXA_ASSERT(!m->bBadClasses);
  if (!oxa->bDebugLocked && oxa->pConsole)
    for (const RuntimeClass* c : m->classArray) oxa->pConsole->print("%d (%08x): %s", c->index, c->id, c->name.c_str());
  pResources = new OxaBase();
  // The archive is made current before the loop below creates the loading screen's textures from
  // their file names.
  oxa->pFileManager->useWad(getArchivePath());
  for (const TextureRow& row : preLoaderTextureRows) Loader::registerFrames(row.name, new Texture(row.file, row.flags));
  pContextManager = new ContextManager();
  Context::attachTo(new Loader(), pContextManager);
}

// Each screen attached later lies above the earlier ones, so the code runs from the bottom of the
// stack to the top, the reverse of the order in which the player sees the screens.
void Global::initPostLoader() {
  pThemeStandard = new GUIthemeStandard();
  pThemeMinimal = new GUIthemeMinimal();
  pStartupBlender = new StartupBlender();
  pMenuForeground = new MenuScreen();
  // The themes, backdrop and foreground exist by now, so the override may use them.
  // pContextManager comes from initPreLoader, and the override attaches its screen there.
  createFirstContext();
  // Skippable, without the pointer, deleted when done, over the backdrop.
  Context::attachTo(new IntroScreen(pStartupBlender), pContextManager);
  Context::attachTo(showCompanyLogo(), pContextManager);
  Context::attachTo(new ContextAutoConfigure(), pContextManager);
  logLine("Global::initPostLoader", "Global initialization complete at t=%.3lf sec.",
          oxa->pTimeKeeper->getPhysicalTime());
}

// Converts each setting to its engine unit: maxFps 100 gives frames of 0.01 s, soundVolume 12
// gives a mixer volume of 5000, and musicVolume 15 gives 0.625. The audio, graphics and input
// objects may be null, and their part is then skipped.
void Global::applySettings() {
  const GameSettings& s = settings;
  oxa->timer.setFrameDuration(1.0 / s.maxFps);
  // The option pages write the quality; an index outside the table keeps the middle rate.
  const int quality = s.soundQuality >= 0 && s.soundQuality < 3 ? s.soundQuality : 1;
  if (oxa->pOxaAudio) oxa->pOxaAudio->frequency = SAMPLE_RATES[quality];
  audio::setConfig(audio::CONFIG_GVOL_SAMPLE, mixerVolume(s.soundVolume));
  OxaAudio::setMusicVolume(float(s.musicVolume) / 24.0f);
  OxaGraphics* g = oxa->pOxaGraphics;
  if (g) {
    int width = g->desktopWidth, height = g->desktopHeight;
    if (s.videoMode >= 0 && s.videoMode < 4) {
      width = VIDEO_MODES[s.videoMode].width;
      height = VIDEO_MODES[s.videoMode].height;
    }
    g->changePresentationParameters(s.bBilinearFilterSetting, width, height, s.bFullScreenSetting, s.bVSyncSetting);
    // Shadows need both a card whose alpha operation works and a detail setting of at least 1.
    g->bTextShadows = !g->bBrokenAlphaOp && s.detail >= 1;
  }
  // Maps sensitivity 0 to 4 onto a factor of 0.5 to 1.5; the default 2 gives exactly 1.0.
  if (oxa->pOxaInput) oxa->pOxaInput->mouseScale = double(float(s.sensitivity) / 4.0f + 0.5f);
}

std::string getArchivePath() { return std::string("./") + PRODUCT_CODE + ".dat"; }
