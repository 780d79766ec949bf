#include "ui/widgets/EditBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../WidgetFixture.h"
#include "engine/media/OxaGraphics.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// Counts the hook's calls.
class CountingEditBox : public EditBox {
 public:
  using EditBox::EditBox;
  void onCharTyped() override { ++typed; }
  int typed = 0;
};

// A screen on the host (above another, so the stack stays in use) with one edit box at
// (0, 100) over a buffer of maxLength 5 that starts as "ab".
class EditBoxTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    openManager();
    Context::attachTo(&below, manager);
    Context::attachTo(&screen, manager);
    std::strcpy(buffer, "ab");
    box = new CountingEditBox(0, 100, 0, "Name", "", buffer, 5);
    screen.addChild(box);
    frame(*manager);
  }
  void TearDown() override {
    for (Context* c : {static_cast<Context*>(&screen), &below})
      if (c->owner) BasicLink::remove(c, manager);
    WidgetFixture::TearDown();
  }
  // One key typed: down for a frame, then up for a frame.
  void tap(SDL_Scancode key, double seconds = 0.0625) {
    sdlevents::key(key, true);
    frame(*manager, seconds);
    sdlevents::key(key, false);
    frame(*manager, seconds);
  }
  void over() { pointAt(&screen, 0, 100); }
  void away() { pointAt(&screen, 0, -200); }

  Context below;
  MenuScreen screen;
  char buffer[64] = {};
  CountingEditBox* box = nullptr;
};

}  // namespace

TEST(EditBoxChars, DefaultSetIsPrintableAsciiButGraveAndTilde) {
  const std::string& s = EditBox::DEFAULT_ALLOWED_CHARS;
  EXPECT_EQ(s.size(), 94u);
  for (int c = 0x20; c < 0x7F; ++c)
    EXPECT_EQ(s.find(char(c)) != std::string::npos, c != '`' && c != '~') << c;
  EXPECT_EQ(EditBox::withCaret("ab"), "ab_");
}

// Keys type only while the pointer is over the box; the buffer follows the text, Shift gives
// the shifted character, Backspace removes one; characters outside the set or beyond the
// length are dropped but still call the hook, Backspace never does.
TEST_F(EditBoxTest, TypesOnlyUnderThePointer) {
  EXPECT_EQ(box->text, "ab");
  away();
  tap(SDL_SCANCODE_C);
  EXPECT_EQ(box->text, "ab");
  EXPECT_EQ(box->typed, 0);

  over();
  tap(SDL_SCANCODE_C);
  EXPECT_EQ(box->text, "abc");
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(box->typed, 1);

  sdlevents::key(SDL_SCANCODE_LSHIFT, true);
  frame(*manager);
  tap(SDL_SCANCODE_1);
  sdlevents::key(SDL_SCANCODE_LSHIFT, false);
  frame(*manager);
  EXPECT_STREQ(buffer, "abc!");
  EXPECT_EQ(box->typed, 2);

  tap(SDL_SCANCODE_GRAVE);
  EXPECT_STREQ(buffer, "abc!") << "the grave accent is not in the set";
  EXPECT_EQ(box->typed, 3);

  tap(SDL_SCANCODE_SPACE);
  tap(SDL_SCANCODE_Z);
  EXPECT_STREQ(buffer, "abc! ") << "full at five";
  EXPECT_EQ(box->typed, 5);

  for (int i = 0; i < 7; ++i) tap(SDL_SCANCODE_BACKSPACE);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(box->typed, 5) << "Backspace, even on an empty text, calls no hook";

  // Typed while the pointer was elsewhere: lost, and the buffer keeps the last text.
  tap(SDL_SCANCODE_Q);
  away();
  tap(SDL_SCANCODE_W);
  EXPECT_STREQ(buffer, "q");
  EXPECT_FALSE(box->bCaretOn);

  // Disabled, or lit by force instead of by the pointer.
  over();
  box->bDisabled = true;
  tap(SDL_SCANCODE_E);
  EXPECT_STREQ(buffer, "q");
  EXPECT_FALSE(box->bCaretOn);
  box->bDisabled = false;
  away();
  box->bForceHighlight = true;
  tap(SDL_SCANCODE_E);
  EXPECT_STREQ(buffer, "qe");
}

// A starting text longer than the length stays whole; only Backspace shortens it.
TEST_F(EditBoxTest, LongStartingTextIsKept) {
  std::strcpy(buffer, "abcdefg");
  CountingEditBox* longer = new CountingEditBox(0, -100, 0, "", "", buffer, 5);
  screen.addChild(longer);
  pointAt(&screen, 0, -100);
  tap(SDL_SCANCODE_X);
  EXPECT_STREQ(buffer, "abcdefg");
  tap(SDL_SCANCODE_BACKSPACE);
  EXPECT_STREQ(buffer, "abcdef");
}

// A held key: one character at once, none during the repeat delay, then more while it stays
// down, up to the length; nothing after the release.
TEST_F(EditBoxTest, HeldKeyRepeatsAfterTheDelay) {
  over();
  sdlevents::key(SDL_SCANCODE_X, true);
  frame(*manager, 0.1);
  EXPECT_EQ(box->text, "abx");
  frame(*manager, 0.1);
  frame(*manager, 0.1);
  EXPECT_EQ(box->text, "abx") << "within the delay";
  for (int i = 0; i < 10; ++i) frame(*manager, 0.1);
  EXPECT_EQ(box->text, "abxxx") << "repeated up to the length";
  EXPECT_GT(box->typed, 3) << "the hook is called for the repeats that did not fit";
  sdlevents::key(SDL_SCANCODE_X, false);
  frame(*manager, 0.1);
  for (int i = 0; i < 3; ++i) tap(SDL_SCANCODE_BACKSPACE, 0.1);
  const int typed = box->typed;
  for (int i = 0; i < 5; ++i) frame(*manager, 0.1);
  EXPECT_EQ(box->text, "ab");
  EXPECT_EQ(box->typed, typed);
}

// The caret shows for an eighth of a second and hides for one, by the screen's clock.
TEST_F(EditBoxTest, CaretBlinksAtFourHertz) {
  over();
  const double t0 = screen.time;
  bool expected[8];
  bool seen[8];
  for (int i = 0; i < 8; ++i) {
    frame(*manager, 0.0625);
    seen[i] = box->bCaretOn;
    expected[i] = int(std::trunc(screen.time * 8)) % 2 == 0;
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(seen[i], expected[i]) << i;
  EXPECT_GT(screen.time, t0);
  // The clock here runs in sixteenths, so both states occur twice.
  EXPECT_EQ(std::count(seen, seen + 8, true), 4);
}

// The text is centred as if the caret were always there: it starts at the same point with the
// caret shown or hidden.
TEST_F(EditBoxTest, TextDoesNotMoveWhenTheCaretBlinks) {
  box->bForceHighlight = true;
  for (int i = 0; i < 8; ++i) frame(*manager);  // fully lit: the text is white
  const int w = app->pFontMedium->getTextWidth("ab_").width;
  Rect shown{}, hidden{};
  for (bool caret : {true, false}) {
    box->bCaretOn = caret;
    gfx->clear(0xFF000000);
    screen.renderRoot();
    auto img = grab();
    (caret ? shown : hidden) = extentOf(*img, 0xFFFFFFFF, Rect{272, 150, 250, 800});
  }
  EXPECT_EQ(shown.left, 400 - w / 2);
  EXPECT_EQ(hidden.left, shown.left);
  EXPECT_GT(shown.right, hidden.right) << "the caret after the text";
}

// A link click sounds, leaves its address for the end of the run and asks the host to quit;
// with a question, only after YES.
TEST_F(EditBoxTest, LinkButtonEndsTheRunWithItsAddress) {
  LinkButton* link = new LinkButton(0, -150, 0, "Help", "");
  link->url = "readme.htm";
  screen.addChild(link);
  pointAt(&screen, 0, -150);
  click(*manager);
  EXPECT_TRUE(link->bClicked);
  EXPECT_EQ(app->exitUrl, "readme.htm");
  EXPECT_TRUE(manager->bQuitRequested);
  EXPECT_EQ(manager->getTopScreen(), &screen) << "the screens stay; the frame loop ends";

  manager->bQuitRequested = false;
  app->exitUrl.clear();
  link->bClicked = false;
  link->confirmText = "Leave?";
  click(*manager);
  DialogBox* asked = dynamic_cast<DialogBox*>(manager->getTopScreen());
  ASSERT_NE(asked, nullptr);
  EXPECT_FALSE(manager->bQuitRequested);
  pointAt(asked, asked->pButton1->position.x, asked->pButton1->position.y);
  click(*manager);
  EXPECT_TRUE(manager->bQuitRequested);
  EXPECT_EQ(app->exitUrl, "readme.htm");
}
