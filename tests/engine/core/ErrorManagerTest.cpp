/*
 * Checks the engine's fatal path twice over: the text helpers by direct calls, the ending itself
 * in gtest death tests. In those a forked child fails and exits while the parent matches its exit
 * code and standard error, then reads the files it left. The parent finds them because
 * ScopedDataHome is set up before EXPECT_EXIT forks, so both processes use the same folder.
 */
#include "engine/core/ErrorManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EngineServices.h"
#include "TestSupport.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "platform/shell/Instance.h"

using testsupport::readFile;
using testsupport::ScopedDataHome;

namespace {
struct Shockwave {
  // Called with 3, so the check fails. The report quotes the condition's source text and the
  // qualified function name, and the assertion test compares both literally.
  void local_construct(int value) { OXA_ASSERT(value > 10); }
};

[[noreturn]] void failInEngine(bool assertion) {
  Oxa* engine = new Oxa();  // never destroyed: the fatal path skips the engine's shutdown
  engineservices::start(*engine, engineservices::LOGGER | engineservices::ERRORS);
  logLine("Test::run", "%s", "before");
  // A failed assertion ends the process here, so the error check below is reached only when
  // assertion is false.
  if (assertion) Shockwave().local_construct(3);
  OXA_ERROR("Unknown weapon type.");
}
}  // namespace

TEST(ErrorManager, QualifiedFunctionNames) {
  struct Case { const char* pretty; const char* name; };
  // The return type and the argument list are dropped. In the last case the first pair of
  // parentheses belongs to the name, so cutting at the first "(" would give "Q::operator".
  for (const Case& c : {Case{"void Shockwave::local_construct(int)", "Shockwave::local_construct"},
                        Case{"Foo::Foo()", "Foo::Foo"},
                        Case{"std::vector<int> a::b(const c&)", "a::b"},
                        Case{"int* x::y()", "x::y"},
                        Case{"void Q::operator()(int)", "Q::operator()"}})
    EXPECT_EQ(qualifiedFunctionName(c.pretty), c.name) << c.pretty;
}

TEST(ErrorManager, DXErrorStrings) {
  EXPECT_EQ(ErrorManager::getDXErrorString(0), "S_OK");
  EXPECT_EQ(ErrorManager::getDXErrorString(1), "S_OK");
  // The code does not fit a positive int32_t, hence the cast to a negative value; the text still
  // shows it as unsigned hex.
  EXPECT_EQ(ErrorManager::getDXErrorString(static_cast<int32_t>(0x88760868u)), "D3DERR_DEVICELOST (0x88760868)");
}

TEST(ErrorManagerDeathTest, AssertionEndsProcessWithCrashLog) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's data folder
  ScopedDataHome home;
  EXPECT_EXIT(failInEngine(true), testing::ExitedWithCode(255), "Error: Assertion failed.");
  std::string log = readFile(home.dataFolder() + "BVM.log");
  std::string crash = readFile(home.dataFolder() + "crash.BVM.log");
  // Equal files mean that the crash log also holds the closing "Forced exit." line checked below.
  EXPECT_EQ(log, crash);
  std::string report =
      "ErrorManager::error(): Error: Assertion failed.\n Statement: value > 10\n"
      " Function: Shockwave::local_construct()\n File: ErrorManagerTest.cpp\n Line: ";
  EXPECT_NE(log.find(report), std::string::npos) << log;
  ASSERT_GE(log.size(), 2u);
  std::string rest = log, last;
  while (!rest.empty()) last = popLine(rest);
  EXPECT_NE(last.find("\tErrorManager::error(): Forced exit."), std::string::npos) << last;
}

// Standard error holds the report as the box shows it: the box's caption is no part of it.
TEST(ErrorManagerDeathTest, ErrorCheckHasNoStatementLine) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's data folder
  ScopedDataHome home;
  EXPECT_EXIT(failInEngine(false), testing::ExitedWithCode(255),
              testing::StartsWith("Error: Unknown weapon type.\n Function: failInEngine()\n"));
  std::string crash = readFile(home.dataFolder() + "crash.BVM.log");
  EXPECT_EQ(crash.find("Statement:"), std::string::npos);
  EXPECT_NE(crash.find("Error: Unknown weapon type.\n Function: "), std::string::npos) << crash;
}

TEST(ErrorManagerDeathTest, WithoutEngineReportsOnStandardError) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's data folder
  // The expected text is a regular expression, so the plus sign has to be escaped.
  EXPECT_EXIT(OXA_ASSERT(1 + 1 == 3), testing::ExitedWithCode(255), "Statement: 1 \\+ 1 == 3");
}

TEST(ErrorManagerDeathTest, FatalPathRemovesThePidFile) {
  GTEST_FLAG_SET(death_test_style, "fast");
  ScopedDataHome home;
  // Resolved after ScopedDataHome, so the path lies in the test's own folder.
  const std::string pidFile = getUserDataPath(true) + "BVM.pid";
  EXPECT_EXIT(
      {
        if (!platform::registerRunningInstance(pidFile)) std::_Exit(3);
        failInEngine(false);
      },
      testing::ExitedWithCode(255), "Unknown weapon type.");
  EXPECT_FALSE(std::filesystem::exists(pidFile)) << readFile(pidFile);
  EXPECT_FALSE(std::filesystem::exists(pidFile + ".part"));
}
