#include "platform/shell/Instance.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/fs/Files.h"
#include "platform/shell/Shell.h"

namespace platform {
namespace {

// A process id and a line end; anything longer is not ours.
constexpr int64_t PID_FILE_LIMIT = 32;

std::string registeredFile;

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

// The process id in the file; 0 when there is none or the file is no regular file.
long readPid(const std::string& pidFile) {
  OpenedFile f = openForReading(pidFile, PID_FILE_LIMIT, true);
  if (f.status != OpenStatus::Opened) return 0;
  char text[PID_FILE_LIMIT + 1] = {};
  const ssize_t n = ::read(f.descriptor, text, PID_FILE_LIMIT);
  ::close(f.descriptor);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return end != text ? pid : 0;
}

}  // namespace

bool registerRunningInstance(const std::string& pidFile) {
  const std::string part = pidFile + ".part";
  OpenedFile f = openForWriting(part, true);
  if (f.status != OpenStatus::Opened) return false;
  const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  bool ok = ::write(f.descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = syncDescriptor(f.descriptor) && ok;
  ok = ::close(f.descriptor) == 0 && ok;
  if (!ok || !replaceFile(part, pidFile)) {
    std::remove(part.c_str());
    return false;
  }
  registeredFile = pidFile;
  return true;
}

void unregisterRunningInstance(const std::string& pidFile) {
  // Only our own entry: a later instance may have registered meanwhile.
  if (readPid(pidFile) == ::getpid()) std::remove(pidFile.c_str());
  if (pidFile == registeredFile) registeredFile.clear();
}

void unregisterThisInstance() {
  if (!registeredFile.empty()) unregisterRunningInstance(registeredFile);
}

bool askRunningInstanceToClose(const std::string& pidFile) {
  const long pid = readPid(pidFile);
  if (pid <= 1 || pid == ::getpid()) return false;
  // The file is only a hint: signal nothing but a running copy of this very program.
  const std::string exe = exeOf(pid);
  if (exe.empty() || baseName(exe) != baseName(programPath())) return false;
  return ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
}

}  // namespace platform
