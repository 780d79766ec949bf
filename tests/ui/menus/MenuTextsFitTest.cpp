// Every menu screen in each of the six languages, drawn with the game's fonts over the generated
// data set, every text measured as it is drawn: each stands inside the screen, no two run into
// each other, a text that begins on a frame (a button, a panel, a box) ends on it and keeps clear
// of its border, and no two items of a screen lie under the pointer at once. Each screen is
// measured as a player meets it: untouched, with its panels opened, the message lists that grow
// at their limit (they wrap by design: the wrapped lines must stay on the screen), with the
// pointer on each of its items (hints, arrows, the medals' names), each selector and key binding
// at each value it can show, and with the boxes its questions open. Which screens and widgets
// there are is read from the code under src/ui, so that a new one cannot go unmeasured.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../game/app/CatalogueFixture.h"
#include "../../platform/SdlEvents.h"
#include "../session/FrameClock.h"
#include "engine/core/Context.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Camera.h"
#include "engine/media/FontQuad.h"
#include "engine/media/MessageViewer.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/NetRole.h"
#include "engine/net/OxaNetwork.h"
#include "platform/d3dx/D3DX8Math.h"
#include "text/Language.h"
#include "text/TextId.h"
#include "ui/UiState.h"
#include "ui/menus/CareerMedalsScreen.h"
#include "ui/menus/CareerStatisticsScreen.h"
#include "ui/menus/CareerUnlockablesScreen.h"
#include "ui/menus/ControlsScreen.h"
#include "ui/menus/CountryPickerScreen.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/menus/GameMainMenuScreen.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/menus/HelpScreen.h"
#include "ui/menus/HighScoreOptionsScreen.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/menus/MedalDetailsScreen.h"
#include "ui/menus/NetConfigScreen.h"
#include "ui/menus/NetworkWizardScreen.h"
#include "ui/menus/OptionsPages.h"
#include "ui/menus/OptionsScreen.h"
#include "ui/menus/PlayersScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/menus/SpeedTestScreen.h"
#include "ui/session/ChatInputScreen.h"
#include "ui/session/ContextNetManager.h"
#include "ui/session/PauseOverlay.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/KeyBindingItem.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuItem.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/widgets/OptionSelector.h"
#include "ui/widgets/ToggleButton.h"

namespace {

struct Box {
  float left, bottom, right, top;
  bool inside(const Box& o) const {
    return left >= o.left - 0.5f && right <= o.right + 0.5f && bottom >= o.bottom - 0.5f && top <= o.top + 0.5f;
  }
  bool meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  bool holdsCentreOf(const Box& o) const {
    const float x = (o.left + o.right) / 2, y = (o.bottom + o.top) / 2;
    return x > left && x < right && y > bottom && y < top;
  }
  Box shrunkBy(float d) const { return {left + d, bottom + d, right - d, top - d}; }
  Vector3 centre() const { return Vector3((left + right) / 2, (bottom + top) / 2, 0); }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

// A text as drawn, in the world of the screen (or inner screen) that drew it.
struct Drawn {
  Box box;
  std::string text;
  const Context* context;
};
// A frame as drawn: a drawable with a picture, in the world of its screen.
struct Frame {
  Box box;
  const OxaBase* owner;
  const Context* context;
};

const Context* contextOf(const OxaBase* o) {
  for (; o; o = static_cast<const OxaBase*>(o->getParent()))
    if (auto* c = dynamic_cast<const Context*>(o)) return c;
  return nullptr;
}

std::string classNameOf(const OxaBase& o) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 ? name.get() : typeid(o).name();
}

// The frames of the widgets under a screen (drawables of those classes), inner screens included.
void collectFrames(const OxaBase* o, const std::set<std::string>& widgetClasses, std::vector<Frame>& out) {
  for (const OxaBase* c = o->getFirstChild(); c; c = static_cast<const OxaBase*>(c->next)) {
    if (auto* r = dynamic_cast<const Renderable*>(c);
        r && r->pSkin && !r->bDontRender && !r->bHidden && widgetClasses.count(classNameOf(*c))) {
      Box b{1e30f, 1e30f, -1e30f, -1e30f};
      const float w = r->pSkin->width / 2, h = r->pSkin->height / 2;
      for (const Vector3& corner : {Vector3(-w, -h, 0), Vector3(w, -h, 0), Vector3(-w, h, 0), Vector3(w, h, 0)}) {
        Vector3 at;
        D3DXVec3TransformCoord(&at, &corner, &r->xform);
        b.left = std::min(b.left, at.x), b.right = std::max(b.right, at.x);
        b.bottom = std::min(b.bottom, at.y), b.top = std::max(b.top, at.y);
      }
      out.push_back({b, c, contextOf(c)});
    }
    collectFrames(c, widgetClasses, out);
  }
}

template <typename T>
void collect(OxaBase* o, std::vector<T*>& out) {
  for (OxaBase* c = o->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    collect(c, out);
  }
}

void collectClassNames(const OxaBase* o, std::set<std::string>& out) {
  out.insert(classNameOf(*o));
  for (const OxaBase* c = o->getFirstChild(); c; c = static_cast<const OxaBase*>(c->next)) collectClassNames(c, out);
}

// ---- what the code under src/ui holds

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Read from the headers of src/: every class with its public base; under src/ui, the screens (the
// classes that are contexts, and the functions that fill or make a screen) and the widgets (the
// other classes that draw a text: menu items, and every class whose file draws with a font).
struct UiCode {
  std::map<std::string, std::string> baseOf;
  std::set<std::string> uiClasses, screens, widgets;

  bool isA(std::string name, const std::string& root) const {
    for (int depth = 0; depth < 32; ++depth) {
      if (name == root) return true;
      auto it = baseOf.find(name);
      if (it == baseOf.end()) return false;
      name = it->second;
    }
    return false;
  }
};

UiCode readUiCode() {
  namespace fs = std::filesystem;
  static const std::regex classLine(R"(^class\s+(\w+)(?:\s+final)?\s*:\s*public\s+(\w+))");
  static const std::regex builderLine(R"(^\w+\*?\s+((?:open|show)\w+)\(((?:MenuScreen|SettingsScreen)\*\s*\w*)?\);)");
  static const std::regex drawsText(R"((->|\.)(print|printShadowed|printAligned|drawText)\(|\bdrawCentredText\()"
                                     R"(|\bSpriteDrawable\b[\s*]*\w*\(|\bTextBlock\()");
  UiCode code;
  std::map<std::string, fs::path> uiClassFiles;
  const fs::path src = fs::path(BVM_SOURCE_DIR) / "src";
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    if (e.path().extension() != ".h") continue;
    const bool ui = e.path().string().find("/src/ui/") != std::string::npos;
    std::istringstream lines(readFile(e.path()));
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_search(line, m, classLine)) {
        code.baseOf[m[1]] = m[2];
        if (ui) uiClassFiles[m[1]] = e.path(), code.uiClasses.insert(m[1]);
      } else if (ui && std::regex_search(line, m, builderLine)) {
        code.screens.insert(m[1]);
      }
    }
  }
  for (const auto& [name, header] : uiClassFiles) {
    if (code.isA(name, "Context")) {
      code.screens.insert(name);
      continue;
    }
    if (!code.isA(name, "OxaBase")) continue;
    fs::path source = header;
    source.replace_extension(".cpp");
    if (code.isA(name, "MenuItem") || std::regex_search(readFile(source), drawsText)) code.widgets.insert(name);
  }
  return code;
}

// The screens that the test does not measure, and why.
const std::map<std::string, const char*> NOT_MENUS = {
    {"ContextManager", "the screen host: it draws the screens; its question to quit is measured as a DialogBox"},
    {"StartupBlender", "the menus' backdrop: stars, no text"},
    {"ContextAutoConfigure", "the display test's cards, no text"},
    {"IntroScreen", "the intro's narration scrolls through the screen by design"},
    {"CreditsScreen", "the credits scroll through the screen by design"},
    {"CreditsMenuScreen", "the credits scroll through the screen by design"},
    {"CommentOverlay", "a tester's screen: its texts are not in the text table"},
    {"openLanguageSelection", "flags, no text"},
    {"showCompanyLogo", "logos, no text"},
};

// The screens that only other screens open, each measured as they open it (the boxes of the
// buttons that ask first, of the options' language button and of Escape on the main menu).
const std::set<std::string> OPENED_BY_SCREENS = {"DialogBox"};

// How the program opens each screen (several rows for a screen whose texts depend on the state
// it is opened in), named as the code names the class or the builder.
struct Opening {
  const char* name;
  std::function<Context*()> open;
  // Buttons whose click opens a box (besides those that ask a question first).
  std::function<std::vector<MenuButton*>(Context*)> boxButtons = {};
  // Its message lists take more lines as it runs, up to their limit.
  bool listsGrow = false;
};

Context* startScreenWithSavegames(bool wave, bool planet) {
  ProfileData& profile = gameState->profiles.current();
  profile.savegameValid[0] = wave;
  profile.savegameValid[1] = planet;
  return new GameStartScreen();
}

std::vector<Opening> openings() {
  return {
      {"GameMainMenuScreen", [] { return new GameMainMenuScreen(); }},
      {"OptionsScreen", [] { return new OptionsScreen(); },
       [](Context* s) { return std::vector<MenuButton*>{static_cast<OptionsScreen*>(s)->languageButton}; }},
      {"openGameplayOptions", [] { return openGameplayOptions(new MenuScreen()); }},
      {"openGraphicsOptions", [] { return openGraphicsOptions(new SettingsScreen()); }},
      {"openSoundOptions", [] { return openSoundOptions(new SettingsScreen()); }},
      {"ControlsScreen", [] { return new ControlsScreen(); }},
      {"openKeyBindings", [] { return openKeyBindings(new MenuScreen()); }},
      {"openHelp", [] { return openHelp(new MenuScreen()); }},
      {"PlayersScreen", [] { return new PlayersScreen(); }},
      {"EnterNameScreen",
       [] {
         auto* s = new EnterNameScreen(true);
         s->typedName = "Maximilian Gold";
         return s;
       }},
      {"HighScoresScreen", [] { return new HighScoresScreen(); }},
      {"HighScoreOptionsScreen", [] { return new HighScoreOptionsScreen(); }},
      {"GameStartScreen", [] { return startScreenWithSavegames(false, false); }},
      {"GameStartScreen", [] { return startScreenWithSavegames(true, false); }},
      {"GameStartScreen", [] { return startScreenWithSavegames(false, true); }},
      {"CareerMedalsScreen", [] { return new CareerMedalsScreen(); }},
      {"CareerStatisticsScreen", [] { return new CareerStatisticsScreen(); }},
      {"CareerUnlockablesScreen", [] { return new CareerUnlockablesScreen(); }},
      {"MedalDetailsScreen", [] { return new MedalDetailsScreen(); }},
      {"NetworkWizardScreen", [] { return new NetworkWizardScreen(); }, {}, true},
      {"SpeedTestScreen", [] { return new SpeedTestScreen(); }},
      {"NetConfigScreen", [] { return new NetConfigScreen(); }},
      {"CountryPickerScreen", [] { return new CountryPickerScreen(); }},
      {"ChatInputScreen", [] { return new ChatInputScreen(); }},
      {"PauseOverlay", [] { return new PauseOverlay(); }},
      // A game on the local network, every address this machine's, as the start screen opens it.
      {"ContextNetManager",
       [] {
         auto* m = new ContextNetManager(NetRole::GAME_LAN, false, false);
         uiState->pNetManager = m;
         return m;
       },
       {}, true},
  };
}

class MenuTextsFit : public CatalogueFixture, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    engine->pOxaInput->initMouseArea();
    loadAll(GetParam());
    // The language chosen, the menus are those of a program that offers all of them.
    engine->singleLanguage = -1;
    manager = global->pContextManager;
    clock = std::make_unique<FrameClock>(*engine);
    network = std::make_unique<OxaNetwork>(*clock, true);
    engine->pOxaNetwork = network.get();
    // Every address this machine's: nothing a screen sends leaves it.
    engine->pSettings->setString("OxaNetwork", "bindAddress", "127.0.0.1");
    engine->pSettings->setString("OxaNetwork", "lanBroadcastAddress", "127.0.0.1");
    engine->pSettings->setString("OxaNetwork", "masterServerAddress", "127.0.0.1:9");
    engine->pSettings->setString("OxaNetwork", "webServiceHost", "127.0.0.1:9");
    std::snprintf(global->profiles.current().name, sizeof global->profiles.current().name, "Maximilian Gold");
    global->profiles.addProfile("Bartholomew Qui");
    for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
      HighScoreEntry& e = global->settings.highScores[i];
      std::snprintf(e.name, sizeof e.name, "%s", i % 2 ? "Bartholomew Qui" : "Maximilian Gold");
      e.score = 99999999 - i;
      e.wave = i == 0 ? 121 : 120;
    }
    FontQuad::drawnTextObserver = [this](const FontQuad::DrawnText& d) {
      drawn.push_back({{d.left, d.bottom, d.right, d.top}, d.text, engine->pCurrentContext});
    };
  }
  void TearDown() override {
    FontQuad::drawnTextObserver = nullptr;
    // The screens (and with them any session) go before the network they use.
    delete global;
    global = nullptr;
    engine->pOxaNetwork = nullptr;
    network.reset();
    CatalogueFixture::TearDown();
  }
  void frame(double seconds = 0.0625) {
    // As the program's frame, which also starts its counts anew.
    Oxa& e = *engine;
    e.statRenderables = e.statVisibleRenderables = e.statVertices = e.statTexturesUsed = e.statTexels = 0;
    e.statCollisions = e.statVBufferWrites = e.statUpdateVisuals = e.statInvXforms = 0;
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += seconds;
    ++engine->frameCount;
    engine->pOxaInput->poll();
    manager->tickRoot(0.0, 0.0);
  }
  // What the screen shows, every text once: a shadow is its text's copy a few units lower.
  std::vector<Drawn> render() {
    drawn.clear();
    gfx->dxDevice->BeginScene();
    manager->renderRoot();
    gfx->dxDevice->EndScene();
    std::vector<Drawn> out;
    for (const Drawn& d : drawn) {
      const bool shadow = std::any_of(out.begin(), out.end(), [&](const Drawn& e) {
        return e.text == d.text && e.context == d.context && std::fabs(e.box.left - d.box.left) <= 1 &&
               std::fabs(e.box.top - d.box.top) <= 5;
      });
      if (!shadow && !trim(std::string(d.text)).empty()) out.push_back(d);
    }
    return out;
  }
  static std::string trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '_')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }
  static std::string describe(const OxaBase* o) {
    if (auto* item = dynamic_cast<const MenuItem*>(o); item && !item->caption.empty()) return '"' + item->caption + '"';
    return classNameOf(*o);
  }

  // The pointer onto a point of a context's world.
  void pointAt(const Context* context, const Vector3& at) {
    const Vector3 p = context->camera->worldToScreen(at.x, at.y, 0.0f);
    engine->pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  // Far from every widget: at the screen's centre top, above the titles.
  void pointerAway(const Context* screen) { pointAt(screen, Vector3(0.0f, 299.0f, 0.0f)); }
  void click() {
    sdlevents::button(SDL_BUTTON_LEFT, true);
    frame();
    sdlevents::button(SDL_BUTTON_LEFT, false);
    frame();
  }
  void press(SDL_Scancode key) {
    sdlevents::key(key, true);
    frame();
    sdlevents::key(key, false);
    frame();
  }

  // One drawing of the screen on top, every text measured.
  void expectLaidOut(Context* screen, const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<Drawn> texts = render();
    EXPECT_FALSE(texts.empty());
    std::vector<Frame> frames;
    collectFrames(screen, code.uiClasses, frames);
    const Box display{-400, -300, 400, 300};
    for (size_t i = 0; i < texts.size(); ++i) {
      const Drawn& t = texts[i];
      if (t.context == screen) {
        EXPECT_TRUE(t.box.inside(display)) << '"' << t.text << "\" " << t.box;
      }
      for (size_t j = i + 1; j < texts.size(); ++j) {
        if (texts[j].context != t.context) continue;
        EXPECT_FALSE(t.box.meets(texts[j].box))
            << '"' << t.text << "\" " << t.box << " runs into \"" << texts[j].text << "\" " << texts[j].box;
      }
      for (const Frame& f : frames) {
        // A frame smaller than the text in it is a mark on it (a tick, a key), not its box.
        if (f.context != t.context || !f.box.holdsCentreOf(t.box) || f.box.inside(t.box)) continue;
        // A frame's border lies within the gap that a caption beside a frame keeps from it.
        EXPECT_TRUE(t.box.inside(f.box.shrunkBy(CAPTION_GAP)))
            << '"' << t.text << "\" " << t.box << " is not inside its frame " << f.box << " of " << describe(f.owner)
            << " by " << CAPTION_GAP;
      }
    }
  }
  // No point lies on two items, so the pointer never lights two at once.
  void expectItemsApart(Context* screen, const std::string& what) {
    SCOPED_TRACE(what);
    std::vector<Frame> frames;
    collectFrames(screen, code.uiClasses, frames);
    std::vector<MenuItem*> items;
    collect(screen, items);
    auto isItem = [&](const Frame& f) { return std::count(items.begin(), items.end(), f.owner) > 0; };
    for (const Frame& a : frames)
      for (const Frame& b : frames) {
        if (&a >= &b || !isItem(a) || !isItem(b) || a.context != b.context) continue;
        EXPECT_FALSE(a.box.meets(b.box)) << describe(a.owner) << " " << a.box << " and " << describe(b.owner) << " "
                                         << b.box;
      }
  }
  // The values a widget can show in its frame, each set in turn; restored after.
  void eachValue(Renderable* widget, const std::function<void(const std::string&)>& measure) {
    if (auto* selector = dynamic_cast<OptionSelector*>(widget); selector && !selector->bDisabled) {
      const int kept = *selector->pValue;
      for (int v = selector->minValue; v <= selector->maxValue; v += std::max(1, selector->step)) {
        *selector->pValue = v;
        measure(formatString("at %d", v));
      }
      *selector->pValue = kept;
    } else if (auto* binding = dynamic_cast<KeyBindingItem*>(widget)) {
      const int kept = *binding->pKey;
      for (int key = 1; key < KEY_ENTRY_COUNT; ++key) {
        if (trim(engine->pOxaInput->keyNames[key]).empty()) continue;
        *binding->pKey = key;
        measure(formatString("bound to key %d", key));
      }
      *binding->pKey = kept;
    }
  }

  // The screen on top, as a player meets it; then the boxes it opens, each measured in turn.
  void measureTop(Context* screen, const std::string& what, const std::vector<MenuButton*>& boxButtons = {},
                  bool listsGrow = false) {
    collectClassNames(screen, seenClasses);
    pointerAway(screen);
    frame();
    frame();
    expectLaidOut(screen, what);
    expectItemsApart(screen, what);

    std::vector<ToggleButton*> panels;
    collect(screen, panels);
    for (ToggleButton* panel : panels) {
      if (panel->bExpanded || contextOf(panel) != screen) continue;
      pointAt(screen, panel->position);
      frame();
      click();
      EXPECT_TRUE(panel->bExpanded) << what << ": a click on its header opens the panel " << panel->caption;
    }
    if (!panels.empty()) {
      pointerAway(screen);
      frame();
      collectClassNames(screen, seenClasses);
      expectLaidOut(screen, what + ", its panels open");
      expectItemsApart(screen, what + ", its panels open");
    }

    std::vector<MessageViewer*> lists;
    if (listsGrow) collect(screen, lists);
    for (MessageViewer* list : lists)
      for (size_t i = 0; !list->lines.empty() && list->lines.size() < list->maxLines; ++i)
        list->addMessage(list->lines[i % list->lines.size()]);
    if (!lists.empty()) {
      frame();
      expectLaidOut(screen, what + ", its message lists full");
    }

    // The pointer on each thing drawn, long enough for its highlight or hover to come in full.
    // A value inside its frame meets nothing outside it, so items of one class and width show
    // their values in one of them.
    std::vector<Frame> frames;
    collectFrames(screen, code.uiClasses, frames);
    const Box display{-400, -300, 400, 300};
    std::set<std::pair<std::string, float>> valuesShown;
    for (const Frame& f : frames) {
      const Vector3 at = f.box.centre();
      if (!display.holdsCentreOf(f.box)) continue;
      auto* widget = const_cast<Renderable*>(static_cast<const Renderable*>(f.owner));
      const std::string pointing = what + ", pointing at " + describe(widget);
      pointAt(f.context, at);
      frame();
      frame(0.5);
      expectLaidOut(screen, pointing);
      if (!valuesShown.insert({classNameOf(*widget), f.box.right - f.box.left}).second) continue;
      eachValue(widget, [&](const std::string& value) {
        frame();
        expectLaidOut(screen, pointing + " " + value);
      });
    }

    // The questions its buttons ask, and the boxes they open.
    std::vector<MenuButton*> buttons = boxButtons;
    std::vector<MenuButton*> all;
    collect(screen, all);
    for (MenuButton* b : all)
      if (!b->confirmText.empty() || !b->confirmTitle.empty()) buttons.push_back(b);
    for (MenuButton* b : buttons) {
      ASSERT_NE(b, nullptr) << what;
      pointAt(contextOf(b), b->position);
      frame();
      click();
      auto* box = dynamic_cast<DialogBox*>(manager->getTopScreen());
      ASSERT_NE(box, nullptr) << what << ": " << describe(b) << " opens no box";
      measureTop(box, what + ", the box of " + describe(b));
      closeTop(box);
    }
    if (screen->bConfirmEscape) {
      press(SDL_SCANCODE_ESCAPE);
      auto* box = dynamic_cast<DialogBox*>(manager->getTopScreen());
      ASSERT_NE(box, nullptr) << what << ": Escape asks nothing";
      measureTop(box, what + ", the question Escape asks");
      closeTop(box);
    }
  }
  void closeTop(Context* screen) {
    screen->bDone = true;
    frame();
    frame();
    EXPECT_NE(manager->getTopScreen(), screen);
  }

  // The widgets' frames are the boxes of the texts on them; a particle flying by is none.
  const UiCode code = readUiCode();
  ContextManager* manager = nullptr;
  std::unique_ptr<FrameClock> clock;
  std::unique_ptr<OxaNetwork> network;
  std::vector<Drawn> drawn;
  std::set<std::string> seenClasses;
};

}  // namespace

TEST_P(MenuTextsFit, EveryMenuScreen) {
  for (const Opening& o : openings()) {
    Context* screen = o.open();
    screen->bDeleteWhenDone = true;
    Context::attachTo(screen, manager);
    frame();
    const std::string what = formatString("%s (%s)", o.name, classNameOf(*screen).c_str());
    if (!std::string(o.name).starts_with("open")) {
      EXPECT_EQ(classNameOf(*screen), o.name);
    }
    measureTop(screen, what, o.boxButtons ? o.boxButtons(screen) : std::vector<MenuButton*>{}, o.listsGrow);
    // The session screen shows one of the two buttons in the middle of its bottom row at a time.
    if (auto* session = dynamic_cast<ContextNetManager*>(screen)) {
      for (MenuButton* shown : {session->tryAgainButton, session->startAnywayButton}) {
        for (MenuButton* b : {session->tryAgainButton, session->startAnywayButton})
          b->bHidden = b->bDisabled = b != shown;
        frame();
        expectLaidOut(screen, what + ", showing " + describe(shown));
      }
    }
    // The speed test's verdict comes after its three seconds.
    if (dynamic_cast<SpeedTestScreen*>(screen)) {
      for (int i = 0; i < 10; ++i) frame(0.5);
      expectLaidOut(screen, what + ", its verdict");
    }
    closeTop(screen);
  }
  for (const std::string& screen : OPENED_BY_SCREENS) {
    EXPECT_TRUE(seenClasses.count(screen)) << "no " << screen << " opened";
  }
  for (const std::string& widget : code.widgets) {
    const bool seen = std::any_of(seenClasses.begin(), seenClasses.end(),
                                  [&](const std::string& c) { return code.isA(c, widget); });
    EXPECT_TRUE(seen) << "no screen measured shows a " << widget;
  }
}

// Every screen class and screen builder under src/ui is opened above, or said to be no menu.
TEST(MenuTextsFitCoverage, EveryScreenOfTheCodeIsMeasured) {
  const UiCode code = readUiCode();
  EXPECT_GE(code.screens.size(), 20u) << "the screens were not found under " << BVM_SOURCE_DIR;
  EXPECT_GE(code.widgets.size(), 15u) << "the widgets were not found under " << BVM_SOURCE_DIR;
  std::set<std::string> opened;
  for (const Opening& o : openings()) opened.insert(o.name);
  for (const std::string& screen : code.screens) {
    const bool baseOfOpened = std::any_of(opened.begin(), opened.end(),
                                          [&](const std::string& o) { return o != screen && code.isA(o, screen); });
    EXPECT_TRUE(opened.count(screen) || OPENED_BY_SCREENS.count(screen) || NOT_MENUS.count(screen) || baseOfOpened)
        << screen << " is never measured";
  }
  for (const auto& [name, why] : NOT_MENUS) EXPECT_TRUE(code.screens.count(name)) << name << " (" << why << ") is gone";
}

namespace {
std::string languageName(const testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"English", "French", "German", "Italian", "Spanish", "Russian"};
  return names[info.param];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(SixLanguages, MenuTextsFit, testing::Range(0, 6), languageName);
