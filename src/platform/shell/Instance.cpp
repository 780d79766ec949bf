#include "platform/shell/Instance.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "platform/shell/Shell.h"

namespace platform {
namespace {

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string exeOf(long pid) {
  char buffer[4096] = {};
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

}  // namespace

void registerRunningInstance(const std::string& pidFile) {
  std::ofstream out(pidFile, std::ios::trunc);
  out << ::getpid() << "\n";
}

void unregisterRunningInstance(const std::string& pidFile) {
  std::ifstream in(pidFile);
  long pid = 0;
  // Only our own entry: a later instance may have registered meanwhile.
  if (in >> pid && pid == ::getpid()) std::remove(pidFile.c_str());
}

bool askRunningInstanceToClose(const std::string& pidFile) {
  std::ifstream in(pidFile);
  long pid = 0;
  if (!(in >> pid) || pid <= 1 || pid == ::getpid()) return false;
  // The file is only a hint: signal nothing but a running copy of this very program.
  const std::string exe = exeOf(pid);
  if (exe.empty() || baseName(exe) != baseName(programPath())) return false;
  return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

}  // namespace platform
