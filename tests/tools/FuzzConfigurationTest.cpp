// A build configured with -DBVM_FUZZ=ON instruments every library for libFuzzer's coverage, so
// every program of that build (the game, its tools, the tests and benchmarks, not only the fuzz
// targets) must link the callbacks the coverage calls; with a compiler that has no libFuzzer the
// configuration stops and says why. Configured, not built: the link lines are read from the
// generated build file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TestSupport.h"

namespace {

std::string configure(const std::string& dir, const std::string& compilers, const std::string& log) {
  return compilers + " cmake -S \"" + BVM_SOURCE_DIR + "\" -B \"" + dir + "\" -G Ninja -DBVM_FUZZ=ON -DBVM_TESTS=ON" +
         " -DBVM_BENCH=ON -DBVM_SANITIZE=OFF > \"" + log + "\" 2>&1";
}

// Each executable's link flags, by its output path.
std::map<std::string, std::string> executableLinkFlags(const std::string& buildNinja) {
  std::ifstream in(buildNinja);
  std::map<std::string, std::string> out;
  std::string current;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("build ", 0) == 0) {
      current.clear();
      const size_t colon = line.find(": ");
      if (colon != std::string::npos && line.compare(colon + 2, 20, "CXX_EXECUTABLE_LINKE") == 0)
        out[current = line.substr(6, colon - 6)] = "";
    } else if (!current.empty() && line.rfind("  LINK_FLAGS = ", 0) == 0) {
      out[current] = line.substr(15);
    }
  }
  return out;
}

// The clang that scripts/fuzz.sh builds with, or else any clang: only configured, never compiling.
std::string clangCompilers() {
  for (const char* suffix : {"-16", ""}) {
    const std::string cc = std::string("clang") + suffix, cxx = std::string("clang++") + suffix;
    if (std::system(("command -v " + cc + " > /dev/null 2>&1 && command -v " + cxx + " > /dev/null 2>&1").c_str()) == 0)
      return "CC=" + cc + " CXX=" + cxx;
  }
  return "";
}

}  // namespace

TEST(FuzzConfiguration, EveryProgramLinksTheCoverageCallbacks) {
  const std::string compilers = clangCompilers();
  if (compilers.empty()) GTEST_SKIP() << "no clang";
  const std::string dir = testsupport::makeTempDir("fuzz-config");
  const std::string log = dir + "/configure.log";
  ASSERT_EQ(std::system(configure(dir + "/build", compilers, log).c_str()), 0) << testsupport::readFile(log);
  const auto programs = executableLinkFlags(dir + "/build/build.ninja");
  for (const char* expected : {"game/bvm", "bvm_tests", "tools/archive/bvm_archive", "tools/fuzzseeds/bvm_fuzzseeds",
                               "tools/datagen/bvm_datagen", "SavegameFuzzer"})
    EXPECT_EQ(programs.count(expected), 1u) << expected;
  for (const auto& [program, flags] : programs) {
    const bool bFuzzTarget = program.find("Fuzzer") != std::string::npos;
    EXPECT_NE(flags.find("-fsanitize=fuzzer-no-link"), std::string::npos) << program << ": " << flags;
    EXPECT_EQ(flags.find("-fsanitize=fuzzer ") != std::string::npos || flags.ends_with("-fsanitize=fuzzer"), bFuzzTarget)
        << program << ": only the fuzz targets link libFuzzer's main";
  }
  std::filesystem::remove_all(dir);
}

TEST(FuzzConfiguration, WithoutClangTheConfigurationSaysWhy) {
  if (std::system("command -v gcc > /dev/null 2>&1 && command -v g++ > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gcc";
  const std::string dir = testsupport::makeTempDir("fuzz-config-gcc");
  const std::string log = dir + "/configure.log";
  EXPECT_NE(std::system(configure(dir + "/build", "CC=gcc CXX=g++", log).c_str()), 0);
  EXPECT_NE(testsupport::readFile(log).find("BVM_FUZZ needs clang"), std::string::npos) << testsupport::readFile(log);
  std::filesystem::remove_all(dir);
}
