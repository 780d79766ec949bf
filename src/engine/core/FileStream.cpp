#include "engine/core/FileStream.h"

#include <climits>
#include <sys/stat.h>

FileStream::FileStream(const std::string& path, int mode) {
  if (mode & MODE_READ) {
    size = -1;
    file = std::fopen(path.c_str(), "rb");
    if (!file) return;
    // Only regular files are data: a folder opens on Linux but reads nothing.
    struct stat info {};
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > INT_MAX) {
      std::fclose(file);
      file = nullptr;
      return;
    }
    size = static_cast<int>(info.st_size);
    bOk = true;
  } else if (mode & MODE_WRITE) {
    file = std::fopen(path.c_str(), "wb");
    bOk = file != nullptr;
  }
}

FileStream::~FileStream() { close(); }

int FileStream::read(void* destination, int count) {
  if (!bOk || !file) return -1;
  if (count <= 0) return 0;
  if (remaining >= 0 && count > remaining) count = static_cast<int>(remaining);
  int got = static_cast<int>(std::fread(destination, 1, static_cast<size_t>(count), file));
  if (remaining >= 0) remaining -= got;
  return got;
}

bool FileStream::write(const void* source, int count) {
  if (!bOk || !file) return false;
  if (count <= 0) return true;
  if (std::fwrite(source, 1, static_cast<size_t>(count), file) != static_cast<size_t>(count)) bWriteFailed = true;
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
