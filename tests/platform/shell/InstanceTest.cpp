/*
 * Checks the pid file functions against real files in a temporary folder that each test gets from
 * the fixture. One test follows a file from registration to removal, the other plants unusable
 * things at the path and expects a refusal.
 */
#include "platform/shell/Instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

class Instance : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::makeTempDir("pid");
    ::alarm(30);  // a pipe at the pid file once made "-U3stop" wait for ever
  }
  // Cancelling the alarm first keeps its signal, whose default action ends the process, from going
  // off in a later test.
  void TearDown() override {
    ::alarm(0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

}  // namespace

TEST_F(Instance, RegisteredFileNamesThisProcessAndGoesAtExit) {
  const std::string pidFile = dir + "/BVM.pid";
  ASSERT_TRUE(platform::registerRunningInstance(pidFile));
  EXPECT_EQ(testsupport::readFile(pidFile), std::to_string(::getpid()) + "\n");
  EXPECT_FALSE(std::filesystem::exists(pidFile + ".part"));
  EXPECT_FALSE(platform::askRunningInstanceToClose(pidFile)) << "a process never asks itself";
  platform::unregisterThisInstance();
  EXPECT_FALSE(std::filesystem::exists(pidFile));
  // Another instance's file stays.
  std::ofstream(pidFile) << (::getpid() + 1) << "\n";
  // The file now holds this process's number plus one, so the path alone must not be enough for
  // removal.
  platform::unregisterRunningInstance(pidFile);
  EXPECT_TRUE(std::filesystem::exists(pidFile));
}

// Whatever is at the path, asking is answered at once and signals nobody.
TEST_F(Instance, AskingThroughAnUnusableFileSignalsNobody) {
  const std::string pidFile = dir + "/BVM.pid";
  struct Case { const char* what; void (*plant)(const std::string&); };
  // Opening a pipe to read normally blocks until a writer comes, and none does here.
  for (const Case& c : {Case{"a pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
                        Case{"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
                        Case{"no number", [](const std::string& p) { std::ofstream(p) << "Ada\n"; }},
                        Case{"the init process", [](const std::string& p) { std::ofstream(p) << "1\n"; }},
                        Case{"missing", [](const std::string&) {}}}) {
    c.plant(pidFile);
    EXPECT_FALSE(platform::askRunningInstanceToClose(pidFile)) << c.what;
    std::error_code ec;
    // Clears the path for the next case; with nothing there, as in the last case, it simply
    // removes nothing.
    std::filesystem::remove_all(pidFile, ec);
  }
}
