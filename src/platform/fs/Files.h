#pragma once
// File-system helpers: existence, opening files safely, durable replacement, copying, the
// current folder.
#include <cstdint>
#include <string>

namespace platform {

// True when the path names an entry (a file, a folder, anything stat can see). The path is
// taken literally: "[", "*" and "?" are ordinary characters.
bool pathExists(const std::string& path);
// As pathExists, but a symbolic link counts itself, wherever it points or not.
bool entryExists(const std::string& path);

// How an attempt to open a file went.
enum class OpenStatus {
  Opened,   // descriptor holds a regular file
  Missing,  // nothing at the path: the caller may start from defaults and create it later
  Refused,  // something is there but it is no usable file: the caller must leave it alone
};

struct OpenedFile {
  OpenStatus status = OpenStatus::Missing;
  int descriptor = -1;
  int64_t size = 0;     // the file's length when opened for reading
  std::string problem;  // why it was refused, for the caller's warning
};

// The one way files are opened. Never blocks: a pipe, device, socket or folder is refused
// after fstat rather than read or written; with bNoFollow a symbolic link at the path is
// refused too (a per-user file must be the file itself). Reading also refuses a file longer
// than maxBytes. Writing creates or truncates a regular file (mode 0666 less the umask).
OpenedFile openForReading(const std::string& path, int64_t maxBytes, bool bNoFollow);
OpenedFile openForWriting(const std::string& path, bool bNoFollow);

// Flushes a file's data to the disk; false when the system reports an error.
bool syncDescriptor(int descriptor);
// Moves a finished file over the target, syncing the folder holding both before and after,
// so that after a crash the target is the old file or the new one, never an empty one.
bool replaceFile(const std::string& from, const std::string& to);
// As replaceFile, but only onto a name that nothing holds yet: false, with errno EEXIST, when
// something is there, which stays as it was.
bool placeFileAsNew(const std::string& from, const std::string& to);

// Replaces the destination's contents (opened as openForWriting does); false on any failure.
bool copyFile(const std::string& from, const std::string& to);
bool changeDirectory(const std::string& path);
// False when the current folder cannot be read into a buffer of bufferSize bytes.
bool currentDirectory(std::string& out, size_t bufferSize);

}  // namespace platform
