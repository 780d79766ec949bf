/*
 * Checks text helpers, mostly with small tables of input and expected result: splitting, trimming,
 * parsing, formatting, colour blending and the cleaning of text from peers. Some helpers return a
 * new value, while popLine, trim and the case changes alter the string they are given. The tests
 * do not build on each other; the command line one replaces a global list and puts it back.
 */
#include "engine/core/TextUtils.h"

#include <gtest/gtest.h>

#include <climits>

TEST(TextUtils, ExtractFileName) {
  struct Case { const char* path; const char* name; };
  // Both slash kinds separate, and a path ending in one has an empty name.
  for (const Case& c : {Case{"a/b\\c.txt", "c.txt"}, Case{"folder/", ""}, Case{"name", "name"},
                        Case{"C:\\x\\y.cpp", "y.cpp"}})
    EXPECT_EQ(extractFileName(c.path), c.name) << c.path;
}

TEST(TextUtils, PopLineSplitsOnLfAndDropsOneCr) {
  std::string src = "one\r\ntwo";
  EXPECT_EQ(popLine(src), "one");
  EXPECT_EQ(src, "two");
  EXPECT_EQ(popLine(src), "two");
  EXPECT_EQ(src, "");

  std::string cr = "x\r";
  // Without a line feed the CR is part of the text and stays.
  EXPECT_EQ(popLine(cr), "x\r");
  EXPECT_EQ(cr, "");

  std::string leading = "\nabc";
  EXPECT_EQ(popLine(leading), "");
  EXPECT_EQ(leading, "abc");

  std::string twoLf = "a\n\nb\n";
  EXPECT_EQ(popLine(twoLf), "a");
  EXPECT_EQ(popLine(twoLf), "");
  // This takes the final line feed too, so no empty line follows "b".
  EXPECT_EQ(popLine(twoLf), "b");
  EXPECT_EQ(twoLf, "");
}

// The whole text in lines at once: the same lines as popLine takes off it one by one, a text of
// nothing but line breaks among them.
TEST(TextUtils, SplitLinesAsPopLineTakesThem) {
  const std::string breaks(1000, '\n');
  // The explicit length 3 keeps the zero bytes in the string; built as a C string it would end at
  // the first one.
  for (const std::string& text : {std::string(), std::string("one"), std::string("one\r\ntwo"), std::string("x\r"),
                                  std::string("\nabc"), std::string("a\n\nb\n"), std::string("a\r\r\n"),
                                  std::string("\r\n"), std::string("\0\n\0", 3), breaks}) {
    std::vector<std::string> popped;
    for (std::string rest = text; !rest.empty();) popped.push_back(popLine(rest));
    EXPECT_EQ(splitLines(text), popped) << text.substr(0, 20);
  }
  const std::string megabyte(1 << 20, '\n');
  // 1 << 20 breaks give exactly 1,048,576 empty lines, with none added after the last.
  EXPECT_EQ(splitLines(megabyte), std::vector<std::string>(megabyte.size()));
}

TEST(TextUtils, TrimWhitespaceSet) {
  struct Case { std::string in, out; };
  // The vertical tab is not among the trimmed characters, and blanks inside the text stay.
  for (Case c : {Case{" \t\r\n \n", ""}, Case{"  a b \r\n", "a b"}, Case{"x", "x"}, Case{"", ""},
                 Case{"\tv\v", "v\v"}}) {
    std::string t = c.in;
    trim(t);
    EXPECT_EQ(t, c.out) << "[" << c.in << "]";
  }
}

TEST(TextUtils, ParseNumbers) {
  EXPECT_EQ(parseInt("12abc"), 12);
  EXPECT_EQ(parseInt("abc"), 0);
  EXPECT_EQ(parseInt(" -7"), -7);
  EXPECT_EQ(parseInt("+5"), 5);
  EXPECT_EQ(parseInt("99999999999999999999"), INT32_MAX);  // held at the limit, not undefined
  EXPECT_EQ(parseInt("-3000000000"), INT32_MIN);
  EXPECT_DOUBLE_EQ(parseDouble("  3.5x"), 3.5);
  EXPECT_DOUBLE_EQ(parseDouble("none"), 0.0);
}

TEST(TextUtils, FormatStringHasNoLengthLimitAndNoOverflow) {
  EXPECT_EQ(formatString("%s-%d", "a", 5), "a-5");
  std::string big(100000, 'q');
  std::string out = formatString("<%s>", big.c_str());
  ASSERT_EQ(out.size(), big.size() + 2);
  EXPECT_EQ(out.front(), '<');
  EXPECT_EQ(out.back(), '>');
}

TEST(TextUtils, TimestampIsUtc) {
  EXPECT_EQ(formatTimestamp(0), "1970-01-01 00.00.00");
  EXPECT_EQ(formatTimestamp(1267679167), "2010-03-04 05.06.07");
}

TEST(TextUtils, CaseChangesTouchOnlyAsciiLetters) {
  std::string s = "aZ\x80\xe9-1";
  toUpperInPlace(s);
  EXPECT_EQ(s, "AZ\x80\xe9-1");
  toLowerInPlace(s);
  EXPECT_EQ(s, "az\x80\xe9-1");
}

TEST(TextUtils, LerpColorCutsTowardZero) {
  // Each colour channel goes from 0 to 255, so halfway is 127.5, cut to 127 (0x7F).
  EXPECT_EQ(lerpColor(0xFF000000u, 0xFFFFFFFFu, 0.5f), 0xFF7F7F7Fu);
  EXPECT_EQ(lerpColor(0x12345678u, 0x9ABCDEF0u, 0.0f), 0x12345678u);
  EXPECT_EQ(lerpColor(0x12345678u, 0x9ABCDEF0u, 1.0f), 0x9ABCDEF0u);
}

TEST(TextUtils, CommandLineParameterIsCaseSensitive) {
  auto saved = commandLineParameters;
  commandLineParameters = {"-u3stop", "x"};
  EXPECT_FALSE(hasCommandLineParameter("-U3stop"));
  EXPECT_TRUE(hasCommandLineParameter("-u3stop"));
  commandLineParameters = saved;
}

// Names, chat lines and refusals from peers: nothing that could start a line, ring, move the
// cursor or switch colours survives; letters of any code page do.
TEST(TextUtils, PeerTextCleaningTable) {
  // 0x1F takes the two bytes after it along, or whatever is left of them. 0x1E takes a braced
  // code, up to the end of the text if unclosed, but goes alone when no brace follows. From an
  // escape sequence just the control byte goes, so "[2J" remains as visible text.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"plain", "plain"},         {"a\tb\nc", "abc"},        {"\x1E{ff00ff}red", "red"},
               {"x\x1F\x40\x41y", "xy"},    {"cut\x1F\x40", "cut"},    {"open\x1E{ff", "open"},
               {"\x1E" "no brace", "no brace"}, {"\x1B[2J\x1B]0;t\x07" "Ann\r\nWARNING: x", "[2J]0;tAnnWARNING: x"},
               {"Z\xEFrich", "Z\xEFrich"},  {"del\x7F\x7F" "ete", "delete"}, {"\x7F", ""}};
  for (auto c : cases) EXPECT_EQ(cleanPeerText(c.in), c.out) << c.in;
}

TEST(TextUtils, ProductCode) { EXPECT_EQ(getProductCode(), "BVM"); }
