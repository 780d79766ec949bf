#include "ui/widgets/MenuButton.h"

#include "../WidgetFixture.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/ChoiceButton.h"
#include "ui/widgets/DialogBox.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// A screen on the host (above another, so that closing it leaves the stack in use) with one
// button at (0, 100).
class MenuButtonTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    openManager();
    Context::attachTo(&below, manager);
    Context::attachTo(&screen, manager);
    frame(*manager);
  }
  void TearDown() override {
    for (Context* c : {static_cast<Context*>(&screen), &below})
      if (c->owner) BasicLink::remove(c, manager);
    WidgetFixture::TearDown();
  }
  template <typename T>
  T* add(T* button) {
    screen.addChild(button);
    return button;
  }
  DialogBox* box() { return dynamic_cast<DialogBox*>(manager->getTopScreen()); }
  // Clicks the box's first (YES) or second (NO) button.
  void answer(int which) {
    DialogBox* b = box();
    ASSERT_NE(b, nullptr);
    MenuButton* choice = which == 0 ? b->pButton1 : b->pButton2;
    pointAt(b, choice->position.x, choice->position.y);
    click(*manager);
  }
  Context below;
  MenuScreen screen;
};

}  // namespace

// The button's frame and glow come from "gui-game-button", its caption centred; a press on it
// (not the release, not a press beside it) clicks, and so does its hot key. Disabled, neither.
TEST_F(MenuButtonTest, PressOrHotKeyClicksUnlessDisabled) {
  MenuButton* b = add(new MenuButton(0, 100, 0, "Go", "hint"));
  EXPECT_EQ(b->frameSkin()->source, TextureFixture::frame(*button, 0));
  EXPECT_EQ(b->glowSkin()->source, TextureFixture::frame(*button, 1));
  EXPECT_EQ(b->captionLocation, CAPTION_CENTER);
  EXPECT_EQ(b->pSkin->width, 256.0f);

  pointAt(&screen, 0, 180);
  click(*manager);
  EXPECT_FALSE(b->bClicked) << "a press beside the button";
  pointAt(&screen, 120, 110);
  frame(*manager);
  sdlevents::button(SDL_BUTTON_RIGHT, true);
  frame(*manager);
  EXPECT_TRUE(b->bClicked) << "on the press";
  b->bClicked = false;
  sdlevents::button(SDL_BUTTON_RIGHT, false);
  frame(*manager);
  EXPECT_FALSE(b->bClicked) << "not again on the release";

  pointAt(&screen, 0, 180);
  b->hotkey = 'q';
  sdlevents::key(SDL_SCANCODE_Q, true);
  frame(*manager);
  EXPECT_TRUE(b->bClicked) << "hot key";
  b->bClicked = false;
  sdlevents::key(SDL_SCANCODE_Q, false);
  frame(*manager);

  b->bDisabled = true;
  sdlevents::key(SDL_SCANCODE_Q, true);
  frame(*manager);
  sdlevents::key(SDL_SCANCODE_Q, false);
  pointAt(&screen, 0, 100);
  click(*manager);
  EXPECT_FALSE(b->bClicked) << "disabled";
}

// With a question the press opens a YES/NO box instead; YES clicks one tick after the box has
// closed, NO never; every press asks afresh. A button disabled meanwhile still takes its YES.
TEST_F(MenuButtonTest, ConfirmationAsksFirst) {
  MenuButton* b = add(new MenuButton(0, 100, 0, "Delete", ""));
  b->confirmText = "Really?";
  pointAt(&screen, 0, 100);
  click(*manager);
  EXPECT_FALSE(b->bClicked);
  DialogBox* asked = box();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->text, "Really?");
  EXPECT_EQ(asked->title, "");
  EXPECT_EQ(asked->button1Caption, "Yes");
  EXPECT_EQ(asked->button2Caption, "No");
  EXPECT_EQ(asked->pResult, &b->dialogResult);
  EXPECT_EQ(b->dialogResult, -1);

  answer(1);
  EXPECT_EQ(manager->getTopScreen(), &screen);
  EXPECT_EQ(b->dialogResult, 1);
  for (int i = 0; i < 3; ++i) frame(*manager);
  EXPECT_FALSE(b->bClicked) << "NO";

  pointAt(&screen, 0, 100);
  click(*manager);
  ASSERT_NE(box(), nullptr) << "asked again";
  EXPECT_EQ(b->dialogResult, -1);
  b->bDisabled = true;
  answer(0);
  EXPECT_EQ(b->dialogResult, -1) << "taken in the tick after the box closed";
  EXPECT_TRUE(b->bClicked) << "YES, even disabled";
}

// A back button closes the top screen, its own; with a question, one tick after the box.
TEST_F(MenuButtonTest, BackButtonClosesItsScreen) {
  BackButton* b = add(new BackButton(-300, -250, 0, "Back", ""));
  b->setWidth(160);
  pointAt(&screen, -300, -250);
  click(*manager);
  EXPECT_TRUE(b->bClicked);
  EXPECT_EQ(manager->getTopScreen(), &below);

  b->bClicked = false;
  Context::attachTo(&screen, manager);
  b->confirmText = "Leave?";
  frame(*manager);
  click(*manager);
  ASSERT_NE(box(), nullptr);
  answer(0);
  EXPECT_TRUE(screen.bDone);
  frame(*manager);
  EXPECT_EQ(manager->getTopScreen(), &below);
}

// Two radio buttons bound to one int: a click stores the clicked one's value, and the mark
// shows on the button whose value the int holds, whoever set it.
TEST_F(MenuButtonTest, ChoiceButtonsShareOneInt) {
  int choice = 0;
  ChoiceButton* first = add(new ChoiceButton(-100, 0, 0, "One", "", &choice, 0));
  ChoiceButton* second = add(new ChoiceButton(100, 0, 0, "Two", "", &choice, 1));
  EXPECT_EQ(first->pSkin->width, 50.0f);
  EXPECT_EQ(first->captionLocation, CAPTION_RIGHT);
  // The mark is a solid glyph of the menu font at the centre, in the item's colour.
  auto marked = [&]() {
    pointAt(&screen, 0, -200);
    for (int i = 0; i < 4; ++i) frame(*manager);
    gfx->clear(0xFF000000);
    screen.renderRoot();
    auto img = grab();
    return std::pair<bool, bool>{at(*img, 300, 300) == 0xFFBF80FFu, at(*img, 500, 300) == 0xFFBF80FFu};
  };
  EXPECT_EQ(marked(), (std::pair<bool, bool>{true, false}));
  pointAt(&screen, 100, 0);
  click(*manager);
  EXPECT_TRUE(second->bClicked);
  EXPECT_EQ(choice, 1);
  EXPECT_EQ(marked(), (std::pair<bool, bool>{false, true}));
  choice = 0;
  EXPECT_EQ(marked(), (std::pair<bool, bool>{true, false}));
  choice = 2;
  EXPECT_EQ(marked(), (std::pair<bool, bool>{false, false}));
}
