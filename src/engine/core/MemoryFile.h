#pragma once
// A whole data file in memory, read through the engine's file manager.
#include <cstdint>
#include <string>

class MemoryFile {
 public:
  // An empty name gives an empty object and touches no file.
  explicit MemoryFile(const std::string& name);
  virtual ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  uint8_t* pData = nullptr;  // null when empty
  int size = 0;              // the bytes actually read
};
