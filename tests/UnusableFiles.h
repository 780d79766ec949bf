#pragma once
// Things a player's file can turn into that no reader may use: planted in the file's place by
// tests of every per-user file, with a fingerprint to show a run left them untouched.
//
// Tests run as root in CI, and chmod 000 does not stop root: a folder, a link, a pipe and a
// file over the size limit stand in for a file that cannot be read; the unreadable mode is
// added only when the tests run as another user.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

struct UnusableFile {
  const char* what;
  std::function<void(const std::string& path)> plant;
  bool bBlocksOldReaders = false;  // a pipe: a reader that waits on it never returns
};

// A sparse file of the given length that starts with the text.
inline void plantSparse(const std::string& path, const std::string& start, off_t length) {
  std::ofstream(path, std::ios::binary) << start;
  ::truncate(path.c_str(), length);
}

inline std::vector<UnusableFile> unusableFiles(off_t sizeLimit) {
  std::vector<UnusableFile> cases = {
      {"a folder", [](const std::string& p) {
         std::filesystem::create_directory(p);
         std::ofstream(p + "/inside", std::ios::binary) << "kept";
       }},
      {"a dangling link", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); }},
      {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, true},
      {"a file over the size limit", [sizeLimit](const std::string& p) { plantSparse(p, "Ada", sizeLimit + 1); }},
      {"a file over 2 GB", [](const std::string& p) { plantSparse(p, "Ada", (off_t{1} << 31) + 1); }},
  };
  if (::geteuid() != 0)
    cases.push_back({"a file without read permission", [](const std::string& p) {
                       std::ofstream(p, std::ios::binary) << "Ada";
                       ::chmod(p.c_str(), 0);
                     }});
  return cases;
}

// Kind, identity, size, times and the first bytes (of a regular file) or the entries (of a
// folder): equal before and after a run only when nothing wrote to, replaced or removed it.
inline std::string fingerprint(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "missing";
  std::string f = std::to_string(st.st_mode) + "/" + std::to_string(st.st_ino) + "/" + std::to_string(st.st_size) +
                  "/" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  if (S_ISREG(st.st_mode)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    char start[64] = {};
    if (fd >= 0) {
      const ssize_t n = ::read(fd, start, sizeof start);
      if (n > 0) f += "/" + std::string(start, static_cast<size_t>(n));
      ::close(fd);
    }
  } else if (S_ISDIR(st.st_mode)) {
    for (const auto& entry : std::filesystem::directory_iterator(path)) f += "/" + entry.path().filename().string();
  }
  return f;
}

// Removes whatever a case planted, links and folders included.
inline void removePlanted(const std::string& path) {
  std::error_code ec;
  ::chmod(path.c_str(), 0600);
  std::filesystem::remove_all(path, ec);
}

}  // namespace testsupport
