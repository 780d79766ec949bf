#include "game/session/OverlayStack.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ResourceManager.h"
#include "game/SessionHarness.h"
#include "game/cutscenes/CutsceneBurgerHQ.h"
#include "game/cutscenes/CutsceneBurgerHQIntro.h"
#include "game/cutscenes/CutsceneMilkyWay.h"
#include "game/cutscenes/CutsceneMilkyWayIntro.h"
#include "game/cutscenes/CutsceneChapterMap.h"
#include "game/cutscenes/CutsceneFixture.h"
#include "game/cutscenes/CutsceneEggCity.h"
#include "game/cutscenes/CutsceneIntro1.h"
#include "game/cutscenes/CutsceneIntro4.h"
#include "game/cutscenes/CutsceneIntro6.h"
#include "game/cutscenes/CutsceneInvaderEnd.h"
#include "game/cutscenes/CutsceneSpaceBurger.h"
#include "game/cutscenes/CutsceneSplitUp.h"
#include "game/cutscenes/CutsceneReturnToViruvorGalaxy.h"
#include "game/cutscenes/CutsceneSupernova.h"
#include "game/cutscenes/CutsceneSupernovaEnd.h"
#include "game/cutscenes/CutsceneWingman.h"
#include "game/cutscenes/CutsceneWin1.h"
#include "game/cutscenes/CutsceneWin2.h"
#include "game/cutscenes/CutsceneTheEnd.h"
#include "game/cutscenes/CutsceneEndDroid.h"
#include "game/cutscenes/CutsceneRuzDaveLeaves.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "platform/input/DirectInputKeys.h"

using gametest::SessionHarness;

namespace {

// What the test screens saw, in order, on every client: "enter NAME", "exit NAME".
std::vector<std::string> screenEvents;

// A cutscene screen that plays until it is skipped (or told to end by the test).
class TestScreen : public Context {
 public:
  explicit TestScreen(std::string n) : name(std::move(n)) {}
  void onEnter(bool) override { screenEvents.push_back("enter " + name); }
  void onExit(bool) override { screenEvents.push_back("exit " + name); }
  std::string name;
};

// The names the stand-in screens are made for; the stack leaves out every other screen.
std::vector<std::string> standInNames;

Context* makeTestScreen(const OverlayStack::ScreenSpec& spec) {
  for (const std::string& n : standInNames)
    if (n == spec.name) return new TestScreen(spec.name);
  return nullptr;
}

// Test screens in place of the story screens of the given names, gone again with the fixture.
struct Makers {
  explicit Makers(std::vector<std::string> list) {
    screenEvents.clear();
    standInNames = std::move(list);
    OverlayStack::standInMaker = makeTestScreen;
  }
  ~Makers() {
    OverlayStack::standInMaker = nullptr;
    standInNames.clear();
  }
};

// The controller's way of showing a stack: made, kind set, copied, spawned, installed.
OverlayStack* showStack(SessionHarness& h, int32_t kind) {
  OverlayStack* stack = nullptr;
  h.asServer([&] {
    stack = new OverlayStack();
    h.server->registerObject(stack);
    OverlayStack::setKind(stack, kind);
    OxaBase::netCallPostReplicate(stack);
    OxaBase::netCallPostSpawn(stack);
    MyRootObject::setContextOverlay(h.root(), stack);
  });
  h.frame();
  return stack;
}

// Whether every peer, the server first, still shows an overlay.
std::vector<bool> shownOnEveryPeer(SessionHarness& h) {
  std::vector<bool> shown{h.root()->getContextOverlay() != nullptr};
  for (auto& c : h.clients) shown.push_back(h.rootOf(*c)->getContextOverlay() != nullptr);
  return shown;
}

OverlayStack* clientStack(SessionHarness& h, size_t client) {
  return dynamic_cast<OverlayStack*>(h.rootOf(*h.clients[client])->getContextOverlay());
}

}  // namespace

// The sequences by kind, in playing order, as the controller's intros and the ending need
// them; a kind outside 1 to 13 is a fault of the program.
TEST(OverlayStackKinds, SequencesByKind) {
  const auto& four = OverlayStack::screensOfKind(4);
  ASSERT_EQ(four.size(), 2u);
  EXPECT_STREQ(four[0].name, "CutsceneRuzDaveLeaves");
  EXPECT_STREQ(four[1].name, "CutsceneChapterMap");
  EXPECT_EQ(four[1].leg, 2);
  EXPECT_STREQ(four[1].music, "") << "the map of kind 4 plays no music";
  // Kind 5 as kinds 2 and 3: the map first, with the theme the scene after it plays on under.
  const auto& five = OverlayStack::screensOfKind(5);
  ASSERT_EQ(five.size(), 2u);
  EXPECT_STREQ(five[0].name, "CutsceneChapterMap");
  EXPECT_EQ(five[0].leg, 3);
  EXPECT_STREQ(five[0].music, "musicTheme");
  EXPECT_STREQ(five[1].name, "CutsceneSpaceBurger");
  // Kind 6 likewise: the map's next leg with the theme, then the egg city.
  const auto& six = OverlayStack::screensOfKind(6);
  ASSERT_EQ(six.size(), 2u);
  EXPECT_STREQ(six[0].name, "CutsceneChapterMap");
  EXPECT_EQ(six[0].leg, 4);
  EXPECT_STREQ(six[0].music, "musicTheme");
  EXPECT_STREQ(six[1].name, "CutsceneEggCity");
  const struct {
    int32_t kind;
    size_t count;
    const char* first;
  } cases[] = {{1, 6, "CutsceneIntro1"},   {2, 2, "CutsceneChapterMap"},    {3, 2, "CutsceneChapterMap"},
               {5, 2, "CutsceneChapterMap"}, {6, 2, "CutsceneChapterMap"},  {7, 3, "CutsceneEnterBlackHole"},
               {8, 3, "CutsceneInvaderEnd"}, {9, 3, "CutsceneSupernovaEnd"}, {10, 3, "CutsceneBurgerHQIntro"},
               {11, 3, "CutsceneMilkyWayIntro"}, {12, 2, "CutsceneChapterMap"}, {13, 4, "CutsceneWin1"}};
  for (auto c : cases) {
    const auto& list = OverlayStack::screensOfKind(c.kind);
    ASSERT_EQ(list.size(), c.count) << c.kind;
    EXPECT_STREQ(list[0].name, c.first) << c.kind;
  }
  // The chapter map's leg runs with the planets: leg k on the way to planet k + 1.
  for (int32_t kind = 2; kind <= 12; ++kind) {
    int found = 0;
    for (const auto& s : OverlayStack::screensOfKind(kind)) {
      if (std::string(s.name) != "CutsceneChapterMap") continue;
      ++found;
      EXPECT_EQ(s.leg, kind - 2) << kind;
    }
    EXPECT_EQ(found, 1) << kind;
  }
  EXPECT_DEATH(OverlayStack::screensOfKind(0), "Unknown overlay stack");
  EXPECT_DEATH(OverlayStack::screensOfKind(14), "Unknown overlay stack");
}

// A kind none of whose screens is built plays nothing: the stack is done at once and asks
// the server to clear it on the first network step after 0.75 s, on every peer.
TEST(OverlayStackPlaying, KindWithoutScreensClearsItselfAfterTheGate) {
  Makers none({});
  SessionHarness h;
  h.join("Ann");
  h.join("Bob");
  showStack(h, 13);
  h.run(0.7);
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{true, true, true}));
  ASSERT_NE(clientStack(h, 0), nullptr);
  EXPECT_TRUE(clientStack(h, 0)->bDone);
  h.run(0.1);
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(h.divergence(), "");
}

// Escape 0.5 s after the stack appeared is dropped; at 1.0 s it ends the whole sequence on
// every peer, the current screen leaving on each client.
TEST(OverlayStackPlaying, EscapeGate) {
  Makers makers({"CutsceneChapterMap", "CutsceneWingman"});
  SessionHarness h;
  h.join("Ann");
  h.join("Bob");
  showStack(h, 2);
  h.run(0.5);
  h.press(DIK_ESCAPE);
  h.run(0.4);
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{true, true, true}));
  ASSERT_NE(clientStack(h, 0), nullptr);
  EXPECT_FALSE(clientStack(h, 0)->bSkipRequested) << "the early press is dropped";
  h.press(DIK_ESCAPE);
  h.frames(3);
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(screenEvents, (std::vector<std::string>{"enter CutsceneChapterMap", "enter CutsceneChapterMap",
                                                    "exit CutsceneChapterMap", "exit CutsceneChapterMap"}));
  EXPECT_EQ(h.divergence(), "");
}

// Fire ends only the current screen; the next one enters with a fade-in, under the full fade
// the stack began with.
TEST(OverlayStackPlaying, FireSkipsOneScreen) {
  Makers makers({"CutsceneChapterMap", "CutsceneWingman"});
  SessionHarness h;
  h.join("Ann");
  h.screens[0]->faderLevel = 0.0f;
  showStack(h, 2);
  EXPECT_FLOAT_EQ(h.screens[0]->faderLevel, 1.0f) << "built under a full fade";
  h.frame();
  EXPECT_FLOAT_EQ(h.screens[0]->faderTarget, 0.0f) << "the first screen fades in";
  EXPECT_EQ(screenEvents, (std::vector<std::string>{"enter CutsceneChapterMap"}));
  h.screens[0]->faderTarget = 1.0f;
  h.press(h.state->settings.keys[4][0]);
  EXPECT_EQ(screenEvents,
            (std::vector<std::string>{"enter CutsceneChapterMap", "exit CutsceneChapterMap", "enter CutsceneWingman"}));
  EXPECT_FLOAT_EQ(h.screens[0]->faderTarget, 0.0f) << "the next screen fades in";
  h.run(0.5);
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{true, true})) << "the stack goes on";
  // The last screen ends by its own script before the gate: the stack asks to be cleared once
  // 0.75 s have passed, not before.
  ASSERT_NE(clientStack(h, 0), nullptr);
  static_cast<Context*>(clientStack(h, 0)->screens.getFirstChild())->bDone = true;
  h.run(0.15);
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{true, true}));
  h.run(0.15);
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{false, false}));
  EXPECT_EQ(h.divergence(), "");
}

// A mouse player's fire is a button: each of the four mouse buttons, pressed in a frame, ends
// the current screen and only it; a button held on from the frame before ends nothing more.
TEST(OverlayStackPlaying, EveryMouseButtonSkipsOneScreen) {
  for (int button = 0; button < 4; ++button) {
    Makers makers({"CutsceneChapterMap", "CutsceneWingman"});
    SessionHarness h;
    h.join("Ann");
    showStack(h, 2);
    h.run(1.0);
    screenEvents.clear();
    h.input->mouseState.rgbButtons[button] = 0x80;
    h.input->previousMouseState.rgbButtons[button] = 0;
    h.frame();
    EXPECT_EQ(screenEvents, (std::vector<std::string>{"exit CutsceneChapterMap", "enter CutsceneWingman"}))
        << "button " << button;
    h.input->previousMouseState.rgbButtons[button] = 0x80;
    h.frames(3);
    EXPECT_EQ(screenEvents.back(), "enter CutsceneWingman") << "button " << button << " held";
    EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{true, true})) << "one screen, not the stack";
    h.input->mouseState.rgbButtons[button] = 0;
    h.input->previousMouseState.rgbButtons[button] = 0;
  }
}

// With the chat line open, neither Escape nor fire nor a joystick button touches the overlay.
TEST(OverlayStackPlaying, ChatLineBlocksTheKeys) {
  Makers makers({"CutsceneChapterMap", "CutsceneWingman"});
  SessionHarness h;
  h.join("Ann");
  showStack(h, 2);
  h.rootOf(*h.clients[0])->chatInput = new Context();
  h.run(1.0);
  for (int key : {DIK_ESCAPE, h.state->settings.keys[4][0], KEY_JOY_BUTTON0, KEY_JOY_BUTTON0 + 3}) {
    h.press(key);
    h.frames(3);
  }
  EXPECT_EQ(screenEvents, (std::vector<std::string>{"enter CutsceneChapterMap"}));
  EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{true, true}));
  delete h.rootOf(*h.clients[0])->chatInput;
  h.rootOf(*h.clients[0])->chatInput = nullptr;
  h.press(KEY_JOY_BUTTON0 + 3);
  EXPECT_EQ(screenEvents.back(), "enter CutsceneWingman") << "the fourth joystick button skips";
  EXPECT_EQ(h.divergence(), "");
}

// The second client of a game for two on one computer skips with the second player's fire
// key; the first client's screen stays.
TEST(OverlayStackPlaying, SecondLocalPlayerSkipsWithTheirOwnKey) {
  Makers makers({"CutsceneChapterMap", "CutsceneWingman"});
  SessionHarness h;
  h.join("Ann");
  Client* second = h.join("Bob");
  second->gameType = NetRole::GAME_LOCAL2;
  second->bSilent = true;
  showStack(h, 2);
  h.frame();
  screenEvents.clear();
  h.press(h.state->settings.keys[4][1]);
  EXPECT_EQ(screenEvents, (std::vector<std::string>{"exit CutsceneChapterMap", "enter CutsceneWingman"}));
  ASSERT_NE(clientStack(h, 0), nullptr);
  ASSERT_NE(clientStack(h, 1), nullptr);
  EXPECT_EQ(static_cast<TestScreen*>(clientStack(h, 0)->currentScreen())->name, "CutsceneChapterMap");
  EXPECT_EQ(static_cast<TestScreen*>(clientStack(h, 1)->currentScreen())->name, "CutsceneWingman");
  EXPECT_EQ(h.divergence(), "");
}

namespace {

// What each client's intro screens saw, by the role that showed them.
std::map<const void*, std::vector<std::string>> introEvents;

class IntroScreen : public Context {
 public:
  explicit IntroScreen(std::string n) : name(std::move(n)) {}
  void onEnter(bool) override { introEvents[static_cast<const void*>(THEROLE)].push_back("enter " + name); }
  void onExit(bool) override { introEvents[static_cast<const void*>(THEROLE)].push_back("exit " + name); }
  std::string name;
};

// Every screen of the intro; the game's later stacks show none.
Context* makeIntroScreen(const OverlayStack::ScreenSpec& spec) {
  return std::string(spec.name).rfind("CutsceneIntro", 0) == 0 ? new IntroScreen(spec.name) : nullptr;
}

}  // namespace

// A new game for two on two clients: one player skips through the story screen by screen while
// the other watches the first screen. Skipping one screen is each client's own; when the
// skipping client's story is over, the server clears the stack on every peer, the watcher's
// screen leaves, and both peers go on into wave 0 in step with the server.
TEST(OverlayStackPlaying, OneClientSkipsTheStoryTheOtherWatchesIntoWaveZero) {
  const std::vector<std::string> intro = {"CutsceneIntro1", "CutsceneIntro2", "CutsceneIntro3",
                                          "CutsceneIntro4", "CutsceneIntro5", "CutsceneIntro6"};
  OverlayStack::standInMaker = makeIntroScreen;
  introEvents.clear();
  {
    SessionHarness h(gametest::makeGameSessionRoot);
    Client* watcher = h.join("Ann");
    Client* skipper = h.join("Bob");
    // The skipper plays with the second key set, so only its fire key skips.
    skipper->gameType = NetRole::GAME_LOCAL2;
    skipper->bSilent = true;
    GameController* gc = h.root()->gameController;
    ASSERT_NE(gc, nullptr);
    for (int i = 0; i < 2000 && !h.root()->getContextOverlay(); ++i) h.frame();
    ASSERT_NE(h.root()->getContextOverlay(), nullptr) << "the new game's story";
    ASSERT_NE(clientStack(h, 0), nullptr);
    EXPECT_EQ(clientStack(h, 0)->kind, 1);
    h.run(1.0);

    const int fire = h.state->settings.keys[4][1];
    for (int i = 0; i < 3; ++i) {
      h.press(fire);
      h.run(0.2);
    }
    EXPECT_EQ(static_cast<IntroScreen*>(clientStack(h, 1)->currentScreen())->name, "CutsceneIntro4");
    EXPECT_EQ(static_cast<IntroScreen*>(clientStack(h, 0)->currentScreen())->name, "CutsceneIntro1");
    EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{true, true, true})) << "one screen skipped is no clearing";
    const int32_t storyState = gc->state;
    EXPECT_EQ(h.divergence(), "");

    for (int i = 0; i < 3; ++i) {
      h.press(fire);
      h.run(0.2);
    }
    h.frames(5);
    EXPECT_EQ(shownOnEveryPeer(h), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(introEvents[static_cast<const RemoteCallRole*>(watcher)], (std::vector<std::string>{"enter CutsceneIntro1", "exit CutsceneIntro1"}));
    std::vector<std::string> skipped;
    for (const auto& n : intro) skipped.insert(skipped.end(), {"enter " + n, "exit " + n});
    EXPECT_EQ(introEvents[static_cast<const RemoteCallRole*>(skipper)], skipped);
    EXPECT_EQ(introEvents.count(static_cast<const RemoteCallRole*>(h.server.get())), 0u) << "the server shows no story";
    EXPECT_EQ(gc->state, storyState) << "the controller waited under the stack";

    for (int i = 0; i < 4000 && gc->state != 7; ++i) h.frame();
    ASSERT_EQ(gc->state, 7) << "wave 0 plays";
    EXPECT_EQ(gc->wave, 0);
    h.frames(30);
    for (auto& c : h.clients) {
      EXPECT_EQ(h.rootOf(*c)->gameController->state, 7);
      EXPECT_EQ(h.rootOf(*c)->gameController->wave, 0);
    }
    EXPECT_EQ(h.divergence(), "");
  }
  OverlayStack::standInMaker = nullptr;
}

namespace {

class OverlayStackScreens : public cutscenetest::CutsceneFixture {
 protected:
  // What the stack of a kind would show, made as the stack makes them, in order.
  std::vector<std::unique_ptr<Context>> screensOf(int32_t kind) {
    std::vector<std::unique_ptr<Context>> made;
    for (const OverlayStack::ScreenSpec& spec : OverlayStack::screensOfKind(kind))
      if (Context* screen = OverlayStack::makeScreen(spec)) made.emplace_back(screen);
    return made;
  }
};

}  // namespace

// The game's story sequences play the story screens that exist: the new game's intro from its
// first to its sixth screen, the second planet's chapter map on its first leg with the
// theme, then the wingman, the third planet's on its second leg, then the split-up, and the
// fourth planet's wingman leaving before the map's third leg, the fifth planet's map on its
// fourth leg before the space burger, the sixth's on its fifth before the egg city, the
// eighth's portal flight, map of the sixth leg and supernova, the ninth's escape, map of the
// seventh leg and return, the tenth's portal flight, map of the eighth leg and headquarters,
// and the eleventh's flight home, map of the ninth leg and Milky Way; the ending's two victory
// screens, the closing titles and the end droid.
TEST_F(OverlayStackScreens, SequencesPlayTheScreensOfTheTable) {
  auto intro = screensOf(1);
  ASSERT_EQ(intro.size(), 6u);
  EXPECT_NE(dynamic_cast<CutsceneIntro1*>(intro[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro4*>(intro[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<CutsceneIntro6*>(intro[5].get()), nullptr);

  auto second = screensOf(2);
  ASSERT_EQ(second.size(), 2u);
  auto* map = dynamic_cast<CutsceneChapterMap*>(second[0].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 0);
  EXPECT_FALSE(map->bSpinning);
  EXPECT_EQ(map->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  EXPECT_NE(dynamic_cast<CutsceneWingman*>(second[1].get()), nullptr);

  // The third planet's: the map's second leg with the theme, then the split-up.
  auto third = screensOf(3);
  ASSERT_EQ(third.size(), 2u);
  map = dynamic_cast<CutsceneChapterMap*>(third[0].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 1);
  EXPECT_FALSE(map->bSpinning);
  EXPECT_EQ(map->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  EXPECT_NE(dynamic_cast<CutsceneSplitUp*>(third[1].get()), nullptr);

  // The fourth planet's: first the wingman leaves, with the theme, then the map of the third
  // leg, which brings no music of its own and so keeps the scene's.
  auto fourth = screensOf(4);
  ASSERT_EQ(fourth.size(), 2u);
  auto* leaves = dynamic_cast<CutsceneRuzDaveLeaves*>(fourth[0].get());
  ASSERT_NE(leaves, nullptr);
  EXPECT_EQ(leaves->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  map = dynamic_cast<CutsceneChapterMap*>(fourth[1].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 2);
  EXPECT_EQ(map->pMusic, nullptr);
  // The fifth planet's: the map of the fourth leg with the theme, then the space burger,
  // which has no music of its own.
  auto fifth = screensOf(5);
  ASSERT_EQ(fifth.size(), 2u);
  map = dynamic_cast<CutsceneChapterMap*>(fifth[0].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 3);
  EXPECT_FALSE(map->bSpinning);
  EXPECT_EQ(map->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  auto* burger = dynamic_cast<CutsceneSpaceBurger*>(fifth[1].get());
  ASSERT_NE(burger, nullptr);
  EXPECT_EQ(burger->pMusic, nullptr);
  // The sixth planet's: the map of the fifth leg with the theme, then the egg city, which
  // brings the same theme.
  auto sixth = screensOf(6);
  ASSERT_EQ(sixth.size(), 2u);
  map = dynamic_cast<CutsceneChapterMap*>(sixth[0].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 4);
  EXPECT_FALSE(map->bSpinning);
  EXPECT_EQ(map->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  auto* city = dynamic_cast<CutsceneEggCity*>(sixth[1].get());
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->pMusic, map->pMusic);
  // The eighth planet's: the portal flight with the theme, the spinning map of the sixth leg
  // with no music of its own, then the supernova, which has none either.
  auto eighth = screensOf(8);
  ASSERT_EQ(eighth.size(), 3u);
  auto* flight = dynamic_cast<CutsceneInvaderEnd*>(eighth[0].get());
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  map = dynamic_cast<CutsceneChapterMap*>(eighth[1].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 6);
  EXPECT_TRUE(map->bSpinning);
  EXPECT_EQ(map->pMusic, nullptr);
  auto* supernova = dynamic_cast<CutsceneSupernova*>(eighth[2].get());
  ASSERT_NE(supernova, nullptr);
  EXPECT_EQ(supernova->pMusic, nullptr);
  // The ninth planet's: the escape with the theme, the spinning map of the seventh leg with
  // the theme too, then the return to the chickens' galaxy, which has none of its own.
  auto ninth = screensOf(9);
  ASSERT_EQ(ninth.size(), 3u);
  auto* escape = dynamic_cast<CutsceneSupernovaEnd*>(ninth[0].get());
  ASSERT_NE(escape, nullptr);
  EXPECT_EQ(escape->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  map = dynamic_cast<CutsceneChapterMap*>(ninth[1].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 7);
  EXPECT_TRUE(map->bSpinning);
  EXPECT_EQ(map->pMusic, escape->pMusic);
  auto* back = dynamic_cast<CutsceneReturnToViruvorGalaxy*>(ninth[2].get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pMusic, nullptr);
  // The tenth planet's: the portal flight to the burger headquarters with the theme, the
  // spinning map of the eighth leg with no music of its own, then the headquarters, which has
  // none either.
  auto tenth = screensOf(10);
  ASSERT_EQ(tenth.size(), 3u);
  auto* hqFlight = dynamic_cast<CutsceneBurgerHQIntro*>(tenth[0].get());
  ASSERT_NE(hqFlight, nullptr);
  EXPECT_EQ(hqFlight->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  map = dynamic_cast<CutsceneChapterMap*>(tenth[1].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 8);
  EXPECT_TRUE(map->bSpinning);
  EXPECT_EQ(map->pMusic, nullptr);
  auto* hq = dynamic_cast<CutsceneBurgerHQ*>(tenth[2].get());
  ASSERT_NE(hq, nullptr);
  EXPECT_EQ(hq->pMusic, nullptr);
  // The eleventh planet's: the portal flight home with the theme, the spinning map of the ninth
  // leg with no music of its own, then the Milky Way, which has none either.
  auto eleventh = screensOf(11);
  ASSERT_EQ(eleventh.size(), 3u);
  auto* homeFlight = dynamic_cast<CutsceneMilkyWayIntro*>(eleventh[0].get());
  ASSERT_NE(homeFlight, nullptr);
  EXPECT_EQ(homeFlight->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  map = dynamic_cast<CutsceneChapterMap*>(eleventh[1].get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->leg, 9);
  EXPECT_TRUE(map->bSpinning);
  EXPECT_EQ(map->pMusic, nullptr);
  auto* milkyWay = dynamic_cast<CutsceneMilkyWay*>(eleventh[2].get());
  ASSERT_NE(milkyWay, nullptr);
  EXPECT_EQ(milkyWay->pMusic, nullptr);
  // The ending's: the first victory screen with no music of its own, the second with the
  // victory music, the closing titles with the theme and the end droid, which keeps it.
  auto ending = screensOf(13);
  ASSERT_EQ(ending.size(), 4u);
  auto* win1 = dynamic_cast<CutsceneWin1*>(ending[0].get());
  ASSERT_NE(win1, nullptr);
  EXPECT_EQ(win1->pMusic, nullptr);
  auto* win2 = dynamic_cast<CutsceneWin2*>(ending[1].get());
  ASSERT_NE(win2, nullptr);
  EXPECT_EQ(win2->pMusic, engine->pResourceManager->get<SoundStream>("musicWin"));
  auto* titles = dynamic_cast<CutsceneTheEnd*>(ending[2].get());
  ASSERT_NE(titles, nullptr);
  EXPECT_EQ(titles->pMusic, engine->pResourceManager->get<SoundStream>("musicTheme"));
  auto* droid = dynamic_cast<CutsceneEndDroid*>(ending[3].get());
  ASSERT_NE(droid, nullptr);
  EXPECT_EQ(droid->pMusic, nullptr);
}
