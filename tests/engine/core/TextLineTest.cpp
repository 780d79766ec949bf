#include "engine/core/TextLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/TextBlock.h"
#include "engine/core/TextUtils.h"
#include "engine/core/WrappedText.h"
#include "engine/media/GlyphFontFixture.h"
#include "engine/media/SpriteDrawable.h"
#include "engine/media/TextRun.h"

namespace {
// Test texts write the colour-switch byte 0x1E as '^'.
std::string marked(std::string text) {
  std::replace(text.begin(), text.end(), '^', '\x1E');
  return text;
}

// "[text colour width]" per run; the default colour shows as 1.
std::string describeRuns(const OxaBase& line) {
  std::string out;
  for (BasicLink* l = line.firstChild; l; l = l->next) {
    const TextRun* run = static_cast<const TextRun*>(l);
    out += formatString("[%s %x %d]", run->text.c_str(), run->colour, run->width);
  }
  return out;
}

std::string describeLines(const WrappedText& wrapped) {
  std::string out;
  for (BasicLink* l = wrapped.firstChild; l; l = l->next) out += (out.empty() ? "" : " / ") + describeRuns(*static_cast<OxaBase*>(l));
  return out;
}

int countChildren(const OxaBase& o) { return BasicLink::count(&o); }
}  // namespace

using TextLineTest = GlyphFontFixture;

TEST_F(TextLineTest, RunsSplitAtColourSwitches) {
  struct Case {
    const char* text;
    uint32_t startColour;
    const char* runs;
    int width;
    uint32_t endColour;
  } cases[] = {
      {"abc", 1, "[abc 1 30]", 30, 1},
      {"ab cd", 0xFF123456, "[ab cd ff123456 45]", 45, 0xFF123456},
      {"", 0xFF123456, "", 0, 0xFF123456},
      // A leading switch leaves no empty run before it.
      {"^{ffff00}abc", 1, "[abc ffffff00 30]", 30, 0xFFFFFF00},
      // Two in a row: no empty run between them, the second wins.
      {"ab^{ff0000}^{00ff00}cd", 1, "[ab 1 20][cd ff00ff00 20]", 40, 0xFF00FF00},
      // {000001} goes back to the default colour, whatever the line started with.
      {"ab^{ffff00}cd^{000001}ef", 0xFF0000FF, "[ab ff0000ff 20][cd ffffff00 20][ef 1 20]", 60, 1},
      // A switch at the end changes only the colour handed on.
      {"ab^{ff0000}", 1, "[ab 1 20]", 20, 0xFFFF0000},
      {"^{ff0000}", 1, "", 0, 0xFFFF0000},
      // Seven digits fill the code; the missing "}" goes unnoticed and the top byte becomes opaque.
      {"^{abcdefa}x", 1, "[}x ffbcdefa 15]", 15, 0xFFBCDEFA},
      {"^{FFFF00}a", 1, "[a ffffff00 10]", 10, 0xFFFFFF00},
      // The code is always eight bytes, even when its "}" comes early.
      {"^{ff}abcdz", 1, "[z ff0000ff 10]", 10, 0xFF0000FF},
  };
  for (const Case& c : cases) {
    TextLine line(marked(c.text), font.get(), c.startColour);
    EXPECT_EQ(describeRuns(line), c.runs) << c.text;
    EXPECT_EQ(line.width, c.width) << c.text;
    EXPECT_EQ(line.endColor, c.endColour) << c.text;
  }
}

// Texts come from peers too (chat, player names): a broken switch shows as text, loses none of
// the bytes after it, and never reads past the end.
TEST_F(TextLineTest, MalformedColourSwitchShowsAsPlainText) {
  struct Case {
    const char* text;
    const char* runs;
  } cases[] = {
      {"ab^zzzzzzzzcd", "[abzzzzzzzzcd 1 120]"},
      // "{" without a digit; the braces have no glyph and take 5 each.
      {"ab^{xyz}cd", "[ab{xyz}cd 1 80]"},
      // Fewer than eight bytes after the switch byte.
      {"ab^{ff", "[ab{ff 1 45]"},
      {"ab^{ff0000", "[ab{ff0000 1 65]"},
      {"ab^", "[ab 1 20]"},
      {"^", ""},
      // Only the stray byte goes: a good switch right after it still counts.
      {"^^{ff0000}ab", "[ab ffff0000 20]"},
      {"ab^x^{00ff00}cd", "[abx 1 30][cd ff00ff00 20]"},
  };
  for (const Case& c : cases) {
    TextLine line(marked(c.text), font.get(), 1);
    EXPECT_EQ(describeRuns(line), c.runs) << c.text;
  }
  EXPECT_TRUE(logHas("WARNING: TextLine::TextLine(): "));
}

TEST_F(TextLineTest, EmptyRunHasNoWidth) {
  TextRun run("", font.get(), 0xFF00FF00);
  EXPECT_EQ(run.width, 0);
  EXPECT_EQ(run.colour, 0xFF00FF00u);
}

TEST_F(TextLineTest, WrappingAtSpacesAndForcedBreaks) {
  struct Case {
    const char* text;
    int maxWidth;
    const char* lines;
    int width;
  } cases[] = {
      {"", 1000, "", 0},
      {"ab cd ef", 1000, "[ab cd ef 1 70]", 70},
      // "ab cd ef" is 70 wide; the space before "ef" is dropped.
      {"ab cd ef", 50, "[ab cd 1 45] / [ef 1 20]", 45},
      {"ab cd ef", 45, "[ab cd 1 45] / [ef 1 20]", 45},
      {"ab cd ef", 44, "[ab 1 20] / [cd 1 20] / [ef 1 20]", 20},
      // A forced break splits whatever the width, and a closing "|" leaves an empty last line.
      {"ab|cd", 1000, "[ab 1 20] / [cd 1 20]", 20},
      {"ab|", 1000, "[ab 1 20] / ", 20},
      {"a b|c", 1000, "[a b 1 25] / [c 1 10]", 25},
      // A word wider than the limit keeps a line of its own; the next word starts a new one.
      {"abcdefgh ij", 50, "[abcdefgh 1 80] / [ij 1 20]", 80},
      {"ab abcdefgh ij", 50, "[ab 1 20] / [abcdefgh 1 80] / [ij 1 20]", 80},
      // Switches take no room when a line is measured.
      {"ab ^{ff0000}cd ef", 45, "[ab  1 25][cd ffff0000 20] / [ef ffff0000 20]", 45},
  };
  for (const Case& c : cases) {
    WrappedText wrapped(marked(c.text), font.get(), c.maxWidth, -1);
    EXPECT_EQ(describeLines(wrapped), c.lines) << c.text << " in " << c.maxWidth;
    EXPECT_EQ(wrapped.width, c.width) << c.text << " in " << c.maxWidth;
  }
}

TEST_F(TextLineTest, ColourCarriesAcrossLineBreaks) {
  WrappedText wrapped(marked("ab ^{ffff00}cd ef^{000001} gh|ij^{ff0000}|kl"), font.get(), 50, -1);
  EXPECT_EQ(describeLines(wrapped),
            "[ab  1 25][cd ffffff00 20] / [ef ffffff00 20][ gh 1 25] / [ij 1 20] / [kl ffff0000 20]");
}

// A code holding a space or "|" (from a peer) is never cut in two by a line break.
TEST_F(TextLineTest, LineNeverEndsInsideAColourSwitch) {
  WrappedText spaced(marked("ab ^{f 0000}cd"), font.get(), 30, -1);
  EXPECT_EQ(describeLines(spaced), "[ab 1 20] / [cd ff00000f 20]");
  WrappedText barred(marked("ab^{f|0000}cd"), font.get(), 1000, -1);
  EXPECT_EQ(describeLines(barred), "[ab 1 20][cd ff00000f 20]");
}

TEST_F(TextLineTest, HeightCountsLineDistancesAndOneLineHeight) {
  ASSERT_EQ(font->lineHeight, 16);
  struct Case {
    const char* text;
    int lineDistance;
    int lines;
    int height;
    int storedDistance;
  } cases[] = {
      {"a|b|c", 20, 3, 56, 20},
      {"a|b|c", -1, 3, 48, 16},
      {"a", 20, 1, 16, 20},
      {"", 20, 0, 0, 20},
      {"a|b", 0, 2, 16, 0},
  };
  for (const Case& c : cases) {
    WrappedText wrapped(c.text, font.get(), 1000, c.lineDistance);
    EXPECT_EQ(countChildren(wrapped), c.lines) << c.text << " " << c.lineDistance;
    EXPECT_EQ(wrapped.height, c.height) << c.text << " " << c.lineDistance;
    EXPECT_EQ(wrapped.lineDistance, c.storedDistance) << c.text << " " << c.lineDistance;
  }
}

namespace {
// "text@x,y #colour" per sprite of the block.
std::string describeBlock(const TextBlock& block) {
  std::string out;
  for (BasicLink* l = block.firstChild; l; l = l->next) {
    const SpriteDrawable* s = static_cast<const SpriteDrawable*>(l);
    out += formatString("%s%s@%g,%g #%x", out.empty() ? "" : " ", s->text.c_str(), s->position.x, s->position.y,
                        s->color);
  }
  return out;
}
}  // namespace

// Two lines, "ab" + red "cd" (40 wide) over red "ef" (20 wide), 20 apart; the block is
// (2 - 1) x 20 + 16 = 36 high. Each line is aligned on the template's x on its own.
TEST_F(TextLineTest, BlockPlacesRunsByTheTemplatesAlignment) {
  struct Case {
    int flags;
    const char* sprites;
  } cases[] = {
      {0, "ab@100,200 #80ffffff cd@120,200 #ffff0000 ef@100,180 #ffff0000"},
      {4, "ab@80,200 #80ffffff cd@100,200 #ffff0000 ef@90,180 #ffff0000"},
      {8, "ab@60,200 #80ffffff cd@80,200 #ffff0000 ef@80,180 #ffff0000"},
      {4 | 8, "ab@60,200 #80ffffff cd@80,200 #ffff0000 ef@80,180 #ffff0000"},
      {0x10, "ab@100,218 #80ffffff cd@120,218 #ffff0000 ef@100,198 #ffff0000"},
      // The lowest line, 16 high, ends at the template's y.
      {0x20, "ab@100,236 #80ffffff cd@120,236 #ffff0000 ef@100,216 #ffff0000"},
      {0x30, "ab@100,254 #80ffffff cd@120,254 #ffff0000 ef@100,234 #ffff0000"},
      {4 | 0x20, "ab@80,236 #80ffffff cd@100,236 #ffff0000 ef@90,216 #ffff0000"},
  };
  for (const Case& c : cases) {
    SpriteDrawable model(100, 200, 7, marked("ab^{ff0000}cd|ef"), font.get(), 0x80FFFFFF);
    model.layoutFlags = c.flags;
    TextBlock block(&model, 20);
    EXPECT_EQ(describeBlock(block), c.sprites) << c.flags;
  }
}

TEST_F(TextLineTest, BlockSpritesTakeTheTemplatesStyleAndTiming) {
  SpriteDrawable model(0, 0, 7, "ab cd|ef", font.get(), 0xFFFFFFFF);
  model.layoutFlags = 0x44;
  model.bShadow = false;
  model.bRemoveWhenDone = false;
  model.delay = 1, model.duration = 2, model.fadeIn = 0.25, model.fadeOut = 0.5;
  TextBlock block(&model, -1);
  EXPECT_FALSE(block.bRemoveWhenEmpty);
  ASSERT_EQ(countChildren(block), 2);
  const SpriteDrawable* second = static_cast<const SpriteDrawable*>(block.lastChild);
  EXPECT_EQ(second->position, Vector3(-10, -16, 7));  // centred; the font's line height apart
  for (BasicLink* l = block.firstChild; l; l = l->next) {
    const SpriteDrawable* s = static_cast<const SpriteDrawable*>(l);
    EXPECT_EQ(s->font, font.get());
    EXPECT_EQ(s->layoutFlags, 3);
    EXPECT_FALSE(s->bShadow);
    EXPECT_FALSE(s->bRemoveWhenDone);
    EXPECT_EQ(s->delay, 1);
    EXPECT_EQ(s->duration, 2);
    EXPECT_EQ(s->fadeIn, 0.25);
    EXPECT_EQ(s->fadeOut, 0.5);
  }
}

// Sprites with remove-when-done flag themselves one tick after their time is out and the
// block's walk destroys them; the block then flags itself for its parent. Without the flag
// both stay.
TEST_F(TextLineTest, BlockGoesWithItsSpritesOnlyWhenAskedTo) {
  for (bool bRemove : {true, false}) {
    OxaBase parent;
    SpriteDrawable model(0, 0, 0, "ab|cd", font.get(), 0xFFFFFFFF);
    model.duration = 0.5;
    model.bRemoveWhenDone = bRemove;
    TextBlock* block = new TextBlock(&model, -1);
    EXPECT_EQ(block->bRemoveWhenEmpty, bRemove);
    BasicLink::append(block, &parent);
    block->tick(0, 0.5);  // the time runs out
    EXPECT_EQ(countChildren(*block), 2);
    EXPECT_FALSE(block->bDeleted);
    block->tick(0, 0.1);  // the sprites flag themselves and the same walk destroys them
    EXPECT_EQ(countChildren(*block), bRemove ? 0 : 2) << bRemove;
    EXPECT_EQ(block->bDeleted, bRemove);
    parent.tick(0, 0.1);
    EXPECT_EQ(countChildren(parent), bRemove ? 0 : 1) << bRemove;
  }
}

// A block that never had a sprite (an empty text) is as empty as one whose sprites are gone.
TEST_F(TextLineTest, EmptyBlockWithRemovalGoesOnItsFirstTick) {
  SpriteDrawable model(0, 0, 0, "", font.get(), 0xFFFFFFFF);
  TextBlock block(&model, -1);
  EXPECT_EQ(countChildren(block), 0);
  block.tick(0, 0.1);
  EXPECT_TRUE(block.bDeleted);
}
