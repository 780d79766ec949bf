// The second half of the table (ids 985 to 1607) as the Language object holds it: the complete
// table passes the constructor's check, and every entry is the family's own constant.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextUtils.h"
#include "text/Language.h"
#include "text/TextFamilies.h"

TEST(SecondHalfInLanguage, CompleteTablePassesTheCheckAndHoldsTheFamilyTexts) {
  Language language;  // the real table, every family; a missing entry would end the program here

  int checked = 0;
  for (std::span<const TextRow> family :
       {inGameTexts, cutsceneTexts1, cutsceneTexts2, waveBannerTexts, bubbleTexts}) {
    for (const TextRow& row : family) {
      ASSERT_NE(row.name, nullptr) << row.id;
      EXPECT_EQ(language.idsByName.at(row.name), row.id) << row.name;
      for (int c = 0; c < LANGUAGE_MAX; ++c)
        EXPECT_EQ(language.texts[c][row.id], row.columns[c]) << row.name << "/" << c;
      ++checked;
    }
  }
  EXPECT_EQ(checked, (1037 - 985 + 1) + (1597 - 1124 + 1));

  for (int c = 0; c < LANGUAGE_MAX; ++c)
    for (int id : {1038, 1123, 1598, 1607}) EXPECT_STREQ(language.texts[c][id], "") << id << "/" << c;

  // Reading through the current column, as the HUD and the banner do.
  language.setCurrentLanguage(5);
  EXPECT_STREQ(language.getText(tid::PLANETNAME11), "Vantorel");
  language.setCurrentLanguage(0);
  EXPECT_EQ(formatString(language.getText(tid::CHAPTERX), 12), "Chapter 12");
  EXPECT_STREQ(language.getText(tid::PLANETNAME0 + 11), "Vantorel");
  EXPECT_STREQ(language.getText(tid::WEAPONNAME0 + 9), "Positron Stream");
}
