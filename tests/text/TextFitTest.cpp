// Wave banners, speech bubbles and tips laid out with the generated fonts at the widths of
// the widgets that show them: every line must fit (only a word wider than its widget could
// overflow, and none may be).
#include <string>

#include "engine/core/TextLine.h"
#include "engine/core/TextUtils.h"
#include "engine/core/WrappedText.h"
#include "engine/media/FontQuad.h"
#include "game/app/CatalogueFixture.h"
#include "text/TextFamilies.h"
#include "text/TextRow.h"

namespace {

constexpr int SCREEN_WIDTH = 800;
// The HUD's banner lines wrap at the screen width; the bottom tip line at the width less 400;
// a speech bubble is a third of the screen wide and wraps its text 20 pixels narrower.
constexpr int BANNER_WIDTH = SCREEN_WIDTH;
constexpr int TIP_WIDTH = SCREEN_WIDTH - 400;
constexpr int BUBBLE_WIDTH = SCREEN_WIDTH / 3 - 20;
constexpr int FIRST_TIP_ID = 1571;

class TextFitTest : public CatalogueFixture {
 protected:
  // Sample values in the widest form the game gives them.
  static std::string sample(const char* text) {
    std::string s = text;
    for (size_t at; (at = s.find("%d")) != std::string::npos;) s.replace(at, 2, "120");
    for (size_t at; (at = s.find("%s")) != std::string::npos;) s.replace(at, 2, "RIGHT CONTROL");
    return s;
  }
  void expectFits(std::span<const TextRow> rows, int fromId, int toId, const char* fontName, int width,
                  int language) {
    FontQuad* font = find<FontQuad>(fontName);
    ASSERT_NE(font, nullptr);
    int checked = 0;
    for (const TextRow& row : rows) {
      if (row.id < fromId || row.id > toId || !row.columns[language]) continue;
      const std::string text = sample(row.columns[language]);
      WrappedText wrapped(text, font, width, -1);
      for (BasicLink* line = wrapped.firstChild; line; line = line->next)
        EXPECT_LE(static_cast<TextLine*>(line)->width, width)
            << "id " << row.id << " language " << language << " in " << fontName << ": " << text;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
  void expectAllFit(std::initializer_list<int> languages) {
    for (int language : languages) {
      expectFits(waveBannerTexts, 0, 99999, "fontLarge", BANNER_WIDTH, language);
      expectFits(bubbleTexts, 0, FIRST_TIP_ID - 1, "fontSmall", BUBBLE_WIDTH, language);
      expectFits(bubbleTexts, FIRST_TIP_ID, 99999, "fontSmall", TIP_WIDTH, language);
    }
  }
};

}  // namespace

TEST_F(TextFitTest, LatinColumnsFitTheirWidgets) {
  loadAll(0);
  expectAllFit({0, 1, 2, 3, 4, 6});
}

TEST_F(TextFitTest, RussianFitsItsWidgets) {
  loadAll(5);
  expectAllFit({5});
}
