// Title and credits texts, checked the way the credits builder reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextTableSupport.h"

namespace {

// The index is the distance from tid::BRUMVALE, so the rows have to follow one another in id order
// without gaps.
std::string creditsText(int id, int column) {
  return creditsTexts[static_cast<size_t>(id - tid::BRUMVALE)].columns[column];
}

// Slots without a credit hold "--" instead of an empty string. Of the twenty slots 824 to 843 this
// leaves five in use, 824 to 828.
bool emptySlot(int id) { return (id >= 829 && id <= 843) || id == 845 || id >= 979; }

// The rows the builder appends, as left and right parts, from the title line to the last tester.
std::vector<std::pair<std::string, std::string>> creditRows(int column) {
  auto t = [column](int id) { return creditsText(id, column); };
  std::vector<std::pair<std::string, std::string>> rows = {
      {t(808), ""}, {t(809), ""}, {"", ""}, {t(810), ""}, {"", ""},      {t(812), " "},
      {t(813), " "}, {t(814), t(815)}, {t(816), t(817)}, {t(819), t(820)}, {t(821), t(822)}};
  for (int n = 1; n <= 20; ++n) {
    std::string right = t(823 + n);
    // Skips unused slots, so that the placeholder does not become a row.
    if (right.empty() || right.rfind("--", 0) == 0) continue;
    // The heading 823 stands beside the first entry alone; later entries leave the left part
    // empty.
    rows.emplace_back(n == 1 ? t(823) : "", right);
  }
  rows.emplace_back(t(846), t(847));
  // Runs from 848 to 978 and so ends just before the unused slots that start at 979.
  for (int m = 1; m <= 131; ++m) rows.emplace_back("", t(847 + m));
  return rows;
}

}  // namespace

TEST(CreditsTexts, EveryColumnBuildsTheSameList) {
  for (int column = 0; column < LANGUAGE_MAX; ++column) {
    auto rows = creditRows(column);
    // 11 fixed rows, 5 translators, the row 846/847 and 131 more names make 148.
    EXPECT_EQ(rows.size(), 148u) << column;
    for (const auto& [left, right] : rows) {
      EXPECT_NE(left, "--") << column;
      EXPECT_NE(right, "--") << column;
    }
    EXPECT_EQ(creditsText(tid::BRUMVALE, column), "Brumvale");
    EXPECT_EQ(creditsText(tid::VANTORELCAPS, column), "VANTOREL");
    EXPECT_NE(creditsText(tid::COPYRIGHT, column).find('\xA9'), std::string::npos) << column;
    // The first line ends in a comma because the sentence or list runs on in the second, which
    // must not end in one.
    EXPECT_EQ(creditsText(tid::CREDITS1A1, column).back(), ',') << column;
    EXPECT_NE(creditsText(tid::CREDITS1A2, column).back(), ',') << column;
  }
  EXPECT_EQ(creditsText(tid::CREDITS, 0), "Credits");
}

TEST(CreditsTexts, EmptySlotsAndNames) {
  for (const TextRow& row : creditsTexts)
    for (int column = 0; column < LANGUAGE_MAX; ++column) {
      std::string text = row.columns[column];
      EXPECT_EQ(text == "--", emptySlot(row.id)) << row.name << "/" << column;
      EXPECT_EQ(text.find_first_of("|%"), std::string::npos) << row.name;
    }
  // Tester names are the same in every column, and no tester is listed twice.
  std::vector<std::string> testers;
  for (int id = tid::CREDITS10B00; id <= tid::CREDITS10B131; ++id) {
    for (int column = 1; column < LANGUAGE_MAX; ++column) EXPECT_EQ(creditsText(id, column), creditsText(id, 0));
    testers.push_back(creditsText(id, 0));
  }
  // Sorting puts equal names side by side, which adjacent_find needs in order to see a duplicate.
  std::sort(testers.begin(), testers.end());
  EXPECT_EQ(std::adjacent_find(testers.begin(), testers.end()), testers.end());
  // Five translators, each with the language in parentheses.
  for (int id = tid::CREDITS5B1; id < tid::CREDITS5B1 + 5; ++id)
    for (int column = 0; column < LANGUAGE_MAX; ++column) {
      EXPECT_EQ(creditsText(id, column).back(), ')') << id;
      EXPECT_NE(creditsText(id, column).find(" ("), std::string::npos) << id;
    }
}
