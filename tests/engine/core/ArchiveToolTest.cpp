// The archive tool as another engineer runs it: exit status and an archive the game reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "ArchiveFixture.h"

using namespace archivetest;

namespace {

// Runs the tool through the shell with its output discarded, so relative paths in the arguments
// start at the temporary folder the fixture made current. An end by signal comes back as -1, which
// matches neither the 0 nor the 1 the tests expect.
int runTool(const std::string& arguments) {
  const std::string tool = BVM_BINARY_DIR "/tools/archive/bvm_archive";
  EXPECT_TRUE(std::filesystem::exists(tool)) << tool;
  int status = std::system((tool + " " + arguments + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

using ArchiveTool = ArchiveTest;

TEST_F(ArchiveTool, PacksATreeTheReaderReads) {
  writeFile("data/gfx/ship.tga", std::string(3000, 's'));
  writeFile("data/gfx/ship.tga.ini", "[Skin 0]\r\n");
  writeFile("data/fonts/small.tga", "font");
  writeFile("data/empty", "");
  writeFile("fonts.txt", "fonts/small.tga\n\n");

  // The second run takes its names from fonts.txt, whose empty last line must not be taken for a
  // file to pack.
  ASSERT_EQ(runTool("-z -x fonts/ data BVM.dat"), 0);
  ASSERT_EQ(runTool("--files fonts.txt data BVM.dat.fonts"), 0);
  ASSERT_TRUE(reader().useWad("BVM.dat"));
  ASSERT_TRUE(reader().useWad("BVM.dat.fonts"));
  EXPECT_EQ(read("gfx/ship.tga"), std::string(3000, 's'));
  // 3000 equal bytes shrink when compressed, so a smaller stored size shows that -z took effect,
  // while the read above shows the data comes back whole.
  EXPECT_LT(reader().findWadEntry("gfx/ship.tga")->storedSize, 3000u);
  EXPECT_EQ(read("gfx/ship.tga.ini"), "[Skin 0]\r\n");
  EXPECT_EQ(read("empty"), "");
  EXPECT_EQ(read("fonts/small.tga"), "font");
  EXPECT_EQ(reader().findWadEntry("fonts/small.tga")->wad, "BVM.dat.fonts");
  EXPECT_EQ(runTool("--contents BVM.dat"), 0);
  EXPECT_EQ(runTool("--help"), 0);
}

TEST_F(ArchiveTool, FailsLoudlyAndLeavesNoArchive) {
  // 80 letters and the closing NUL need 81 bytes, one more than the name field holds.
  writeFile("data/" + std::string(80, 'n'), "x");
  writeFile("good/a", "a");
  writeFile("broken.dat", "not an archive");
  // good/../broken.dat does exist, as does the absolute path below, so these two cases must fail
  // because of the form of the name and not because a file is missing.
  writeFile("escape.txt", "../broken.dat\n");
  writeFile("absolute.txt", dir + "/broken.dat\n");
  struct Case {
    const char* what;
    std::string arguments;
  };
  const Case cases[] = {
      {"name too long", "data out.dat"},
      {"missing folder", "nowhere out.dat"},
      {"missing list", "-f nolist.txt good out.dat"},
      {"listed file missing", "-f broken.dat good out.dat"},
      {"listed name outside the folder", "-f escape.txt good out.dat"},
      {"listed absolute name", "-f absolute.txt good out.dat"},
      {"output folder missing", "good no/such/out.dat"},
      {"unknown option", "--frobnicate good out.dat"},
      {"one argument", "good"},
      {"damaged archive", "--contents broken.dat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runTool(c.arguments), 1) << c.what;
    EXPECT_FALSE(std::filesystem::exists("out.dat")) << c.what;
  }
}
