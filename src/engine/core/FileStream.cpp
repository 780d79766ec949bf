/*
 * Wraps a C file handle for binary reading or writing. The constructor opens through the platform
 * layer and sets bOk on success; read, write and restrictTo refuse to work without it. Write
 * failures are remembered, so close and commit can report one that a caller ignored.
 */
#include "engine/core/FileStream.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#include "platform/fs/Files.h"

FileStream::FileStream(const std::string& aPath, int mode) : path(aPath) {
  const bool bUser = (mode & MODE_USER) != 0;
  platform::OpenedFile opened;
  if (mode & MODE_READ) {
    size = -1;
    opened = platform::openForReading(path, bUser ? USER_FILE_LIMIT : INT_MAX, bUser);
    bMissing = opened.status == platform::OpenStatus::Missing;
  } else if (mode & MODE_WRITE) {
    opened = platform::openForWriting(path, bUser);
  } else {
    return;
  }
  if (opened.status != platform::OpenStatus::Opened) {
    problem = bMissing ? "it does not exist" : opened.problem;
    return;
  }
  // From here the handle owns the descriptor and fclose ends both; only a failed fdopen leaves it
  // to be closed by hand.
  file = ::fdopen(opened.descriptor, (mode & MODE_READ) ? "rb" : "wb");
  if (!file) {
    problem = std::strerror(errno);
    ::close(opened.descriptor);
    return;
  }
  if (mode & MODE_READ) size = static_cast<int>(opened.size);
  bOk = true;
}

FileStream::~FileStream() { close(); }

int FileStream::read(void* destination, int count) {
  if (!bOk || !file) return -1;
  if (count <= 0) return 0;
  // With 10 bytes left in the window, a request for 16 reads at most 10; once the window is used
  // up, reads return 0 as at the end of a file.
  if (remaining >= 0 && count > remaining) count = static_cast<int>(remaining);
  int got = static_cast<int>(std::fread(destination, 1, static_cast<size_t>(count), file));
  if (remaining >= 0) remaining -= got;
  return got;
}

bool FileStream::write(const void* source, int count) {
  if (!bOk || !file) return false;
  if (count <= 0) return true;
  if (std::fwrite(source, 1, static_cast<size_t>(count), file) != static_cast<size_t>(count)) {
    // Only the first failure's errno is kept for commit, since later calls may overwrite it.
    if (!bWriteFailed) writeError = errno ? errno : EIO;
    bWriteFailed = true;
  }
  return !bWriteFailed;
}

bool FileStream::writeLine(const std::string& text) {
  bool ok = write(text.data(), static_cast<int>(text.size()));
  return write("\r\n", 2) && ok;
}

bool FileStream::restrictTo(int64_t offset, int64_t length) {
  if (!bOk || !file || offset < 0 || length < 0) return false;
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  remaining = length;
  return true;
}

bool FileStream::close() {
  if (!file) return !bWriteFailed;
  bool ok = std::fclose(file) == 0;
  file = nullptr;
  bOk = false;
  return ok && !bWriteFailed;
}

bool FileStream::commitTo(const std::string& target) { return commit(target, true); }

bool FileStream::commitAsNew(const std::string& target) { return commit(target, false); }

bool FileStream::commit(const std::string& target, bool bReplace) {
  if (!file) {
    if (problem.empty()) problem = "it was not open";
    return false;
  }
  int error = writeError;
  // The order matters: buffered bytes go to the system, then to the disk, then the file is closed,
  // and only then does it take the target's name.
  if (!error && std::fflush(file) != 0) error = errno;
  if (!error && !platform::syncDescriptor(::fileno(file))) error = errno;
  // close stands first in the condition so that it runs even after an error.
  if (!close() && !error) error = errno ? errno : EIO;
  if (!error && !(bReplace ? platform::replaceFile(path, target) : platform::placeFileAsNew(path, target)))
    error = errno;
  if (!error) return true;
  problem = std::strerror(error);
  std::remove(path.c_str());
  return false;
}
