// Accented letters of menu captions and titles, drawn with the generated fonts: the accent must
// stand just above its letter, not up at the frame's border.
#include <algorithm>
#include <memory>
#include <string>

#include "../../game/app/StartupRunFixture.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/SpriteDrawable.h"
#include "text/Language.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/MenuScreen.h"

namespace {

class CaptionAccentsTest : public StartupRunFixture {
 protected:
  void SetUp() override {
    StartupRunFixture::SetUp();
    screen = new MenuScreen();
    Context::attachTo(screen, manager);
    pointAt(screen, Vector3(-390, -290, 0));  // the pointer far from the texts
    frame();
  }
  void TearDown() override {
    BasicLink::remove(screen, manager);
    delete screen;
    StartupRunFixture::TearDown();
  }
  // The screen with only this caption (a button at the centre) or this title drawn.
  std::unique_ptr<MemoryImageFile> draw(bool bTitle, const std::string& text) {
    while (BasicLink* l = screen->firstChild) delete l;
    if (bTitle) menus::addTitle(screen, text);
    else screen->addChild(new MenuButton(0, 0, 0, text, ""));
    frame();
    gfx->clear(0xFF000000);
    gfx->dxDevice->BeginScene();
    manager->renderRoot();
    gfx->dxDevice->EndScene();
    bool ok = false;
    std::unique_ptr<MemoryImageFile> image(gfx->grabBackBuffer(&ok));
    EXPECT_TRUE(ok);
    return image;
  }
  // The rows and columns where `more` is clearly brighter than `less` (ink was added), looking
  // only at the columns from left to right.
  static Rect addedInk(const MemoryImageFile& less, const MemoryImageFile& more, int left = 0, int right = 800) {
    Rect r{right, more.height, 0, 0};
    for (int y = 0; y < more.height; ++y)
      for (int x = left; x < right; ++x) {
        auto level = [&](const MemoryImageFile& img) {
          const uint32_t p = img.pImageData[y * img.width + x];
          return int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF);
        };
        if (level(more) - level(less) > 120) {
          r.left = std::min(r.left, x), r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1), r.bottom = std::max(r.bottom, y + 1);
        }
      }
    return r.right == 0 ? Rect{} : r;
  }
  MenuScreen* screen = nullptr;
};

}  // namespace

// Each case: the accented text and the same text with plain letters. What the accented text adds
// over the plain one is the accents; their lowest row must lie just above the letters' top row.
TEST_F(CaptionAccentsTest, AccentsStandJustAboveTheirLetters) {
  const Language& table = *engine->pLanguage;
  const struct {
    bool bTitle;
    std::string accented, plain;
  } cases[] = {
      {false, table.texts[1][tid::HIGHSCORES], "Pantheon"},  // French: Panthéon
      {false, "\xC9T\xC9", "ETE"},                          // capitals: ÉTÉ
      {false, table.texts[2][tid::BACK], "\x09  Zuruck"},   // German: Zurück
      {true, table.texts[1][tid::HIGHSCORES], "Pantheon"},
      {true, "\xC9T\xC9", "ETE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.bTitle ? "title " : "caption ") + c.plain);
    const auto blank = draw(c.bTitle, ""), plain = draw(c.bTitle, c.plain), accented = draw(c.bTitle, c.accented);
    const Rect accents = addedInk(*plain, *accented);
    ASSERT_GT(accents.right, accents.left) << "no accents drawn";
    // The letters in the accents' columns: the first accent's own letter and any others.
    const Rect under = addedInk(*blank, *plain, accents.left, accents.right);
    ASSERT_GT(under.right, under.left) << "no letter under the accents";
    EXPECT_GE(under.top - accents.bottom, 1) << "accent in its letter";
    EXPECT_LE(under.top - accents.bottom, 4) << "accent floats above its letter";
  }
}
