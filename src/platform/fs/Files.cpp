#include "platform/fs/Files.h"

#include <filesystem>
#include <glob.h>
#include <unistd.h>
#include <vector>

namespace platform {

bool pathExists(const std::string& pathOrPattern) {
  glob_t g{};
  int rc = ::glob(pathOrPattern.c_str(), GLOB_NOSORT, nullptr, &g);
  bool found = rc == 0 && g.gl_pathc > 0;
  ::globfree(&g);
  return found;
}

bool copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

bool changeDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool currentDirectory(std::string& out, size_t bufferSize) {
  std::vector<char> buffer(bufferSize, 0);
  if (!::getcwd(buffer.data(), buffer.size())) return false;
  out = buffer.data();
  return true;
}

}  // namespace platform
