#pragma once
// Shared fixtures: every test that touches per-user files gets a data folder of its own,
// so tests running in parallel never share a log or a settings file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

// The temporary folders of a test process, all in one folder of its own that goes when the
// process ends normally. The folder is named in the environment, so that a death test's child
// (forked, or started afresh) makes its folders there too: a child may end by _Exit or abort
// in the middle of its test (the fatal error path does), past every clean-up of its own, and
// what it made then goes with the first process's folder. A child ended by exit() removes
// what it made itself; a forked child leaves its parent's folders to the parent.
class TempDirs {
 public:
  static constexpr const char* ROOT_VARIABLE = "BVM_TEST_TEMP_ROOT";

  static TempDirs& instance() {
    static TempDirs dirs;
    return dirs;
  }
  // The folder every folder of the process goes in; "" when none could be made.
  std::string root() {
    std::lock_guard<std::mutex> lock(mutex);
    if (!shared.empty()) return shared;
    std::error_code ec;
    if (const char* named = std::getenv(ROOT_VARIABLE); named && std::filesystem::is_directory(named, ec)) {
      shared = named;
      return shared;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "bvm-tests-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return std::string();
    // Others may pass through it, as through the temporary folder itself: a test may run part
    // of itself as another user, who must reach the folders the test opens to it.
    std::filesystem::permissions(pattern, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec, ec);
    shared = pattern;
    owner = ::getpid();
    ::setenv(ROOT_VARIABLE, shared.c_str(), 1);
    return shared;
  }
  void add(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex);
    made.emplace_back(::getpid(), dir);
  }
  ~TempDirs() {
    std::error_code ec;
    for (const auto& [pid, dir] : made)
      if (pid == ::getpid()) std::filesystem::remove_all(dir, ec);
    if (owner == ::getpid()) {
      std::filesystem::remove_all(shared, ec);
      ::unsetenv(ROOT_VARIABLE);
    }
  }

 private:
  TempDirs() = default;
  std::mutex mutex;
  std::string shared;
  pid_t owner = 0;
  std::vector<std::pair<pid_t, std::string>> made;
};

inline std::string makeTempDir(const std::string& tag) {
  const std::string root = TempDirs::instance().root();
  if (root.empty()) return std::string();
  std::string pattern = root + "/" + tag + "-XXXXXX";
  char* made = ::mkdtemp(pattern.data());
  if (!made) return std::string();
  TempDirs::instance().add(made);
  return made;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Points XDG_DATA_HOME at a fresh folder for the lifetime of the object.
class ScopedDataHome {
 public:
  ScopedDataHome() : dir(makeTempDir("home")) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous = old, hadPrevious = true;
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ::unsetenv("U3_APP_DATA_PATH");
  }
  ~ScopedDataHome() {
    if (hadPrevious) ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  const std::string& path() const { return dir; }
  std::string dataFolder() const { return dir + "/Corvantis/BVM/4.05int/"; }

 private:
  std::string dir;
  std::string previous;
  bool hadPrevious = false;
};

}  // namespace testsupport
