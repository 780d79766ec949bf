// A death test's child ends by exit() in the middle of its test: the folders it made must go
// with it, under either way of starting the child.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

// Where the child notes the folder it made: a folder of the parent's, named in the environment
// so that a re-executed child finds the same one.
std::string noteFolder() {
  const char* note = std::getenv("BVM_TEMPDIRS_NOTE");
  if (!note) ::setenv("BVM_TEMPDIRS_NOTE", testsupport::makeTempDir("note").c_str(), 1);
  return std::getenv("BVM_TEMPDIRS_NOTE");
}

[[noreturn]] void makeFolderAndDie(const std::string& noteFile) {
  const std::string made = testsupport::makeTempDir("child");
  std::ofstream(noteFile) << made;
  std::exit(255);
}

void expectChildFolderGone(const char* style) {
  GTEST_FLAG_SET(death_test_style, style);
  const std::string noteFile = noteFolder() + "/" + style;
  EXPECT_EXIT(makeFolderAndDie(noteFile), testing::ExitedWithCode(255), "");
  const std::string made = testsupport::readFile(noteFile);
  ASSERT_FALSE(made.empty()) << style;
  EXPECT_FALSE(std::filesystem::exists(made)) << style << ": " << made;
  std::error_code ec;
  std::filesystem::remove_all(noteFolder(), ec);
  ::unsetenv("BVM_TEMPDIRS_NOTE");
}

}  // namespace

TEST(TempDirsDeathTest, ForkedChildRemovesTheFoldersItMade) { expectChildFolderGone("fast"); }

TEST(TempDirsDeathTest, ReExecutedChildRemovesTheFoldersItMade) { expectChildFolderGone("threadsafe"); }

TEST(TempDirs, AFolderOfTheParentOutlivesItsForkedChild) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string mine = testsupport::makeTempDir("parent");
  EXPECT_EXIT(std::exit(255), testing::ExitedWithCode(255), "");
  EXPECT_TRUE(std::filesystem::is_directory(mine));
  std::error_code ec;
  std::filesystem::remove_all(mine, ec);
}
