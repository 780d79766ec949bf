#include "ui/widgets/KeyBindingItem.h"

#include "../SettingsFixture.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// Player 1's fire key item at the origin and player 2's at (0, -100), on the settings.
class KeyBindingItemTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    GameSettings& s = app->settings;
    fire1 = new KeyBindingItem(0, 0, 0, "Fire", "", &s.keys[4][0]);
    fire2 = new KeyBindingItem(0, -100, 0, "Fire 2", "", &s.keys[4][1]);
    screen.addChild(fire1);
    screen.addChild(fire2);
  }
  KeyBindingItem* fire1 = nullptr;
  KeyBindingItem* fire2 = nullptr;
};

}  // namespace

// The next key that goes down over the item becomes its binding, silently; away from it keys
// change nothing.
TEST_F(KeyBindingItemTest, KeyPressedOverTheItemBecomesItsBinding) {
  GameSettings& s = app->settings;
  pointAt(&screen, 0, 0);
  frame(*manager);
  listenForClick();
  pressKey(SDL_SCANCODE_K);
  EXPECT_EQ(s.keys[4][0], DIK_K);
  EXPECT_FALSE(fire1->bClicked);
  EXPECT_FALSE(clickSounded());
  pointAt(&screen, 0, 200);
  pressKey(SDL_SCANCODE_J);
  EXPECT_EQ(s.keys[4][0], DIK_K);
  EXPECT_EQ(s.keys[4][1], 0x2A) << "player 2's fire untouched";
}

// A key already bound elsewhere is taken from that action (among all fifteen key settings),
// which shows the empty name of code 0; Escape cannot be bound and keeps closing the screen.
TEST_F(KeyBindingItemTest, RebindingStealsTheKeyAndEscapeIsNeverBound) {
  GameSettings& s = app->settings;
  const struct {
    SDL_Scancode key;
    int code;
    int32_t* loser;
  } cases[] = {
      {SDL_SCANCODE_LSHIFT, 0x2A, &s.keys[4][1]},  // player 2's fire
      {SDL_SCANCODE_T, 0x14, &s.chatKey},
      {SDL_SCANCODE_W, 0x11, &s.keys[2][1]},       // player 2's up
      {SDL_SCANCODE_LEFT, 0xCB, &s.keys[0][0]},    // player 1's left
  };
  pointAt(&screen, 0, 0);
  frame(*manager);
  for (const auto& c : cases) {
    ASSERT_EQ(*c.loser, c.code);
    pressKey(c.key);
    EXPECT_EQ(s.keys[4][0], c.code);
    EXPECT_EQ(*c.loser, 0) << c.code;
  }
  int bound = 0;
  for (auto& action : s.keys)
    for (int32_t k : action) bound += k == 0xCB;
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(input->keyNames[0], "");

  const int before = s.keys[4][0];
  pressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(s.keys[4][0], before);
  EXPECT_EQ(top(), nullptr) << "Escape closed the screen";
}

// The bound code's name in the current language, centred in the frame.
TEST_F(KeyBindingItemTest, ShowsTheBoundKeysName) {
  pointAt(&screen, 0, 200);
  frame(*manager);
  auto valueWidth = [&] {
    gfx->clear(0xFF000000);
    screen.renderRoot();
    auto img = grab();
    const Rect r = extentOf(*img, 0xFFBF80FF, Rect{400 - 128, 295, 306, 400 + 128});
    return r.right - r.left;
  };
  const int advance = MEDIUM.width + 1;
  app->settings.keys[4][0] = DIK_SPACE;
  EXPECT_EQ(valueWidth(), int(input->keyNames[DIK_SPACE].size()) * advance - 1) << input->keyNames[DIK_SPACE];
  app->settings.keys[4][0] = DIK_RETURN;
  EXPECT_EQ(valueWidth(), int(input->keyNames[DIK_RETURN].size()) * advance - 1) << input->keyNames[DIK_RETURN];
  app->settings.keys[4][0] = 0;
  EXPECT_EQ(valueWidth(), 0);
}
