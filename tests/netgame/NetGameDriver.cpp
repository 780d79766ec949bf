// bvm_netgame: one headless game that goes from the main menu through "Save the World" into a
// session of the kind asked for, on loopback addresses only, and reports what its session
// manager does, so that a script can run two of them (and the master server) as two computers.
//
// usage: bvm_netgame --type lan|internet --name NAME --home DIR [--lan-port N]
//                    [--master ADDRESS:PORT] [--leave-after SECONDS] [--leave-file PATH]
//                    [--end-after SECONDS] [--timeout SECONDS] [--network-settings driver|file]
//
// Every player skips the story (as with Escape) so that the game comes to its waves. With
// --network-settings driver (the default) the game plays on 127.0.0.1 with real sockets and the
// LAN port given, whatever its settings file says; with file it takes the network settings of
// the settings file in its data folder as the real program does (--lan-port is then unused).
//
// Lines on standard output: "LOG path" (the game's log, which holds every status line as
// "> text"), "STATE n" at each state of the manager, "SESSION host=<id> root=<class>" once the
// own client plays (the host id as the client knows its server), "ME uid=<id> port=<n>" with it
// (the id its server knows it by and its own UDP port), "LEFT" when it leaves on its own after
// --leave-after seconds of play or once the file named by --leave-file exists, "PLAYERS n"
// whenever the number of players on its own server changes, "WAVE n" when its own server's
// controller puts a wave in play, "GAMEOVER" when, with --end-after, that server ends the game
// as a lost one after the first wave has been in play so many seconds (as when every player is
// out), and "END state=n" when it stops ("END timeout" when --timeout ran out first); with
// BVM_NETGAME_TRACE set in the environment also "CONTROLLER n" at each state of that controller.
// Exit status 0 when the session reached play, 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <typeinfo>

#include "app/Global.h"
#include "app/GlobalGame.h"
#include "app/Loader.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/WMhooks.h"
#include "engine/net/NetConnection.h"
#include "engine/net/Node.h"
#include "engine/net/OxaNetwork.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/SkippableOverlay.h"
#include "platform/window/MainWindow.h"
#include "platform/window/MessagePump.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/menus/GameTypeSelector.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/session/ContextNetManager.h"
#include "ui/session/GameClient.h"
#include "ui/session/GameServer.h"
#include "ui/startup/IntroScreen.h"
#include "ui/startup/LanguageFlags.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/MenuButton.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  std::string type = "lan";
  std::string name = "Pilot";
  std::string home;
  int lanPort = 23016;
  std::string master;
  double leaveAfter = -1.0;
  std::string leaveFile;
  double endAfter = -1.0;
  double timeout = 60.0;
  bool bSettingsFromFile = false;
};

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

class Script {
 public:
  explicit Script(const Options& o) : options(o) {}

  // False once the run is over.
  bool step() {
    Context* top = global->pContextManager->getTopScreen();
    if (!top) return false;
    if (!bLogShown && oxa->pLogger) {
      std::printf("LOG %s\n", oxa->pLogger->getLogPath().c_str());
      bLogShown = true;
    }
    if (ContextNetManager* m = global->pNetManager) return watch(m);
    if (bStarted) {  // the manager has closed: back to the menus
      std::printf("END closed\n");
      std::fflush(stdout);
      return false;
    }
    if (hasChild(top, typeid(LanguageFlags))) {
      oxa->defaultLanguage = 0;
      top->bDone = true;
    } else if (dynamic_cast<IntroScreen*>(top)) {
      top->bDone = true;
    } else if (dynamic_cast<EnterNameScreen*>(top)) {
      std::snprintf(gameState->profiles.current().name, sizeof gameState->profiles.current().name, "%s",
                    options.name.c_str());
      top->bDone = true;
    } else if (auto* menu = dynamic_cast<MainMenuScreen*>(top)) {
      configureNetwork();
      menu->startButton->bClicked = true;
    } else if (auto* start = dynamic_cast<GameStartScreen*>(top)) {
      start->gameTypeChoice = options.type == "internet" ? GameTypeSelector::INTERNET : GameTypeSelector::LAN;
      start->nextButton->bClicked = true;
      bStarted = true;
    }
    return true;
  }
  bool reachedPlay() const { return bPlayed; }

 private:
  void configureNetwork() {
    if (options.bSettingsFromFile) return;
    oxa->pOxaNetwork->bEmulateLocalhost = false;
    MemoryIniFile& s = *oxa->pSettings;
    s.setString("OxaNetwork", "bindAddress", "127.0.0.1");
    s.setString("OxaNetwork", "lanBroadcastAddress", "127.0.0.1");
    s.setString("OxaNetwork", "lanPort", std::to_string(options.lanPort));
    s.setString("OxaNetwork", "masterServerAddress", options.master);
  }

  bool watch(ContextNetManager* m) {
    if (m->state != lastState) {
      lastState = m->state;
      std::printf("STATE %d\n", m->state);
      std::fflush(stdout);
    }
    if (m->state == ContextNetManager::PLAYING && !bPlayed) {
      bPlayed = true;
      playingSince = Clock::now();
      const Node* host = m->client && !m->client->nodes.empty() ? m->client->nodes.front().get() : nullptr;
      std::printf("SESSION host=%08x root=%s\n", host ? host->UID : 0u,
                  m->client && m->client->root ? typeid(*m->client->root).name() : "none");
      if (m->client && m->client->connection)
        std::printf("ME uid=%08x port=%d\n", m->client->hostUID, m->client->connection->address.getPort());
      std::fflush(stdout);
    }
    skipStory(m);
    watchController(m);
    const int players = m->server ? int(m->server->nodes.size()) : -1;
    if (players != lastPlayers) {
      lastPlayers = players;
      if (players >= 0) std::printf("PLAYERS %d\n", players);
      std::fflush(stdout);
    }
    const bool bTimeToLeave =
        (options.leaveAfter >= 0.0 && std::chrono::duration<double>(Clock::now() - playingSince).count() > options.leaveAfter) ||
        (!options.leaveFile.empty() && std::filesystem::exists(options.leaveFile));
    if (m->state == ContextNetManager::PLAYING && bTimeToLeave && !bLeft) {
      bLeft = true;
      std::printf("LEFT\n");
      std::fflush(stdout);
      m->client->quitReason = NetRole::QUIT_USERQUIT;
    }
    if (m->state == ContextNetManager::STOPPED) {
      if (!bStopped) {
        bStopped = true;
        stoppedAt = Clock::now();
      }
      // A moment for the last datagrams (disconnect, unregistration) to leave.
      if (std::chrono::duration<double>(Clock::now() - stoppedAt).count() > 0.5) {
        std::printf("END state=%d\n", m->state);
        std::fflush(stdout);
        return false;
      }
    }
    return true;
  }

  // The player skips the story and the planet's intro, as Escape does: a headless game has
  // nobody to watch them, and the server waits for every player to be done with them.
  static void skipStory(ContextNetManager* m) {
    auto* session = m->client ? dynamic_cast<MyRootObject*>(m->client->root) : nullptr;
    if (SkippableOverlay* overlay = session ? session->getContextOverlay() : nullptr) overlay->bSkipRequested = true;
  }
  // On the host: the wave's start, and the end of the game once asked for.
  void watchController(ContextNetManager* m) {
    auto* session = m->server ? dynamic_cast<MyRootObject*>(m->server->root) : nullptr;
    GameController* gc = session ? session->gameController : nullptr;
    if (!gc) return;
    if (getenv("BVM_NETGAME_TRACE") && gc->state != lastControllerState) std::printf("CONTROLLER %d\n", gc->state);
    if (gc->state == 7 && lastControllerState != 7) {
      std::printf("WAVE %d\n", gc->wave);
      std::fflush(stdout);
      if (waveSince < 0) waveSince = seconds();
    }
    lastControllerState = gc->state;
    if (options.endAfter >= 0.0 && waveSince >= 0 && !bEnded && seconds() - waveSince > options.endAfter) {
      bEnded = true;
      std::printf("GAMEOVER\n");
      std::fflush(stdout);
      m->server->makeCurrent();
      gc->gotoState(13, 0.0);
      NetRole::clearCurrent();
    }
  }
  static double seconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

  Options options;
  int lastControllerState = -1;
  double waveSince = -1.0;
  bool bEnded = false;
  bool bLogShown = false;
  bool bStarted = false;
  bool bPlayed = false;
  bool bLeft = false;
  bool bStopped = false;
  int lastState = -1;
  int lastPlayers = -1;
  Clock::time_point playingSince, stoppedAt;
};

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s --type lan|internet --name NAME --home DIR [--lan-port N] [--master ADDRESS:PORT] "
               "[--leave-after SECONDS] [--leave-file PATH] [--end-after SECONDS] [--timeout SECONDS] "
               "[--network-settings driver|file]\n",
               program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc + 1; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage(argv[0]);
    const std::string value = argv[++i];
    if (arg == "--type") o.type = value;
    else if (arg == "--name") o.name = value;
    else if (arg == "--home") o.home = value;
    else if (arg == "--lan-port") o.lanPort = std::atoi(value.c_str());
    else if (arg == "--master") o.master = value;
    else if (arg == "--leave-after") o.leaveAfter = std::atof(value.c_str());
    else if (arg == "--leave-file") o.leaveFile = value;
    else if (arg == "--end-after") o.endAfter = std::atof(value.c_str());
    else if (arg == "--timeout") o.timeout = std::atof(value.c_str());
    else if (arg == "--network-settings" && (value == "driver" || value == "file")) o.bSettingsFromFile = value == "file";
    else return usage(argv[0]);
  }
  if (o.home.empty() || (o.type != "lan" && o.type != "internet")) return usage(argv[0]);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("XDG_DATA_HOME", o.home.c_str(), 1);
  unsetenv("U3_APP_DATA_PATH");

  platform::WindowHandle window = platform::createMainWindow("Brumvale KV", 800, 600, true);
  if (!window) return 1;
  platform::attachInputToMainWindow();
  WMhooks::setApplicationFactory([]() -> Application* { return new GlobalGame(); });
  Hooks hooks;
  Script script(o);
  const Clock::time_point start = Clock::now();
  bool running = true;
  while (running && !hooks.bQuit) {
    if (platform::handleNextMessage(hooks)) continue;
    if (!WMhooks::doFrame(window)) break;
    running = script.step();
    if (running && std::chrono::duration<double>(Clock::now() - start).count() > o.timeout) {
      std::printf("END timeout\n");
      running = false;
    }
  }
  std::fflush(stdout);
  const bool ok = script.reachedPlay();
  WMhooks::shutdown();
  platform::destroyMainWindow();
  return ok ? 0 : 1;
}
