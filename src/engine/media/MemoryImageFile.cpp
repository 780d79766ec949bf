/*
 * Turns the bytes of an image file into an array of 32-bit pixels, top row first, and changes or
 * saves those pixels. The file's bytes arrive in pData, decode() picks a loader by name, and the
 * loader checks the header, has allocatePixels() vet the size and fills pImageData. Failures go
 * through refuse(), which either ends the program or records a reason for the caller. Halving,
 * dithering and saving work on pImageData alone, since the file's bytes are freed once decoding
 * ends.
 */
#include "engine/media/MemoryImageFile.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/core/ErrorManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/Logger.h"
#include "engine/core/TextUtils.h"

namespace {

// Larger images are refused before any allocation: a header may claim any size.
constexpr int64_t MAX_PIXELS = int64_t(1) << 26;

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
void put16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); }
void put32(uint8_t* p, uint32_t v) { put16(p, v), put16(p + 2, v >> 16); }

}  // namespace

MemoryImageFile::MemoryImageFile(const std::string& fileName, bool headerOnly)
    : MemoryFile(fileName), bHeaderOnly(headerOnly) {
  // The result can be ignored: bUntrusted is false here, so a refusal does not come back.
  decode(fileName);
}

MemoryImageFile::MemoryImageFile(const std::string& fileName, const uint8_t* data, size_t length, bool headerOnly)
    : MemoryFile(std::string()), bHeaderOnly(headerOnly) {
  size = int(length);
  // At least one byte is allocated, and the copy is skipped for empty input, where data may be
  // null. The loaders then refuse the file by its size.
  pData = new uint8_t[length ? length : 1];
  if (length) std::memcpy(pData, data, length);
  decode(fileName);
}

MemoryImageFile::MemoryImageFile(int w, int h) : MemoryFile(std::string()), bHasAlpha(true), width(w), height(h) {
  // Negative sizes count as 0, and the extra element keeps the array from being empty.
  pImageData = new UColor[size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0) + 1];
}

MemoryImageFile::~MemoryImageFile() { delete[] pImageData; }

std::unique_ptr<MemoryImageFile> MemoryImageFile::decodeUntrusted(const std::string& fileName, const uint8_t* data,
                                                                  size_t length, bool headerOnly, std::string* why) {
  std::unique_ptr<MemoryImageFile> image = makeUntrusted();
  image->bHeaderOnly = headerOnly;
  if (!image->decodeUntrustedBytes(fileName, data, length, why)) return nullptr;
  return image;
}

std::unique_ptr<MemoryImageFile> MemoryImageFile::makeUntrusted() {
  std::unique_ptr<MemoryImageFile> image(new MemoryImageFile());
  image->bUntrusted = true;
  return image;
}

// Call this once per object: the loaders set pImageData without freeing an earlier image.
bool MemoryImageFile::decodeUntrustedBytes(const std::string& fileName, const uint8_t* data, size_t length,
                                           std::string* why) {
  size = int(length);
  pData = new uint8_t[length ? length : 1];
  if (length) std::memcpy(pData, data, length);
  if (decode(fileName)) return true;
  if (why) *why = failure;
  return false;
}

// Returns false so that a loader can refuse and leave in one statement.
bool MemoryImageFile::refuse(const char* function, const std::string& text) {
  if (!bUntrusted) fatalCheck(text, function, __FILE__, __LINE__);
  failure = text;
  return false;
}

bool MemoryImageFile::decode(const std::string& fileName) {
  std::string lower = fileName;
  toLowerInPlace(lower);
  bool ok;
  // The first match wins, wherever it stands in the name: "a.tga.jpg" goes to loadTGA().
  if (lower.find(".tga") != std::string::npos) ok = loadTGA();
  else if (lower.find(".bmp") != std::string::npos) ok = loadBMP();
  else if (lower.find(".jpg") != std::string::npos) ok = loadJPG();
  else ok = refuse("MemoryImageFile::MemoryImageFile", formatString("Unknown image format (%s).", fileName.c_str()));
  // Only the pixels remain.
  delete[] pData;
  pData = nullptr;
  size = 0;
  return ok;
}

bool MemoryImageFile::allocatePixels(const char* function, const char* format) {
  // The product is taken in 64 bits, because 65536 x 65536 would overflow an int. 8192 x 8192 is
  // exactly MAX_PIXELS and still passes.
  if (width <= 0 || height <= 0 || int64_t(width) * height > MAX_PIXELS)
    return refuse(function, formatString("%s size %dx%d is not supported.", format, width, height));
  // A header-only image has its size checked too, but pImageData stays null.
  if (bHeaderOnly) return true;
  pImageData = new (std::nothrow) UColor[size_t(width) * size_t(height)];
  if (!pImageData) return refuse(function, formatString("%s of %dx%d does not fit in memory.", format, width, height));
  return true;
}

bool MemoryImageFile::loadTGA() {
  const char* fn = "MemoryImageFile::loadTGA";
  if (size_t(size) < 18) return refuse(fn, "TGA file is truncated.");
  if (pData[2] != 2) return refuse(fn, "TGA is compressed.");
  if (pData[16] != 32) return refuse(fn, "TGA depth is not 32 bits");
  // Bit 0x20 marks rows stored from the top. Only files stored from the bottom get past here, and
  // the copy below relies on that.
  if (pData[17] & 0x20) return refuse(fn, "TGA is flipped vertically.");
  // Read as signed: a stored width of 40000 becomes -25536, counts as 0 in the length check and is
  // refused by allocatePixels().
  width = int16_t(get16(pData + 12));
  height = int16_t(get16(pData + 14));
  bHasAlpha = true;
  size_t rowBytes = size_t(width > 0 ? width : 0) * 4;
  if (!bHeaderOnly && 18 + rowBytes * size_t(height > 0 ? height : 0) > size_t(size))
    return refuse(fn, "TGA file is truncated.");
  if (!allocatePixels(fn, "TGA")) return false;
  if (bHeaderOnly) return true;
  for (int r = 0; r < height; ++r)
    std::memcpy(pImageData + size_t(height - 1 - r) * size_t(width), pData + 18 + size_t(r) * rowBytes, rowBytes);
  return true;
}

bool MemoryImageFile::loadBMP() {
  const char* fn = "MemoryImageFile::loadBMP";
  // The last header field read is the 16-bit depth at byte 28, so 30 bytes are needed.
  if (size_t(size) < 30) return refuse(fn, "BMP file is truncated.");
  uint32_t offset = get32(pData + 10);
  width = int32_t(get32(pData + 18));
  height = int32_t(get32(pData + 22));
  if (get16(pData + 28) != 24) return refuse(fn, "Only 24-bit BMPs are supported.");
  size_t w = size_t(width > 0 ? width : 0);
  // Rows are padded to a multiple of 4 bytes. A width of 5 has 15 bytes and 1 of padding; a width
  // of 4 has 12, where the formula gives 4 and the next line makes it 0.
  size_t padding = 4 - (3 * w) % 4;
  if (padding == 4) padding = 0;
  size_t rowBytes = 3 * w + padding;
  // Summed in 64 bits, since offset and height come from the file and could wrap a 32-bit sum. A
  // negative height counts as 0 here and is refused by allocatePixels().
  if (!bHeaderOnly && uint64_t(offset) + uint64_t(rowBytes) * uint64_t(height > 0 ? height : 0) > uint64_t(size))
    return refuse(fn, "BMP file is truncated.");
  if (!allocatePixels(fn, "BMP")) return false;
  if (bHeaderOnly) return true;
  for (int r = 0; r < height; ++r) {
    const uint8_t* src = pData + offset + size_t(r) * rowBytes;
    UColor* dst = pImageData + size_t(height - 1 - r) * size_t(width);
    // The file holds no alpha, so each pixel is made opaque.
    for (int x = 0; x < width; ++x, src += 3) dst[x] = 0xFF000000u | (UColor(src[2]) << 16) | (UColor(src[1]) << 8) | src[0];
  }
  return true;
}

// Needs decoded pixels: a header-only image has none to read.
void MemoryImageFile::halveSize() {
  logLine("MemoryImageFile::halveSize", "Halving texture size (original size: %dx%d)", width, height);
  int w = width / 2, h = height / 2;
  auto* halved = new UColor[size_t(w) * size_t(h) + 1];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const UColor* a = pImageData + size_t(2 * y) * size_t(width) + size_t(2 * x);
      const UColor* b = a + width;
      UColor out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // Each sample is quartered before adding, so a channel's sum cannot carry into the next
        // one: four samples of 255 give 4 * 63 = 252.
        uint32_t sum = ((a[0] >> shift & 0xFF) >> 2) + ((a[1] >> shift & 0xFF) >> 2) + ((b[0] >> shift & 0xFF) >> 2) +
                       ((b[1] >> shift & 0xFF) >> 2);
        out |= sum << shift;
      }
      halved[size_t(y) * size_t(w) + size_t(x)] = out;
    }
  delete[] pImageData;
  pImageData = halved;
  width = w;
  height = h;
}

void MemoryImageFile::ditherTo12Bit() { dither(0xF0); }
void MemoryImageFile::ditherTo15Bit() { dither(0xF8); }

void MemoryImageFile::dither(uint8_t keep) {
  if (!pImageData || width <= 0) return;
  const uint8_t lowMask = uint8_t(~keep);
  // Entry k + 1 belongs to pixel k; one spare entry on each side. Sixteen times the error is
  // kept in one byte per channel, wrapping as bytes do.
  std::vector<uint8_t> current(size_t(width + 2) * 3, 0), next(size_t(width + 2) * 3, 0);
  for (int y = 0; y < height; ++y) {
    UColor* row = pImageData + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      UColor p = row[x];
      for (int c = 0; c < 3; ++c) {
        int shift = 8 * c;  // blue, green, red
        size_t e = size_t(x + 1) * 3 + size_t(c);
        // The stored error is in sixteenths, so the shift by 4 brings it back to whole levels.
        int value = int((p >> shift) & 0xFF) + (current[e] >> 4);
        if (value > 255) value = 255;
        // With keep at 0xF0, a value of 92 is stored as 80 with an error of 12. The right
        // neighbour gets 84 sixteenths, and the three pixels below get 36, 60 and 12: 192 in all,
        // or 16 * 12.
        uint8_t err = uint8_t(value & lowMask);
        p = (p & ~(UColor(0xFF) << shift)) | (UColor(value & keep) << shift);
        current[e + 3] = uint8_t(current[e + 3] + 7 * err);
        next[e - 3] = uint8_t(next[e - 3] + 3 * err);
        next[e] = uint8_t(next[e] + 5 * err);
        next[e + 3] = uint8_t(next[e + 3] + err);
      }
      row[x] = p;
    }
    // Error that ran past either end of the row is in the spare entries; it goes to the first
    // pixel of the next row.
    for (int c = 0; c < 3; ++c)
      next[3 + size_t(c)] = uint8_t(next[3 + size_t(c)] + current[size_t(width + 1) * 3 + size_t(c)] + next[size_t(c)]);
    current.swap(next);
    std::fill(next.begin(), next.end(), 0);
  }
}

void MemoryImageFile::saveTGA(const std::string& fileName) {
  // The header has 16 bits for each size, so a larger image is not written.
  if (!pImageData || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return;
  FileStream out(fileName, FileStream::MODE_WRITE | FileStream::MODE_USER);
  if (!out.bOk) return;
  uint8_t header[18] = {};
  header[2] = 2;
  put16(header + 12, uint32_t(width));
  put16(header + 14, uint32_t(height));
  header[16] = 32;
  // Eight alpha bits, with bit 0x20 clear: rows are stored from the bottom, which is why the loop
  // below runs backwards.
  header[17] = 8;
  out.write(header, sizeof header);
  for (int r = height - 1; r >= 0; --r) out.write(pImageData + size_t(r) * size_t(width), width * 4);
}

void MemoryImageFile::saveBMP(const std::string& fileName) {
  if (!pImageData || width <= 0 || height <= 0) return;
  FileStream out(fileName, FileStream::MODE_WRITE | FileStream::MODE_USER);
  if (!out.bOk) return;
  // Rounds up to a multiple of 4: a width of 5 gives (15 + 3) & ~3 = 16, the row length loadBMP()
  // works out.
  size_t rowSize = (3 * size_t(width) + 3) & ~size_t(3);
  uint8_t header[54] = {};
  header[0] = 'B', header[1] = 'M';
  put32(header + 2, uint32_t(54 + rowSize * size_t(height)));
  // Pixels start right after the 14-byte file header and the 40-byte info header.
  put32(header + 10, 54);
  put32(header + 14, 40);
  put32(header + 18, uint32_t(width));
  put32(header + 22, uint32_t(height));
  put16(header + 26, 1);
  put16(header + 28, 24);
  out.write(header, sizeof header);
  // A row buffer of the row's own size: any width is written whole.
  std::vector<uint8_t> row(rowSize, 0);
  for (int r = height - 1; r >= 0; --r) {
    const UColor* src = pImageData + size_t(r) * size_t(width);
    for (int x = 0; x < width; ++x) {
      // Blue, green, red; alpha is dropped. The padding bytes at the end of the row are never
      // touched and stay 0.
      row[size_t(x) * 3] = uint8_t(src[x]);
      row[size_t(x) * 3 + 1] = uint8_t(src[x] >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(src[x] >> 16);
    }
    out.write(row.data(), int(rowSize));
  }
}
