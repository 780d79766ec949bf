#include "ui/widgets/ContextManager.h"

#include <functional>

#include "../../platform/SdlEvents.h"
#include "../WidgetFixture.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/FontQuad.h"
#include "platform/timer/Clock.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MousePointer.h"
#include "ui/widgets/SpiralWipe.h"

namespace {

std::vector<std::string> events;
using Events = std::vector<std::string>;

// A screen that records what the manager does to it.
class Screen : public Context {
 public:
  explicit Screen(std::string n) : name(std::move(n)) {}
  ~Screen() override { events.push_back(name + " deleted"); }
  void onEnter(bool firstTime) override { events.push_back(name + (firstTime ? " enter first" : " enter again")); }
  void onExit(bool finished) override { events.push_back(name + (finished ? " exit finished" : " exit covered")); }
  void tickContents(double t, double step) override {
    events.push_back(name + " tick");
    if (onTick) onTick();
    Context::tickContents(t, step);
  }
  std::string name;
  std::function<void()> onTick;
};

// A clock moved by hand: a 1 MHz counter and the millisecond clock together.
struct HandClock : platform::ClockSource {
  int64_t ticks = 0;
  uint32_t ms = 0;
  int64_t counter() override { return ticks; }
  int64_t counterFrequency() override { return 1000000; }
  uint32_t milliseconds() override { return ms; }
  void sleep(uint32_t) override {}
  void advance(double seconds) {
    ticks += int64_t(seconds * 1e6 + 0.5);
    ms += uint32_t(seconds * 1000 + 0.5);
  }
};

// The glyphs of '.', '/' and the digits, 4 x 8 each, every glyph in a colour naming its symbol.
uint32_t digitGlyphPixel(int x, int) { return 0xFF0000FFu | uint32_t('.' + x / 5) << 16; }

// The pointer texture has three 8 x 8 frames of the pattern image; the quit confirmation's
// box has what it needs.
class ContextManagerTest : public WithWidgets<UiFixture> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    addWidgetResources();
    pointerTexture = addTexture("mousePointer", 32, 16, {{0, 0, 8, 8}, {8, 0, 8, 8}, {16, 0, 8, 8}});
    events.clear();
  }
  // The events of one frame.
  Events tick(ContextManager& m, double seconds = 0.0625) {
    events.clear();
    frame(m, seconds);
    return events;
  }
  Texture* pointerTexture = nullptr;
};

}  // namespace

// Enter and exit in order as screens are covered, uncovered, closed, closed unseen and
// reopened; only the top screen's clock runs, and each new top resets the wipe.
TEST_F(ContextManagerTest, ScreensGetEnterAndExitInOrder) {
  ContextManager m;
  Screen a("A"), c("C");
  Context::attachTo(&a, &m);
  EXPECT_EQ(tick(m), (Events{"A enter first", "A tick"}));
  EXPECT_FALSE(a.bFirstEnter);
  EXPECT_EQ(tick(m), (Events{"A tick"}));
  const double coveredAt = a.time;

  Screen* b = new Screen("B");
  b->bDeleteWhenDone = true;
  b->onTick = [b] { b->bDone = true; };  // finishes in its first tick
  Context::attachTo(b, &m);
  m.spiralWipe->target = 1;
  EXPECT_EQ(tick(m), (Events{"A exit covered", "B enter first", "B tick"}));
  EXPECT_EQ(m.spiralWipe->target, 0.0f);
  EXPECT_EQ(a.time, coveredAt) << "a covered screen's clock stands still";
  m.spiralWipe->target = 1;
  EXPECT_EQ(tick(m), (Events{"B exit finished", "B deleted", "A enter again", "A tick"}));
  EXPECT_EQ(m.spiralWipe->target, 0.0f);
  m.spiralWipe->target = 1;
  EXPECT_EQ(tick(m), (Events{"A tick"}));
  EXPECT_EQ(m.spiralWipe->target, 1.0f) << "the same top keeps the wipe";

  // Opened and finished by other code before the manager saw it: no enter, and kept.
  Context::attachTo(&c, &m);
  c.bDone = true;
  EXPECT_EQ(tick(m), (Events{"C exit finished", "A enter again", "A tick"}));
  EXPECT_EQ(c.getParent(), nullptr);
  EXPECT_TRUE(c.bFirstEnter);

  c.bFirstEnter = false;  // as after an earlier visit
  c.bDone = true;
  Context::attachTo(&c, &m);
  EXPECT_FALSE(c.bDone);
  EXPECT_EQ(tick(m), (Events{"A exit covered", "C enter again", "C tick"}));
  EXPECT_EQ(m.topScreen, &c);
  events.clear();
}

// A box answered YES sets the asking screen beneath it done: both leave in one tick and the
// screen below gets a single enter. NO leaves the asking screen open.
TEST_F(ContextManagerTest, ConfirmedBoxAndItsScreenCloseTogether) {
  ContextManager m;
  Screen a("A"), b("B");
  Context::attachTo(&a, &m);
  Context::attachTo(&b, &m);
  tick(m);
  for (int answer : {1, 0}) {
    Screen* box = new Screen(answer == 0 ? "Yes" : "No");
    box->bDeleteWhenDone = true;
    box->onTick = [box, &m, answer] {
      box->bDone = true;
      m.confirmResult = answer;
    };
    Context::attachTo(box, &m);
    EXPECT_EQ(tick(m), (Events{"B exit covered", box->name + " enter first", box->name + " tick"}));
    EXPECT_EQ(b.bDone, answer == 0);
    EXPECT_EQ(m.confirmResult, answer == 0 ? -1 : 1);
    if (answer == 1) {
      EXPECT_EQ(tick(m), (Events{"No exit finished", "No deleted", "B enter again", "B tick"}));
    }
  }
  EXPECT_EQ(tick(m), (Events{"Yes exit finished", "Yes deleted", "B exit finished", "A enter first", "A tick"}));
  EXPECT_EQ(b.getParent(), nullptr);
  events.clear();
}

// With no screen left the manager asks to quit and ticks and draws nothing, not even its
// pointer and wipe; the last screen's close and the quit come in the same tick.
TEST_F(ContextManagerTest, EmptyStackQuitsAndTicksNothing) {
  ContextManager m;
  Screen a("A");
  Context::attachTo(&a, &m);
  tick(m);
  a.bDone = true;
  m.spiralWipe->target = 1;
  const double pointerTime = m.pointerLayer->time;
  EXPECT_EQ(tick(m), (Events{"A exit finished"}));
  EXPECT_TRUE(m.bQuitRequested);
  EXPECT_EQ(m.topScreen, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tick(m).empty());
  EXPECT_TRUE(m.bQuitRequested);
  EXPECT_EQ(m.pointerLayer->time, pointerTime);
  EXPECT_EQ(m.spiralWipe->value, 0.0f);
  int skip = 0;
  EXPECT_EQ(m.pickUnderPointer(&skip), nullptr);
  m.spiralWipe->value = 1;
  gfx->clear(0xFFFFFFFF);
  const int32_t drawn = engine->statRenderables;
  m.renderRoot();
  EXPECT_EQ(engine->statRenderables, drawn);
  EXPECT_EQ(at(*grab(), 400, 300), 0xFFFFFFFFu);
}

// A new press of Escape closes the top screen when it allows it; the skip keys (both fire
// bindings, the mouse buttons) only when it is skippable as well.
TEST_F(ContextManagerTest, EscapeAndSkipKeysHonourTheScreensFlags) {
  struct Case {
    const char* label;
    bool escapeEnds, skippable, confirm;
    SDL_Scancode key;  // SDL_SCANCODE_UNKNOWN: the mouse button instead
    Uint8 button;
    int fireKey;  // a new binding for player 1's fire, or -1
    bool done;
  } cases[] = {
      {"Escape", true, false, false, SDL_SCANCODE_ESCAPE, 0, -1, true},
      {"Escape, not allowed", false, false, false, SDL_SCANCODE_ESCAPE, 0, -1, false},
      {"Escape, asks first", true, false, true, SDL_SCANCODE_ESCAPE, 0, -1, false},
      {"fire 1, not skippable", true, false, false, SDL_SCANCODE_SPACE, 0, -1, false},
      {"fire 1", true, true, false, SDL_SCANCODE_SPACE, 0, -1, true},
      {"fire 2", true, true, false, SDL_SCANCODE_LSHIFT, 0, -1, true},
      {"fire 1, Escape not allowed", false, true, false, SDL_SCANCODE_SPACE, 0, -1, false},
      {"another key", true, true, false, SDL_SCANCODE_A, 0, -1, false},
      {"left button", true, true, false, SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT, -1, true},
      {"right button", true, true, false, SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT, -1, true},
      {"button, Escape not allowed", false, true, false, SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT, -1, false},
      {"button, asks first", true, true, true, SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT, -1, true},
      {"rebound fire 1", true, true, false, SDL_SCANCODE_RETURN, 0, DIK_RETURN, true},
      {"old fire 1 after rebinding", true, true, false, SDL_SCANCODE_SPACE, 0, DIK_RETURN, false},
  };
  for (const Case& c : cases) {
    app->settings.keys[4][0] = c.fireKey >= 0 ? c.fireKey : DIK_SPACE;
    ContextManager m;
    Screen s("S");
    s.bEscapeEnds = c.escapeEnds;
    s.bSkippable = c.skippable;
    s.bConfirmEscape = c.confirm;
    Context::attachTo(&s, &m);
    tick(m);
    if (c.key != SDL_SCANCODE_UNKNOWN) sdlevents::key(c.key, true);
    else sdlevents::button(c.button, true);
    tick(m);
    EXPECT_EQ(s.bDone, c.done) << c.label;
    if (c.key != SDL_SCANCODE_UNKNOWN) sdlevents::key(c.key, false);
    else sdlevents::button(c.button, false);
    tick(m);
    // Asking first means the confirmation box on top, which belongs to the manager.
    DialogBox* box = dynamic_cast<DialogBox*>(m.getTopScreen());
    EXPECT_EQ(box != nullptr, c.confirm && c.key == SDL_SCANCODE_ESCAPE) << c.label;
    delete box;
  }
  events.clear();
}

// Only a new press counts: Escape held while the next screen comes to the top leaves it open.
TEST_F(ContextManagerTest, HeldEscapeClosesOneScreenOnly) {
  ContextManager m;
  Screen a("A"), b("B");
  Context::attachTo(&a, &m);
  Context::attachTo(&b, &m);
  tick(m);
  sdlevents::key(SDL_SCANCODE_ESCAPE, true);
  EXPECT_EQ(tick(m), (Events{"B tick"}));
  EXPECT_TRUE(b.bDone);
  EXPECT_EQ(tick(m), (Events{"B exit finished", "A enter first", "A tick"}));
  EXPECT_FALSE(a.bDone);
  sdlevents::key(SDL_SCANCODE_ESCAPE, false);
  tick(m);
  sdlevents::key(SDL_SCANCODE_ESCAPE, true);
  tick(m);
  EXPECT_TRUE(a.bDone);
  sdlevents::key(SDL_SCANCODE_ESCAPE, false);
  tick(m);
  EXPECT_TRUE(m.bQuitRequested);
}

// Escape on a screen that asks first opens one "Are you sure?" box per press, its YES and NO
// answering into the manager's slot. Escape or NO on the box leaves the screen open; YES
// closes the box and, in the same later tick, the screen that asked.
TEST_F(ContextManagerTest, EscapeOnAScreenThatAsksFirstOpensTheQuitConfirmation) {
  ContextManager m;
  Screen a("A"), s("S");
  s.bConfirmEscape = true;
  Context::attachTo(&a, &m);
  Context::attachTo(&s, &m);
  tick(m);
  auto press = [&](bool escape) {
    if (escape) sdlevents::key(SDL_SCANCODE_ESCAPE, true);
    else sdlevents::button(SDL_BUTTON_LEFT, true);
    tick(m);
    if (escape) sdlevents::key(SDL_SCANCODE_ESCAPE, false);
    else sdlevents::button(SDL_BUTTON_LEFT, false);
    return tick(m);
  };
  auto openBox = [&]() -> DialogBox* {
    m.confirmResult = 7;
    press(true);
    EXPECT_FALSE(s.bDone);
    DialogBox* box = dynamic_cast<DialogBox*>(m.getTopScreen());
    EXPECT_NE(box, nullptr);
    if (!box) return nullptr;
    EXPECT_EQ(static_cast<BasicLink*>(box)->prev, &s) << "one box, right above the screen that asked";
    EXPECT_EQ(m.confirmResult, -1);
    return box;
  };
  auto choose = [&](DialogBox* box, MenuButton* b) {
    pointAt(box, b->position.x, b->position.y);
    return press(false);
  };

  DialogBox* box = openBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "");
  EXPECT_EQ(box->text, "Are you sure?");
  EXPECT_EQ(box->button1Caption, "Yes");
  EXPECT_EQ(box->button2Caption, "No");
  EXPECT_EQ(box->pResult, &m.confirmResult);
  EXPECT_TRUE(box->bDeleteWhenDone);
  EXPECT_EQ(press(true), (Events{"S enter again", "S tick"})) << "Escape dismisses the box alone";
  EXPECT_EQ(m.confirmResult, -1);

  box = openBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(choose(box, box->pButton2), (Events{"S enter again", "S tick"}));
  EXPECT_EQ(m.confirmResult, 1);
  EXPECT_FALSE(s.bDone);

  box = openBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(choose(box, box->pButton1), (Events{"S exit finished", "A enter first", "A tick"}));
  EXPECT_EQ(m.confirmResult, -1);
  EXPECT_EQ(m.getTopScreen(), &a);
  BasicLink::remove(&a, &m);
  events.clear();
}

// The pointer stands where the mouse points and shows its frames forward while a button is
// held, eight frames' worth of press per second, and back once released.
TEST_F(ContextManagerTest, PointerFollowsTheMouseAndItsFrameFollowsThePress) {
  ContextManager m;
  Screen a("A");
  Context::attachTo(&a, &m);
  tick(m);
  MousePointer* p = m.mousePointer;
  EXPECT_EQ(p->pSkin, pointerTexture->skins[0]);
  sdlevents::motion(40, 30);
  tick(m);
  EXPECT_EQ(p->position, Vector3(40, -30, 0));
  EXPECT_EQ(p->position, m.pointerLayer->pointerPosition);

  struct Step {
    int button;  // SDL button to press (+) or release (-), 0 for none
    float press;
    int frame;
  } steps[] = {{SDL_BUTTON_LEFT, 0.5f, 1}, {0, 1.0f, 2},  {0, 1.0f, 2},  {-SDL_BUTTON_LEFT, 0.5f, 1},
               {0, 0.0f, 0},             {0, 0.0f, 0},  {SDL_BUTTON_RIGHT, 0.5f, 1}, {-SDL_BUTTON_RIGHT, 0.0f, 0},
               {SDL_BUTTON_MIDDLE, 0.0f, 0}, {-SDL_BUTTON_MIDDLE, 0.0f, 0}};
  int n = 0;
  for (const Step& s : steps) {
    if (s.button) sdlevents::button(Uint8(s.button > 0 ? s.button : -s.button), s.button > 0);
    tick(m);
    EXPECT_FLOAT_EQ(p->press, s.press) << "step " << n;
    EXPECT_EQ(p->pSkin, pointerTexture->skins[size_t(s.frame)]) << "step " << n;
    ++n;
  }

  // Handed back to the system, the pointer hides; the top screen says whether it may be.
  EXPECT_TRUE(input->bReleaseMouseAtEdge);
  input->setMouseAcquired(false, Vector3());
  tick(m);
  EXPECT_TRUE(p->bDontRender);
  input->setMouseAcquired(true, Vector3());
  a.bShowPointer = false;
  tick(m);
  EXPECT_FALSE(p->bDontRender);
  EXPECT_FALSE(input->bReleaseMouseAtEdge);
  events.clear();
}

TEST_F(ContextManagerTest, OneFramePointerAlwaysShowsThatFrame) {
  Texture* single = addTexture("onePointer", 8, 8);
  resources->map["mousePointer"] = single;
  Context layer;
  MousePointer* p = new MousePointer();
  BasicLink::append(p, &layer);
  sdlevents::button(SDL_BUTTON_LEFT, true);
  for (int i = 0; i < 3; ++i) {
    frame(layer);
    EXPECT_EQ(p->pSkin, single->skins[0]);
  }
  EXPECT_FLOAT_EQ(p->press, 1.0f);
  sdlevents::button(SDL_BUTTON_LEFT, false);
  poll(0.0);
}

// Over the top screen: its own pointer or the standard one (only while it shows a pointer),
// then the wipe over both.
TEST_F(ContextManagerTest, OverlayDrawsThePointerUnderTheWipe) {
  struct Case {
    bool showPointer, custom;
    float wipe;
    uint32_t centre, corner;
  } cases[] = {
      {true, false, 0, pattern(4, 4), 0xFFFFFFFF}, {false, false, 0, 0xFFFFFFFF, 0xFFFFFFFF},
      {true, true, 0, 0xFF00FF00, 0xFFFFFFFF},     {false, true, 0, 0xFFFFFFFF, 0xFFFFFFFF},
      {true, false, 1, 0xFF000000, 0xFF000000},
  };
  for (const Case& c : cases) {
    ContextManager m;
    Screen a("A");
    a.clearColor = 0xFFFFFFFF;
    a.bShowPointer = c.showPointer;
    Quad dot;
    dot.setSize(4, 4);
    Renderable own;
    own.pSkin = &dot;
    own.color = 0xFF00FF00;
    own.updateXform();
    if (c.custom) a.pointerContext = &own;
    Context::attachTo(&a, &m);
    tick(m);
    m.spiralWipe->value = m.spiralWipe->target = c.wipe;
    gfx->clear(0xFF0000FF);
    m.renderRoot();
    auto img = grab();
    const std::string label = formatString("pointer %d, own %d, wipe %g", c.showPointer, c.custom, double(c.wipe));
    EXPECT_EQ(at(*img, 400, 300), c.centre) << label;
    EXPECT_EQ(at(*img, 5, 5), c.corner) << label;
    own.pSkin = nullptr;
  }
  events.clear();
}

// A screen's own pointer is ticked with the manager's clock, shown or not.
TEST_F(ContextManagerTest, OwnPointerTicksWithTheManagersClock) {
  struct Ticked : OxaBase {
    void tick(double t, double step) override { steps.push_back({t, step}); }
    std::vector<std::pair<double, double>> steps;
  } own;
  ContextManager m;
  Screen a("A");
  a.bShowPointer = false;
  a.pointerContext = &own;
  Context::attachTo(&a, &m);
  tick(m, 0.25);
  tick(m, 0.75);  // clamped to the longest frame
  ASSERT_EQ(own.steps.size(), 2u);
  EXPECT_DOUBLE_EQ(own.steps[0].first, 0.25);
  EXPECT_DOUBLE_EQ(own.steps[0].second, 0.25);
  EXPECT_DOUBLE_EQ(own.steps[1].first, 0.75);
  EXPECT_DOUBLE_EQ(own.steps[1].second, 0.5);
  EXPECT_DOUBLE_EQ(m.time, 0.75);
  events.clear();
}

// The wipe moves toward its target by the elapsed time and stops on it.
TEST_F(ContextManagerTest, WipeMovesOneUnitPerSecondAndStopsAtItsTarget) {
  struct Case {
    float value, target;
    double dt;
    float want;
  } cases[] = {{0, 1, 0.25, 0.25f}, {0.9f, 1, 0.5, 1}, {1, 0, 0.3, 0.7f}, {0.2f, 0, 0.5, 0},
               {0.5f, 0.5f, 1, 0.5f}, {0.3f, 0.6f, 0.1, 0.4f}, {0.6f, 0.3f, 2, 0.3f}};
  for (const Case& c : cases) {
    SpiralWipe w;
    w.value = c.value;
    w.target = c.target;
    w.tick(0, c.dt);
    EXPECT_FLOAT_EQ(w.value, c.want) << c.value << " toward " << c.target << " for " << c.dt;
  }
  // Through the manager: a second of frames covers the screen, and it stays covered.
  ContextManager m;
  Screen a("A");
  Context::attachTo(&a, &m);
  tick(m);
  m.spiralWipe->target = 1;
  for (int i = 0; i < 15; ++i) tick(m);
  EXPECT_FLOAT_EQ(m.spiralWipe->value, 0.9375f);
  tick(m);
  EXPECT_FLOAT_EQ(m.spiralWipe->value, 1.0f);
  tick(m, 0.5);
  EXPECT_FLOAT_EQ(m.spiralWipe->value, 1.0f);
  events.clear();
}

// Six turns of a radius growing 0.4% a step; at full cover each band reaches from the turn
// inside it to its own radius, so neighbouring turns touch; toward the spiral's end, and
// beyond it at partial cover, the band narrows to nothing.
TEST_F(ContextManagerTest, SpiralBandsSpanFromTheTurnInsideAndNarrowAtTheEnd) {
  SpiralWipe w;
  EXPECT_EQ(w.radii[0], 2.0f);
  EXPECT_EQ(w.radii[1], 3.004f);
  EXPECT_NEAR(w.radii[383], 908.9f, 0.1f);
  auto radius = [&](int strip, int i, int side) {
    const Vertex& v = w.strips.pVertices[strip * SpiralWipe::STRIP_VERTICES + 2 * i + side];
    return std::hypot(v.x, v.y);
  };
  w.value = 1;
  w.buildStrips();
  EXPECT_NEAR(radius(0, 10, 0), 0.0f, 1e-4);
  EXPECT_NEAR(radius(0, 10, 1), w.radii[10], 1e-3);
  EXPECT_NEAR(radius(0, 100, 0), w.radii[36], 1e-3);
  EXPECT_NEAR(radius(0, 100, 1), w.radii[100], 1e-3);
  for (int i = 0; i + 64 <= 328; ++i) {
    const Vertex& outerEdge = w.strips.pVertices[2 * i + 1];
    const Vertex& nextInner = w.strips.pVertices[2 * (i + 64)];
    ASSERT_NEAR(outerEdge.x, nextInner.x, 2e-3) << i;
    ASSERT_NEAR(outerEdge.y, nextInner.y, 2e-3) << i;
  }
  const float m356 = (w.radii[292] + w.radii[356]) / 2, gap356 = w.radii[356] - w.radii[292];
  EXPECT_NEAR(radius(0, 356, 0), m356 - gap356 / 4, 1e-3);  // halfway down the end's ramp
  EXPECT_NEAR(radius(0, 356, 1), m356 + gap356 / 4, 1e-3);
  // The soft edges: transparent outside the band, opaque on it, half a band width further out.
  EXPECT_NEAR(radius(1, 356, 0), m356 - 1.5f * gap356 / 4, 1e-3);
  EXPECT_EQ(w.strips.pVertices[SpiralWipe::STRIP_VERTICES + 2 * 356].color, 0x00000000u);
  EXPECT_EQ(w.strips.pVertices[SpiralWipe::STRIP_VERTICES + 2 * 356 + 1].color, 0xFF000000u);
  EXPECT_NEAR(radius(2, 356, 1), m356 + 1.5f * gap356 / 4, 1e-3);
  EXPECT_EQ(w.strips.pVertices[2 * SpiralWipe::STRIP_VERTICES + 2 * 356 + 1].color, 0x00000000u);

  w.value = 0.5f;  // 96 steps long, full width (a sixteenth of the gap) up to step 40
  w.buildStrips();
  const float gap20 = w.radii[20];
  EXPECT_NEAR(radius(0, 20, 1) - radius(0, 20, 0), gap20 / 16, 1e-3);
  EXPECT_EQ(radius(0, 200, 0), radius(0, 200, 1));
  EXPECT_NEAR(radius(0, 200, 0), (w.radii[136] + w.radii[200]) / 2, 1e-3);
}

// Full cover is black all over the screen; value 0 draws nothing at all; the soft edges
// (blended grey) appear only at high detail and with working alpha blending.
TEST_F(ContextManagerTest, WipeCoversTheScreenAndSoftensOnlyAtHighDetail) {
  Context layer;
  SpiralWipe* w = new SpiralWipe();
  BasicLink::append(w, &layer);
  auto drawAt = [&](float value) {
    w->value = value;
    gfx->clear(0xFFFFFFFF);
    layer.renderRoot();
    return grab();
  };
  const int32_t before = engine->statRenderables;
  auto img = drawAt(0);
  EXPECT_EQ(engine->statRenderables, before);
  int notWhite = 0;
  for (int i = 0; i < img->width * img->height; ++i) notWhite += img->pImageData[i] != 0xFFFFFFFFu;
  EXPECT_EQ(notWhite, 0);

  img = drawAt(1);
  int notBlack = 0;
  for (int i = 0; i < img->width * img->height; ++i) notBlack += img->pImageData[i] != 0xFF000000u;
  EXPECT_EQ(notBlack, 0);

  struct Case {
    int detail;
    bool brokenAlpha;
    bool soft;
  } cases[] = {{1, false, true}, {0, false, false}, {1, true, false}};
  for (const Case& c : cases) {
    app->settings.detail = c.detail;
    gfx->bBrokenAlphaOp = c.brokenAlpha;
    img = drawAt(0.6f);
    int grey = 0, black = 0;
    for (int i = 0; i < img->width * img->height; ++i) {
      const uint32_t p = img->pImageData[i];
      black += p == 0xFF000000u;
      grey += p != 0xFF000000u && p != 0xFFFFFFFFu;
    }
    EXPECT_GT(black, 1000) << "detail " << c.detail;
    EXPECT_EQ(grey > 0, c.soft) << "detail " << c.detail << ", broken alpha " << c.brokenAlpha << ": " << grey;
  }
  gfx->bBrokenAlphaOp = false;
}

// The frame rate in the top-right corner, right-aligned, when the player asked for it and the
// screen does not hide it; the number is refreshed eight times a second at most.
class FrameRateTest : public ContextManagerTest {
 protected:
  void SetUp() override {
    ContextManagerTest::SetUp();
    engineservices::Options o;
    o.clock = &clock;
    engineservices::start(*engine, engineservices::TIME, o);
    clock.advance(1.0);
    std::vector<std::vector<int>> frames;
    for (int i = 0; i < 12; ++i) frames.push_back({5 * i, 0, 4, 8});
    font.addSourceTexture(addTexture("digits", 60, 8, frames, digitGlyphPixel), '.');
    resources->addResource("fontSmall", &font);
  }
  void TearDown() override {
    engineservices::stop(*engine, engineservices::TIME);
    ContextManagerTest::TearDown();
  }
  // The text in the corner, read back from the glyph colours along one row of the glyphs,
  // and where its last glyph ends.
  std::string drawnText(ContextManager& m, int* right = nullptr) {
    gfx->clear(0xFF000000);
    m.renderRoot();
    auto img = grab();
    std::string text;
    uint32_t previous = 0xFF000000;
    for (int x = 500; x < 800; ++x) {
      const uint32_t p = at(*img, x, 5);
      if (p != 0xFF000000 && p != previous) text += char(p >> 16 & 0xFF);
      if (p != 0xFF000000 && right) *right = x;
      previous = p;
    }
    return text;
  }
  HandClock clock;
  FontQuad font;
};

TEST_F(FrameRateTest, ShownInTheCornerUnlessSwitchedOffOrHidden) {
  struct Case {
    bool showFps, hide;
    double fps;
    const char* text;
  } cases[] = {{true, false, 62.5, "62.5"},  {true, false, 1000.0 / 3, "333.3"}, {true, false, 59.96, "60.0"},
               {false, false, 62.5, ""},     {true, true, 62.5, ""}};
  for (const Case& c : cases) {
    app->settings.bShowFps = c.showFps;
    engine->fps = c.fps;
    ContextManager m;
    Screen a("A");
    a.bHideFrameRate = c.hide;
    Context::attachTo(&a, &m);
    tick(m);
    int right = 0;
    EXPECT_EQ(drawnText(m, &right), c.text) << c.fps;
    // Four-texel glyphs and one texel of spacing: the last glyph ends a texel short of x = 398.
    if (*c.text) {
      EXPECT_EQ(right, 400 + 398 - 2) << c.fps;
    }
  }
  events.clear();
}

// Before the loader has made the fonts the counter is simply not drawn.
TEST_F(ContextManagerTest, FrameRateWaitsForItsFont) {
  engineservices::start(*engine, engineservices::TIME);
  app->settings.bShowFps = true;
  engine->fps = 50;
  ContextManager m;
  Screen a("A");
  Context::attachTo(&a, &m);
  tick(m);
  gfx->clear(0xFF000000);
  m.renderRoot();
  EXPECT_EQ(m.displayedRate, 50.0f);
  auto img = grab();
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 600; x < 800; ++x) lit += at(*img, x, y) != 0xFF000000u;
  EXPECT_EQ(lit, 0);
  engineservices::stop(*engine, engineservices::TIME);
  events.clear();
}

TEST_F(FrameRateTest, NumberChangesAtMostEightTimesASecond) {
  app->settings.bShowFps = true;
  ContextManager m;
  Screen a("A");
  Context::attachTo(&a, &m);
  tick(m);
  std::vector<double> changes;
  float shown = -1;
  for (int k = 0; k < 64; ++k) {  // two seconds of frames at 32 per second, each rate new
    engine->fps = 10.0 + k;
    m.renderRoot();
    if (m.displayedRate != shown) {
      shown = m.displayedRate;
      EXPECT_EQ(shown, float(engine->fps)) << "a refresh takes the current rate";
      changes.push_back(double(k) / 32);
    }
    clock.advance(1.0 / 32);
  }
  ASSERT_GE(changes.size(), 12u);
  EXPECT_LE(changes.size(), 16u);
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_GT(changes[i] - changes[i - 1], 0.125) << i;
  EXPECT_EQ(drawnText(m), formatString("%.1lf", double(shown)));
  events.clear();
}

// In debug mode a graph of the recent frame rates runs left from the right edge, one unit per
// frame, coloured by how slow each frame was, under a red line at the frame-rate limit.
TEST_F(ContextManagerTest, DebugGraphShowsRecentFrameRatesAndTheLimit) {
  ContextManager m;
  Screen a("A");
  a.bShowPointer = false;
  Context::attachTo(&a, &m);
  tick(m);
  app->settings.maxFps = 200;  // the line at y = 50 - 300
  for (int k = 0; k < Oxa::FRAME_RATE_RING; ++k) {
    const int rate = k < 100 ? 20 : (k < 200 ? 50 : 100);  // at y = -295, -288 and -275
    engine->frameRates[(engine->frameCount - k) & (Oxa::FRAME_RATE_RING - 1)] = rate;
  }
  // The colour found in a pixel column within two rows of the given height, or black.
  auto near = [](const MemoryImageFile& img, int column, int y) {
    for (int row = 300 - y - 2; row <= 300 - y + 2; ++row)
      if (at(img, column, row) != 0xFF000000u) return at(img, column, row);
    return 0xFF000000u;
  };
  for (bool debug : {false, true}) {
    engine->debugLevel = debug ? 4 : 0;
    gfx->clear(0xFF000000);
    m.renderRoot();
    auto img = grab();
    const uint32_t none = 0xFF000000;
    EXPECT_EQ(near(*img, 800 - 50, -295), debug ? 0xFF800000u : none) << "30 or slower";
    EXPECT_EQ(near(*img, 800 - 150, -288), debug ? 0xFFC0C000u : none) << "31 to 60";
    EXPECT_EQ(near(*img, 800 - 300, -275), debug ? 0xFF008000u : none) << "above 60";
    EXPECT_EQ(near(*img, 800 - 300, -250), debug ? 0xFFFF0000u : none) << "the limit";
    EXPECT_EQ(near(*img, 400 - 150, -250), none) << "the limit line starts at x = -112";
    EXPECT_EQ(near(*img, 800 - 150, -275), none);
  }
  engine->debugLevel = 0;
  events.clear();
}
