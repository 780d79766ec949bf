#include <memory>
#include <vector>

#include "../CareerFixture.h"
#include "engine/core/TextUtils.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/KeyCollectPanel.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/MedalStack.h"
#include "ui/widgets/Medals.h"
#include "ui/widgets/MedalsPanel.h"
#include "ui/widgets/MenuButton.h"

namespace {

using CareerPanels = CareerFixture;

// The drawn children (text blocks are not drawables themselves).
std::vector<Renderable*> childrenOf(OxaBase& o) {
  std::vector<Renderable*> out;
  for (OxaBase* c = o.getFirstChild(); c; c = static_cast<OxaBase*>(c->next))
    if (auto* r = dynamic_cast<Renderable*>(c)) out.push_back(r);
  return out;
}

}  // namespace

// The icon stack by the times earned: the deepest copy drawn first, the shades truncated to
// 178 and 102, the offsets in quarters of the icon's radius, the count text from 2 on.
TEST_F(CareerPanels, MedalStackByCount) {
  const float quarter = std::sqrt(16.0f * 16.0f * 2) / 4;
  struct Case {
    int count;
    std::vector<uint32_t> colours;  // in drawing order
    std::vector<float> scales;
    std::string countText;
  };
  const Case cases[] = {
      {0, {0xFFFFFFFF}, {1.0f}, ""},
      {1, {0xFFFFFFFF}, {1.0f}, ""},
      {2, {0xFFB2B2B2, 0xFFFFFFFF}, {0.75f, 1.0f}, "\x0c 2"},
      {7, {0xFF666666, 0xFFB2B2B2, 0xFFFFFFFF}, {0.5f, 0.75f, 1.0f}, "\x0c 7"},
  };
  for (const Case& c : cases) {
    Medals medal(4, 100, 50, 0, c.count);
    const std::vector<Renderable*> copies = childrenOf(medal);
    ASSERT_EQ(copies.size(), c.colours.size()) << c.count;
    for (size_t i = 0; i < copies.size(); ++i) {
      EXPECT_EQ(copies[i]->color, c.colours[i]) << c.count << " " << i;
      EXPECT_EQ(copies[i]->scale.x, c.scales[i]) << c.count << " " << i;
      EXPECT_EQ(copies[i]->pSkin, resources->get<Skin>("medals:4"));
    }
    if (c.count == 7) {
      EXPECT_EQ(copies[0]->position, Vector3(-quarter, -0.5f * quarter, 0));
      EXPECT_EQ(copies[1]->position, Vector3(quarter, -quarter, 0));
      // The copies follow the medal: the front one stands on its centre.
      EXPECT_NEAR(copies[2]->worldCenter.x, 100.0f, 1e-4);
      EXPECT_NEAR(copies[2]->worldCenter.y, 50.0f, 1e-4);
    }
    EXPECT_EQ(Medals::countText(c.count), c.countText);
  }
  EXPECT_EQ(scaleColorRGB(0x80FF8040, 0.5f), 0x807F4020u);
}

// The card's stack stands at the card's place; an unearned medal is a dark silhouette there.
TEST_F(CareerPanels, MedalsPanelStack) {
  MedalsPanel none(500, 0, 0, "Name", "Hint", 2, 0);
  MedalsPanel three(250, 0, 0, "Name", "Hint", 2, 3);
  int silhouettes = 0, copies = 0;
  for (Renderable* r : childrenOf(none))
    if (r->pSkin == resources->get<Skin>("medals:2")) {
      ++silhouettes;
      EXPECT_EQ(r->color, MedalsPanel::UNEARNED_COLOUR);
      EXPECT_EQ(r->position, Vector3(500, 0, 0));
    }
  std::vector<uint32_t> shades;
  for (Renderable* r : childrenOf(three))
    if (r->pSkin == resources->get<Skin>("medals:2")) ++copies, shades.push_back(r->color);
  EXPECT_EQ(silhouettes, 1);
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(shades, (std::vector<uint32_t>{0xFF666666, 0xFFB2B2B2, 0xFFFFFFFF}));
  EXPECT_EQ(none.pSkin->width, float(MedalsPanel::WIDTH));
  EXPECT_EQ(none.pSkin->height, float(MedalsPanel::HEIGHT));
}

// Hover eases the medal between 0.75 and full size; an unearned one darkens within half a
// second; a kind from outside the range is clamped before it picks a text or a frame.
TEST_F(CareerPanels, MedalHoverAndFade) {
  for (auto [hover, scale] : {std::pair{0.0, 0.75f}, {0.5, 0.9375f}, {1.0, 1.0f}})
    EXPECT_FLOAT_EQ(Medals::scaleForHover(hover), scale) << hover;
  Medals medal(0, 0, 0, 0, 0);
  EXPECT_EQ(medal.hover, 1.0);
  tickAlone(medal, 0.125, 0.125);
  EXPECT_DOUBLE_EQ(medal.hover, 0.5);
  EXPECT_FLOAT_EQ(medal.scale.x, 0.9375f);
  tickAlone(medal, 0.5, 0.375);
  EXPECT_EQ(medal.hover, 0.0);
  EXPECT_EQ(childrenOf(medal)[0]->color, 0x80000000u);
  Medals wild(99, 0, 0, 0, -4);
  EXPECT_EQ(wild.medal, 14);
  EXPECT_EQ(wild.count, 0);
  EXPECT_EQ(wild.name, language->getText(tid::MEDALWINDIFFICULTY2));
}

// Nine keys for a price of ten: the price and no button. Ten: the UNLOCK button; its click
// spends every key, marks the option bought and on, sounds, and the next tick shows ON.
TEST_F(CareerPanels, BuyingWithExactlyThePrice) {
  KeyCollectPanel panel(0, 0, 0, "Title", "Hint", 6, 10);
  profile().keyCount = 9;
  tickAlone(panel, 0.1, 0.1);
  EXPECT_EQ(panel.state, KeyCollectPanel::CANNOT_AFFORD);
  EXPECT_EQ(panel.button, nullptr);
  bool priceShown = false;
  for (Renderable* r : childrenOf(panel))
    if (auto* s = dynamic_cast<SpriteDrawable*>(r)) priceShown |= s->text == "\x0f 10";
  EXPECT_TRUE(priceShown);

  profile().keyCount = 10;
  tickAlone(panel, 0.2, 0.1);
  EXPECT_EQ(panel.state, KeyCollectPanel::CAN_AFFORD);
  ASSERT_NE(panel.button, nullptr);
  EXPECT_EQ(panel.button->caption, language->getText(tid::UNLOCK));
  keySound->lastStartTime = -1;
  panel.button->bClicked = true;
  tickAlone(panel, 0.3, 0.1);
  EXPECT_EQ(profile().keyCount, 0);
  EXPECT_TRUE(profile().unlocked[6]);
  EXPECT_EQ(profile().unlockableOn[6], 1);
  EXPECT_NE(keySound->lastStartTime, -1);
  tickAlone(panel, 0.4, 0.1);
  EXPECT_EQ(panel.state, KeyCollectPanel::BOUGHT);
  EXPECT_EQ(panel.button, nullptr);
  ASSERT_NE(panel.selector(), nullptr);
  EXPECT_EQ(panel.selector()->shownText(), "On");
  // Bought stays bought, whatever the keys.
  profile().keyCount = 500;
  tickAlone(panel, 0.5, 0.1);
  EXPECT_EQ(panel.state, KeyCollectPanel::BOUGHT);
}

// A switch value the selector cannot hold (from a file, or a peer's profile) is read at the
// nearest end of its range, never as a text of another run.
TEST_F(CareerPanels, SwitchShownClampedToItsRange) {
  profile().unlocked[3] = true;
  KeyCollectPanel panel(0, 0, 0, "Title", "Hint", 3, 50);
  tickAlone(panel, 0.1, 0.1);
  ASSERT_NE(panel.selector(), nullptr);
  for (auto [value, shown] : {std::pair{0, "Off"}, {1, "On"}, {7, "On"}, {-3, "Off"}}) {
    profile().unlockableOn[3] = value;
    EXPECT_EQ(panel.selector()->shownText(), shown) << value;
  }
}
