#pragma once
// File-system helpers: existence with wildcard patterns, copying, the current folder.
#include <string>

namespace platform {

// True when the path, or a wildcard pattern, names at least one entry (files and folders).
bool pathExists(const std::string& pathOrPattern);
// Replaces the destination; false on any failure.
bool copyFile(const std::string& from, const std::string& to);
bool changeDirectory(const std::string& path);
// False when the current folder cannot be read into a buffer of bufferSize bytes.
bool currentDirectory(std::string& out, size_t bufferSize);

}  // namespace platform
