#include "platform/fs/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

OpenedFile refused(int descriptor, std::string why) {
  if (descriptor >= 0) ::close(descriptor);
  OpenedFile f;
  f.status = OpenStatus::Refused;
  f.problem = std::move(why);
  return f;
}

// Opening with O_NONBLOCK keeps a pipe or a device from stopping the program before fstat
// has told what it is; regular files ignore the flag, so it is cleared only to be tidy.
OpenedFile finishOpen(int descriptor, int openError, bool bNoFollow, int64_t maxBytes) {
  if (descriptor < 0) {
    if (openError == ENOENT) return OpenedFile{};
    if (openError == ELOOP && bNoFollow) return refused(-1, "it is a symbolic link");
    // A pipe without a reader refuses a non-blocking writer with ENXIO.
    if (openError == ENXIO) return refused(-1, "it is a named pipe or a device");
    return refused(-1, std::strerror(openError));
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return refused(descriptor, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refused(descriptor, std::string("it is ") + kindOf(info.st_mode));
  if (maxBytes >= 0 && info.st_size > maxBytes)
    return refused(descriptor, "it is " + std::to_string(static_cast<long long>(info.st_size)) +
                                   " bytes long, more than the " + std::to_string(static_cast<long long>(maxBytes)) +
                                   " allowed");
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags >= 0) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  OpenedFile f;
  f.status = OpenStatus::Opened;
  f.descriptor = descriptor;
  f.size = static_cast<int64_t>(info.st_size);
  return f;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool pathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool entryExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

OpenedFile openForReading(const std::string& path, int64_t maxBytes, bool bNoFollow) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (bNoFollow ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  return finishOpen(fd, fd < 0 ? errno : 0, bNoFollow, maxBytes);
}

OpenedFile openForWriting(const std::string& path, bool bNoFollow) {
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (bNoFollow ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags, 0666);
  OpenedFile f = finishOpen(fd, fd < 0 ? errno : 0, bNoFollow, -1);
  // Truncated only once it is known to be a regular file.
  if (f.status == OpenStatus::Opened && ::ftruncate(f.descriptor, 0) != 0) return refused(f.descriptor, std::strerror(errno));
  if (f.status == OpenStatus::Missing) return refused(-1, std::strerror(ENOENT));  // the folder is missing
  return f;
}

bool syncDescriptor(int descriptor) { return ::fsync(descriptor) == 0; }

bool replaceFile(const std::string& from, const std::string& to) {
  const std::string folder = folderOf(to);
  // The folder's own sync is as much as the file system offers; some refuse it for folders.
  syncFolder(folder);
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  syncFolder(folder);
  return true;
}

bool placeFileAsNew(const std::string& from, const std::string& to) {
  const std::string folder = folderOf(to);
  syncFolder(folder);
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    // A file system without the flag: the check and the move are then two steps.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (entryExists(to)) {
      errno = EEXIST;
      return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  }
  syncFolder(folder);
  return true;
}

bool copyFile(const std::string& from, const std::string& to) {
  // Through the same opening rules: a pipe at either end must not stop the fatal path.
  OpenedFile in = openForReading(from, -1, false);
  if (in.status != OpenStatus::Opened) return false;
  OpenedFile out = openForWriting(to, true);
  if (out.status != OpenStatus::Opened) {
    ::close(in.descriptor);
    return false;
  }
  char buffer[65536];
  bool ok = true;
  for (ssize_t n; ok && (n = ::read(in.descriptor, buffer, sizeof buffer)) != 0;) {
    ok = n > 0;
    for (ssize_t done = 0; ok && done < n;) {
      const ssize_t w = ::write(out.descriptor, buffer + done, static_cast<size_t>(n - done));
      ok = w > 0;
      done += ok ? w : 0;
    }
  }
  ::close(in.descriptor);
  ok = ::close(out.descriptor) == 0 && ok;
  return ok;
}

bool changeDirectory(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool currentDirectory(std::string& out, size_t bufferSize) {
  std::vector<char> buffer(bufferSize, 0);
  if (!::getcwd(buffer.data(), buffer.size())) return false;
  out = buffer.data();
  return true;
}

}  // namespace platform
