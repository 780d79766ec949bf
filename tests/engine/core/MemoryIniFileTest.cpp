/*
 * Checks how settings text is parsed, read as typed values, limited and written back. Most tests
 * put text into BVM.cfg, load it through the archive reader and inspect the resulting map of
 * sections, often saving and loading again to compare the two maps. Two ways of reading are
 * covered: the get calls, for which a missing key is fatal, and the read calls, which look up a
 * row of a settings table and fall back to its default. Faults in the player's file lead to
 * warnings, while mistakes in the program's own use of keys end the process.
 */
#include "engine/core/MemoryIniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ArchiveFixture.h"
#include "TestSupport.h"

using namespace archivetest;
using testsupport::readFile;

namespace {

// A settings object read from the given file text on disk.
class IniTest : public ArchiveTest {
 protected:
  // Parsing happens in the constructor, so an object keeps its settings when a later load
  // overwrites the same BVM.cfg. Direct disk reading has to be switched on before that.
  MemoryIniFile load(const std::string& text) {
    writeFile("BVM.cfg", text);
    reader().bDirectDisk = true;
    return MemoryIniFile("BVM.cfg");
  }
};

}  // namespace

using MemoryIniFileParse = IniTest;

// A line without '=' opens a section named by what is left after its first and last characters are
// dropped, whatever they are. So ";note" is no comment but opens "not", and the single "x" opens
// the section with the empty name.
TEST_F(MemoryIniFileParse, LineRules) {
  MemoryIniFile ini = load(
      "top=level\n"
      "[Graphics]\r\n"
      "a=b=c\r\n"
      "empty=\n"
      "  volume = 3  \t\r\n"
      "dup=first\n"
      "dup=second\n"
      "\t \r\n"
      ";note\n"
      "k=in not\n"
      "[Graphics]\n"
      "later=yes\n"
      "dup=third\n"
      "x\n"
      "k=in empty\n"
      "last=no newline");
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // A line is split at its first '=', so "a=b=c" gives the value "b=c". Blanks are trimmed at the
  // ends of the line only: "volume " keeps its trailing blank and " 3" its leading one. For a
  // repeated key the first value wins, even when the section is opened again later.
  for (const Case& c : {Case{"", "top", "level"}, Case{"Graphics", "a", "b=c"}, Case{"Graphics", "empty", ""},
                        Case{"Graphics", "volume ", " 3"}, Case{"Graphics", "dup", "first"},
                        Case{"not", "k", "in not"}, Case{"Graphics", "later", "yes"}, Case{"", "k", "in empty"},
                        Case{"", "last", "no newline"}}) {
    ASSERT_TRUE(ini.hasKey(c.section, c.key)) << c.section << "/" << c.key;
    EXPECT_EQ(ini.getString(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
  // The blank before the digit does not disturb the number.
  EXPECT_EQ(ini.getInt("Graphics", "volume "), 3);
  EXPECT_FALSE(ini.hasKey("Graphics", "volume"));
  // The three are "", "Graphics" and "not". Keys before any header share the empty name with those
  // after "x".
  EXPECT_EQ(ini.sections.size(), 3u);
}

TEST_F(MemoryIniFileParse, LineEndingsReadTheSame) {
  MemoryIniFile crlf = load("[S]\r\na=1\r\nb=2\r\n");
  MemoryIniFile lf = load("[S]\na=1\nb=2\n");
  MemoryIniFile padded = load("[S] \t\na=1\t\t\n  b=2   \n");
  EXPECT_EQ(crlf.sections, lf.sections);
  EXPECT_EQ(crlf.sections, padded.sections);
}

TEST_F(MemoryIniFileParse, TypedValues) {
  MemoryIniFile ini = load(
      "[T]\nyes=Yes\ny=Y\nlower=yes\none=1\ntrue=true\nnone=\n"
      "num=42abc\nneg=-7\ntext=abc\nhuge=99999999999999\nnhuge=-99999999999999\n"
      "d=0.25x\nnan=nan\ninf=-inf\n");
  // Case matters, and "1" or "true" does not count as yes.
  for (const char* k : {"yes", "y"}) EXPECT_TRUE(ini.getBool("T", k)) << k;
  for (const char* k : {"lower", "one", "true", "none"}) EXPECT_FALSE(ini.getBool("T", k)) << k;
  // The leading number is taken and the rest ignored; text without one gives 0.
  EXPECT_EQ(ini.getInt("T", "num"), 42);
  EXPECT_EQ(ini.getInt("T", "neg"), -7);
  EXPECT_EQ(ini.getInt("T", "text"), 0);
  EXPECT_DOUBLE_EQ(ini.getDouble("T", "d"), 0.25);
  EXPECT_DOUBLE_EQ(ini.getDouble("T", "text"), 0.0);
  // The player's file may hold anything: out-of-range values are cut and reported, not fatal.
  EXPECT_EQ(ini.getInt("T", "huge"), INT32_MAX);
  EXPECT_EQ(ini.getInt("T", "nhuge"), INT32_MIN);
  // NaN and infinity cannot be cut to a nearest limit, so they read as 0.
  EXPECT_EQ(ini.getDouble("T", "nan"), 0.0);
  EXPECT_EQ(ini.getDouble("T", "inf"), 0.0);
  std::string l = log();
  EXPECT_NE(l.find("WARNING: MemoryIniFile::getInt(): Value '99999999999999' of key 'huge'"), std::string::npos) << l;
  EXPECT_NE(l.find("WARNING: MemoryIniFile::getDouble(): Value 'nan' of key 'nan'"), std::string::npos);
}

using MemoryIniFileSave = IniTest;

TEST_F(MemoryIniFileSave, WritesSectionsKeysAndEmptyLinesWithCrLf) {
  MemoryIniFile ini = load("[Oxa]\nwarning=Do NOT modify this file unless you are explicitly instructed to do so!\n"
                           "unknown=kept as it was \n");
  ini.setDouble("Oxa", "maxFrameDuration", 0.5);
  ini.setBool("OxaInput", "bTrackMouse", true);
  ini.setBool("OxaInput", "bSwapMouseButtons", false);
  ini.setInt("OxaInput", "count", -3);
  // Setting a key that exists replaces its value, unlike a repeated key in the file, where the
  // first one stays.
  ini.setString("Oxa", "unknown", "replaced");
  ini.setString("Oxa", "unknown", "kept as it was");
  EXPECT_FALSE(ini.hasKey("Audio", "volume"));  // creates the section, empty
  ASSERT_TRUE(ini.save());
  // Sections and keys come out sorted, not in the order they were set, and an empty line follows
  // each section. Doubles get eight decimals and booleans become Yes or No. The empty "Audio"
  // section left behind by hasKey is written too.
  EXPECT_EQ(readFile("BVM.cfg"),
            "[Audio]\r\n\r\n"
            "[Oxa]\r\nmaxFrameDuration=0.50000000\r\nunknown=kept as it was\r\n"
            "warning=Do NOT modify this file unless you are explicitly instructed to do so!\r\n\r\n"
            "[OxaInput]\r\nbSwapMouseButtons=No\r\nbTrackMouse=Yes\r\ncount=-3\r\n\r\n");
  // No partial file may remain beside the finished one after a save.
  EXPECT_FALSE(std::filesystem::exists("BVM.cfg.part"));

  MemoryIniFile again("BVM.cfg");
  EXPECT_EQ(again.sections, ini.sections);
  again.removeKey("Oxa", "unknown");
  EXPECT_FALSE(again.hasKey("Oxa", "unknown"));
}

TEST_F(MemoryIniFileSave, MissingFileStartsEmptyAndUnwritableFileKeepsNothingHalf) {
  reader().bDirectDisk = true;
  // A missing file is no error: the object starts empty and can be filled and saved.
  MemoryIniFile fresh("nothing.cfg");
  EXPECT_TRUE(fresh.sections.empty());
  fresh.setInt("S", "k", 1);
  EXPECT_TRUE(fresh.save());
  EXPECT_EQ(readFile("nothing.cfg"), "[S]\r\nk=1\r\n\r\n");

  // Construction succeeds here as well; the missing folder only shows when save returns false.
  MemoryIniFile lost("no/such/folder/x.cfg");
  lost.setInt("S", "k", 1);
  EXPECT_FALSE(lost.save());
}

TEST_F(MemoryIniFileSave, ReadsSideFilesFromTheArchive) {
  writeFile("BVM.dat", buildArchive({{"gfx/ship.tga.ini", "[Skin 0]\r\nx=3\r\n", true}}));
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  // The settings object is given just a name; the reader finds it in the archive opened above,
  // with no such file written to disk by the test.
  MemoryIniFile ini("gfx/ship.tga.ini");
  EXPECT_EQ(ini.getInt("Skin 0", "x"), 3);
}

using MemoryIniFileDeathTest = IniTest;

TEST_F(MemoryIniFileDeathTest, MissingKeyIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  MemoryIniFile ini = load("[Oxa]\n");
  // getInt fetches its text through getString, which is why the message names that function. The
  // section exists, so the missing key alone is enough to exit.
  EXPECT_EXIT(ini.getInt("Oxa", "debugLevel"), testing::ExitedWithCode(255),
              "Error: Key 'debugLevel' could not be found in section 'Oxa'.\n Function: MemoryIniFile::getString");
}

// Any text without NUL bytes: what is saved reads back as the same sections, keys and values.
TEST_F(MemoryIniFileSave, SaveThenReadGivesTheSameSettings) {
  // The fixed seed makes every run try the same 200 texts, so a failing round can be repeated.
  std::mt19937 rng(11);
  // Rich in the characters the parser treats specially, so that short texts hit odd mixes of
  // headers, separators, blanks and line ends.
  const std::string alphabet = "ab =[]\r\n\t;Y1.";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int n = static_cast<int>(rng() % 120); n > 0; --n) text += alphabet[rng() % alphabet.size()];
    MemoryIniFile ini = load(text);
    ASSERT_TRUE(ini.save());
    MemoryIniFile again("BVM.cfg");
    EXPECT_EQ(again.sections, ini.sections) << round;
  }
}

namespace {
// Number rows hold a key, a default, a minimum and a maximum; the flag and the text have a default
// only. In the last row's own message the first {} takes the rejected value and the second the one
// used instead.
constexpr SettingRow TEST_ROWS[] = {
    intSetting("count", 3, 0, 10),
    doubleSetting("delay", 0.5, 0.001, 10.0),
    boolSetting("flag", true),
    textSetting("note", "hello"),
    intSetting("rate", 22050, 8000, 192000, "Rate {} Hz is out of range; using {} Hz."),
};
// The name serves as the section in the file and also appears as "Test::Test()" in the warnings.
const SettingsTable TEST_SETTINGS{"Test", TEST_ROWS};
}  // namespace

using SettingRows = IniTest;

// Whatever the file holds, a row's reader gives a value inside the row's range: a value outside
// it (NaN and the infinities for every number, what does not fit an int) is the default.
TEST_F(SettingRows, ValuesOutsideTheRangeReadAsTheDefault) {
  struct Case {
    const char* key;
    const char* value;
    double expected;
    bool warned;
  };
  // Both limits belong to the range: 0 and 10 are accepted for count, 11 and -1 are not. "4x"
  // passes silently as 4. "abc" reads as 0, which lies below the delay's minimum of 0.001 and so
  // gives 0.5. A number too large for an int becomes the default 3 here, where getInt would cut it
  // to the largest int.
  const Case cases[] = {
      {"count", "7", 7, false},     {"count", "0", 0, false},      {"count", "10", 10, false},
      {"count", "11", 3, true},     {"count", "-1", 3, true},      {"count", "99999999999999", 3, true},
      {"count", "-99999999999999", 3, true}, {"count", "4x", 4, false},
      {"delay", "2.5", 2.5, false}, {"delay", "0", 0.5, true},     {"delay", "-1", 0.5, true},
      {"delay", "nan", 0.5, true},  {"delay", "inf", 0.5, true},   {"delay", "-inf", 0.5, true},
      {"delay", "1e300", 0.5, true}, {"delay", "0.0001", 0.5, true}, {"delay", "abc", 0.5, true},
      {"rate", "4000", 22050, true}, {"rate", "44100", 44100, false},
  };
  for (const Case& c : cases) {
    MemoryIniFile ini = load(std::string("[Test]\n") + c.key + "=" + c.value + "\n");
    // The log grows over all the cases, so only the text added after this point tells whether this
    // case warned.
    const size_t before = log().size();
    const double got = std::string(c.key) == "delay" ? ini.readDouble(TEST_SETTINGS, c.key)
                                                     : double(ini.readInt(TEST_SETTINGS, c.key));
    EXPECT_EQ(got, c.expected) << c.key << "=" << c.value;
    const std::string added = log().substr(before);
    EXPECT_EQ(added.find("WARNING: ") != std::string::npos, c.warned) << c.key << "=" << c.value << added;
  }
  std::string l = log();
  EXPECT_NE(l.find("WARNING: Test::Test(): Value 'nan' of key 'delay' in section 'Test' is out of range; using 0.5."),
            std::string::npos)
      << l;
  EXPECT_NE(l.find("WARNING: Test::Test(): Value '11' of key 'count' in section 'Test' is out of range; using 3."),
            std::string::npos);
  // A row with its own message replaces the general wording.
  EXPECT_NE(l.find("WARNING: Test::Test(): Rate 4000 Hz is out of range; using 22050 Hz."), std::string::npos);
}

TEST_F(SettingRows, MissingKeysAreWrittenWithTheDefaultAndWritesKeepTheRowsKey) {
  MemoryIniFile ini = load("");
  EXPECT_EQ(ini.readInt(TEST_SETTINGS, "count"), 3);
  EXPECT_DOUBLE_EQ(ini.readDouble(TEST_SETTINGS, "delay"), 0.5);
  EXPECT_TRUE(ini.readBool(TEST_SETTINGS, "flag"));
  EXPECT_EQ(ini.readText(TEST_SETTINGS, "note"), "hello");
  ini.writeInt(TEST_SETTINGS, "count", 9);
  ini.writeBool(TEST_SETTINGS, "flag", false);
  ini.writeDouble(TEST_SETTINGS, "delay", 0.25);
  // "note" was only read, yet it is here: reading a missing key stores the default. "rate" was
  // never touched and stays absent.
  EXPECT_EQ(ini.sections["Test"],
            (MemoryIniFile::Section{{"count", "9"}, {"delay", "0.25000000"}, {"flag", "No"}, {"note", "hello"}}));
  // A missing key is normal, as on a first run, and gives no warning.
  EXPECT_EQ(log().find("WARNING"), std::string::npos);
}

TEST_F(SettingRows, AKeyWithoutARowIsTheProgramsMistake) {
  GTEST_FLAG_SET(death_test_style, "fast");
  MemoryIniFile ini = load("");
  EXPECT_EXIT(ini.readInt(TEST_SETTINGS, "counts"), testing::ExitedWithCode(255),
              "Setting 'counts' has no row in section 'Test'.");
  // The key has a row, but an int row; asking for it as a boolean is just as fatal as an unknown
  // key.
  EXPECT_EXIT(ini.readBool(TEST_SETTINGS, "count"), testing::ExitedWithCode(255), "row.type == type");
}

// A damaged or hostile file: what breaks a limit is dropped with one short warning, the rest
// reads as before.
TEST_F(MemoryIniFileParse, OverlongLinesNamesAndValuesAreDroppedWithOneWarning) {
  const std::string big(10 * 1024 * 1024, 'v');
  const std::string longName(MemoryIniFile::MAX_NAME_LENGTH + 1, 'n');
  // Five lines have to go: the huge value, the overlong key, the value one byte over the limit,
  // the overlong section header and the key below that header. "longest" has exactly the permitted
  // length and stays.
  MemoryIniFile ini = load("[Oxa]\nkept=1\nhuge=" + big + "\n" + longName + "=x\nlongValue=" +
                           std::string(MemoryIniFile::MAX_VALUE_LENGTH + 1, 'w') +
                           "\nlongest=" + std::string(MemoryIniFile::MAX_VALUE_LENGTH, 'w') + "\n[" + longName +
                           "]\nlost=1\n[Next]\nalso=2\n");
  EXPECT_EQ(ini.getString("Oxa", "kept"), "1");
  EXPECT_EQ(ini.getString("Oxa", "longest").size(), MemoryIniFile::MAX_VALUE_LENGTH);
  EXPECT_EQ(ini.getString("Next", "also"), "2");
  // "lost" must not slip into "Oxa", the last section accepted before the dropped header.
  for (const char* key : {"huge", "longValue", "lost"}) EXPECT_FALSE(ini.hasKey("Oxa", key)) << key;
  EXPECT_EQ(ini.sections.count(longName), 0u);
  EXPECT_EQ(ini.sections.size(), 2u);
  const std::string l = log();
  // Far below the 10 MiB value, so the dropped text cannot have been copied into the log.
  EXPECT_LT(l.size(), 4096u);
  EXPECT_NE(l.find("WARNING: MemoryIniFile::parse(): 'BVM.cfg': 5 lines dropped"), std::string::npos) << l;
  // First and last occurrence coincide, so there is exactly one warning for all the dropped lines.
  EXPECT_EQ(l.find("WARNING"), l.rfind("WARNING"));
}

TEST_F(MemoryIniFileParse, SectionAndKeyCountsHaveALimit) {
  std::string text;
  for (size_t i = 0; i < MemoryIniFile::MAX_SECTIONS + 10; ++i) text += "[s" + std::to_string(i) + "]\nk=1\n";
  MemoryIniFile ini = load(text);
  EXPECT_EQ(ini.sections.size(), MemoryIniFile::MAX_SECTIONS);
  // Each of the 10 sections over the limit loses its header and its key line, which makes 20.
  EXPECT_NE(log().find("20 lines dropped"), std::string::npos) << log();

  std::string keys = "[k]\n";
  for (size_t i = 0; i < MemoryIniFile::MAX_KEYS + 5; ++i) keys.append("k").append(std::to_string(i)).append("=1\n");
  EXPECT_EQ(load(keys).sections["k"].size(), MemoryIniFile::MAX_KEYS);
}

// With keepOnlyKnown the file written back holds what the run read or wrote and what the rows
// list; nothing else a damaged file brought survives.
TEST_F(MemoryIniFileSave, OnlyKnownSectionsAndKeysAreWrittenBack) {
  MemoryIniFile ini = load("[Test]\ncount=4\nnote=hi\njunk=1\n[Other]\nread=yes\nunread=x\n[Junk]\na=b\n\x01\x02garbage\n");
  const SettingsTable* tables[] = {&TEST_SETTINGS};
  // Nothing is removed yet at this point: the read below still finds its value and thereby marks
  // the key as known. The selection shows in the saved file.
  ini.keepOnlyKnown(tables);
  EXPECT_EQ(ini.getString("Other", "read"), "yes");
  ini.setInt("Written", "n", 1);
  ASSERT_TRUE(ini.save());
  // "note" was never read but has a row, so it stays; "junk" in the same section goes, as does
  // "unread". Rows whose keys were neither in the file nor read are not added.
  EXPECT_EQ(readFile("BVM.cfg"),
            "[Other]\r\nread=yes\r\n\r\n"
            "[Test]\r\ncount=4\r\nnote=hi\r\n\r\n"
            "[Written]\r\nn=1\r\n\r\n");
}

// A large random file: the file written back keeps none of it, and the log stays short.
TEST_F(MemoryIniFileSave, RandomFileLeavesNothingBehind) {
  std::mt19937 rng(5);
  std::string junk(8 * 1024 * 1024, '\0');
  for (char& c : junk) c = static_cast<char>(rng());
  // Adds line breaks at steps of 300 to 9299 bytes, besides those the random bytes already
  // contain.
  for (size_t i = 0; i < junk.size(); i += 300 + rng() % 9000) junk[i] = '\n';
  MemoryIniFile ini = load(junk);
  const SettingsTable* tables[] = {&TEST_SETTINGS};
  ini.keepOnlyKnown(tables);
  // The junk holds no usable count, so this read stores the default, and that becomes the only
  // line in the saved file.
  EXPECT_EQ(ini.readInt(TEST_SETTINGS, "count"), 3);
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readFile("BVM.cfg"), "[Test]\r\ncount=3\r\n\r\n");
  EXPECT_LT(log().size(), 4096u);
}

// A NUL byte in a section name, a key or a value is the player's data like any other byte.
TEST_F(MemoryIniFileSave, NulBytesSurviveASave) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of each literal; as plain C strings they would end at the
  // NUL. The last case also lacks both '=' and a closing newline.
  const std::string cases[] = {
      "[a\0b]\nk=v\n"s,
      "[S]\nk\0ey=v\n"s,
      "[S]\nk=va\0lue\n"s,
      "\xec'\0\x9e"s,
  };
  for (const std::string& text : cases) {
    MemoryIniFile ini = load(text);
    ASSERT_TRUE(ini.save());
    MemoryIniFile again("BVM.cfg");
    EXPECT_EQ(again.sections, ini.sections) << testing::PrintToString(text);
  }
}
