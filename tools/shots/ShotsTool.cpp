// bvm_shots OUTDIR [LANGUAGE]: plays the start of the game on the generated data set, as a first start in a
// fresh user data folder, and saves what the player sees at each step as PNG files in OUTDIR:
// the loading screen half-way, the language selection, the company logo, the intro's title and
// story, the name entry, the main menu, the Hall of Fame, the game start screen, the session
// manager's connecting screen (a local-network search on loopback), the options menu and its graphics
// page, the effects sheet (every effect of play at mid-life on the star field; effects.png) and
// its second page of projectiles in flight (effects-projectiles.png), and last one
// frame of each intro story screen, of the later story screens and of each career screen,
// choosing the language of that column of the text table (0 English, the default; 1 French,
// 2 German, 3 Italian, 4 Spanish, 5 Russian).
//
// bvm_shots --hud OUTDIR: the same first start, which on reaching the main menu switches the
// game to a window of 1024 by 768 and saves only the in-game HUD of a networked game of four
// players (game-hud-4p.png). A window that size needs a desktop larger than it, which the
// offscreen driver does not have: run it on an X server with a larger screen, for example
// SDL_VIDEODRIVER=x11 xvfb-run -s "-screen 0 1280x1024x24" build/game/bvm_shots --hud docs.
//
// bvm_shots --weapons OUTDIR: the same first start, which on reaching the main menu starts a
// game for one player and saves the ship in play with each weapon, and with docked satellites,
// firing at wave 0 (weapon-<name>.png, game-laser-satellite.png; the table in WeaponShots.cpp).
//
// bvm_shots --waves OUTDIR: the same, but the game jumps to each wave of the table in
// WaveShots.cpp and saves it in the middle of its play (game-wave102.png, game-wave105.png).
//
// Runs without a display (SDL's offscreen video
// and dummy audio drivers unless others are set).
//
// The player's choices are made on the screens' own fields, not by synthetic input, so the tool
// does not depend on where the window or the pointer is.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "EffectsSheet.h"
#include "HudShots.h"
#include "IntroShots.h"
#include "StoryShots.h"
#include "WaveShots.h"
#include "WeaponShots.h"
#include "engine/core/Oxa.h"
#include "engine/core/WMhooks.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "app/Global.h"
#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "platform/d3d/D3D8.h"
#include "platform/window/MainWindow.h"
#include "platform/window/MessagePump.h"
#include "ui/widgets/ContextManager.h"
#include "engine/core/MemoryIniFile.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/menus/GameTypeSelector.h"
#include "ui/session/ContextNetManager.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/startup/IntroScreen.h"
#include "ui/startup/LanguageFlags.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/widgets/MenuButton.h"
#include "ui/menus/OptionsScreen.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/menus/SettingsScreen.h"

namespace {

using Clock = std::chrono::steady_clock;

class Hooks : public platform::WindowMessageHandler {
 public:
  void onCloseRequest() override { bQuit = true; }
  void onFocusLost() override { WMhooks::windowFocusLost(); }
  void onFocusGained() override { WMhooks::windowFocusGained(); }
  void onLeftButtonDown(int, int) override {}
  void onCharacter(char) override {}
  bool bQuit = false;
};

// The back buffer as it stands, written as an opaque PNG.
bool writeBackBuffer(const std::filesystem::path& file) {
  OxaGraphics* g = oxa->pOxaGraphics;
  bool ok = false;
  std::unique_ptr<MemoryImageFile> image(g->grabBackBuffer(&ok));
  if (!ok) return false;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image->width);
  if (stride != image->width * 4) return false;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image->pImageData),
                                                                 CAIRO_FORMAT_RGB24, image->width, image->height, stride);
  ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", file.c_str(), image->width, image->height);
  return ok;
}

// The screens drawn again into the back buffer and written.
bool saveShot(const std::filesystem::path& file) {
  OxaGraphics* g = oxa->pOxaGraphics;
  g->clear(0xFF000000);
  g->dxDevice->BeginScene();
  global->pContextManager->renderRoot();
  g->dxDevice->EndScene();
  return writeBackBuffer(file);
}

bool hasChild(Context* screen, const std::type_info& type) {
  for (BasicLink* l = screen->firstChild; l; l = l->next)
    if (typeid(*l) == type) return true;
  return false;
}

// One step of the scripted first start: what to wait for on the screen in front, what to save
// and what the player does next.
class Script {
 public:
  enum Mode { EVERY_SCREEN, HUD, WEAPONS, WAVES };
  Script(std::filesystem::path out, int aLanguage, Mode aMode = EVERY_SCREEN)
      : outDir(std::move(out)),
        language(aLanguage),
        bHudOnly(aMode == HUD),
        bWeaponsOnly(aMode == WEAPONS),
        bWavesOnly(aMode == WAVES),
        weapons([this](const std::filesystem::path& name) { return saveShot(outDir / name); }),
        waves([this](const std::filesystem::path& name) { return saveShot(outDir / name); }) {}

  // False once the run is over (all shots taken or one failed).
  bool step() {
    Context* top = global->pContextManager->getTopScreen();
    if (!top) return false;
    if (top != seen) {
      seen = top;
      seenAt = Clock::now();
    }
    const double on = std::chrono::duration<double>(Clock::now() - seenAt).count();
    if (auto* loader = dynamic_cast<Loader*>(top)) {
      if (!loader->bDone && loader->pProgressBar && loader->pProgressBar->progress >= 0.45f) once("loading-screen");
    } else if (hasChild(top, typeid(LanguageFlags))) {
      if (on > 1.0 && once("language-selection")) {
        oxa->defaultLanguage = language;  // as a click on its flag chooses it
        top->bDone = true;
      }
    } else if (typeid(*top) == typeid(MenuScreen) && !taken.count("company-logo")) {
      if (on > 1.5) once("company-logo");
    } else if (dynamic_cast<IntroScreen*>(top)) {
      if (on > IntroScreen::LOGO_AT + 3.0) once("intro-title");
      if (on > IntroScreen::STORY_AT + 10.0 && once("intro-story")) top->bDone = true;
    } else if (auto* entry = dynamic_cast<EnterNameScreen*>(top)) {
      entry->typedName = "Ada";
      if (on > 1.0 && once("name-entry")) {
        std::snprintf(gameState->profiles.current().name, sizeof gameState->profiles.current().name, "%s", "Ada");
        top->bDone = true;
      }
    } else if (bHudOnly && dynamic_cast<MainMenuScreen*>(top)) {
      // The game changes its display size between frames: asked for once, then awaited.
      if (on > 1.0 && !bResizeAsked) {
        // 1024 x 768 in a window: the full-screen modes are the desktop's own.
        gameState->settings.videoMode = 3;
        gameState->settings.bFullScreenSetting = false;
        gameState->applySettings();
        bResizeAsked = true;
        resizedAt = Clock::now();
      }
      const bool resized = bResizeAsked && !oxa->bPresentationChangePending && oxa->pOxaGraphics->screenWidth == 1024 &&
                           Clock::now() - resizedAt > std::chrono::milliseconds(500);
      if (resized) {
        hud = drawHudShot([&](const std::filesystem::path& name) { return writeBackBuffer(outDir / name); });
        return false;
      }
    } else if (inOneGame() && dynamic_cast<MainMenuScreen*>(top)) {
      if (on > 1.0) static_cast<MainMenuScreen*>(top)->startButton->bClicked = true;
    } else if (inOneGame() && dynamic_cast<GameStartScreen*>(top)) {
      if (on > 1.0) {
        auto* start = static_cast<GameStartScreen*>(top);
        start->gameTypeChoice = GameTypeSelector::SINGLE;
        start->nextButton->bClicked = true;
      }
    } else if (auto* session = bWeaponsOnly ? dynamic_cast<ContextNetManager*>(top) : nullptr) {
      return weapons.step(*session);
    } else if (auto* game = bWavesOnly ? dynamic_cast<ContextNetManager*>(top) : nullptr) {
      return waves.step(*game);
    } else if (auto* menu = dynamic_cast<MainMenuScreen*>(top)) {
      // First the Hall of Fame, then, back on the menu, "Save the World", then the options.
      if (on > 2.0 && once("main-menu")) {
        MenuButton* next = !taken.count("hall-of-fame")         ? menu->highScoresButton
                           : !taken.count("session-connecting") ? menu->startButton
                                                                : menu->optionsButton;
        next->bClicked = true;
      }
    } else if (auto* start = dynamic_cast<GameStartScreen*>(top)) {
      if (on > 1.0 && once("start-screen")) {
        // A local-network search that nobody answers shows the connecting screen for five
        // seconds; its sockets stay on this machine's loopback.
        oxa->pSettings->setString("OxaNetwork", "bindAddress", "127.0.0.1");
        oxa->pSettings->setString("OxaNetwork", "lanBroadcastAddress", "127.0.0.1");
        start->gameTypeChoice = GameTypeSelector::LAN;
        start->nextButton->bClicked = true;
      }
    } else if (dynamic_cast<ContextNetManager*>(top)) {
      if (on > 1.5 && once("session-connecting")) top->bDone = true;
    } else if (dynamic_cast<HighScoresScreen*>(top)) {
      if (on > 1.0 && once("hall-of-fame")) top->bDone = true;
    } else if (auto* options = dynamic_cast<OptionsScreen*>(top)) {
      if (on > 1.0 && once("options")) options->graphicsButton->bClicked = true;
    } else if (dynamic_cast<SettingsScreen*>(top)) {
      if (on > 1.0 && once("options-graphics")) {
        sheet = drawEffectsSheet([&] { return writeBackBuffer(outDir / "effects.png"); });
        sheet = sheet && drawProjectileSheet([&] { return writeBackBuffer(outDir / "effects-projectiles.png"); });
        intros = drawIntroShots([&](const std::filesystem::path& name) { return writeBackBuffer(outDir / name); });
        stories = drawStoryShots([&](const std::filesystem::path& name) { return writeBackBuffer(outDir / name); });
        careers = drawCareerShots([&](const std::filesystem::path& name) { return writeBackBuffer(outDir / name); });
        return false;
      }
    }
    return !failed;
  }
  bool complete() const {
    if (bHudOnly) return !failed && hud;
    if (bWeaponsOnly) return !failed && weapons.complete();
    if (bWavesOnly) return !failed && waves.complete();
    return !failed && taken.size() == 12 && sheet && intros && stories && careers;
  }

 private:
  // The modes that start a game for one player from the menu and picture only its play.
  bool inOneGame() const { return bWeaponsOnly || bWavesOnly; }
  // Saves the shot the first time it is asked for; true when it was taken (now or before).
  bool once(const std::string& name) {
    if (taken.count(name)) return true;
    if (bHudOnly || inOneGame()) {  // the way to the menu is walked, not pictured
      taken.insert(name);
      return true;
    }
    if (!saveShot(outDir / (name + ".png"))) {
      failed = true;
      return false;
    }
    taken.insert(name);
    return true;
  }
  std::filesystem::path outDir;
  int language;
  std::set<std::string> taken;
  Context* seen = nullptr;
  Clock::time_point seenAt;
  bool failed = false;
  bool sheet = false;
  bool intros = false;
  bool stories = false;
  bool careers = false;
  bool bHudOnly = false;
  bool bWeaponsOnly = false;
  bool bWavesOnly = false;
  WeaponShots weapons;
  WaveShots waves;
  bool bResizeAsked = false;
  Clock::time_point resizedAt;
  bool hud = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool hudOnly = argc == 3 && std::strcmp(argv[1], "--hud") == 0;
  const bool weaponsOnly = argc == 3 && std::strcmp(argv[1], "--weapons") == 0;
  const bool wavesOnly = argc == 3 && std::strcmp(argv[1], "--waves") == 0;
  const bool oneMode = hudOnly || weaponsOnly || wavesOnly;
  const int language = argc == 3 && !oneMode ? std::atoi(argv[2]) : 0;
  if (argc < 2 || argc > 3 || language < 0 || language > 5) {
    std::fprintf(stderr,
                 "usage: %s OUTDIR [LANGUAGE 0-5]\n       %s --hud OUTDIR\n       %s --weapons OUTDIR\n"
                 "       %s --waves OUTDIR\n",
                 argv[0], argv[0], argv[0], argv[0]);
    return 2;
  }
  const std::filesystem::path outDir = std::filesystem::absolute(argv[oneMode ? 2 : 1]);
  std::filesystem::create_directories(outDir);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A first start: no settings, no profiles, so the language selection and the name entry come.
  char home[] = "/tmp/bvm-shots-XXXXXX";
  if (!mkdtemp(home)) {
    std::perror("mkdtemp");
    return 1;
  }
  setenv("XDG_DATA_HOME", home, 1);
  unsetenv("U3_APP_DATA_PATH");

  // Created at the logical screen's size: the offscreen driver's drawing surface keeps the size
  // the window was created with.
  platform::WindowHandle window = platform::createMainWindow("Brumvale KV", 800, 600, true);
  if (!window) return 1;
  platform::attachInputToMainWindow();
  // The same application object the game itself runs.
  WMhooks::setApplicationFactory([]() -> Application* { return new GlobalGame(); });
  Hooks hooks;
  Script script(outDir, language,
                hudOnly       ? Script::HUD
                : weaponsOnly ? Script::WEAPONS
                : wavesOnly   ? Script::WAVES
                              : Script::EVERY_SCREEN);
  const Clock::time_point start = Clock::now();
  // The weapons and the waves play a wave for each picture, in game time, which is the clock's.
  const auto limit = weaponsOnly || wavesOnly ? std::chrono::minutes(10) : std::chrono::minutes(3);
  bool running = true;
  while (running && !hooks.bQuit) {
    if (platform::handleNextMessage(hooks)) continue;
    if (!WMhooks::doFrame(window)) break;
    running = script.step() && Clock::now() - start < limit;
  }
  const bool ok = script.complete();
  WMhooks::shutdown();
  platform::destroyMainWindow();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
  if (!ok) std::fprintf(stderr, "bvm_shots: not every screen was reached.\n");
  return ok ? 0 : 1;
}
