#include "ui/widgets/ToggleButton.h"

#include "../WidgetFixture.h"
#include "game/quads/ArcSkin.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuScreen.h"

namespace {

// A drawable that counts its ticks and draws.
class Probe : public Renderable {
 public:
  void tick(double, double) override { ++ticks; }
  void render() override { ++renders; }
  int ticks = 0;
  int renders = 0;
};

class ToggleButtonTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    openManager();
    Context::attachTo(&screen, manager);
  }
  void TearDown() override {
    BasicLink::remove(&screen, manager);
    WidgetFixture::TearDown();
  }
  MenuScreen screen;
};

}  // namespace

// A panel of the lit or unlit frame at its size, centred on its position.
TEST_F(ToggleButtonTest, GameButtonIsAFramedPanel) {
  for (bool lit : {true, false}) {
    GameButton panel(10, 20, 0, "Paused", 300, 200, lit);
    EXPECT_EQ(panel.frameSkin()->source, TextureFixture::frame(*button, lit ? 2 : 0));
    EXPECT_EQ(panel.pSkin->width, 300.0f);
    EXPECT_EQ(panel.pSkin->height, 200.0f);
    EXPECT_EQ(panel.frameSkin()->borderTop, 20);
    EXPECT_EQ(panel.frameSkin()->borderLeft, 25);
    EXPECT_EQ(panel.position, Vector3(10, 20, 0));
  }
}

// Closed, the header bar stands at the top of the panel's place, lights up under the pointer
// and keeps its children still and hidden. One press opens it for good: the frame becomes the
// panel, centred on the given point, and the children run from the next frame on.
TEST_F(ToggleButtonTest, OnePressOpensThePanelForGood) {
  ToggleButton* toggle = new ToggleButton(0, 0, 0, "More", 300, 200, false);
  Probe* child = new Probe();
  toggle->addChild(child);
  screen.addChild(toggle);
  EXPECT_EQ(toggle->position, Vector3(0, 75, 0));
  EXPECT_EQ(toggle->pSkin->width, 300.0f);
  EXPECT_EQ(toggle->pSkin->height, 50.0f);

  pointAt(&screen, 0, 0);
  click(*manager);
  EXPECT_FALSE(toggle->bExpanded) << "a press below the header";
  pointAt(&screen, 140, 90);
  frame(*manager);
  EXPECT_TRUE(toggle->bHovered);
  EXPECT_DOUBLE_EQ(toggle->highlight, 0.25);
  screen.renderRoot();
  EXPECT_EQ(child->ticks, 0);
  EXPECT_EQ(child->renders, 0);

  sdlevents::button(SDL_BUTTON_LEFT, true);
  frame(*manager);
  EXPECT_TRUE(toggle->bExpanded);
  EXPECT_EQ(toggle->position, Vector3(0, 0, 0));
  EXPECT_EQ(toggle->pSkin->height, 200.0f);
  EXPECT_EQ(toggle->pSkin->width, 300.0f);
  EXPECT_EQ(child->ticks, 0) << "the opening press is not the children's";
  sdlevents::button(SDL_BUTTON_LEFT, false);
  frame(*manager);
  EXPECT_EQ(child->ticks, 1);
  screen.renderRoot();
  EXPECT_EQ(child->renders, 1);

  click(*manager);
  EXPECT_TRUE(toggle->bExpanded) << "it never closes";
  EXPECT_EQ(toggle->position, Vector3(0, 0, 0));
}
