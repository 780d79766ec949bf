/*
 * Checks how Language builds its table, answers lookups and names the input codes, using made-up
 * texts. SyntheticTable writes texts of the form "id/column" and passes them to the constructor as
 * one family, so a wrong text shows which entry it came from. The ordinary tests then read the
 * object directly or after setCurrentLanguage, which has to come before getText and fillKeyNames.
 * The death tests punch holes in the table or choose a column out of range, and expect the process
 * to end with code 255. Language keeps pointers to the texts, so a SyntheticTable must outlive the
 * object built from it.
 */
#include "text/Language.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TextUtils.h"
#include "text/TextRow.h"

namespace {

// A complete stand-in table: every id outside the metadata rows and the reserved blocks gets a
// row whose texts name the id and the column, so any misplaced pointer shows.
struct SyntheticTable {
  // The rows hold bare pointers into the two vectors below, where index i belongs to the same text
  // in both. A copy of this struct would have rows that still point into the original's strings.
  std::vector<TextRow> rows;
  std::vector<std::string> names;
  std::vector<std::array<std::string, LANGUAGE_MAX>> strings;

  SyntheticTable() {
    // Ids 0 to 8 are the metadata rows, which Language supplies itself.
    for (int id = 9; id < TEXT_COUNT; ++id) {
      if ((id >= 1038 && id <= 1123) || id >= 1598) continue;
      names.push_back(formatString("TEXT%d", id));
      std::array<std::string, LANGUAGE_MAX> texts;
      for (int c = 0; c < LANGUAGE_MAX; ++c) texts[c] = formatString("%d/%d", id, c);
      strings.push_back(texts);
    }
    // Pointers are taken only in this second pass, when both vectors have stopped growing. A
    // reallocation during push_back moves the strings, and short ones such as "17/3" usually live
    // inside the string object, so earlier pointers would dangle.
    for (size_t i = 0; i < names.size(); ++i) {
      // atoi stops at the slash, so the column 0 text "17/0" gives back the id 17.
      TextRow row{std::atoi(strings[i][0].c_str()), names[i].c_str(), {}};
      for (int c = 0; c < LANGUAGE_MAX; ++c) row.columns[c] = strings[i][c].c_str();
      rows.push_back(row);
    }
  }
  // Returns a reference so that a test can null a column before calling build(). Metadata and
  // reserved ids have no row here and throw.
  TextRow& row(int id) {
    for (TextRow& r : rows)
      if (r.id == id) return r;
    throw std::out_of_range("no such row");
  }
  std::unique_ptr<Language> build() {
    // This outer span lives only until build() returns, so the constructor may use it during the
    // call but must not keep it.
    std::span<const TextRow> family(rows);
    return std::make_unique<Language>(std::span<const std::span<const TextRow>>(&family, 1));
  }
};

}  // namespace

TEST(Language, BuildsEveryEntryAndStartsWithoutColumn) {
  SyntheticTable table;
  auto language = table.build();
  EXPECT_EQ(language->currentLanguage, -1);
  for (int c = 0; c < LANGUAGE_MAX; ++c) {
    EXPECT_STREQ(language->texts[c][tid::NULL_], "");
    EXPECT_STREQ(language->texts[c][17], formatString("17/%d", c).c_str());
    EXPECT_STREQ(language->texts[c][1037], formatString("1037/%d", c).c_str());
    // Reserved ids hold an empty text, not a null pointer.
    for (int id : {1038, 1100, 1123, 1598, 1607}) EXPECT_STREQ(language->texts[c][id], "") << id;
  }
  // The metadata rows come with the table itself.
  EXPECT_STREQ(language->texts[0][tid::LANGUAGENAME], "English");
  // The literal is split because a hex escape takes every hex digit that follows; unsplit, the "a"
  // would become part of it.
  EXPECT_STREQ(language->texts[1][tid::LANGUAGENAME], "Fran\xE7" "ais");
  EXPECT_STREQ(language->texts[5][tid::LANGUAGENAME], "\xD0\xF3\xF1\xF1\xEA\xE8\xE9 \xFF\xE7\xFB\xEA");
  EXPECT_STREQ(language->texts[5][tid::LANGUAGECODEPAGE], "1251");
  const char* thousands[LANGUAGE_MAX] = {",", " ", ".", ".", ".", " ", ","};
  const char* decimals[LANGUAGE_MAX] = {".", ",", ",", ",", ",", ",", "."};
  for (int c = 0; c < LANGUAGE_MAX; ++c) {
    EXPECT_STREQ(language->texts[c][tid::THOUSANDSEPARATOR], thousands[c]) << c;
    EXPECT_STREQ(language->texts[c][tid::DECIMALSEPARATOR], decimals[c]) << c;
    for (int id = tid::PLACEHOLDER0; id <= tid::PLACEHOLDER3; ++id)
      EXPECT_STREQ(language->texts[c][id], c == 0 || c == 6 ? " " : "") << id << "/" << c;
  }
  // The code page text is one constant wherever it is the same.
  EXPECT_EQ(language->texts[0][tid::LANGUAGECODEPAGE], language->texts[4][tid::LANGUAGECODEPAGE]);
}

TEST(Language, NamesAnswerWithTheirIds) {
  SyntheticTable table;
  auto language = table.build();
  EXPECT_EQ(language->idsByName.at("NULL"), 0);
  EXPECT_EQ(language->idsByName.at("PLACEHOLDER3"), 8);
  EXPECT_EQ(language->idsByName.at("TEXT1597"), 1597);
  EXPECT_EQ(language->idsByName.count("TEXT1038"), 0u);  // reserved ids have no name
  // Nine metadata names plus one for each row. Two rows sharing a name would leave the map short.
  EXPECT_EQ(language->idsByName.size(), 9u + table.rows.size());
}

TEST(Language, ReadsTheCurrentColumn) {
  SyntheticTable table;
  auto language = table.build();
  for (int c : {0, 3, 6}) {
    language->setCurrentLanguage(c);
    EXPECT_EQ(language->currentLanguage, c);
    EXPECT_STREQ(language->getText(440), formatString("440/%d", c).c_str());
  }
}

TEST(LanguageDeathTest, MissingEntryReportsLowestColumnThenLowestId) {
  // In the fast style the child is forked from the running test and goes straight to the
  // statement, with the table as prepared here.
  GTEST_FLAG_SET(death_test_style, "fast");
  struct Case {
    std::vector<std::pair<int, int>> holes;  // {id, column}
    const char* report;
  };
  // The holes are listed out of order on purpose. The column decides before the id: 1597 in column
  // 0 is reported ahead of 9 in column 6, and within column 3 id 17 comes before 1500.
  const std::vector<Case> cases = {
      {{{17, 3}}, "String 17 is missing from language 3\\."},
      {{{900, 5}, {17, 3}, {1500, 3}}, "String 17 is missing from language 3\\."},
      {{{1597, 0}, {9, 6}}, "String 1597 is missing from language 0\\."},
  };
  for (const Case& c : cases) {
    // A new table for each case keeps the holes of earlier cases from adding up.
    SyntheticTable table;
    for (auto [id, column] : c.holes) table.row(id).columns[column] = nullptr;
    // The pattern also pins the function, file and line that the message prints, so a change to
    // any of them has to be repeated here.
    EXPECT_EXIT(table.build(), testing::ExitedWithCode(255),
                std::string("Error: ") + c.report + "\n Function: Language::Language\\(\\)\n File: Language\\.cpp\n Line: 77");
  }
}

TEST(LanguageDeathTest, MissingFamilyIsReportedAtItsFirstId) {
  GTEST_FLAG_SET(death_test_style, "fast");
  SyntheticTable table;
  // The rows are copied but their pointers still lead into `table`, which must stay alive.
  // Dropping everything up to 198 makes id 9 the first gap.
  std::vector<TextRow> withoutKeyNames;
  for (const TextRow& row : table.rows)
    if (row.id > 198) withoutKeyNames.push_back(row);
  std::span<const TextRow> family(withoutKeyNames);
  EXPECT_EXIT(Language(std::span<const std::span<const TextRow>>(&family, 1)), testing::ExitedWithCode(255),
              "String 9 is missing from language 0\\.");
}

TEST(LanguageDeathTest, ColumnOutsideTheTableIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  SyntheticTable table;
  auto language = table.build();
  EXPECT_EXIT(language->setCurrentLanguage(-1), testing::ExitedWithCode(255),
              "Statement: currentLanguage>=0\n Function: Language::setCurrentLanguage\\(\\)\n File: Language\\.cpp");
  // The exit above happened in a child process, so `language` is still intact and can be used
  // again. Both calls use the first value outside the range.
  EXPECT_EXIT(language->setCurrentLanguage(LANGUAGE_MAX), testing::ExitedWithCode(255),
              "Statement: currentLanguage<LANGUAGE_MAX\n Function: Language::setCurrentLanguage\\(\\)");
}

TEST(Language, KeyNamesGoToTheirInputCodes) {
  SyntheticTable table;
  auto language = table.build();
  language->setCurrentLanguage(2);
  std::array<std::string, KEY_NAME_COUNT> names;
  // A filler that no text contains makes an entry that fillKeyNames skipped visible, including
  // code 0, which must be cleared.
  names.fill("stale");
  language->fillKeyNames(names);
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(names[1], "11/2");      // DIK_ESCAPE
  EXPECT_EQ(names[57], "67/2");     // DIK_SPACE
  EXPECT_EQ(names[83], "93/2");     // DIK_DECIMAL
  EXPECT_EQ(names[86], "94/2");     // DIK_OEM_102
  EXPECT_EQ(names[156], "116/2");   // DIK_NUMPADENTER
  EXPECT_EQ(names[237], "154/2");   // DIK_MEDIASELECT
  EXPECT_EQ(names[256], "155/2");   // DIK_JOYUP
  EXPECT_EQ(names[272], "159/2");   // DIK_JOYBUTTON0
  EXPECT_EQ(names[303], "190/2");   // DIK_JOYBUTTON31
  EXPECT_EQ(names[304], "191/2");   // DIK_MOUSEUP
  EXPECT_EQ(names[311], "198/2");   // DIK_MOUSEBUTTON3
  // Codes without a text of their own get text 10, a hyphen and the code, here "10/2-84".
  for (int code : {84, 85, 89, 99, 152, 238, 255, 260, 271})
    EXPECT_EQ(names[code], formatString("10/2-%d", code)) << code;

  // Every code from 1 up is named exactly once: by one key-name text or by its default name.
  std::vector<int> namedBy(KEY_NAME_COUNT, 0);
  // The ids run from 11 to 198, which makes 188 texts. With codes 1 to 311 to be named, 311 - 188
  // = 123 are left for the default name.
  for (TextId id = tid::DIK_ESCAPE; id <= tid::DIK_MOUSEBUTTON3; ++id) ++namedBy[Language::keyCodeOfKeyNameText(id)];
  int unnamed = 0;
  for (int code = 1; code < KEY_NAME_COUNT; ++code) {
    EXPECT_LE(namedBy[code], 1) << code;
    unnamed += namedBy[code] == 0;
  }
  EXPECT_EQ(namedBy[0], 0);
  EXPECT_EQ(unnamed, 123);

  // A second language replaces every name.
  language->setCurrentLanguage(5);
  language->fillKeyNames(names);
  // Every name from column 2 contains "/2", default names included, so a leftover would be found.
  for (int code = 1; code < KEY_NAME_COUNT; ++code) EXPECT_EQ(names[code].find("/2"), std::string::npos) << code;
  EXPECT_EQ(names[1], "11/5");
}

TEST(Language, RangesForOutsideNumbers) {
  for (int id : {1, 440, 1037, 1607}) EXPECT_TRUE(Language::isTableTextId(id)) << id;
  // Id 0 has an entry in the table but is refused as a number from outside; 1608 is the first id
  // past the end.
  for (int id : {0, -1, 1608, 70000}) EXPECT_FALSE(Language::isTableTextId(id)) << id;
  for (int language : {0, 5, 6}) EXPECT_TRUE(Language::isLanguageColumn(language)) << language;
  for (int language : {-1, 7, 255}) EXPECT_FALSE(Language::isLanguageColumn(language)) << language;
}
