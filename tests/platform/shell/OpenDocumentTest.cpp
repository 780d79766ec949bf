// The page left for after the run reaches the desktop's opener as one untouched argument.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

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
  std::vector<std::string> reached;
  for (bool standIn : {false, true}) {
    if (standIn) platform::setDocumentOpener([&](const std::string& t) { return reached.push_back(t), true; });
    EXPECT_FALSE(platform::openDocument("")) << standIn;
    EXPECT_FALSE(platform::openDocument("--help")) << standIn;
  }
  platform::setDocumentOpener(nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::ifstream(dir + "/xdg-open.args"));
  EXPECT_TRUE(reached.empty());
}

// BVM_OPENER names the program that opens instead of xdg-open: by its path, or by a name found
// on PATH; set but empty, it leaves xdg-open.
TEST_F(OpenDocumentTest, TheEnvironmentNamesAnotherOpener) {
  std::ofstream(dir + "/recorder") << "#!/bin/sh\nprintf '%s|%s\\n' \"$(basename \"$0\")\" \"$*\" > \"$0.args.tmp\"\n"
                                      "mv \"$0.args.tmp\" " << dir << "/xdg-open.args\n";
  ::chmod((dir + "/recorder").c_str(), 0700);
  const struct {
    std::string opener, seen;
  } cases[] = {{dir + "/recorder", "recorder|readme.htm\n"}, {"recorder", "recorder|readme.htm\n"}, {"", "readme.htm\n"}};
  for (const auto& c : cases) {
    testsupport::ScopedEnv chosen("BVM_OPENER", c.opener.c_str());
    std::filesystem::remove(dir + "/xdg-open.args");
    ASSERT_TRUE(platform::openDocument("readme.htm")) << c.opener;
    EXPECT_EQ(waitForArguments(), c.seen) << c.opener;
  }
}

// A stand-in takes every target in the opener's place; removed, the desktop's opener is back.
TEST_F(OpenDocumentTest, AStandInTakesTheTargetsInstead) {
  std::vector<std::string> reached;
  platform::setDocumentOpener([&](const std::string& t) { return reached.push_back(t), t != "refused"; });
  EXPECT_TRUE(platform::openDocument("readme.htm"));
  EXPECT_FALSE(platform::openDocument("refused")) << "the stand-in's answer is the call's";
  EXPECT_EQ(reached, (std::vector<std::string>{"readme.htm", "refused"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::ifstream(dir + "/xdg-open.args")) << "the desktop's opener never ran";
  platform::setDocumentOpener(nullptr);
  ASSERT_TRUE(platform::openDocument("after.htm"));
  EXPECT_EQ(waitForArguments(), "after.htm\n");
}

}  // namespace
