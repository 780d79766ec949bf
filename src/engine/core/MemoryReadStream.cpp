/*
 * Serves reads from an owned heap buffer, each one starting where the last ended and returning how
 * many bytes it copied.
 */
#include "engine/core/MemoryReadStream.h"

#include <algorithm>
#include <cstring>

MemoryReadStream::MemoryReadStream(int size_) : size(std::max(size_, 0)), data(new uint8_t[std::max(size_, 1)]) {}

MemoryReadStream::~MemoryReadStream() { delete[] data; }

int MemoryReadStream::read(void* destination, int count) {
  // With size 10 and position 8, a request for 5 copies 2, and a negative request copies none.
  int n = std::min(std::max(count, 0), size - position);
  if (n > 0) std::memcpy(destination, data + position, static_cast<size_t>(n));
  position += n;
  return n;
}
