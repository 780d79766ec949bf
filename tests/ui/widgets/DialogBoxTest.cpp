#include "ui/widgets/DialogBox.h"

#include "../WidgetFixture.h"
#include "engine/media/SpriteDrawable.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"

namespace {

// Boxes opened over a screen on the host. Test fonts: medium glyphs 6 x 10 (line spacing
// trunc(1.25 x 10) = 12), large 8 x 16; every glyph advances by its width and one unit.
class DialogBoxTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    openManager();
    Context::attachTo(&below, manager);
    frame(*manager);
  }
  void TearDown() override {
    if (below.owner) BasicLink::remove(&below, manager);
    WidgetFixture::TearDown();
  }
  DialogBox* open(const std::string& title, const std::string& text, const std::string& b1, const std::string& b2) {
    DialogBox* box = new DialogBox();
    box->title = title;
    box->text = text;
    box->button1Caption = b1;
    box->button2Caption = b2;
    box->pResult = &result;
    box->build();
    Context::attachTo(box, manager);
    frame(*manager);
    return box;
  }
  static GameButton* panelOf(DialogBox* box) { return dynamic_cast<GameButton*>(box->getFirstChild()); }
  static std::vector<SpriteDrawable*> spritesOf(DialogBox* box) {
    std::vector<SpriteDrawable*> out;
    for (BasicLink* l = box->firstChild; l; l = l->next)
      if (auto* s = dynamic_cast<SpriteDrawable*>(l)) out.push_back(s);
    return out;
  }
  Context below;
  int32_t result = 5;
};

}  // namespace

// The box's size from its title, text and buttons: at least 192 wide, 330 with buttons, never
// narrower than high; the panel 100 larger both ways; buttons centred alone or at -85 and +85.
TEST_F(DialogBoxTest, SizeAndButtonsFollowTheContents) {
  const std::string wideTitle(30, 'T');  // 30 x 9 = 270 units in the large font
  const struct {
    const char* label;
    std::string title, text, b1, b2;
    float panelW, panelH;
    bool skippable;
    std::vector<float> buttonX;
    float buttonY;  // content from h/2 down: title, lines every 12, one more 12, the row 25 lower
  } cases[] = {
      // One short line: 192 x 10; with the button row 330 x (10 + 12 + 50).
      {"short line, no buttons", "", "Hi", "", "", 292, 110, true, {}, 0},
      {"short line, OK", "", "Hi", "OK", "", 430, 172, true, {0}, 36 - 12 - 12 - 25},
      {"title only", wideTitle, "", "", "", 370, 128, true, {}, 0},
      {"title and OK", wideTitle, "", "OK", "", 430, 190, true, {0}, 45 - 28 - 12 - 25},
      {"two buttons", "", "Hi", "Yes", "No", 430, 172, false, {-85, 85}, -13},
      {"second button alone", "", "Hi", "", "No", 430, 172, true, {85}, -13},
      // Two lines: 12 + 10 high.
      {"forced break", "", "Please restart the game|and select your new language.", "OK", "", 430, 184, true, {0}, 42 - 24 - 12 - 25},
      // Nothing at all: 192 wide, 0 high.
      {"empty", "", "", "", "", 292, 100, true, {}, 0},
  };
  for (const auto& c : cases) {
    DialogBox* box = open(c.title, c.text, c.b1, c.b2);
    EXPECT_EQ(result, -1) << c.label;
    ASSERT_NE(panelOf(box), nullptr) << c.label;
    EXPECT_EQ(panelOf(box)->pSkin->width, c.panelW) << c.label;
    EXPECT_EQ(panelOf(box)->pSkin->height, c.panelH) << c.label;
    EXPECT_EQ(box->bSkippable, c.skippable) << c.label;
    std::vector<float> xs;
    for (MenuButton* b : {box->pButton1, box->pButton2})
      if (b) {
        xs.push_back(b->position.x);
        EXPECT_EQ(b->pSkin->width, 160.0f) << c.label;
        EXPECT_EQ(b->position.y, c.buttonY) << c.label;
      }
    EXPECT_EQ(xs, c.buttonX) << c.label;
    box->bDone = true;
    frame(*manager);
    EXPECT_EQ(manager->getTopScreen(), &below) << c.label;
  }
}

// Each line is centred on its own width, split at colour switches into sprites of their
// colours (the default one white), without shadows; the title stands at the top.
TEST_F(DialogBoxTest, LinesAreCentredAndSplitByColour) {
  const std::string red = "\x1e{ff0000}";
  DialogBox* box = open("Tt", "Ab|Ab" + red + "Cd", "OK", "");
  FontQuad* medium = app->pFontMedium;
  const int ab = medium->getTextWidth("Ab").width, cd = medium->getTextWidth("Cd").width;
  // Content: title 16 + 12, lines 12 + 10, row 12 + 50: 112 high, 330 wide.
  const float top = 112 / 2;
  const struct {
    std::string text;
    float x, y;
    uint32_t colour;
    int flags;
  } want[] = {
      {"Tt", 0, top, 0xFFFFFFFF, 5},
      {"Ab", float(-(ab / 2)), top - 28, 0xFFFFFFFF, 3},
      {"Ab", float(-((ab + cd) / 2)), top - 28 - 12, 0xFFFFFFFF, 3},
      {"Cd", float(-((ab + cd) / 2) + ab), top - 28 - 12, 0xFFFF0000, 3},
  };
  const std::vector<SpriteDrawable*> sprites = spritesOf(box);
  ASSERT_EQ(sprites.size(), std::size(want));
  for (size_t i = 0; i < sprites.size(); ++i) {
    EXPECT_EQ(sprites[i]->text, want[i].text) << i;
    EXPECT_EQ(sprites[i]->position, Vector3(want[i].x, want[i].y, 0)) << i;
    EXPECT_EQ(sprites[i]->color, want[i].colour) << i;
    EXPECT_EQ(sprites[i]->layoutFlags, want[i].flags) << i;
    EXPECT_FALSE(sprites[i]->bShadow) << i;
  }
  EXPECT_EQ(panelOf(box)->pSkin->height, 212.0f);
}

// A message too long for one line is wrapped to at most 600 units; the box grows with it.
TEST_F(DialogBoxTest, LongMessagesWrapAtThreeQuartersOfTheScreen) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Word" + std::to_string(i % 10) + " ";
  DialogBox* box = open("", text, "OK", "");
  const std::vector<SpriteDrawable*> lines = spritesOf(box);
  ASSERT_GT(lines.size(), 1u);
  for (SpriteDrawable* s : lines) EXPECT_LE(app->pFontMedium->getTextWidth(s->text).width, 600) << s->text;
  const float panelW = panelOf(box)->pSkin->width;
  EXPECT_GT(panelW, 430.0f);
  EXPECT_LE(panelW, 700.0f);
  EXPECT_EQ(panelOf(box)->pSkin->height, float(100 + (int(lines.size()) - 1) * 12 + 10 + 62));
}

// The answer: 0 and 1 for the buttons; a box with one button also closes on any press or a
// skip key, and Escape closes every box, all with -1.
TEST_F(DialogBoxTest, AnswersAndDismissals) {
  const struct {
    const char* label;
    std::string b2;
    int action;  // 0 press on button 1, 1 on button 2, 2 press beside, 3 Space, 4 Escape
    int32_t result;
    bool closed;
  } cases[] = {
      {"OK", "", 0, 0, true},           {"beside OK", "", 2, -1, true},    {"Space, OK box", "", 3, -1, true},
      {"Escape, OK box", "", 4, -1, true}, {"Yes", "No", 0, 0, true},       {"No", "No", 1, 1, true},
      {"beside Yes/No", "No", 2, -1, false}, {"Space, Yes/No", "No", 3, -1, false}, {"Escape, Yes/No", "No", 4, -1, true},
  };
  for (const auto& c : cases) {
    DialogBox* box = open("", "Question", "Yes", c.b2);
    MenuButton* target = c.action == 1 ? box->pButton2 : box->pButton1;
    if (c.action <= 1) pointAt(box, target->position.x, target->position.y);
    else pointAt(box, 300, 250);
    frame(*manager);
    const SDL_Scancode key = c.action == 3 ? SDL_SCANCODE_SPACE : SDL_SCANCODE_ESCAPE;
    if (c.action >= 3) sdlevents::key(key, true);
    else sdlevents::button(SDL_BUTTON_LEFT, true);
    frame(*manager);
    EXPECT_EQ(result, c.result) << c.label;
    EXPECT_EQ(box->bDone, c.closed) << c.label;
    if (c.action >= 3) sdlevents::key(key, false);
    else sdlevents::button(SDL_BUTTON_LEFT, false);
    frame(*manager);
    if (!c.closed) {
      EXPECT_EQ(manager->getTopScreen(), box) << c.label;
      box->bDone = true;
      frame(*manager);
    }
    EXPECT_EQ(manager->getTopScreen(), &below) << c.label;
  }
}

// The box draws the screen it covers, then itself; the covered screen is not ticked.
TEST_F(DialogBoxTest, DrawsTheCoveredScreenBeneathItself) {
  below.clearColor = 0xFF204060;
  const double belowTime = below.time;
  open("", "Hi", "OK", "");
  frame(*manager);
  EXPECT_EQ(below.time, belowTime);
  gfx->clear(0xFF000000);
  manager->renderRoot();
  auto img = grab();
  EXPECT_EQ(at(*img, 5, 5), 0xFF204060u) << "the covered screen outside the panel";
  EXPECT_NE(at(*img, 400, 300), 0xFF204060u) << "the panel over it";
}
