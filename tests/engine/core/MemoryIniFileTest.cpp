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
  MemoryIniFile load(const std::string& text) {
    writeFile("BVM.cfg", text);
    reader().bDirectDisk = true;
    return MemoryIniFile("BVM.cfg");
  }
};

}  // namespace

using MemoryIniFileParse = IniTest;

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
  for (const Case& c : {Case{"", "top", "level"}, Case{"Graphics", "a", "b=c"}, Case{"Graphics", "empty", ""},
                        Case{"Graphics", "volume ", " 3"}, Case{"Graphics", "dup", "first"},
                        Case{"not", "k", "in not"}, Case{"Graphics", "later", "yes"}, Case{"", "k", "in empty"},
                        Case{"", "last", "no newline"}}) {
    ASSERT_TRUE(ini.hasKey(c.section, c.key)) << c.section << "/" << c.key;
    EXPECT_EQ(ini.getString(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
  EXPECT_EQ(ini.getInt("Graphics", "volume "), 3);
  EXPECT_FALSE(ini.hasKey("Graphics", "volume"));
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
  for (const char* k : {"yes", "y"}) EXPECT_TRUE(ini.getBool("T", k)) << k;
  for (const char* k : {"lower", "one", "true", "none"}) EXPECT_FALSE(ini.getBool("T", k)) << k;
  EXPECT_EQ(ini.getInt("T", "num"), 42);
  EXPECT_EQ(ini.getInt("T", "neg"), -7);
  EXPECT_EQ(ini.getInt("T", "text"), 0);
  EXPECT_DOUBLE_EQ(ini.getDouble("T", "d"), 0.25);
  EXPECT_DOUBLE_EQ(ini.getDouble("T", "text"), 0.0);
  // The player's file may hold anything: out-of-range values are cut and reported, not fatal.
  EXPECT_EQ(ini.getInt("T", "huge"), INT32_MAX);
  EXPECT_EQ(ini.getInt("T", "nhuge"), INT32_MIN);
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
  ini.setString("Oxa", "unknown", "replaced");
  ini.setString("Oxa", "unknown", "kept as it was");
  EXPECT_FALSE(ini.hasKey("Audio", "volume"));  // creates the section, empty
  ASSERT_TRUE(ini.save());
  EXPECT_EQ(readFile("BVM.cfg"),
            "[Audio]\r\n\r\n"
            "[Oxa]\r\nmaxFrameDuration=0.50000000\r\nunknown=kept as it was\r\n"
            "warning=Do NOT modify this file unless you are explicitly instructed to do so!\r\n\r\n"
            "[OxaInput]\r\nbSwapMouseButtons=No\r\nbTrackMouse=Yes\r\ncount=-3\r\n\r\n");
  EXPECT_FALSE(std::filesystem::exists("BVM.cfg.part"));

  MemoryIniFile again("BVM.cfg");
  EXPECT_EQ(again.sections, ini.sections);
  again.removeKey("Oxa", "unknown");
  EXPECT_FALSE(again.hasKey("Oxa", "unknown"));
}

TEST_F(MemoryIniFileSave, MissingFileStartsEmptyAndUnwritableFileKeepsNothingHalf) {
  reader().bDirectDisk = true;
  MemoryIniFile fresh("nothing.cfg");
  EXPECT_TRUE(fresh.sections.empty());
  fresh.setInt("S", "k", 1);
  EXPECT_TRUE(fresh.save());
  EXPECT_EQ(readFile("nothing.cfg"), "[S]\r\nk=1\r\n\r\n");

  MemoryIniFile lost("no/such/folder/x.cfg");
  lost.setInt("S", "k", 1);
  EXPECT_FALSE(lost.save());
}

TEST_F(MemoryIniFileSave, ReadsSideFilesFromTheArchive) {
  writeFile("BVM.dat", buildArchive({{"gfx/ship.tga.ini", "[Skin 0]\r\nx=3\r\n", true}}));
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  MemoryIniFile ini("gfx/ship.tga.ini");
  EXPECT_EQ(ini.getInt("Skin 0", "x"), 3);
}

using MemoryIniFileDeathTest = IniTest;

TEST_F(MemoryIniFileDeathTest, MissingKeyIsFatal) {
  GTEST_FLAG_SET(death_test_style, "fast");
  MemoryIniFile ini = load("[Oxa]\n");
  EXPECT_EXIT(ini.getInt("Oxa", "debugLevel"), testing::ExitedWithCode(255),
              "Error: Key 'debugLevel' could not be found in section 'Oxa'.\n Function: MemoryIniFile::getString");
}

// Any text without NUL bytes: what is saved reads back as the same sections, keys and values.
TEST_F(MemoryIniFileSave, SaveThenReadGivesTheSameSettings) {
  std::mt19937 rng(11);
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

// A NUL byte in a section name, a key or a value is the player's data like any other byte.
TEST_F(MemoryIniFileSave, NulBytesSurviveASave) {
  using namespace std::string_literals;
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
