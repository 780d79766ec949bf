#pragma once
// Checks shared by the tests of the second half of the text table (ids 985 to 1607).
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextRow.h"

namespace textcheck {

inline constexpr int RUSSIAN = 5;
inline constexpr int RAW_KEYS = 6;
inline constexpr const char* YELLOW = "\x1E{ffff00}";
inline constexpr const char* DEFAULT_COLOUR = "\x1E{000001}";

// Rows lo..hi, each once and in order, and nothing else.
inline void expectIdsInOrder(std::span<const TextRow> rows, int lo, int hi) {
  ASSERT_EQ(rows.size(), static_cast<size_t>(hi - lo + 1));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].id, lo + static_cast<int>(i));
}

inline const TextRow& rowOf(std::span<const TextRow> rows, int id) {
  for (const TextRow& r : rows)
    if (r.id == id) return r;
  ADD_FAILURE() << "no row " << id;
  static const TextRow missing = RESERVED_TEXT(-1);
  return missing;
}

inline size_t countOf(std::string_view text, std::string_view needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// The printf conversions of a text, in order ("%%" is not one).
inline std::vector<std::string> placeholders(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    while (j < text.size() && std::strchr("-+ #0123456789.lh", text[j])) ++j;
    if (j >= text.size()) {
      out.emplace_back(text.substr(i));
      break;
    }
    if (text[j] != '%') out.emplace_back(text.substr(i, j - i + 1));
    i = j;
  }
  return out;
}

// A byte below 0x20 other than the colour switch 0x1E: a glyph or a control character.
inline bool hasGlyphByte(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 && c != 0x1E) return true;
  return false;
}

// Colour switches as the table uses them: yellow then default, never nested, none left open.
// Returns the number of pairs, or -1 when the switches break that rule.
inline int highlightPairs(std::string_view text) {
  int pairs = 0;
  bool open = false;
  for (size_t at = text.find('\x1E'); at != std::string_view::npos; at = text.find('\x1E', at + 1)) {
    std::string_view sw = text.substr(at, 9);
    if (sw == YELLOW && !open) open = true;
    else if (sw == DEFAULT_COLOUR && open) open = false, ++pairs;
    else return -1;
  }
  return open ? -1 : pairs;
}

// The rules every named row of the table keeps: a text in every column, none null, and the
// seventh column repeating English (for these ids no key name differs).
inline void expectCompleteRow(const TextRow& r, bool allowEmpty = false) {
  ASSERT_NE(r.name, nullptr) << r.id;
  for (int c = 0; c < LANGUAGE_MAX; ++c) {
    ASSERT_NE(r.columns[c], nullptr) << r.id << " column " << c;
    if (!allowEmpty) {
      EXPECT_STRNE(r.columns[c], "") << r.name << " column " << c;
    }
  }
  EXPECT_STREQ(r.columns[RAW_KEYS], r.columns[0]) << r.name;
  // The repeat is the same constant, not a copy.
  EXPECT_EQ(static_cast<const void*>(r.columns[RAW_KEYS]), static_cast<const void*>(r.columns[0])) << r.name;
}

struct EnglishText {
  int id;
  const char* text;
};

inline void expectEnglish(std::span<const TextRow> rows, std::span<const EnglishText> expected) {
  for (const EnglishText& e : expected) EXPECT_STREQ(rowOf(rows, e.id).columns[0], e.text) << e.id;
}

}  // namespace textcheck
