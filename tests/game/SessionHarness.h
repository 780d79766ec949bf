#pragma once
// The multi-peer harness with the game's session root: the server makes a MyRootObject (by
// default one without its game controller, see RootWithoutController), and players join one
// by one as clients, each with what a game client lends its session (a message viewer, the
// system overlay's fader). The engine carries what the root
// and the player records look up: the English text table, the input object (tests set its
// key tables by hand), the game state with its current profile, and a stand-in for every
// resource of the game's catalogue (StandInMedia; the two fonts the viewers and the HUD print
// with are the harness's own, for tests to measure). With a window the frames of the stand-ins
// are quads of its device. Every frame is a new engine frame.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "EngineServices.h"
#include "StandInMedia.h"
#include "../engine/media/GraphicsFixture.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/FontQuad.h"
#include "engine/media/MessageViewer.h"
#include "game/app/GameState.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "game/session/SessionScreen.h"
#include "platform/window/MainWindow.h"
#include "text/Language.h"

namespace gametest {

// The session root without its game controller: the tests of the root and the players start
// one themselves where they need it (startController), so that its state machine (the planet
// intro's overlay above all) does not hold the game still under them. Everything else of the
// root is the game's own; makeGameSessionRoot gives the whole start.
class RootWithoutController : public MyRootObject {
  OXA_DECLARE_CLASS()
  void start() override { startPlayerList(); }
};

inline OxaBase* makeSessionRoot() { return new RootWithoutController(); }
inline OxaBase* makeGameSessionRoot() { return new MyRootObject(); }

class SessionHarness : public GameHarness {
 public:
  // One client role's screen: what its session shows. It leaves the session screens with its
  // role however the fixture ends the role, so no entry outlives the screen it points to.
  struct Screen {
    explicit Screen(RemoteCallRole* r) : role(r) {}
    ~Screen() { SessionScreen::leave(role, &entry); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    RemoteCallRole* role;
    std::unique_ptr<MessageViewer> messages;
    float faderLevel = 0.0f;
    float faderTarget = 0.0f;
    SessionScreen entry;
  };
  enum Display { HEADLESS, WINDOW };

  explicit SessionHarness(roletest::RootFactory rootFactory = makeSessionRoot, Display display = HEADLESS)
      : GameHarness(0, rootFactory) {
    Oxa& e = *env.engine;
    { std::ofstream(env.home.path() + "/session.cfg") << "[OxaInput]\nbTrackJoystick=No\n"; }
    engineservices::Options o;
    o.settingsFile = env.home.path() + "/session.cfg";
    const GraphicsSettings windowed = GraphicsFixtureSettings();
    o.graphics = &windowed;
    engineservices::start(e, SERVICES | (display == WINDOW ? unsigned(engineservices::GRAPHICS) : 0u), o);
    bWindow = display == WINDOW;
    input = e.pOxaInput;
    e.pLanguage->setCurrentLanguage(0);
    resources = e.pResourceManager;
    font = std::make_unique<FontQuad>();
    smallFont = std::make_unique<FontQuad>();
    resources->addResource("fontMedium", font.get());
    resources->addResource("fontSmallOutline", smallFont.get());
    media = std::make_unique<StandInMedia>(*resources, env.home.path());
    state = std::make_unique<GameState>();
  }
  ~SessionHarness() {
    endSession();
    state.reset();
    media.reset();
    if (bWindow) {
      engineservices::stop(*env.engine, engineservices::GRAPHICS);
      platform::destroyMainWindow();
    }
    engineservices::stop(*env.engine, SERVICES);
  }

  // The roles go, the clients' screens first leaving the session screens, then the screens.
  void endSession() {
    for (auto& screen : screens) SessionScreen::leave(screen->role, &screen->entry);
    clients.clear();
    server.reset();
    screens.clear();
  }

  // A new client whose player joins; the frames run until its join has reached every peer.
  Client* join(const std::string& name) {
    Client* c = addClient(name, FRAME / 2);
    auto screen = std::make_unique<Screen>(c);
    screen->messages = std::make_unique<MessageViewer>();
    screen->entry.messages = screen->messages.get();
    screen->entry.faderLevel = &screen->faderLevel;
    screen->entry.faderTarget = &screen->faderTarget;
    SessionScreen::enter(c, &screen->entry);
    screens.push_back(std::move(screen));
    EXPECT_TRUE(connectAll());
    frames(5);
    return c;
  }
  // The client leaves (its role goes, which tells the server); the frames run until the
  // server has dropped its node.
  void leave(size_t index) {
    screens[index].reset();
    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
    screens.erase(screens.begin() + static_cast<std::ptrdiff_t>(index));
    frames(5);
  }

  void frame() {
    // With frame times of their own every role's tick is an engine frame already.
    if (!bOwnFrameTimes()) ++env.engine->frameCount;
    GameHarness::frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Runs the server's frames for about this many seconds of the test's clock.
  void run(double seconds) { frames(static_cast<int>(seconds / frameTime + 0.5)); }

  // A key that goes down in the next frame and up again after it.
  void press(int key) {
    input->keyState[key] = 0x80;
    input->previousKeyState[key] = 0;
    frame();
    input->keyState[key] = 0;
    input->previousKeyState[key] = 0;
  }

  // A game controller started under the root once the players are in (as the game's start
  // does before them); it becomes every role's rules and the root's controller.
  GameController* startController() {
    GameController* gc = nullptr;
    asServer([&] {
      gc = new GameController();
      server->registerObject(gc);
      GameController::start(gc);
      OxaBase::netCallPostReplicate(gc);
      OxaBase::netCallPostSpawn(gc);
      OxaBase::netAddChild(server->root, gc);
    });
    frames(2);
    root()->gameController = gc;
    for (auto& c : clients) rootOf(*c)->gameController = on(*c, gc);
    return gc;
  }

  MyRootObject* root() { return static_cast<MyRootObject*>(server->root); }
  MyRootObject* rootOf(NetRole& role) { return static_cast<MyRootObject*>(role.root); }
  std::vector<std::string> messagesOf(size_t client) {
    auto& lines = screens[client]->messages->lines;
    return {lines.begin(), lines.end()};
  }

  static constexpr unsigned SERVICES = engineservices::FILES | engineservices::SETTINGS | engineservices::RESOURCES |
                                       engineservices::INPUT | engineservices::LANGUAGE;
  OxaInput* input = nullptr;
  ResourceManager* resources = nullptr;
  bool bWindow = false;
  std::unique_ptr<FontQuad> font;
  std::unique_ptr<FontQuad> smallFont;
  std::unique_ptr<StandInMedia> media;
  std::unique_ptr<GameState> state;
  std::vector<std::unique_ptr<Screen>> screens;
};

}  // namespace gametest
