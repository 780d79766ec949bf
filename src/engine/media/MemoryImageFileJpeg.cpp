// JPEG reading and writing through libjpeg: the file's bytes as the source, our own error exit.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>

#include "engine/core/ErrorManager.h"
#include "engine/core/FileStream.h"
#include "engine/media/MemoryImageFile.h"

namespace {

// libjpeg's error manager first, so the library's pointer to it is a pointer to all of it.
struct JpegErrors {
  jpeg_error_mgr mgr;
  bool bUntrusted;
  std::jmp_buf exit;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void leaveJpeg(j_common_ptr cinfo, const char* function, const char* text) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  if (!errors->bUntrusted) fatalCheck(text, function, __FILE__, __LINE__);
  std::snprintf(errors->message, sizeof errors->message, "%s", text);
  std::longjmp(errors->exit, 1);
}

void my_error_exit(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  leaveJpeg(cinfo, "my_error_exit", text);
}

// Warnings about recoverable damage: the decoder carries on, and nothing needs to be shown.
void quietMessage(j_common_ptr) {}

void kb_init_source(j_decompress_ptr) {}
void kb_term_source(j_decompress_ptr) {}

// All the data is there from the start: being asked for more means the data ended early.
boolean kb_fill_input_buffer(j_decompress_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  leaveJpeg(reinterpret_cast<j_common_ptr>(cinfo), "kb_fill_input_buffer",
            errors->bUntrusted ? "JPEG data ends early." : "Should not ever be called.");
}

void kb_skip_input_data(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  if (size_t(count) > src->bytes_in_buffer) kb_fill_input_buffer(cinfo);
  src->next_input_byte += count;
  src->bytes_in_buffer -= size_t(count);
}

}  // namespace

bool MemoryImageFile::loadJPG() {
  const char* fn = "MemoryImageFile::loadJPG";
  jpeg_decompress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = my_error_exit;
  errors.mgr.output_message = quietMessage;
  errors.bUntrusted = bUntrusted;
  errors.message[0] = 0;
  jpeg_source_mgr source;
  // Everything touched after a jump back here lives in members or in these plain records.
  if (setjmp(errors.exit)) {
    jpeg_destroy_decompress(&cinfo);
    delete[] pImageData;
    pImageData = nullptr;
    return refuse(fn, errors.message);
  }
  jpeg_create_decompress(&cinfo);
  source.next_input_byte = pData;
  source.bytes_in_buffer = size_t(size);
  source.init_source = kb_init_source;
  source.fill_input_buffer = kb_fill_input_buffer;
  source.skip_input_data = kb_skip_input_data;
  source.resync_to_restart = jpeg_resync_to_restart;
  source.term_source = kb_term_source;
  cinfo.src = &source;
  jpeg_read_header(&cinfo, TRUE);
  width = int32_t(cinfo.image_width);
  height = int32_t(cinfo.image_height);
  if (bHeaderOnly) {
    jpeg_destroy_decompress(&cinfo);
    return width > 0 && height > 0 ? true : refuse(fn, "JPEG has no pixels.");
  }
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) {
    // Greyscale and four-channel files alike: only colour files are read.
    jpeg_destroy_decompress(&cinfo);
    return refuse(fn, "Not implemented.");
  }
  if (int64_t(width) * height > (int64_t(1) << 26) || width <= 0 || height <= 0) {
    jpeg_destroy_decompress(&cinfo);
    return refuse(fn, "JPEG is too large.");
  }
  pImageData = new (std::nothrow) UColor[size_t(width) * size_t(height)];
  if (!pImageData) {
    jpeg_destroy_decompress(&cinfo);
    return refuse(fn, "JPEG does not fit in memory.");
  }
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                              cinfo.output_width * JDIMENSION(cinfo.output_components), 1);
  while (cinfo.output_scanline < cinfo.output_height) {
    JDIMENSION y = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, row, 1);
    UColor* dst = pImageData + size_t(y) * size_t(width);
    const JSAMPLE* s = row[0];
    for (int x = 0; x < width; ++x, s += 3) dst[x] = 0xFF000000u | (UColor(s[0]) << 16) | (UColor(s[1]) << 8) | s[2];
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  bHasAlpha = false;
  return true;
}

void MemoryImageFile::saveJPG(const std::string& fileName, int quality) {
  if (!pImageData || width <= 0 || height <= 0) return;
  FileStream out(fileName, FileStream::MODE_WRITE | FileStream::MODE_USER);
  if (!out.bOk) return;
  jpeg_compress_struct cinfo;
  JpegErrors errors;
  cinfo.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = my_error_exit;
  // A failed write (a full disk) abandons the file; it never ends the program, which may
  // already be on its way out with a crash screenshot.
  errors.bUntrusted = true;
  JSAMPLE* rowBuffer = new JSAMPLE[size_t(width) * 3];
  if (setjmp(errors.exit)) {
    jpeg_destroy_compress(&cinfo);
    out.close();
    delete[] rowBuffer;
    return;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out.file);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const UColor* src = pImageData + size_t(cinfo.next_scanline) * size_t(width);
    for (int x = 0; x < width; ++x) {
      rowBuffer[x * 3] = JSAMPLE(src[x] >> 16);
      rowBuffer[x * 3 + 1] = JSAMPLE(src[x] >> 8);
      rowBuffer[x * 3 + 2] = JSAMPLE(src[x]);
    }
    JSAMPROW rows[1] = {rowBuffer};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  out.close();
  jpeg_destroy_compress(&cinfo);
  delete[] rowBuffer;
}
