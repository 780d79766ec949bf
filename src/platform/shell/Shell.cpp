#include "platform/shell/Shell.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

extern char** environ;

namespace platform {

namespace {
DocumentOpener standInOpener;
}  // namespace

std::string commonAppDataFolder() {
  auto absolute = [](const char* path) { return path && path[0] == '/'; };
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg)) return xdg;
  const char* home = std::getenv("HOME");
  std::string base;
  if (absolute(home)) {
    base = home;
  } else if (const passwd* pw = getpwuid(getuid()); pw && absolute(pw->pw_dir)) {
    base = pw->pw_dir;
  } else {
    return {};
  }
  std::string share = base + "/.local";
  // mkdir makes one level at a time, so .local must come before share. The results are ignored
  // because false also means that the folder was there already.
  createPrivateFolder(share);
  share += "/share";
  createPrivateFolder(share);
  return share;
}

bool createPrivateFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0;
}

std::string computerName() {
  char buffer[256] = {};
  if (gethostname(buffer, sizeof buffer - 1) != 0) return "unknown";
  return buffer;
}

std::string userName() {
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return pw->pw_name;
  return "unknown";
}

std::string programPath() {
  char buffer[PATH_MAX + 1] = {};
  // readlink writes no terminating zero, so the length has to come from n.
  ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

const char* environment(const char* name) { return std::getenv(name); }

void setDocumentOpener(DocumentOpener opener) { standInOpener = std::move(opener); }

bool openDocument(const std::string& target) {
  if (target.empty() || target[0] == '-') return false;
  if (standInOpener) return standInOpener(target);
  const char* chosen = std::getenv("BVM_OPENER");
  std::string opener = chosen && chosen[0] ? chosen : "xdg-open";
  std::string arg = target;
  char* argv[] = {opener.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number, not -1, so only 0 means started.
  return posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) == 0;
}

}  // namespace platform
