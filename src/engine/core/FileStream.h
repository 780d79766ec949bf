#pragma once
// A file on disk opened for reading (mode 1) or writing (mode 2), in binary. Opening never
// blocks and takes only regular files: a pipe, device or folder in the file's place is
// refused, and the reason kept for the caller's warning.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/DataStream.h"

class FileStream : public DataStream {
 public:
  static constexpr int MODE_READ = 1;
  static constexpr int MODE_WRITE = 2;
  // Added to either mode for a file of the player's (settings, profiles, high scores,
  // savegames, the log): a symbolic link in its place is refused, and reading refuses a
  // file longer than USER_FILE_LIMIT.
  static constexpr int MODE_USER = 4;
  static constexpr int64_t USER_FILE_LIMIT = int64_t{64} << 20;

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
  // For a file written beside its target: flushes it to the disk, closes it and moves it over
  // the target, so the target is always the old file or the whole new one. On any failure
  // the written file is removed and false returned; problem then says why.
  bool commitTo(const std::string& target);
  // As commitTo, onto a name that nothing holds yet: whatever is there stays, and the commit
  // fails with the problem "File exists".
  bool commitAsNew(const std::string& target);

  int size = 0;  // length when opened for reading; -1 when that open failed; 0 for writing
  bool bOk = false;
  // Reading: nothing is at the path. Something there that could not be opened is not missing.
  bool bMissing = false;
  // Why the file could not be opened or committed; empty otherwise.
  std::string problem;
  std::FILE* file = nullptr;

 private:
  bool commit(const std::string& target, bool bReplace);

  std::string path;
  int64_t remaining = -1;  // bytes left in a restricted window; -1 without one
  bool bWriteFailed = false;
  int writeError = 0;  // the system's reason for the first refused write
};
