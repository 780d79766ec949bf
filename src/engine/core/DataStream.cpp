#include "engine/core/DataStream.h"

#include <cstdint>

int readToEnd(DataStream& stream, void* destination, int count) {
  auto* out = static_cast<uint8_t*>(destination);
  int got = 0;
  while (got < count) {
    const int n = stream.read(out + got, count - got);
    if (n <= 0) break;
    got += n;
  }
  return got;
}
