#pragma once
// An image file decoded into 32-bit pixels, and such pixels written back as TGA, BMP or JPEG.
//
// Two ways in: the program's own data (textures) is trusted, and a file the program cannot read
// is a fatal error with the reader's text; an image from outside (a user's file) goes through
// decodeUntrusted, which refuses a malformed file with a reason. Either way the readers never
// read past the data.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MemoryFile.h"

// 0xAARRGGBB, stored little-endian: the bytes of a pixel are blue, green, red, alpha.
using UColor = uint32_t;

class MemoryImageFile : public MemoryFile {
 public:
  // Reads the file through the file manager (archive or disk) and decodes it by its name
  // (".tga", ".bmp", ".jpg" anywhere in the lower-cased name); any failure is fatal.
  MemoryImageFile(const std::string& fileName, bool bHeaderOnly);
  // Decodes bytes already in memory, named as a file would be; failures are fatal.
  MemoryImageFile(const std::string& fileName, const uint8_t* data, size_t size, bool bHeaderOnly);
  // Pixels with no file behind them, not cleared; bHasAlpha set.
  MemoryImageFile(int width, int height);
  ~MemoryImageFile() override;

  // Null with the reason in *why when the bytes are not an image this reader takes.
  static std::unique_ptr<MemoryImageFile> decodeUntrusted(const std::string& fileName, const uint8_t* data,
                                                          size_t size, bool bHeaderOnly, std::string* why);
  // The same in two halves, for a decoder on another thread: the empty object is made on the
  // engine's thread (an object enters the engine's list of objects), and the bytes are decoded
  // into it on any thread. False with the reason in *why when they are refused.
  static std::unique_ptr<MemoryImageFile> makeUntrusted();
  bool decodeUntrustedBytes(const std::string& fileName, const uint8_t* data, size_t size, std::string* why);

  // Halves both sizes (an odd last row or column is dropped), averaging 2 x 2 blocks.
  void halveSize();
  // Error-diffusion quantisation of red, green and blue to 4 or 5 bits; alpha untouched.
  void ditherTo12Bit();
  void ditherTo15Bit();

  // The writers report nothing: a file that cannot be written is simply not written. They open
  // it as the player's files are opened: a pipe, device, folder or link in its place is left alone.
  void saveTGA(const std::string& fileName);
  void saveBMP(const std::string& fileName);
  void saveJPG(const std::string& fileName, int quality);

  bool bHasAlpha = false;
  int32_t width = 0;
  int32_t height = 0;
  UColor* pImageData = nullptr;
  bool bHeaderOnly = false;

 private:
  MemoryImageFile() : MemoryFile(std::string()) {}
  bool decode(const std::string& fileName);
  bool loadTGA();
  bool loadBMP();
  bool loadJPG();
  bool allocatePixels(const char* function, const char* format);
  void dither(uint8_t keepMask);
  // A trusted image ends the program here; an untrusted one records the reason.
  bool refuse(const char* function, const std::string& text);

  bool bUntrusted = false;
  std::string failure;
};
