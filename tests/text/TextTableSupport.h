#pragma once
// Helpers for the text-table tests: the families with their id ranges, the printf signature of a
// text, and a complete table built from whatever families are filled, with stand-ins elsewhere.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/TextUtils.h"
#include "text/Language.h"
#include "text/TextFamilies.h"

namespace texttest {

struct Family {
  const char* name;
  std::span<const TextRow> rows;
  int first, last;
};

inline std::vector<Family> families() {
  return {{"keyNameTexts", keyNameTexts, 9, 198},        {"countryTexts", countryTexts, 199, 439},
          {"menuTexts", menuTexts, 440, 597},            {"networkTexts", networkTexts, 598, 688},
          {"careerTexts", careerTexts, 689, 807},        {"creditsTexts", creditsTexts, 808, 984},
          {"inGameTexts", inGameTexts, 985, 1037},       {"cutsceneTexts1", cutsceneTexts1, 1124, 1286},
          {"cutsceneTexts2", cutsceneTexts2, 1287, 1435}, {"waveBannerTexts", waveBannerTexts, 1436, 1535},
          {"bubbleTexts", bubbleTexts, 1536, 1597}};
}

// The printf conversions of a text in order ("%s", "%.1lf", "%%"), which every column of an id
// must share. A "%" followed by a blank is a literal percent sign of an unformatted text.
inline std::vector<std::string> placeholders(const char* text) {
  std::vector<std::string> found;
  for (const char* p = text; *p; ++p) {
    if (*p != '%') continue;
    const char* q = p + 1;
    if (*q == '%') {
      found.emplace_back("%%");
      p = q;
      continue;
    }
    while (*q == '-' || *q == '+' || *q == '0' || *q == '#') ++q;
    while (*q >= '0' && *q <= '9') ++q;
    if (*q == '.') {
      ++q;
      while (*q >= '0' && *q <= '9') ++q;
    }
    while (*q == 'l' || *q == 'h') ++q;
    if (*q && std::string("sdiufxXc").find(*q) != std::string::npos) {
      found.emplace_back(p, q + 1);
      p = q;
    }
  }
  return found;
}

// A whole table: the real rows of every filled family, and for the ids of an empty family rows
// whose texts name the id and column. Lets a family be tested through Language before the
// table is complete.
class CompletedTable {
 public:
  CompletedTable() {
    std::vector<bool> covered(TEXT_COUNT, false);
    for (const Family& family : families())
      if (!family.rows.empty()) {
        spans.push_back(family.rows);
        for (int id = family.first; id <= family.last; ++id) covered[id] = true;
      } else {
        for (int id = family.first; id <= family.last; ++id) {
          names.push_back(formatString("STANDIN%d", id));
          std::array<std::string, LANGUAGE_MAX> texts;
          for (int c = 0; c < LANGUAGE_MAX; ++c) texts[c] = formatString("stand-in %d/%d", id, c);
          strings.push_back(texts);
          ids.push_back(id);
        }
      }
    for (size_t i = 0; i < ids.size(); ++i) {
      TextRow row{ids[i], names[i].c_str(), {}};
      for (int c = 0; c < LANGUAGE_MAX; ++c) row.columns[c] = strings[i][c].c_str();
      standIns.push_back(row);
    }
    spans.push_back(standIns);
    language = std::make_unique<Language>(spans);
  }
  std::unique_ptr<Language> language;

 private:
  std::vector<int> ids;
  std::vector<std::string> names;
  std::vector<std::array<std::string, LANGUAGE_MAX>> strings;
  std::vector<TextRow> standIns;
  std::vector<std::span<const TextRow>> spans;
};

}  // namespace texttest
