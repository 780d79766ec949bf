// libFuzzer target: image files from outside (TGA, BMP, JPEG by name) are refused when
// malformed, never read out of bounds.
#include <cstddef>
#include <cstdint>

#include "engine/media/MemoryImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const names[] = {"input.tga", "input.bmp", "input.jpg"};
  std::string why;
  auto image = MemoryImageFile::decodeUntrusted(names[data[0] % 3], data + 1, size - 1, (data[0] & 4) != 0, &why);
  return 0;
}
