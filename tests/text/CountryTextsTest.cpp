// The country names: bound by position to the country table and to stored high-score records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "TextTableSupport.h"

namespace {

std::string lowered(const char* text) {
  std::string s = text;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

TEST(CountryTexts, OneNamePerCountryInEveryColumn) {
  ASSERT_EQ(countryTexts.size(), 241u);
  EXPECT_STREQ(countryTexts[0].name, "COUNTRYNONE");
  EXPECT_EQ(tid::COUNTRYNONE, 199);
  EXPECT_EQ(tid::COUNTRYZW, 439);
  for (int c = 0; c < LANGUAGE_MAX; ++c) {
    std::set<std::string> seen;
    for (const TextRow& row : countryTexts) {
      const char* name = row.columns[c];
      size_t n = std::strlen(name);
      ASSERT_GT(n, 0u) << row.name;
      EXPECT_NE(name[0], ' ') << row.name << " column " << c;
      EXPECT_NE(name[n - 1], ' ') << row.name << " column " << c;
      EXPECT_LE(n, 47u) << row.name << " column " << c;
      for (const char* p = name; *p; ++p) {
        EXPECT_GE(static_cast<unsigned char>(*p), 0x20) << row.name << " column " << c;
        EXPECT_TRUE(*p != '|' && *p != '%') << row.name << " column " << c;
      }
      EXPECT_TRUE(seen.insert(name).second) << name << " twice in column " << c;
    }
  }
}

TEST(CountryTexts, EnglishNamesKeepTheTableOrder) {
  // The order is alphabetical by English name except for the three names placed by hand.
  std::vector<std::string> names;
  for (const TextRow& row : countryTexts.subspan(1)) {
    std::string id = row.name;
    if (id == "COUNTRYMK" || id == "COUNTRYRS" || id == "COUNTRYME") continue;
    for (const char* p = row.columns[0]; *p; ++p) EXPECT_LT(static_cast<unsigned char>(*p), 0x80) << id;
    names.push_back(lowered(row.columns[0]));
  }
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  auto text = [](int id, int column) { return std::string(countryTexts[id - 199].columns[column]); };
  EXPECT_EQ(text(tid::COUNTRYNONE, 0), "not specified");
  EXPECT_EQ(text(tid::COUNTRYNONE, 5), "not specified");
  EXPECT_EQ(text(tid::COUNTRYMK, 0), "F.Y.R.O.M.");
  EXPECT_EQ(text(tid::COUNTRYGS, 0), "South Georgia / South Sandwich Islands");
  EXPECT_EQ(text(tid::COUNTRYAD, 0), "Andorra");
  EXPECT_EQ(text(tid::COUNTRYZW, 0), "Zimbabwe");
  EXPECT_EQ(text(tid::COUNTRYDE, 2), "Deutschland");
  EXPECT_EQ(text(tid::COUNTRYFR, 1), "France");
  EXPECT_EQ(text(tid::COUNTRYES, 4), "Espa\xF1" "a");
  EXPECT_EQ(text(tid::COUNTRYRU, 5), "\xD0\xEE\xF1\xF1\xE8\xFF");  // "Россия" in code page 1251
  for (const TextRow& row : countryTexts)
    EXPECT_EQ(std::strncmp(row.name, "COUNTRY", 7), 0) << row.name;
}

// The widest names set the width of the country picker's list, where every name must fit
// between the entry's arrows in the menu font: the Spanish 395 and the German 230 are the
// longest, the English 395 the longest English one.
TEST(CountryTexts, LongestNames) {
  struct Case {
    int column;
    int id;
    size_t length;
  };
  for (const Case& c : {Case{4, tid::COUNTRYGS, 41}, Case{2, tid::COUNTRYIO, 41}, Case{0, tid::COUNTRYGS, 38}}) {
    size_t longest = 0;
    int longestId = -1;
    for (const TextRow& row : countryTexts)
      if (std::strlen(row.columns[c.column]) > longest) longest = std::strlen(row.columns[c.column]), longestId = row.id;
    EXPECT_EQ(longestId, c.id) << "column " << c.column;
    EXPECT_EQ(longest, c.length) << "column " << c.column;
  }
}
