/*
 * Checks where the user data folder lies and what the logger writes there, using real files under
 * a temporary home. The log is a header followed by one line per call, each with a tab before its
 * text and a "+n" in front when milliseconds have passed since the previous line. Tests that read
 * a log first let the Logger go out of scope, and then compare patterns, because the timing
 * numbers vary from run to run.
 */
#include "engine/core/Logger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <thread>

#include "TestSupport.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"

using testsupport::readFile;
using testsupport::ScopedDataHome;

TEST(UserDataPath, CreatesPrivateFoldersAndIgnoresFlagWithoutU3) {
  ScopedDataHome home;
  EXPECT_EQ(getUserDataPath(false), home.dataFolder());
  EXPECT_EQ(getUserDataPath(true), home.dataFolder());
  struct stat st {};
  // Each level is checked, since the parent folders are created on the way and must be private
  // too.
  for (const std::string& dir : {home.path() + "/Corvantis", home.path() + "/Corvantis/BVM", home.dataFolder()}) {
    ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << dir;
  }
}

TEST(UserDataPath, U3PathAndCurrentFolder) {
  ScopedDataHome home;
  std::string u3 = home.path() + "/u3";
  ::mkdir(u3.c_str(), 0700);
  ::setenv("U3_APP_DATA_PATH", u3.c_str(), 1);
  // Once U3_APP_DATA_PATH is set the flag matters: false gives the current folder, true a version
  // folder below the U3 path, created by the call.
  EXPECT_EQ(getUserDataPath(false), "./");
  EXPECT_EQ(getUserDataPath(true), u3 + "/4.05int/");
  EXPECT_TRUE(fileExists(u3 + "/4.05int"));
  ::unsetenv("U3_APP_DATA_PATH");
}

TEST(UserDataPath, ExistingFolderKeepsItsRights) {
  ScopedDataHome home;
  std::string corv = home.path() + "/Corvantis";
  ::mkdir(corv.c_str(), 0755);
  getUserDataPath(true);
  struct stat st {};
  ASSERT_EQ(::stat(corv.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(Logger, HeaderAndLineForms) {
  ScopedDataHome home;
  // The parameters are global, so they are put back for the tests that follow.
  auto saved = commandLineParameters;
  commandLineParameters = {"-a", "b c"};
  {
    Logger logger;
    EXPECT_EQ(logger.getLogPath(), home.dataFolder() + "BVM.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    logger.log("%s(): %s", "Test::run", "after a gap");
    // The percent sign arrives as an argument, not as part of the format, and must come out
    // untouched.
    logger.log("%s", "100% as is");
  }
  commandLineParameters = saved;
  std::string log = readFile(home.dataFolder() + "BVM.log");
  ASSERT_EQ(log.rfind("\tApplication: BVM version 4.05int\r\n", 0), 0u) << log;

  std::vector<std::string> lines;
  for (std::string rest = log; !rest.empty();) lines.push_back(popLine(rest));
  // Seven header lines, two of them for the two parameters, and the two logged ones. The patterns
  // below have no carriage return, so popLine has to remove it with the newline.
  ASSERT_EQ(lines.size(), 9u) << log;
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("(\\+[0-9]+)?\tExecuting .+->.+->.*")));
  EXPECT_TRUE(std::regex_match(lines[2], std::regex("(\\+[0-9]+)?\tCurrent directory: .+")));
  EXPECT_TRUE(std::regex_match(lines[3], std::regex("(\\+[0-9]+)?\tCommand-line parameter: \\[-a\\]")));
  EXPECT_TRUE(std::regex_match(lines[4], std::regex("(\\+[0-9]+)?\tCommand-line parameter: \\[b c\\]")));
  EXPECT_TRUE(std::regex_match(lines[5], std::regex("(\\+[0-9]+)?\tLog file: .*/BVM.log")));
  EXPECT_TRUE(std::regex_match(lines[6], std::regex(
      "(\\+[0-9]+)?\tLog date: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\\.[0-9]{2}\\.[0-9]{2} UTC")));
  // A gap of milliseconds before the line gives the "+n" prefix; text passes through unchanged.
  EXPECT_TRUE(std::regex_match(lines[7], std::regex("\\+[1-9][0-9]*\tTest::run\\(\\): after a gap")));
  EXPECT_TRUE(std::regex_match(lines[8], std::regex("(\\+[0-9]+)?\t100% as is")));
}

TEST(Logger, SameMillisecondLinesHaveNoNumber) {
  ScopedDataHome home;
  std::string path = home.path() + "/burst.log";
  {
    Logger logger(path);
    for (int i = 0; i < 200; ++i) logger.log("line %d", i);
  }
  // In a burst most lines share their millisecond with the one before: those begin with a tab.
  std::string log = readFile(path);
  int plain = 0;
  for (std::string rest = log; !rest.empty();) {
    std::string line = popLine(rest);
    ASSERT_TRUE(std::regex_match(line, std::regex("(\\+[1-9][0-9]*)?\t.*"))) << line;
    if (line[0] == '\t') ++plain;
  }
  // Only a lower bound, as the number of millisecond changes during the burst depends on the
  // machine.
  EXPECT_GT(plain, 100);
}

TEST(Logger, UnopenableLogIsSilentAndMakesNoCrashLog) {
  ScopedDataHome home;
  Logger logger(home.path() + "/no/such/folder/BVM.log");
  EXPECT_FALSE(logger.isOpen());
  logger.log("ignored");
  // With no log opened there is nothing to copy, so no crash log may appear.
  logger.closeAndCopyToCrashLog();
  EXPECT_FALSE(fileExists(home.dataFolder() + "crash.BVM.log"));
}

TEST(Logger, LogLineUsesFunctionForm) {
  ScopedDataHome home;
  std::string path = home.path() + "/f.log";
  {
    Oxa engine;
    Logger logger(path);
    // logLine takes no logger; it gets to this one through the engine object.
    engine.pLogger = &logger;
    logLine("Foo::bar", "value %d", 7);
    // The logger is destroyed before the engine, so the pointer is cleared while both still exist.
    engine.pLogger = nullptr;
  }
  std::string log = readFile(path);
  EXPECT_NE(log.find("\tFoo::bar(): value 7\r\n"), std::string::npos) << log;
}
