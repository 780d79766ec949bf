#include "ui/menus/ControlsScreen.h"

#include <vector>

#include "../SettingsFixture.h"
#include "engine/media/SpriteDrawable.h"
#include "text/Language.h"
#include "ui/widgets/BackButton.h"
#include "ui/widgets/KeyBindingItem.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MenuButton.h"

using ControlsScreenTest = SettingsFixture;

// Sensitivity, the two fixed keys (disabled, with their "can't be changed" hints and the
// names of their keys beside them), the key list button, the back button.
TEST_F(ControlsScreenTest, PageShowsSensitivityAndTheFixedKeys) {
  ControlsScreen controls;
  const auto items = childrenOf(&controls);
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(static_cast<SpriteDrawable*>(items[0])->text, "Controls");
  ListSelector* sensitivity = dynamic_cast<ListSelector*>(items[1]);
  ASSERT_NE(sensitivity, nullptr);
  EXPECT_EQ(sensitivity->pValue, &app->settings.sensitivity);
  EXPECT_EQ(sensitivity->maxValue, 4);
  EXPECT_EQ(sensitivity->firstTextId, tid::ENUMSENSITIVITY0);
  EXPECT_EQ(sensitivity->pSkin->width, 192.0f);
  EXPECT_EQ(sensitivity->position, Vector3(0, 150, 0));
  const struct {
    float y;
    const char* key;
  } fixed[] = {{25, "Esc"}, {-25, "Ctrl-Alt-X"}};
  for (int i = 0; i < 2; ++i) {
    MenuItem* item = static_cast<MenuItem*>(items[2 + 2 * i]);
    EXPECT_TRUE(item->bDisabled);
    EXPECT_TRUE(item->hint.empty());
    EXPECT_NE(item->disabledHint.find("(can't be changed)"), std::string::npos) << item->disabledHint;
    EXPECT_EQ(item->position, Vector3(0, fixed[i].y, 0));
    SpriteDrawable* key = static_cast<SpriteDrawable*>(items[3 + 2 * i]);
    EXPECT_EQ(key->text, fixed[i].key);
    EXPECT_EQ(key->color, 0xFF604080u);
    EXPECT_FALSE(key->bShadow);
    EXPECT_EQ(key->position, item->position);
  }
  EXPECT_EQ(items[6], controls.keyListButton);
  EXPECT_EQ(controls.keyListButton->caption, "Player controls...");
  EXPECT_NE(dynamic_cast<BackButton*>(items[7]), nullptr);
}

// The fixed keys' names stand centred both ways on their frames (the caption beside each is
// drawn in the same colour, but left of the frame).
TEST_F(ControlsScreenTest, FixedKeyNamesAreCentredOnTheirFrames) {
  ControlsScreen* controls = new ControlsScreen();
  Context::attachTo(controls, manager);
  pointAt(controls, 300, 200);
  frame(*manager);
  gfx->clear(0xFF000000);
  controls->renderRoot();
  const auto img = grab();
  const struct {
    int y;
    std::string name;
  } keys[] = {{25, input->keyNames[1]}, {-25, "Ctrl-Alt-X"}};
  for (const auto& k : keys) {
    const int row = 300 - k.y;
    const Rect r = extentOf(*img, 0xFF604080, Rect{400 - 90, row - 20, row + 20, 400 + 90});
    EXPECT_EQ(r.bottom - r.top, MEDIUM.height) << k.name;
    EXPECT_NEAR((r.top + r.bottom) / 2.0, row, 1.0) << k.name;
    EXPECT_EQ(r.right - r.left, int(k.name.size()) * (MEDIUM.width + 1) - 1) << k.name;
    EXPECT_NEAR((r.left + r.right) / 2.0, 400, 1.0) << k.name;
  }
}

// The Escape key's name follows the current language.
TEST_F(ControlsScreenTest, EscapeKeyNameFollowsTheLanguage) {
  language->setCurrentLanguage(1);
  ControlsScreen controls;
  EXPECT_EQ(static_cast<SpriteDrawable*>(childrenOf(&controls)[3])->text, "ECHAP");
}

// Player 1's seven controls in order from the top, each bound to its own key setting, and the
// mouse button beside each fire control.
TEST_F(ControlsScreenTest, KeyListBindsPlayerOnesControls) {
  GameSettings& s = app->settings;
  MenuScreen keys;
  openKeyBindings(&keys);
  const auto items = childrenOf(&keys);
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(static_cast<SpriteDrawable*>(items[0])->text, "Player Controls");
  // settings.keys rows: left, right, up, down, fire, satellite fire, missile.
  const struct {
    const char* caption;
    int32_t* key;
  } rows[] = {{"Move up", &s.keys[2][0]},        {"Move down", &s.keys[3][0]},      {"Move left", &s.keys[0][0]},
              {"Move right", &s.keys[1][0]},     {"Primary fire", &s.keys[4][0]},   {"Satellite fire", &s.keys[5][0]},
              {"Missile", &s.keys[6][0]}};
  for (int i = 0; i < 7; ++i) {
    KeyBindingItem* item = dynamic_cast<KeyBindingItem*>(items[1 + i]);
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(item->caption, rows[i].caption);
    EXPECT_EQ(item->pKey, rows[i].key) << rows[i].caption;
    EXPECT_EQ(item->position, Vector3(0, float(150 - 50 * i), 0));
    EXPECT_EQ(item->pSkin->width, 192.0f);
    EXPECT_EQ(item->hint, "Press the new key or joystick button for this control");
  }
  for (int i = 0; i < 3; ++i) {
    ListSelector* mouse = dynamic_cast<ListSelector*>(items[8 + i]);
    ASSERT_NE(mouse, nullptr) << i;
    EXPECT_EQ(mouse->pValue, &s.mouseButtons[i]);
    EXPECT_EQ(mouse->position, Vector3(192, float(-50 - 50 * i), 0));
    EXPECT_EQ(mouse->firstTextId, tid::ENUMCONTROLSMOUSEBUTTON0);
    EXPECT_EQ(mouse->maxValue, 2);
    EXPECT_TRUE(mouse->caption.empty());
  }
  EXPECT_NE(dynamic_cast<BackButton*>(items[11]), nullptr);
}

// The key list applies nothing when it closes; the controls page applies the sensitivity when
// it closes, also when the key list was only opened and closed.
TEST_F(ControlsScreenTest, SensitivityTakesEffectWhenTheControlsPageCloses) {
  ControlsScreen* controls = new ControlsScreen();
  Context::attachTo(controls, manager);
  frame(*manager);
  app->settings.sensitivity = 4;
  input->mouseScale = 1.0;
  clickAt(controls, 0, -100);
  Context* keys = top();
  ASSERT_NE(keys, controls);
  EXPECT_FALSE(controls->keyListButton->bClicked);
  pressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(top(), controls);
  EXPECT_DOUBLE_EQ(input->mouseScale, 1.0);
  pressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(top(), &screen);
  EXPECT_DOUBLE_EQ(input->mouseScale, 1.5);
}
