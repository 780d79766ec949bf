#include "game/effects/ChildGroup.h"

#include <gtest/gtest.h>

#include <string>

#include "EffectsFixture.h"
#include "engine/media/SpriteDrawable.h"
#include "game/effects/GlyphSprite.h"

namespace {
using TextGroupTest = EffectsFixture;
}  // namespace

// A glyph starting at 0.5 s for 2 s, by its own time: stretched, right of its anchor and
// transparent until it starts, snapping in over a quarter second, resting, then stretching out
// to the left while it fades over its last quarter second.
TEST_F(TextGroupTest, GlyphFliesInRestsAndStretchesOut) {
  Skin* glyph = font->symbol('a').pQuad;
  const float w = glyph->width;
  GlyphSprite g(glyph, 100, 50, 0, 0.5, 2.0);
  g.color = 0x00FF8000;
  struct Case {
    double T;
    float scaleX, offset;
    uint32_t alpha;
  };
  const Case cases[] = {{0.25, 8, 64, 0},     {0.5, 8, 64, 0},      {0.625, 2.75f, 16, 191},
                        {0.75, 1, 0, 255},    {2.0, 1, 0, 255},     {2.25, 1, 0, 255},
                        {2.375, 2.75f, -16 - 1.75f * w, 191},   {2.5, 8, -64 - 7 * w, 0}};
  double T = 0;
  for (const Case& c : cases) {
    g.tick(0, c.T - T);
    T = c.T;
    EXPECT_FLOAT_EQ(g.scale.x, c.scaleX) << c.T;
    EXPECT_FLOAT_EQ(g.scale.y, 1.0f);
    EXPECT_FLOAT_EQ(g.position.x, 100 + c.offset) << c.T;
    EXPECT_FLOAT_EQ(g.position.y, 50);
    EXPECT_EQ(g.color >> 24, c.alpha) << c.T;
    EXPECT_EQ(g.color & 0xFFFFFF, 0xFF8000u) << "the creator's colour stays";
    EXPECT_FALSE(g.bDeleted) << c.T;
  }
  g.tick(0, 0.001);
  EXPECT_TRUE(g.bDeleted);
}

// One glyph per symbol (blanks too), starting 1/n s apart so the whole text spells itself out
// in one second, each shown for the group's duration; the group goes with its last glyph. A
// line break counts among the n symbols but gets no glyph.
TEST_F(TextGroupTest, PerGlyphTextSpellsItselfOutInOneSecond) {
  struct Case {
    std::string text;
    double lastStart;
  };
  const Case cases[] = {{"abcdefghij klmnopqrs", 0.95}, {"ab", 0.5}, {"a", 0.0}, {"abcd|efgh", 7.0 / 9.0}};
  for (const Case& c : cases) {
    ChildGroup group(font.get(), 0, 0, 0, true, 0);
    group.build(c.text, 3.0);
    const auto glyphs = children<GlyphSprite>(&group);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_DOUBLE_EQ(glyphs.front()->startTime, 0.0) << c.text;
    EXPECT_NEAR(glyphs.back()->startTime, c.lastStart, 1e-9) << c.text;
    for (GlyphSprite* g : glyphs) EXPECT_EQ(g->duration, 3.0);
    int ticks = 0;
    while (!group.bDeleted && ticks < 1000) group.tick(0, 0.01), ++ticks;
    EXPECT_NEAR(ticks * 0.01, c.lastStart + 3.0, 0.02) << c.text;
  }
}

// The pen walks each line by the glyphs' advances; the flags align lines and the block.
TEST_F(TextGroupTest, BlockAlignsItsLinesOnTheAnchor) {
  const int lineDistance = int(float(font->lineHeight) * 1.25f);
  struct Case {
    int flags;
    float firstX, secondX, topY;
  };
  // "abcd" is 40 wide, "ef" 20; two lines make a block of lineDistance + line height.
  const float height = float(lineDistance + font->lineHeight);
  const Case cases[] = {{0, 200, 200, 100},
                        {0x04, 180, 190, 100},
                        {0x08, 160, 180, 100},
                        {0x0C, 160, 180, 100},
                        {0x10, 200, 200, 100 + float(int(height) / 2)},
                        {0x20 | 0x04, 180, 190, 100 + height}};
  for (const Case& c : cases) {
    ChildGroup group(font.get(), 200, 100, 0, true, c.flags);
    group.build("abcd|ef", 1.0);
    const auto glyphs = children<GlyphSprite>(&group);
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_EQ(glyphs[0]->anchor.x, c.firstX) << c.flags;
    EXPECT_EQ(glyphs[3]->anchor.x, c.firstX + 30) << c.flags;
    EXPECT_EQ(glyphs[4]->anchor.x, c.secondX) << c.flags;
    EXPECT_EQ(glyphs[0]->anchor.y, c.topY) << c.flags;
    EXPECT_EQ(glyphs[4]->anchor.y, c.topY - float(lineDistance)) << c.flags;
  }
  // Lines wrap at spaces within the wrap width.
  ChildGroup narrow(font.get(), 0, 0, 0, true, 0);
  narrow.wrapWidth = 45;
  narrow.build("abc def", 1.0);
  const auto glyphs = children<GlyphSprite>(&narrow);
  ASSERT_FALSE(glyphs.empty());
  EXPECT_EQ(glyphs.back()->anchor.y, -float(lineDistance));
  EXPECT_EQ(glyphs.back()->anchor.x, 20);
}

// Without per-glyph: one text sprite per colour run, fading in and out over a second; the
// markup back to the default colour turns the run white.
TEST_F(TextGroupTest, RunsBecomeTextSpritesAndTheDefaultColourIsWhite) {
  ChildGroup group(font.get(), 0, 0, 0, false, 0);
  group.build("ab\x1e{ff0000}cd\x1e{000001}ef", 2.0);
  const auto runs = children<SpriteDrawable>(&group);
  ASSERT_EQ(runs.size(), 3u);
  const uint32_t colours[] = {0xFFFFFFFF, 0xFFFF0000, 0xFFFFFFFF};
  const float xs[] = {0, 20, 40};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[i]->color, colours[i]) << i;
    EXPECT_EQ(runs[i]->position.x, xs[i]) << i;
    EXPECT_EQ(runs[i]->duration, 2.0);
    EXPECT_EQ(runs[i]->fadeIn, 1.0);
    EXPECT_EQ(runs[i]->fadeOut, 1.0);
    EXPECT_EQ(runs[i]->layoutFlags, 3);
    EXPECT_FALSE(runs[i]->bShadow);
  }
  // Per glyph, the coloured run's letters carry its colour.
  ChildGroup glyphs(font.get(), 0, 0, 0, true, 0);
  glyphs.build("a\x1e{00ff00}b\x1e{000001}c", 1.0);
  const auto g = children<GlyphSprite>(&glyphs);
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0]->color, 0xFFFFFFFFu);
  EXPECT_EQ(g[1]->color, 0xFF00FF00u);
  EXPECT_EQ(g[2]->color, 0xFFFFFFFFu);
}

TEST_F(TextGroupTest, RebuildReplacesAndAnEmptyTextEmptiesTheGroup) {
  ChildGroup group(font.get(), 0, 0, 0, true, 0);
  group.build("abc", 5.0);
  group.build("de", 5.0);
  EXPECT_EQ(children<GlyphSprite>(&group).size(), 2u) << "the old text is gone";
  group.build("", 5.0);
  EXPECT_EQ(group.getFirstChild(), nullptr);
  EXPECT_FALSE(group.bDeleted);
  group.tick(0, 0.01);
  EXPECT_TRUE(group.bDeleted) << "removes itself at its next tick";
  ChildGroup kept(font.get(), 0, 0, 0, true, 0);
  kept.bRemoveWhenEmpty = false;
  kept.build("", 1.0);
  kept.tick(0, 0.01);
  EXPECT_FALSE(kept.bDeleted);
}
