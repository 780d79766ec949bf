// bvm_savegame [--planet-level=LEVEL] DATA_HOME PLANET [NAME]: a test tool. Runs the game headless
// (SDL's offscreen video and dummy audio drivers, whatever the caller's environment says) with
// DATA_HOME as its XDG_DATA_HOME, so that the game's data folder is
// DATA_HOME/Corvantis/BVM/4.05int, and leaves there what a player's game leaves after the last wave
// of planet PLANET - 1 (PLANET from 1 to 11): the profile file and the profile's two savegames, the
// wave's and the planet's, both at wave 10 x PLANET, which "Continue mission" on the start screen
// resumes with the chapter PLANET + 1. On a first start it chooses English and gives the name NAME
// (default "ada"); with a profile already there it uses the current one. A new game for one player
// is started from the main menu; the savegames are written by the game's own controller in that
// session (see ChapterSave.h), and the profile file when the program ends, as the game does. With
// --planet-level the planet's savegame is written again with the ship's weapon at LEVEL (any 32-bit
// number, as a forged file may hold) and signed as the game signs it, and the wave's is no longer
// offered, so that "Continue mission" resumes the planet's.
//
// The screens' choices are made on their own fields, not by synthetic input, so the tool does
// not depend on a window or a pointer. Exit status 0 once both savegames are written and the
// program has ended; 1 when the game did not get there; 2 on a wrong command line.
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "ChapterSave.h"
#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "engine/core/WMhooks.h"
#include "platform/window/MainWindow.h"
#include "platform/window/MessagePump.h"
#include "ui/UiState.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/menus/GameTypeSelector.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/session/ContextNetManager.h"
#include "ui/startup/IntroScreen.h"
#include "ui/startup/LanguageFlags.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/MenuButton.h"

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

bool hasChild(Context* screen, const std::type_info& type) {
  for (BasicLink* l = screen->firstChild; l; l = l->next)
    if (typeid(*l) == type) return true;
  return false;
}

// What the player does on the screen in front: through the start-up to the main menu, a new
// game for one player, the session, and the main menu again, where the run ends.
class Walk {
 public:
  Walk(int planet, std::optional<int32_t> planetLevel, std::string aName)
      : chapter(planet, planetLevel), name(std::move(aName)) {}

  // False once the run is over (done or failed).
  bool step() {
    Context* top = uiState && uiState->pContextManager ? uiState->pContextManager->getTopScreen() : nullptr;
    if (!top) return true;
    if (top != seen) {
      seen = top;
      seenAt = Clock::now();
    }
    // A moment on each screen, so that it has taken its first frames.
    const bool settled = Clock::now() - seenAt > std::chrono::milliseconds(500);
    if (dynamic_cast<Loader*>(top)) return true;
    if (auto* session = dynamic_cast<ContextNetManager*>(top)) {
      bSessionSeen = true;
      return chapter.step(*session);
    }
    if (!settled) return true;
    if (hasChild(top, typeid(LanguageFlags))) {
      oxa->defaultLanguage = 0;  // as a click on the English flag chooses it
      top->bDone = true;
    } else if (typeid(*top) == typeid(MenuScreen) || dynamic_cast<IntroScreen*>(top)) {
      top->bDone = true;  // the company logo and the intro, as a key skips them
    } else if (dynamic_cast<EnterNameScreen*>(top)) {
      ChapterSave::addPlayer(name);
      top->bDone = true;
    } else if (auto* menu = dynamic_cast<MainMenuScreen*>(top)) {
      if (bSessionSeen) return false;
      menu->startButton->bClicked = true;
    } else if (auto* start = dynamic_cast<GameStartScreen*>(top)) {
      if (bSessionSeen) return false;
      start->gameChoice = 1;  // a new mission
      start->gameTypeChoice = GameTypeSelector::SINGLE;
      start->nextButton->bClicked = true;
    }
    return true;
  }
  bool done() const { return chapter.done() && bSessionSeen; }
  std::string failure() const { return chapter.failure(); }

 private:
  ChapterSave chapter;
  std::string name;
  Context* seen = nullptr;
  Clock::time_point seenAt;
  bool bSessionSeen = false;
};

// The engine's settings keep the display it ran on: here the headless window, which no
// desktop has. Without those keys the next start takes the display as a first start does
// (full screen at the desktop's size).
void forgetHeadlessDisplay() {
  MemoryIniFile ini(getUserDataPath(true) + getProductCode() + ".cfg", true);
  for (const char* key : {"bFullScreen", "screenWidth", "screenHeight"}) ini.removeKey(OXA_GRAPHICS_SETTINGS.section, key);
  ini.save();
}

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--planet-level=LEVEL] DATA_HOME PLANET [NAME]   (PLANET from 1 to 11)\n", program);
  return 2;
}

// A whole decimal number from lo to hi, or nothing.
std::optional<long long> wholeNumber(const char* text, long long lo, long long hi) {
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || n < lo || n > hi) return std::nullopt;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<int32_t> planetLevel;
  constexpr std::string_view LEVEL_OPTION = "--planet-level=";
  if (argc > 1 && std::string_view(argv[1]).starts_with(LEVEL_OPTION)) {
    const auto level = wholeNumber(argv[1] + LEVEL_OPTION.size(), INT32_MIN, INT32_MAX);
    if (!level) return usage(argv[0]);
    planetLevel = int32_t(*level);
    --argc, ++argv;
  }
  if (argc < 3 || argc > 4) return usage(argv[0]);
  const auto planet = wholeNumber(argv[2], 1, 11);
  if (!planet) return usage(argv[0]);
  const std::string name = argc == 4 ? argv[3] : "ada";
  if (name.empty() || name.size() > size_t(EnterNameScreen::MAX_NAME_LENGTH)) return usage(argv[0]);
  const std::filesystem::path home = std::filesystem::absolute(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  // Headless, and in the given folder only.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  unsetenv("U3_APP_DATA_PATH");

  platform::WindowHandle window = platform::createMainWindow("Brumvale KV", 800, 600, true);
  if (!window) return 1;
  platform::attachInputToMainWindow();
  // The same application object the game itself runs.
  WMhooks::setApplicationFactory([]() -> Application* { return new GlobalGame(); });
  Hooks hooks;
  Walk walk(int(*planet), planetLevel, name);
  const Clock::time_point start = Clock::now();
  bool running = true;
  while (running && !hooks.bQuit) {
    if (platform::handleNextMessage(hooks)) continue;
    if (!WMhooks::doFrame(window)) break;
    running = walk.step() && Clock::now() - start < std::chrono::minutes(5);
  }
  const bool ok = walk.done();
  // The profile file is written as the program ends.
  WMhooks::shutdown();
  platform::destroyMainWindow();
  forgetHeadlessDisplay();
  if (!ok) {
    const std::string why = walk.failure();
    std::fprintf(stderr, "bvm_savegame: no savegames written%s%s.\n", why.empty() ? "" : ": ", why.c_str());
    return 1;
  }
  std::printf("bvm_savegame: the savegames of wave %lld (planet %lld) are in %s/Corvantis/BVM/4.05int\n", 10 * *planet,
              *planet, home.c_str());
  if (planetLevel)
    std::printf("bvm_savegame: the planet's savegame holds weapon level %d; the wave's is not offered\n", *planetLevel);
  return 0;
}
