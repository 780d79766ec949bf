#pragma once
// A whole data file in memory, read through the engine's file manager.
#include <cstdint>
#include <string>

#include "engine/core/OxaBase.h"

// An object of the tree so that a loaded file can be owned like any other object; it has no
// class record of its own.
class MemoryFile : public OxaBase {
 public:
  // An empty name gives an empty object and touches no file.
  explicit MemoryFile(const std::string& name);
  ~MemoryFile() override;
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  uint8_t* pData = nullptr;  // null when empty
  int size = 0;              // the bytes actually read
};
