// ./play.sh builds what a player needs and nothing else: the game and its data set, without
// the tests, benchmarks and tools. Run in a copy of its folder with cmake, the package check
// and the game replaced by stand-ins that write down how they were called.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

void writeScript(const std::string& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  ::chmod(path.c_str(), 0755);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

TEST(PlayScript, BuildsOnlyTheGameAndItsDataThenStartsIt) {
  const std::string dir = testsupport::makeTempDir("play-script");
  std::filesystem::copy_file(std::string(BVM_SOURCE_DIR) + "/play.sh", dir + "/play.sh");
  for (const char* sub : {"/scripts", "/bin", "/build/game"}) std::filesystem::create_directories(dir + sub);
  writeScript(dir + "/scripts/deps.sh", "exit 0\n");
  writeScript(dir + "/bin/cmake", "echo \"cmake $*\" >> \"$CALLS\"\n");
  writeScript(dir + "/build/game/bvm", "echo \"bvm $*\" >> \"$CALLS\"\n");
  const std::string calls = dir + "/calls";
  const std::string command = "cd \"" + dir + "\" && PATH=\"" + dir + "/bin:$PATH\" CALLS=\"" + calls +
                              "\" ./play.sh --windowed > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::ifstream in(calls);
  std::vector<std::vector<std::string>> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(words(line));
  ASSERT_FALSE(lines.empty());
  bool bConfigured = false;
  std::set<std::string> built;
  for (const auto& w : lines) {
    if (w[0] != "cmake") continue;
    const bool bBuild = std::find(w.begin(), w.end(), "--build") != w.end();
    if (!bBuild) {
      bConfigured = true;
      for (const char* off : {"-DBVM_TESTS=OFF", "-DBVM_BENCH=OFF"})
        EXPECT_NE(std::find(w.begin(), w.end(), off), w.end()) << off;
      continue;
    }
    const auto target = std::find(w.begin(), w.end(), "--target");
    ASSERT_NE(target, w.end()) << "a build of everything";
    for (auto t = target + 1; t != w.end() && t->rfind("-", 0) != 0; ++t) built.insert(*t);
  }
  EXPECT_TRUE(bConfigured);
  EXPECT_EQ(built, (std::set<std::string>{"bvm", "game_data"}));
  EXPECT_EQ(lines.back(), (std::vector<std::string>{"bvm", "--windowed"})) << "the game starts last, with the arguments";
  std::filesystem::remove_all(dir);
}
