/*
 * Holds the application-wide state and pushes the stored settings into the timer, audio, graphics
 * and input. The constructor publishes the object through gameState, and the destructor releases
 * the resources before the members save themselves. applySettings only reads the settings, so it
 * can be called again after each change.
 */
#include "game/app/GameState.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"
#include "engine/core/OxaInput.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Starfield.h"

GameState* gameState = nullptr;

namespace {
// Indexed by soundQuality; a further rate also needs the check in applySettings and the range in
// GameSettings::sanitize widened.
constexpr int SAMPLE_RATES[] = {11025, 22050, 44100};
struct VideoMode {
  int width, height;
};
constexpr VideoMode VIDEO_MODES[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};

// Settings volumes run from 0 to 24; the mixer's global volumes from 0 to 10000.
uint32_t mixerVolume(int32_t settingsVolume) { return uint32_t(int32_t(settingsVolume / 24.0 * 10000)); }
}  // namespace

// The settings and profiles are already constructed when the pointer is set, so their constructors
// cannot reach this object through gameState.
GameState::GameState() {
  gameState = this;
  // A low-detail game shows no hyperspace stars.
  Starfield::detailSource = [] { return gameState ? gameState->settings.detail : 1; };
}

GameState::~GameState() {
  if (pResources) pResources->destroy();
  pResources = nullptr;
  // Members are destroyed after this body, in reverse order: profiles, then settings.
  if (gameState == this) gameState = nullptr;
}

void GameState::saveAtEnd() {
  profiles.save();
  settings.saveAtEnd();
}

void GameState::applySettings() {
  const GameSettings& s = settings;
  oxa->timer.setFrameDuration(1.0 / s.maxFps);
  // The option pages write the quality; an index outside the table keeps the middle rate.
  const int quality = s.soundQuality >= 0 && s.soundQuality < 3 ? s.soundQuality : 1;
  if (oxa->pOxaAudio) oxa->pOxaAudio->frequency = SAMPLE_RATES[quality];
  OxaAudio::setSampleVolume(mixerVolume(s.soundVolume));
  OxaAudio::setMusicVolume(float(s.musicVolume) / 24.0f);
  OxaGraphics* g = oxa->pOxaGraphics;
  if (g) {
    // The desktop size stands for any videoMode outside the table, such as the default 4.
    int width = g->desktopWidth, height = g->desktopHeight;
    if (s.videoMode >= 0 && s.videoMode < 4) {
      width = VIDEO_MODES[s.videoMode].width;
      height = VIDEO_MODES[s.videoMode].height;
    }
    g->changePresentationParameters(s.bBilinearFilterSetting, width, height, s.bFullScreenSetting, s.bVSyncSetting);
    g->bTextShadows = !g->bBrokenAlphaOp && s.detail >= 1;
  }
  if (oxa->pOxaInput) oxa->pOxaInput->mouseScale = double(float(s.sensitivity) / 4.0f + 0.5f);
}
