// Invariants that every family of the text table keeps, checked row by row on the real texts.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "TextTableSupport.h"

using texttest::families;
using texttest::Family;
using texttest::placeholders;

namespace {

// Runs the same structural checks over every filled family: ids without gaps, unique names, no
// missing text, matching conversions and legal control bytes. The tests get their rows from
// filledFamilies, so an empty family is passed over rather than failed, and only the whole-table
// test at the end skips itself until all are filled. The id sets and small predicates up here hold
// the permitted exceptions; most are checked both ways, so an exception that no longer applies
// fails too.
const std::set<int> RESERVED_IDS = {460, 594, 595};

// The key names whose column 6 gives the raw identifier instead of the display name.
const std::set<int> RAW_KEY_NAME_IDS = {11,  22,  23,  24,  25,  36,  37,  38,  39,  49,  50,  51,  52,  53,  61,
                                        62,  63,  64,  65,  66,  67,  68,  79,  80,  81,  82,  83,  84,  85,  86,
                                        87,  88,  89,  90,  91,  92,  93,  101, 104, 105, 116, 117, 126, 127, 128,
                                        129, 130, 132, 135, 137, 138, 139, 140, 142, 195, 196, 197, 198};

// Texts that are empty on purpose: {id, column}.
bool emptyByDesign(int id, int column) {
  // DIK_NONE has a text in columns 2 and 3 only; its other columns must stay empty.
  if (id == tid::DIK_NONE) return column != 2 && column != 3;
  return false;
}

// A byte below 0x20 is a glyph of the font; only these glyphs and the colour switch are used.
bool allowedControlByte(unsigned char b) {
  return b == 0x02 || (b >= 0x03 && b <= 0x06) || b == 0x09 || b == 0x0A || b == 0x0D || b == 0x0E || b == 0x1E;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Every 0x1E opens a well-formed switch "{RRGGBB}"; returns the first fault or "".
std::string colourSwitchFault(const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p != '\x1E') continue;
    // A switch takes nine bytes: the marker, a brace, six digits and a brace. Testing the length
    // first keeps p[8] and the digit loop inside the string.
    if (std::strlen(p) < 9 || p[1] != '{' || p[8] != '}') return "switch without braces";
    for (int i = 2; i < 8; ++i)
      if (!isHex(p[i])) return "switch with a non-hexadecimal digit";
    // This stops on the closing brace, and the loop's own increment then moves to the byte after
    // it.
    p += 8;
  }
  return "";
}

std::vector<Family> filledFamilies() {
  std::vector<Family> filled;
  // Copying a Family copies only a span, so the rows are still those of the real table.
  for (const Family& f : families())
    if (!f.rows.empty()) filled.push_back(f);
  return filled;
}

}  // namespace

TEST(TextFamilies, FamiliesAreContiguousAndInIdOrder) {
  for (const Family& f : filledFamilies()) {
    // Both ends count: networkTexts from 598 to 688 must have 91 rows.
    ASSERT_EQ(f.rows.size(), static_cast<size_t>(f.last - f.first + 1)) << f.name;
    for (size_t i = 0; i < f.rows.size(); ++i) EXPECT_EQ(f.rows[i].id, f.first + static_cast<int>(i)) << f.name;
  }
}

TEST(TextFamilies, NamesAreUniqueAndReservedIdsAreBlank) {
  // The families start at id 9, so the names of the rows before them are seeded here to catch a
  // family reusing one.
  std::set<std::string> seen = {"NULL", "LANGUAGENAME", "LANGUAGECODEPAGE", "THOUSANDSEPARATOR", "DECIMALSEPARATOR",
                                "PLACEHOLDER0", "PLACEHOLDER1", "PLACEHOLDER2", "PLACEHOLDER3"};
  for (const Family& f : filledFamilies())
    for (const TextRow& row : f.rows) {
      if (RESERVED_IDS.count(row.id)) {
        EXPECT_EQ(row.name, nullptr) << row.id;
        for (const char* text : row.columns) EXPECT_STREQ(text, "") << row.id;
        continue;
      }
      // Must stop the test on null, because the next line builds a std::string from the name.
      ASSERT_NE(row.name, nullptr) << row.id;
      std::string name = row.name;
      EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
      EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos) << name;
    }
}

TEST(TextFamilies, EveryColumnHasItsText) {
  for (const Family& f : filledFamilies())
    for (const TextRow& row : f.rows) {
      if (RESERVED_IDS.count(row.id)) continue;
      for (int c = 0; c < LANGUAGE_MAX; ++c) {
        ASSERT_NE(row.columns[c], nullptr) << row.id << "/" << c;
        EXPECT_EQ(row.columns[c][0] == '\0', emptyByDesign(row.id, c)) << row.name << " column " << c;
      }
    }
}

TEST(TextFamilies, RawColumnRepeatsEnglishExceptRawKeyNames) {
  int differing = 0;
  for (const Family& f : filledFamilies()) {
    for (const TextRow& row : f.rows) {
      bool same = std::strcmp(row.columns[0], row.columns[6]) == 0;
      // Reserved rows are empty in both columns and so count as equal.
      EXPECT_EQ(same, !RAW_KEY_NAME_IDS.count(row.id)) << row.id;
      // An equal text is the same constant, not a copy.
      if (same && row.columns[0][0]) {
        // On const char pointers EXPECT_EQ compares addresses, not characters, which is what tells
        // a shared constant from a copy.
        EXPECT_EQ(row.columns[0], row.columns[6]) << row.id;
      }
      differing += !same;
    }
  }
  if (!keyNameTexts.empty()) {
    // This is the size of RAW_KEY_NAME_IDS. All those ids lie in keyNameTexts, hence the guard for
    // when that family is empty.
    EXPECT_EQ(differing, 58);
  }
}

TEST(TextFamilies, PlaceholdersAgreeInEveryColumn) {
  for (const Family& f : filledFamilies())
    for (const TextRow& row : f.rows) {
      auto english = placeholders(row.columns[0]);
      // The lists are compared in order, since arguments are passed in one order for all
      // languages: "%s %d" does not match "%d %s".
      for (int c = 1; c < LANGUAGE_MAX; ++c)
        EXPECT_EQ(placeholders(row.columns[c]), english) << (row.name ? row.name : "reserved") << " column " << c;
    }
}

TEST(TextFamilies, ControlBytesAreGlyphsOrColourSwitches) {
  for (const Family& f : filledFamilies()) {
    for (const TextRow& row : f.rows) {
      for (int c = 0; c < LANGUAGE_MAX; ++c) {
        for (const char* p = row.columns[c]; *p; ++p) {
          // Where char is signed, an accented or Cyrillic byte such as 0xC0 would be negative and
          // pass for a control byte without this cast.
          auto b = static_cast<unsigned char>(*p);
          if (b < 0x20) {
            EXPECT_TRUE(allowedControlByte(b)) << row.name << " column " << c << " byte " << int(b);
          }
        }
        EXPECT_EQ(colourSwitchFault(row.columns[c]), "") << row.name << " column " << c;
      }
    }
  }
}

TEST(TextFamilies, PlaceholderHelperReadsConversions) {
  using V = std::vector<std::string>;
  EXPECT_EQ(placeholders("Hello, %s!"), V{"%s"});
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(placeholders("%d of %s at %.1lf, %.0lf"), (V{"%d", "%s", "%.1lf", "%.0lf"}));
  // The blank ends the scan before the "c", which would otherwise read as a conversion.
  EXPECT_EQ(placeholders("90% coin"), V{});
  EXPECT_EQ(placeholders("100%%"), V{"%%"});
}

TEST(TextFamilies, WholeTableBuildsOnceEveryFamilyIsFilled) {
  for (const Family& f : families())
    if (f.rows.empty()) GTEST_SKIP() << f.name << " is not filled yet";
  Language language;
  EXPECT_EQ(language.currentLanguage, -1);
  // The 3 matches the reserved ids, and 86 the ids 1038 to 1123 between inGameTexts and
  // cutsceneTexts1, which no family covers.
  EXPECT_EQ(language.idsByName.size(), static_cast<size_t>(TEXT_COUNT - 3 - 86 - 10));
  // No language is selected after construction, so one is chosen before getText is called.
  language.setCurrentLanguage(0);
  EXPECT_STREQ(language.getText(tid::CONFIRM), "Are you sure?");
}
