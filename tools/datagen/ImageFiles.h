#pragma once
// Image and side-file writers in the forms the texture loader reads.
#include <cstdint>
#include <string>
#include <vector>

struct FrameRect {
  int left = 0, top = 0, width = 0, height = 0;
  int originAdjustX = 0, originAdjustY = 0;
};

// Straight (not premultiplied) ARGB pixels, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

std::vector<uint8_t> encodeTga(const Image& image);
std::vector<uint8_t> encodeJpeg(const Image& image, int quality);
std::string encodeSideFile(const std::vector<FrameRect>& frames);
std::vector<uint8_t> encodePreload(int width, int height, bool alpha, const std::vector<FrameRect>& frames);

// Writes bytes to out/relativePath, creating folders; a failure ends the generator.
void writeOutput(const std::string& outDir, const std::string& relativePath, const void* data, size_t size);
inline void writeOutput(const std::string& outDir, const std::string& relativePath, const std::vector<uint8_t>& bytes) {
  writeOutput(outDir, relativePath, bytes.data(), bytes.size());
}
inline void writeOutput(const std::string& outDir, const std::string& relativePath, const std::string& text) {
  writeOutput(outDir, relativePath, text.data(), text.size());
}
