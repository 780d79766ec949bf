// The key names as the input system receives them, for the columns whose layouts differ.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "TextTableSupport.h"

namespace {

// The column has to be chosen before fillKeyNames, which takes its texts from the current one. The
// index in the result is the input code, and the language object stays on this column afterwards.
std::array<std::string, KEY_NAME_COUNT> keyNamesOf(Language& language, int column) {
  language.setCurrentLanguage(column);
  std::array<std::string, KEY_NAME_COUNT> names;
  language.fillKeyNames(names);
  return names;
}

}  // namespace

TEST(KeyNameTexts, NamesOfInputCodesPerColumn) {
  texttest::CompletedTable table;
  Language& language = *table.language;
  struct Case {
    int column, code;
    const char* name;
  };
  // Three kinds of result are covered: code 0 has an empty name, a code with a text of its own
  // gets that text, and any other code gets the column's default word plus the code, such as
  // "UNKNOWN-84". Names need not be unique: in column 0 the codes 101 and 125 both read "F14",
  // while column 6 calls 125 "YEN".
  const Case cases[] = {
      {0, 0, ""},          {0, 1, "Esc"},     {0, 42, "Shift"},         {0, 84, "UNKNOWN-84"},
      {0, 260, "UNKNOWN-260"}, {0, 256, "JOYUP"}, {0, 311, "MOUSE BUTTON 3"}, {0, 101, "F14"},
      {0, 125, "F14"},     {0, 126, "F15"},   {0, 57, "Space"},         {0, 219, "Left Windows"},
      {0, 220, "RWIN"},    {6, 42, "LSHIFT"}, {6, 184, "RALT"},         {6, 308, "MOUSEBUTTON0"},
      {6, 59, "F1"},       {6, 125, "YEN"},   {6, 115, "ABNT C1"},      {0, 115, "ABNT_C1"},
      {1, 16, "A"},        {1, 30, "Q"},      {1, 271, "INCONNUE-271"}, {1, 39, "M"},
      {1, 40, "\xF9 %"},   {1, 50, ",\xA0?"}, {2, 21, "Z"},            {2, 44, "Y"},
      {2, 39, "\xD6"},     {2, 40, "\xC4"},   {2, 0, ""},
      {3, 26, "\xE8"},     {4, 39, "\xD1"},   {4, 43, "\xC7"},          {5, 16, "\xE9"},
      {5, 41, "\xB8"},     {5, 53, "."},      {5, 57, "\xcf\xf0\xee\xe1\xe5\xeb"}, {5, 125, "F14"},
      {1, 1, "ECHAP"},     {1, 71, "7PAVNUM"}, {1, 272, "MANETTEBTN0"}, {1, 306, "SOURISGAUCHE"},
      {1, 12, ") \xB0"},  {1, 86, "< >"},     {2, 12, "ESZETT"},       {2, 57, "LEERTASTE"},
      {2, 71, "NUM7"},     {2, 272, "JOY-KNOPF0"}, {2, 306, "MAUS-LINKS"}, {3, 71, "TASTNUM 7"},
      {3, 256, "JOY SU"},  {3, 272, "JOYBUTTON0"}, {3, 308, "MOUSE PULS.0"}, {4, 71, "N\xDAM 7"},
      {4, 272, "BOT\xD3N JOY 0"}, {4, 306, "RAT\xD3N IZQ"}, {0, 86, "OEM 102"}, {6, 86, "OEM 102"},
      {5, 157, "Right Control"}, {0, 157, "Right Ctrl"}, {2, 84, "UNBEKANNT-84"}, {3, 84, "SCONOSCIUTO-84"},
      {4, 84, "DESCONOCIDO-84"}, {6, 84, "UNKNOWN-84"},
      {5, 272, "JOYBUTTON0"}, {5, 308, "MOUSEBUTTON0"}, {5, 256, "\xc4\xe6\xee\xe9\xf1\xf2\xe8\xea \x05"},
  };
  // Each case switches the column and fills a new array, so the cases can stand in any order.
  for (const Case& c : cases)
    EXPECT_EQ(keyNamesOf(language, c.column)[c.code], c.name) << "column " << c.column << " code " << c.code;
  // The hyphen also ends the last hex escape; a digit directly behind it would be read as part of
  // the escape.
  EXPECT_EQ(keyNamesOf(language, 5)[84], "\xcd\xe5 \xee\xef\xee\xe7\xed\xe0\xed-84");
}

// Codes 200, 203, 205 and 208 are the DirectInput up, left, right and down arrows. Each name is a
// single glyph byte, the same in every column, so a translated word here would fail.
TEST(KeyNameTexts, ArrowsAreGlyphsInEveryColumn) {
  texttest::CompletedTable table;
  for (int column = 0; column < LANGUAGE_MAX; ++column) {
    auto names = keyNamesOf(*table.language, column);
    EXPECT_EQ(names[200], "\x05") << column;
    EXPECT_EQ(names[203], "\x03") << column;
    EXPECT_EQ(names[205], "\x04") << column;
    EXPECT_EQ(names[208], "\x06") << column;
    // Starts at 1 because code 0 has an empty name by rule.
    for (int code = 1; code < KEY_NAME_COUNT; ++code) EXPECT_FALSE(names[code].empty()) << column << "/" << code;
  }
}

TEST(KeyNameTexts, NamesAreCopiesThatOutliveTheTable) {
  std::array<std::string, KEY_NAME_COUNT> names;
  {
    // The inner block destroys the table and its Language before the checks run. The names must
    // therefore hold their own characters and not refer to the table's texts.
    texttest::CompletedTable table;
    names = keyNamesOf(*table.language, 0);
  }
  EXPECT_EQ(names[1], "Esc");
  EXPECT_EQ(names[57], "Space");
  EXPECT_EQ(names[200], "\x05");
}
