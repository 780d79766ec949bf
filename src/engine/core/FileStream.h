#pragma once
// A file on disk opened for reading (mode 1) or writing (mode 2), in binary.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/DataStream.h"

class FileStream : public DataStream {
 public:
  static constexpr int MODE_READ = 1;
  static constexpr int MODE_WRITE = 2;

  FileStream(const std::string& path, int mode);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  int read(void* destination, int count) override;
  // Skipped (false) unless the file is open; false when the system refuses the bytes.
  bool write(const void* source, int count);
  // The text followed by CR LF.
  bool writeLine(const std::string& text);
  // Moves the read position and confines later reads to length bytes from there, so that a
  // reader of one archive entry cannot run into the next one.
  bool restrictTo(int64_t offset, int64_t length);
  // Flushes and closes; false when any write or the close failed. The destructor closes too.
  bool close();

  int size = 0;  // length when opened for reading; -1 when that open failed; 0 for writing
  bool bOk = false;
  std::FILE* file = nullptr;

 private:
  int64_t remaining = -1;  // bytes left in a restricted window; -1 without one
  bool bWriteFailed = false;
};
