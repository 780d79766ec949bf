// Every menu screen (but the credits, which scroll through the screen) in each of the six languages, drawn with the game's fonts over the
// generated data set, every text measured as it is drawn: each stands inside the screen, no
// two run into each other, a text that begins on a frame (a button, a panel, a box) ends on
// it, and each hint shown under the pointer fits the screen's width; and no two items of a
// screen lie under the pointer at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../../game/app/CatalogueFixture.h"
#include "engine/core/Context.h"
#include "engine/core/TextUtils.h"
#include "engine/media/Camera.h"
#include "engine/media/FontQuad.h"
#include "engine/media/OxaGraphics.h"
#include "platform/d3dx/D3DX8Math.h"
#include "text/Language.h"
#include "text/TextId.h"
#include "ui/menus/CareerMedalsScreen.h"
#include "ui/menus/CareerStatisticsScreen.h"
#include "ui/menus/CareerUnlockablesScreen.h"
#include "ui/menus/ControlsScreen.h"
#include "ui/menus/EnterNameScreen.h"
#include "ui/menus/GameStartScreen.h"
#include "ui/menus/GameTypeSelector.h"
#include "ui/menus/HighScoreOptionsScreen.h"
#include "ui/menus/HighScoresScreen.h"
#include "ui/menus/MainMenuScreen.h"
#include "ui/menus/MedalDetailsScreen.h"
#include "ui/menus/OptionsPages.h"
#include "ui/menus/OptionsScreen.h"
#include "ui/menus/PlayersScreen.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/session/PauseOverlay.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuItem.h"
#include "ui/widgets/MenuScreen.h"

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

// The frames of every drawable under a screen, inner screens included.
void collectFrames(const OxaBase* o, std::vector<Frame>& out) {
  for (const OxaBase* c = o->getFirstChild(); c; c = static_cast<const OxaBase*>(c->next)) {
    if (auto* r = dynamic_cast<const Renderable*>(c); r && r->pSkin && !r->bDontRender) {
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
    collectFrames(c, out);
  }
}

void collectItems(OxaBase* o, std::vector<MenuItem*>& out) {
  for (OxaBase* c = o->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) {
    if (auto* item = dynamic_cast<MenuItem*>(c)) out.push_back(item);
    collectItems(c, out);
  }
}

class MenuTextsFit : public CatalogueFixture, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    engine->pOxaInput->initMouseArea();
    loadAll(GetParam());
    manager = global->pContextManager;
    std::snprintf(global->profiles.current().name, sizeof global->profiles.current().name, "Maximilian Gold");
    FontQuad::drawnTextObserver = [this](const FontQuad::DrawnText& d) {
      drawn.push_back({{d.left, d.bottom, d.right, d.top}, d.text, engine->pCurrentContext});
    };
  }
  void TearDown() override {
    FontQuad::drawnTextObserver = nullptr;
    CatalogueFixture::TearDown();
  }
  void frame() {
    engine->timer.previousFrameStart = engine->timer.frameStart;
    engine->timer.frameStart += 0.0625;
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
  // The pointer far from every widget: at the screen's centre top, above the titles.
  void pointerAway(Context* screen) {
    const Vector3 p = screen->camera->worldToScreen(0.0f, 299.0f, 0.0f);
    engine->pOxaInput->mousePosition = Vector3(p.x, p.y, 0.0f);
  }
  static std::string trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '_')) s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
  }

  // The checks of one screen as it stands on top of the screen host.
  void expectTextsFit(Context* screen, const std::string& what) {
    SCOPED_TRACE(what);
    pointerAway(screen);
    frame();
    frame();
    const std::vector<Drawn> texts = render();
    EXPECT_FALSE(texts.empty());
    std::vector<Frame> frames;
    collectFrames(screen, frames);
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
        EXPECT_TRUE(t.box.inside(f.box)) << '"' << t.text << "\" " << t.box << " leaves its frame " << f.box;
      }
    }
    // No point lies on two items, so the pointer never lights two at once.
    std::vector<MenuItem*> items;
    collectItems(screen, items);
    for (const Frame& a : frames)
      for (const Frame& b : frames) {
        auto isItem = [&](const Frame& f) { return std::count(items.begin(), items.end(), f.owner) > 0; };
        if (&a >= &b || !isItem(a) || !isItem(b) || a.context != b.context) continue;
        EXPECT_FALSE(a.box.meets(b.box)) << static_cast<const MenuItem*>(a.owner)->caption << " " << a.box << " and "
                                         << static_cast<const MenuItem*>(b.owner)->caption << " " << b.box;
      }
    // Each item's hint at the bottom while the pointer is over it.
    for (MenuItem* item : items) {
      const std::string hint = item->bDisabled ? item->disabledHint : item->hint;
      if (trim(hint).empty() || contextOf(item) != screen) continue;
      item->bForceHighlight = true;
      frame();
      for (const Drawn& t : render()) {
        if (t.context != screen) continue;
        EXPECT_TRUE(t.box.inside(display)) << "hint of " << item->caption << ": \"" << t.text << "\" " << t.box;
      }
      item->bForceHighlight = false;
    }
  }
  // Opens the screen on top, checks it and closes it again.
  void check(Context* screen, const std::string& what, const std::function<void(Context*)>& prepare = {}) {
    screen->bDeleteWhenDone = true;
    Context::attachTo(screen, manager);
    frame();
    if (prepare) prepare(screen);
    expectTextsFit(screen, what);
    screen->bDone = true;
    frame();
    frame();
  }
  std::string text(TextId id) { return engine->pLanguage->getText(id); }

  ContextManager* manager = nullptr;
  std::vector<Drawn> drawn;
};

}  // namespace

TEST_P(MenuTextsFit, EveryMenuScreen) {
  auto& profiles = global->profiles;
  profiles.addProfile("Bartholomew Qui");
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    HighScoreEntry& e = global->settings.highScores[i];
    std::snprintf(e.name, sizeof e.name, "%s", i % 2 ? "Bartholomew Qui" : "Maximilian Gold");
    e.score = 99999999 - i;
    e.wave = i == 0 ? 121 : 120;
  }
  check(new MainMenuScreen(), "main menu");
  check(new OptionsScreen(), "options");
  check(openGameplayOptions(new MenuScreen()), "gameplay options");
  check(openGraphicsOptions(new SettingsScreen()), "graphics options");
  check(openSoundOptions(new SettingsScreen()), "sound options");
  check(new ControlsScreen(), "controls");
  check(new PlayersScreen(), "players");
  check(new EnterNameScreen(false), "name entry",
        [](Context* s) { static_cast<EnterNameScreen*>(s)->typedName = "Maximilian Gold"; });
  check(new HighScoresScreen(), "Hall of Fame");
  check(new HighScoreOptionsScreen(), "high-score options");
  for (int type = GameTypeSelector::SINGLE; type <= GameTypeSelector::INTERNET; ++type)
    check(new GameStartScreen(), formatString("start screen, game type %d", type),
          [type](Context* s) { static_cast<GameStartScreen*>(s)->gameTypeChoice = type; });
  check(new CareerMedalsScreen(), "career medals");
  check(new CareerStatisticsScreen(), "career statistics");
  check(new CareerUnlockablesScreen(), "career unlockables");
  check(new MedalDetailsScreen(), "medal details");
  check(new PauseOverlay(), "pause");
  // A dialog and the session screen's bottom row, which need a game to open in place.
  for (TextId dialog : {tid::CONFIRM, tid::CHANGELANGUAGETEXT}) {
    DialogBox* box = new DialogBox();
    box->title = text(tid::CHANGELANGUAGE);
    box->text = text(dialog);
    box->build();
    check(box, formatString("dialog %d", int(dialog)));
  }
  MenuScreen* session = new MenuScreen();
  for (TextId caption : {tid::CANCEL, tid::TRYAGAIN, tid::STARTANYWAY}) {
    const float x = caption == tid::CANCEL ? -300.0f : 0.0f;
    session->addChild(new MenuButton(x, caption == tid::STARTANYWAY ? -150.0f : -250.0f, 0, text(caption), ""));
  }
  check(session, "session buttons");
}

namespace {
std::string languageName(const testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"English", "French", "German", "Italian", "Spanish", "Russian"};
  return names[info.param];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(SixLanguages, MenuTextsFit, testing::Range(0, 6), languageName);
