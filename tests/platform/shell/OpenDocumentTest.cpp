// The page left for after the run reaches the desktop's opener as one untouched argument.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "../../TestSupport.h"
#include "../audio/ScopedEnv.h"
#include "platform/shell/Shell.h"

namespace {

// A stand-in opener on the front of PATH that writes its arguments, one per line.
class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::makeTempDir("opener");
    std::ofstream(dir + "/xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                                        "mv \"$0.args.tmp\" \"$0.args\"\n";
    ::chmod((dir + "/xdg-open").c_str(), 0700);
    path = std::make_unique<testsupport::ScopedEnv>("PATH", (dir + ":" + std::getenv("PATH")).c_str());
  }
  void TearDown() override {
    path.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string waitForArguments() {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(dir + "/xdg-open.args");
      if (in) return testsupport::readFile(dir + "/xdg-open.args");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(opener never ran)";
  }
  std::string dir;
  std::unique_ptr<testsupport::ScopedEnv> path;
};

TEST_F(OpenDocumentTest, PassesTheTargetAsOneArgumentWithoutAShell) {
  const std::string target = "https://example.org/help page?a=1&b=$(touch x);c";
  ASSERT_TRUE(platform::openDocument(target));
  EXPECT_EQ(waitForArguments(), target + "\n");
}

TEST_F(OpenDocumentTest, RefusesWhatCouldPassForAnOption) {
  EXPECT_FALSE(platform::openDocument(""));
  EXPECT_FALSE(platform::openDocument("--help"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::ifstream(dir + "/xdg-open.args"));
}

}  // namespace
