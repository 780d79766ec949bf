#pragma once
// Records stored as their memory image hold bools as bytes; a file can hold any byte there,
// and a byte other than 0 or 1 is not a valid bool. Any non-zero byte reads as true.
#include <cstdint>
#include <cstring>

inline void keepStoredBool(bool& field) {
  uint8_t raw;
  std::memcpy(&raw, &field, 1);
  raw = raw ? 1 : 0;
  std::memcpy(&field, &raw, 1);
}
