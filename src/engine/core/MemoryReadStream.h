#pragma once
// A byte source over a buffer it owns; the creator fills `data` after construction.
#include <cstdint>

#include "engine/core/DataStream.h"

class MemoryReadStream : public DataStream {
 public:
  explicit MemoryReadStream(int size);
  ~MemoryReadStream() override;
  MemoryReadStream(const MemoryReadStream&) = delete;
  MemoryReadStream& operator=(const MemoryReadStream&) = delete;

  int read(void* destination, int count) override;

  int size = 0;
  uint8_t* data = nullptr;
  int position = 0;
};
