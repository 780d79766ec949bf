#include "engine/media/MessageViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GlyphFontFixture.h"
#include "engine/core/ResourceManager.h"
#include "engine/core/TextUtils.h"
#include "engine/core/TimeKeeper.h"
#include "platform/timer/Clock.h"

namespace {
// A millisecond clock moved by hand.
struct HandClock : platform::ClockSource {
  uint32_t ms = 5000;
  int64_t counter() override { return 0; }
  int64_t counterFrequency() override { return 0; }
  uint32_t milliseconds() override { return ms; }
  void sleep(uint32_t) override {}
};

// The glyph font (letters 10 wide, a space 5) as "fontMedium", and an engine clock moved by hand.
class MessageViewerTest : public GlyphFontFixture {
 protected:
  void SetUp() override {
    GlyphFontFixture::SetUp();
    engine->pResourceManager = new ResourceManager();
    engine->pResourceManager->addResource("fontMedium", font.get());
    engine->pTimeKeeper = new TimeKeeper(&clock);
  }
  void TearDown() override {
    delete engine->pTimeKeeper;
    delete engine->pResourceManager;
    engine->pTimeKeeper = nullptr;
    engine->pResourceManager = nullptr;
    GlyphFontFixture::TearDown();
  }
  void advance(double seconds) { clock.ms += uint32_t(seconds * 1000); }
  HandClock clock;
};
}  // namespace

TEST_F(MessageViewerTest, MessagesWrapBreakAndDropOffTheTop) {
  MessageViewer v;
  EXPECT_EQ(v.maxWidth, 790);
  EXPECT_EQ(v.lineStep, -float(font->lineHeight));
  v.maxWidth = 100;  // ten letters
  v.addMessage("abcdefgh abcdefgh");
  v.addMessage("ab|cd");
  ASSERT_EQ(v.lines.size(), 4u);
  EXPECT_EQ(v.lines[0], "abcdefgh");
  EXPECT_EQ(v.lines[1], "abcdefgh");
  EXPECT_EQ(v.lines[2], "ab");
  EXPECT_EQ(v.lines[3], "cd");
  v.addMessage("x\x1e{ff0000}red");
  EXPECT_EQ(v.lines.back(), "xred") << "colour switches are not printed";
  MessageViewer ten;
  for (int i = 0; i < 11; ++i) ten.addMessage(std::string(1, char('a' + i)));
  ASSERT_EQ(ten.lines.size(), 10u);
  EXPECT_EQ(ten.lines.front(), "b");
  EXPECT_EQ(ten.lines.back(), "k");
}

// Fully visible for four seconds after the last message, fading in the fifth, then gone; a
// new message shows the block again at once. Nothing before the first tick.
TEST_F(MessageViewerTest, TheBlockFadesAfterItsDelay) {
  MessageViewer v;
  EXPECT_EQ(v.opacity, 0.0f);
  v.fadeDelay = 5;
  v.addMessage("hello");
  struct Step {
    double after;
    float opacity;
  };
  for (const Step s : {Step{2.0, 1.0f}, Step{2.0, 1.0f}, Step{0.5, 0.5f}, Step{0.5, 0.0f}, Step{3.0, 0.0f}}) {
    advance(s.after);
    v.tick(0, s.after);
    EXPECT_NEAR(v.opacity, s.opacity, 1e-3f);
  }
  v.addMessage("again");
  v.tick(0, 0);
  EXPECT_EQ(v.opacity, 1.0f);
  MessageViewer steady;
  steady.tick(0, 0);
  EXPECT_EQ(steady.opacity, 1.0f) << "without a delay it never fades";
}

// Oldest line first from the anchor downwards, or ending at the anchor bottom up; older lines
// at half brightness with bDimOlder, in the fade's alpha.
TEST_F(MessageViewerTest, LinesAreDrawnInOrderDimmedAndFaded) {
  MessageViewer v;
  v.layoutFlags = 0;
  v.position = Vector3(-300, 100, 0);
  v.bDimOlder = true;
  v.colour = 0xFFFFFFFF;
  v.addMessage("aa");
  v.addMessage("aa");
  v.tick(0, 0);
  v.render();
  auto img = grab();
  const int step = font->lineHeight;
  // The glyphs are solid white: the newer line (lower on screen) is white, the older half grey.
  const uint32_t older = at(*img, 400 - 300 + 5, 300 - 100 + 8);
  const uint32_t newer = at(*img, 400 - 300 + 5, 300 - 100 + step + 8);
  EXPECT_TRUE(near(older, 0xFF7F7F7F, 2)) << std::hex << older;
  EXPECT_TRUE(near(newer, 0xFFFFFFFF, 2)) << std::hex << newer;
  EXPECT_EQ(scaleColorRGB(0x80FF7F01, 0.5f), 0x807F3F00u);
  EXPECT_EQ(scaleColorRGB(0xFF102030, 2.0f), 0xFF204060u);
  EXPECT_EQ(scaleColorRGB(0xFFF0F0F0, 2.0f), 0xFFFFFFFFu);
  v.bHidden = true;
  gfx->clear(0xFF000000);
  v.render();
  EXPECT_EQ(at(*grab(), 400 - 300 + 5, 300 - 100 + 8), 0xFF000000u);
}
