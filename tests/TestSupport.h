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

// The temporary folders a test process made, removed when the process ends. A death test's
// child ends by exit() in the middle of its test, past the destructors that would have removed
// them; a forked child leaves its parent's folders to the parent.
class TempDirs {
 public:
  static TempDirs& instance() {
    static TempDirs dirs;
    return dirs;
  }
  void add(const std::string& dir) {
    std::lock_guard<std::mutex> lock(mutex);
    made.emplace_back(::getpid(), dir);
  }
  ~TempDirs() {
    for (const auto& [pid, dir] : made) {
      if (pid != ::getpid()) continue;
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }

 private:
  TempDirs() = default;
  std::mutex mutex;
  std::vector<std::pair<pid_t, std::string>> made;
};

inline std::string makeTempDir(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("bvm-" + tag + "-XXXXXX")).string();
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
