#include "engine/media/Starfield.h"

#include <cmath>

#include "../../platform/SdlEvents.h"
#include "../../ui/UiFixture.h"

namespace {

// The five pictures as 64 x 32 pattern textures; the hyperspace one in another colour.
uint32_t hyperspacePixel(int x, int y) { return 0xFF000080u | uint32_t(x) << 16 | uint32_t(y) << 8; }

class StarfieldTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    for (const char* name : {"starfield", "starfieldRed", "starfieldGreen", "starfieldCyan"})
      skins.push_back(addTexture(name, 64, 32)->skins[0]);
    skins.push_back(addTexture("starfieldHyperspace", 64, 32, {}, hyperspacePixel)->skins[0]);
  }
  // The field drawn inside a plain screen with the default camera.
  std::unique_ptr<MemoryImageFile> draw(Starfield& field, uint32_t clearColour = 0xFF000000) {
    Context screen;
    BasicLink::append(&field, &screen);
    gfx->clear(clearColour);
    screen.renderRoot();
    BasicLink::remove(&field, &screen);
    return grab();
  }
  // The texel of the 64 x 32 tile under a pixel: tiles are centred on their positions, which
  // stand at minus the offset modulo the (scaled) tile size.
  static uint32_t texelUnder(int px, int py, float ox, float oy, int scale) {
    const double w = 64.0 * scale, h = 32.0 * scale;
    const double wx = px - 400 + 0.5, wy = 300 - py - 0.5;  // the pixel's centre in world units
    const int sx = int(std::floor(std::fmod(std::fmod(wx + ox + w / 2, w) + w, w)));
    const int sy = int(std::floor(std::fmod(std::fmod(h / 2 - oy - wy, h) + h, h)));
    return pattern(sx / scale, sy / scale);
  }
  std::vector<Skin*> skins;
};

}  // namespace

// The offset moves by the speed along the direction and wraps into one tile, whatever the
// sign of the speed and however long the step.
TEST_F(StarfieldTest, OffsetScrollsAlongTheDirectionAndWrapsIntoOneTile) {
  struct Case {
    float speed, direction;
    double dt;
    int ticks;
    float x, y;
  } cases[] = {
      {0, 0, 1.0, 5, 0, 0},           {32, 0, 0.5, 1, 16, 0},       {32, 0, 0.5, 5, 16, 0},
      {-32, 0, 0.5, 1, 48, 0},        {10, PI_F32 / 2, 1.0, 1, 0, 10}, {10, PI_F32 / 2, 1.0, 4, 0, 8},
      {-10, PI_F32 / 2, 1.0, 1, 0, 22}, {100, 0, 1000.0, 1, 32, 0},  {-100, PI_F32, 1000.0, 1, 32, 0},
      {1e30f, 0, 1.0, 1, -1, 0},  // any place inside the tile will do
  };
  for (const Case& c : cases) {
    Starfield field(false);
    field.speed.setValue(c.speed);
    field.direction.setValue(c.direction);
    for (int i = 0; i < c.ticks; ++i) field.tick(0, c.dt);
    const std::string label = formatString("speed %g, direction %g, %d x %g s", double(c.speed),
                                           double(c.direction), c.ticks, c.dt);
    EXPECT_GE(field.offset.x, 0.0f) << label;
    EXPECT_LT(field.offset.x, 64.0f) << label;
    EXPECT_GE(field.offset.y, 0.0f) << label;
    EXPECT_LT(field.offset.y, 32.0f) << label;
    if (c.x >= 0) {
      EXPECT_NEAR(field.offset.x, c.x, 1e-2) << label;
    }
    EXPECT_NEAR(field.offset.y, c.y, 1e-2) << label;
  }
}

// Speed and direction are ticked before the step: halfway through a linear change the field
// moves at half the new speed; a new field looks up.
TEST_F(StarfieldTest, SpeedAndDirectionChangeSmoothly) {
  Starfield field(false);
  EXPECT_FLOAT_EQ(field.direction.value, PI_F32 / 2);
  field.direction.setValue(0);
  field.speed.setTarget(40, 0.5f);
  field.tick(0, 1.0);
  EXPECT_FLOAT_EQ(field.speed.value, 20);
  EXPECT_NEAR(field.offset.x, 20, 1e-4);
  field.tick(0, 1.0);
  EXPECT_NEAR(field.offset.x, 60, 1e-4);
  field.tick(0, 1.0);
  EXPECT_NEAR(field.offset.x, 36, 1e-4);  // 100, wrapped
}

TEST_F(StarfieldTest, StylesPickThePictureAndUnknownStylesKeepIt) {
  Starfield field(false);
  EXPECT_EQ(field.pSkin, skins[0]);
  struct Step {
    int style;
    int skin;
  } steps[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {-1, 3}, {0, 0}, {7, 0}};
  for (const Step& s : steps) {
    field.setStyle(s.style);
    EXPECT_EQ(field.style, s.style);
    EXPECT_EQ(field.pSkin, skins[size_t(s.skin)]) << "style " << s.style;
  }
  Starfield hyper(true);
  for (int style : {0, 1, 3, 4, -2}) {
    hyper.setStyle(style);
    EXPECT_EQ(hyper.style, style);
    EXPECT_EQ(hyper.pSkin, skins[4]) << "style " << style;
  }
}

// Every pixel of the screen shows the tile texel under it: the tiles stand against the offset
// and cover the view up to its top and right edges, also at twice the size.
TEST_F(StarfieldTest, TilesCoverTheWholeViewShiftedAgainstTheOffset) {
  struct Case {
    float ox, oy, scale;
  } cases[] = {{0, 0, 1}, {40, 24, 1}, {63, 31, 1}, {17, 5, 2}, {40, 24, 2}};
  for (const Case& c : cases) {
    Starfield field(false);
    field.offset = Vector3(c.ox, c.oy, 0);
    field.setScaleXY(c.scale);
    auto img = draw(field);
    int wrong = 0;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px) {
        if (at(*img, px, py) != texelUnder(px, py, c.ox, c.oy, int(c.scale)) && wrong++ < 3)
          ADD_FAILURE() << "offset " << c.ox << "," << c.oy << " scale " << c.scale << ": pixel " << px << ","
                        << py;
      }
    EXPECT_EQ(wrong, 0) << "offset " << c.ox << "," << c.oy << " scale " << c.scale;
  }
}

// A see-through colour, a screenshot's alpha pass and a low-detail hyperspace field draw
// nothing; the hyperspace field shows at high detail.
TEST_F(StarfieldTest, HiddenWhenTransparentCapturingOrLowDetailHyperspace) {
  struct Case {
    bool hyperspace;
    uint32_t colour;
    bool alphaPass;
    int detail;
    uint32_t centre;  // the texel at the middle of the screen, or black for nothing
  } cases[] = {
      {false, 0xFFFFFFFF, false, 0, texelUnder(400, 300, 0, 0, 1)}, {false, 0x00FFFFFF, false, 1, 0xFF000000},
      {false, 0xFFFFFFFF, true, 1, 0xFF000000},       {true, 0xFFFFFFFF, false, 1, hyperspacePixel(32, 16)},
      {true, 0xFFFFFFFF, false, 0, 0xFF000000},
  };
  for (const Case& c : cases) {
    app->settings.detail = c.detail;
    Starfield field(c.hyperspace);
    field.color = c.colour;
    gfx->bAlphaPass = c.alphaPass;
    auto img = draw(field);
    gfx->bAlphaPass = false;
    EXPECT_EQ(at(*img, 400, 300), c.centre) << "hyperspace " << c.hyperspace << ", colour " << std::hex << c.colour
                                            << ", alpha pass " << c.alphaPass << ", detail " << c.detail;
  }
}

// In the frame in which F9 goes down with Right Shift held the field is a black rectangle.
TEST_F(StarfieldTest, ScreenshotKeyFrameFillsTheViewBlack) {
  Starfield field(false);
  sdlevents::key(SDL_SCANCODE_RSHIFT, true);
  poll(0.1);
  EXPECT_EQ(at(*draw(field, 0xFFFFFFFF), 10, 10), texelUnder(10, 10, 0, 0, 1)) << "Right Shift alone";
  sdlevents::key(SDL_SCANCODE_F9, true);
  poll(0.1);
  auto img = draw(field, 0xFFFFFFFF);
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(at(*img, x, y), 0xFF000000u);
  poll(0.1);  // still held: an ordinary frame again
  EXPECT_EQ(at(*draw(field, 0xFFFFFFFF), 400, 300), texelUnder(400, 300, 0, 0, 1));
  sdlevents::key(SDL_SCANCODE_F9, false);
  sdlevents::key(SDL_SCANCODE_RSHIFT, false);
  poll(0.1);
}

// Covers of the screen are left undrawn for one render: pixels well inside them keep the
// clear colour, every other pixel away from their edges shows its texel, with the tiles
// moved and scaled, covers across tile edges and beyond the screen; the render after draws
// the whole field again.
TEST_F(StarfieldTest, CoversAreLeftOutForOneRender) {
  // Virtual-screen rectangles (left, top, right, bottom; y upward from the bottom edge).
  const std::vector<ViewRect> covers = {{100, 500, 300, 400}, {590, 610, 820, 555}, {20, 90, 90, 10}};
  // The pixels a cover holds whole, and those it leaves alone (a pixel's span from either edge).
  auto inCover = [&](int px, int py, float margin) {
    for (const ViewRect& c : covers) {
      const float x = float(px), y = float(600 - py - 1);  // the pixel's lower-left corner
      if (x >= c.left + margin && x + 1 <= c.right - margin && y >= c.bottom + margin && y + 1 <= c.top - margin)
        return true;
    }
    return false;
  };
  struct Case {
    float ox, oy, scale;
  } cases[] = {{0, 0, 1}, {40, 24, 1}, {17, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(formatString("offset %g,%g scale %g", double(c.ox), double(c.oy), double(c.scale)));
    Starfield field(false);
    field.offset = Vector3(c.ox, c.oy, 0);
    field.setScaleXY(c.scale);
    field.screenCovers = covers;
    auto img = draw(field, 0xFF203040);
    EXPECT_TRUE(field.screenCovers.empty()) << "taken by the render";
    int wrong = 0, leftOut = 0;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px) {
        const uint32_t want = texelUnder(px, py, c.ox, c.oy, int(c.scale));
        if (inCover(px, py, 1.0f)) {
          ++leftOut;
          wrong += at(*img, px, py) != 0xFF203040u;
        } else if (!inCover(px, py, -1.0f)) {
          wrong += at(*img, px, py) != want;
        }
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(leftOut, 198 * 98 + 208 * 43 + 68 * 78) << "the covers' inner pixels";
    auto again = draw(field, 0xFF203040);
    for (auto [x, y] : {std::pair{200, 150}, {700, 20}, {50, 550}})
      EXPECT_EQ(at(*again, x, y), texelUnder(x, y, c.ox, c.oy, int(c.scale))) << x << "," << y;
  }
}
