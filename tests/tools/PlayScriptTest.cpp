// ./play.sh builds what a player needs and nothing else: the game and its data set, without
// the tests, benchmarks and tools; CI builds the same with warnings as errors. Run in a copy of
// the scripts' folder with cmake, the package check and the game replaced by stand-ins that
// write down how they were called.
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

// A copy of the scripts' folder with cmake, the package check and the game replaced by stand-ins;
// run(command) gives the calls they saw, one line of words each.
class PlayScriptCopy {
 public:
  PlayScriptCopy() : dir(testsupport::makeTempDir("play-script")) {
    for (const char* sub : {"/scripts", "/bin", "/build/game"}) std::filesystem::create_directories(dir + sub);
    for (const char* script : {"/play.sh", "/scripts/play_build.sh"})
      std::filesystem::copy_file(std::string(BVM_SOURCE_DIR).append(script), dir + script);
    writeScript(dir + "/scripts/deps.sh", "exit 0\n");
    writeScript(dir + "/bin/cmake", "echo \"cmake $*\" >> \"$CALLS\"\n");
    writeScript(dir + "/build/game/bvm", "echo \"bvm $*\" >> \"$CALLS\"\n");
  }
  ~PlayScriptCopy() { std::filesystem::remove_all(dir); }

  std::vector<std::vector<std::string>> run(const std::string& command) {
    const std::string calls = dir + "/calls";
    std::filesystem::remove(calls);
    const std::string line = "cd \"" + dir + "\" && env -u BVM_WERROR PATH=\"" + dir + "/bin:$PATH\" CALLS=\"" + calls +
                             "\" " + command + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    std::ifstream in(calls);
    std::vector<std::vector<std::string>> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(words(l));
    return lines;
  }

 private:
  const std::string dir;
};

// The cmake line that configures, of the calls.
std::vector<std::string> configureLine(const std::vector<std::vector<std::string>>& lines) {
  for (const auto& w : lines)
    if (w[0] == "cmake" && std::find(w.begin(), w.end(), "--build") == w.end()) return w;
  return {};
}

// The line's warnings setting, taken out of it ("" when it has none).
std::string takeWarningsSetting(std::vector<std::string>& line) {
  const auto at =
      std::find_if(line.begin(), line.end(), [](const std::string& w) { return w.rfind("-DBVM_WERROR=", 0) == 0; });
  if (at == line.end()) return "";
  const std::string setting = *at;
  line.erase(at);
  return setting;
}

}  // namespace

TEST(PlayScript, BuildsOnlyTheGameAndItsDataThenStartsIt) {
  PlayScriptCopy copy;
  const auto lines = copy.run("./play.sh --windowed");
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> configure = configureLine(lines);
  ASSERT_FALSE(configure.empty());
  for (const char* off : {"-DBVM_TESTS=OFF", "-DBVM_BENCH=OFF"})
    EXPECT_NE(std::find(configure.begin(), configure.end(), off), configure.end()) << off;
  std::set<std::string> built;
  for (const auto& w : lines) {
    if (w[0] != "cmake" || std::find(w.begin(), w.end(), "--build") == w.end()) continue;
    const auto target = std::find(w.begin(), w.end(), "--target");
    ASSERT_NE(target, w.end()) << "a build of everything";
    for (auto t = target + 1; t != w.end() && t->rfind("-", 0) != 0; ++t) built.insert(*t);
  }
  EXPECT_EQ(built, (std::set<std::string>{"bvm", "game_data"}));
  EXPECT_EQ(lines.back(), (std::vector<std::string>{"bvm", "--windowed"})) << "the game starts last, with the arguments";
}

// CI builds what a player builds, by the same script, with warnings as errors; a player's build
// keeps warnings warnings.
TEST(PlayScript, CIBuildsThePlayersConfigurationWithWarningsAsErrors) {
  PlayScriptCopy copy;
  std::vector<std::string> player = configureLine(copy.run("./play.sh"));
  std::vector<std::string> ci = configureLine(copy.run("BVM_WERROR=ON scripts/play_build.sh"));
  ASSERT_FALSE(player.empty());
  ASSERT_FALSE(ci.empty());
  EXPECT_EQ(takeWarningsSetting(player), "-DBVM_WERROR=OFF");
  EXPECT_EQ(takeWarningsSetting(ci), "-DBVM_WERROR=ON");
  EXPECT_EQ(ci, player) << "the rest of the configuration is the same";
}
