#include "ui/widgets/ProgressBar.h"

#include "../UiFixture.h"

namespace {

// A 64 x 64 pattern texture: frame 0 the background (top left 40 x 20), frame 1 the fill
// (40 x 20 from row 32), so every drawn pixel names the texel it came from.
class ProgressBarTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    texture = addTexture("gui-game-progressBar", 64, 64, {{0, 0, 40, 20}, {0, 32, 40, 20}});
  }
  Texture* texture = nullptr;
};

}  // namespace

// The bar is drawn at a position; the fill shows the revealed share of its frame, from the
// left edge or from the bottom, over the background (or over nothing), in the bar's colour.
TEST_F(ProgressBarTest, DrawsTheRevealedShareOfTheFillOverTheBackground) {
  struct Case {
    bool vertical;
    int background;
    float fraction;
    int revealed;  // columns (horizontal) or rows (vertical) of the fill that show
    float x, y;
    uint32_t colour;
  } cases[] = {
      {false, 0, 0.0f, 0, 0, 0, 0xFFFFFFFF},    {false, 0, 0.25f, 10, 0, 0, 0xFFFFFFFF},
      {false, 0, 0.3f, 12, -100, 50, 0xFFFFFFFF}, {false, 0, 1.0f, 40, 0, 0, 0xFFFFFFFF},
      {false, 0, 1.5f, 40, 0, 0, 0xFFFFFFFF},   {false, 0, -0.5f, 0, 0, 0, 0xFFFFFFFF},
      {false, -1, 0.5f, 20, 30, -40, 0xFFFFFFFF}, {false, 0, 0.5f, 20, 0, 0, 0xFF00FF00},
      {true, 0, 0.0f, 0, 0, 0, 0xFFFFFFFF},     {true, 0, 0.25f, 5, 0, 0, 0xFFFFFFFF},
      {true, 0, 0.5f, 10, 120, -80, 0xFFFFFFFF}, {true, 0, 1.0f, 20, 0, 0, 0xFFFFFFFF},
      {true, -1, 0.75f, 15, 0, 0, 0xFFFFFFFF},  {true, 0, 2.0f, 20, 0, 0, 0xFF00FF00},
  };
  for (const Case& c : cases) {
    const std::string label = formatString("vertical %d, background %d, fraction %.2f", c.vertical, c.background,
                                           double(c.fraction));
    ProgressBar bar(texture, c.background, 1, c.vertical);
    bar.color = c.colour;
    bar.setPosition(c.x, c.y, 0);
    bar.setProgress(c.fraction);
    EXPECT_FLOAT_EQ(bar.progress, c.fraction < 0 ? 0.0f : (c.fraction > 1 ? 1.0f : c.fraction)) << label;
    gfx->clear(0xFF000000);
    bar.render();
    auto img = grab();
    // The 40 x 20 window of the bar on the screen.
    const int left = 380 + int(c.x), top = 290 - int(c.y);
    int wrong = 0;
    for (int py = top - 4; py < top + 24; ++py)
      for (int px = left - 4; px < left + 44; ++px) {
        const int tx = px - left, ty = py - top;
        uint32_t want = 0xFF000000;
        if (tx >= 0 && tx < 40 && ty >= 0 && ty < 20) {
          const bool filled = c.vertical ? ty >= 20 - c.revealed : tx < c.revealed;
          if (filled) want = pattern(tx, 32 + ty);
          else if (c.background >= 0) want = pattern(tx, ty);
          if (want != 0xFF000000) want &= c.colour;  // the channels are 0 or full here
        }
        if (at(*img, px, py) != want && wrong++ < 3)
          ADD_FAILURE() << label << ": pixel " << px << "," << py << std::hex << " is " << at(*img, px, py)
                        << ", want " << want;
      }
    EXPECT_EQ(wrong, 0) << label;
  }
}

// The fill keeps to its frame whatever the bar's scale: twice the size, every texel 2 x 2.
TEST_F(ProgressBarTest, FillFollowsTheBarsScale) {
  ProgressBar bar(texture, -1, 1, false);
  bar.setProgress(0.5f);
  bar.setScaleXY(2.0f);
  gfx->clear(0xFF000000);
  bar.render();
  auto img = grab();
  // 20 revealed texels from the left edge at x = -40: 40 pixels, rows 280 to 319.
  EXPECT_EQ(at(*img, 360, 280), pattern(0, 32));
  EXPECT_EQ(at(*img, 399, 319), pattern(19, 51));
  EXPECT_EQ(at(*img, 400, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 359, 300), 0xFF000000u);
  EXPECT_EQ(at(*img, 370, 279), 0xFF000000u);
}
