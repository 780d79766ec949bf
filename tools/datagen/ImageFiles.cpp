/*
 * Turns in-memory images and frame rectangles into TGA, JPEG, text side-file and binary preload
 * bytes, and writes bytes to disk. The encoders only return their result; writeOutput alone
 * touches the file system. Pixels are packed as 0xAARRGGBB, and both image encoders index them by
 * width and height, so the vector must hold at least width times height entries.
 */
#include "ImageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>

namespace {

// Appends v in little-endian order whatever the host's byte order. The cast to unsigned makes
// negative values shift predictably: -2 is written as FE FF FF FF.
void put32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<uint8_t> encodeTga(const Image& image) {
  std::vector<uint8_t> out(18, 0);
  out[2] = 2;  // uncompressed true colour
  // Sizes are 16-bit little-endian, so each side must stay below 65536; a width of 300 is stored
  // as 44, then 1.
  out[12] = static_cast<uint8_t>(image.width & 0xFF);
  out[13] = static_cast<uint8_t>(image.width >> 8);
  out[14] = static_cast<uint8_t>(image.height & 0xFF);
  out[15] = static_cast<uint8_t>(image.height >> 8);
  out[16] = 32;
  out[17] = 8;  // eight alpha bits, bottom-left origin
  out.reserve(18 + image.pixels.size() * 4);
  // With a bottom-left origin the last image row goes first. 0xFF112233 is written as 33 22 11 FF:
  // blue, green, red, alpha.
  for (int y = image.height - 1; y >= 0; --y)
    for (int x = 0; x < image.width; ++x) {
      uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
      out.push_back(static_cast<uint8_t>(p & 0xFF));
      out.push_back(static_cast<uint8_t>((p >> 8) & 0xFF));
      out.push_back(static_cast<uint8_t>((p >> 16) & 0xFF));
      out.push_back(static_cast<uint8_t>(p >> 24));
    }
  return out;
}

std::vector<uint8_t> encodeJpeg(const Image& image, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates the memory itself. Pointer and size are final only
  // after jpeg_finish_compress, and the caller must free the buffer.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set before; they also reset the quality, so
  // that is set after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint32_t* src = &image.pixels[static_cast<size_t>(cinfo.next_scanline) * image.width];
    for (int x = 0; x < image.width; ++x) {
      row[3 * x] = static_cast<JSAMPLE>((src[x] >> 16) & 0xFF);
      row[3 * x + 1] = static_cast<JSAMPLE>((src[x] >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<JSAMPLE>(src[x] & 0xFF);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

std::string encodeSideFile(const std::vector<FrameRect>& frames) {
  std::string text;
  char line[128];
  for (size_t i = 0; i < frames.size(); ++i) {
    const FrameRect& f = frames[i];
    std::snprintf(line, sizeof line, "[Skin %zu]\r\nleft=%d\r\ntop=%d\r\nwidth=%d\r\nheight=%d\r\n", i, f.left, f.top,
                  f.width, f.height);
    text += line;
    if (f.originAdjustX != 0 || f.originAdjustY != 0) {
      std::snprintf(line, sizeof line, "origin_adjust_x=%d\r\norigin_adjust_y=%d\r\n", f.originAdjustX, f.originAdjustY);
      text += line;
    }
    text += "\r\n";
  }
  return text;
}

// The header takes 20 bytes and each frame 24, so two frames give 68. Three zero bytes after the
// alpha flag keep the later 32-bit values on multiples of four.
std::vector<uint8_t> encodePreload(int width, int height, bool alpha, const std::vector<FrameRect>& frames) {
  std::vector<uint8_t> out;
  put32(out, 1);
  put32(out, width);
  put32(out, height);
  out.push_back(alpha ? 1 : 0);
  out.push_back(0);
  out.push_back(0);
  out.push_back(0);
  put32(out, static_cast<int32_t>(frames.size()));
  for (const FrameRect& f : frames) {
    put32(out, f.left);
    put32(out, f.top);
    put32(out, f.width);
    put32(out, f.height);
    put32(out, f.originAdjustX);
    put32(out, f.originAdjustY);
  }
  return out;
}

void writeOutput(const std::string& outDir, const std::string& relativePath, const void* data, size_t size) {
  std::filesystem::path path = std::filesystem::path(outDir) / relativePath;
  std::error_code ec;
  // The error code is not examined: if the folder is missing, opening the file fails and the
  // stream check below ends the program.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::fprintf(stderr, "bvm_datagen: cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
}
