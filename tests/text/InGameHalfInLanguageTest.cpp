// The second half of the table (ids 985 to 1607) as the Language object holds it: the complete
// table passes the constructor's check, and every entry is the family's own constant.
#include <gtest/gtest.h>

#include <string>

#include "TextTableSupport.h"

TEST(SecondHalfInLanguage, CompleteTablePassesTheCheckAndHoldsTheFamilyTexts) {
  // Families of the first half that are not filled yet are stood in for; ours are real.
  texttest::CompletedTable table;
  const Language& language = *table.language;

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
  Language& current = *table.language;
  current.setCurrentLanguage(5);
  EXPECT_STREQ(current.getText(tid::PLANETNAME11), "Vantorel");
  current.setCurrentLanguage(0);
  EXPECT_EQ(formatString(current.getText(tid::CHAPTERX), 12), "Chapter 12");
  EXPECT_STREQ(current.getText(tid::PLANETNAME0 + 11), "Vantorel");
  EXPECT_STREQ(current.getText(tid::WEAPONNAME0 + 9), "Positron Stream");
}
