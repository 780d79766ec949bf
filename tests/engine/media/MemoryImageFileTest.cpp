/*
 * Builds small TGA and BMP files byte by byte, plus a JPEG made by the class's own writer, and
 * checks how MemoryImageFile decodes, writes, halves and dithers them. The builders fill in a few
 * header fields and leave the rest zero, so a test makes a broken file by passing odd arguments or
 * patching bytes afterwards. Bad data meets two different outcomes: the constructor ends the
 * process, while decodeUntrusted returns null and gives a reason. Tests that need real files work
 * in a temporary folder and remove it at their end.
 */
#include "engine/media/MemoryImageFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "TestSupport.h"
#include "engine/media/GraphicsFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, and bits above the sixteenth are dropped, which lets put32 pass its value whole
// for the lower half. The buffer must already reach past the field, since nothing grows here.
void put16(Bytes& b, size_t at, uint32_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
void put32(Bytes& b, size_t at, uint32_t v) { put16(b, at, v), put16(b, at + 2, v >> 16); }

// Rows from the bottom up, as stored.
Bytes makeTga(int w, int h, const std::vector<uint32_t>& storedRows, uint8_t type = 2, uint8_t depth = 32,
              uint8_t descriptor = 8) {
  // The size follows the pixels passed, not w times h, so a header can promise more than the file
  // holds: 4 x 4 with one pixel gives 22 bytes instead of 82.
  Bytes b(18 + storedRows.size() * 4, 0);
  b[2] = type;
  put16(b, 12, uint32_t(w));
  put16(b, 14, uint32_t(h));
  b[16] = depth;
  b[17] = descriptor;
  std::memcpy(b.data() + 18, storedRows.data(), storedRows.size() * 4);
  return b;
}

// Pixels given top row first; written bottom-up with the padding of the format.
Bytes makeBmp(int w, int h, const std::vector<uint32_t>& topDown, uint16_t bits = 24) {
  size_t row = 3 * size_t(w);
  // The outer remainder turns a pad of 4 into 0: width 4 has 12-byte rows and no padding, width 3
  // has 9 + 3, width 1 has 3 + 1.
  size_t pad = (4 - row % 4) % 4;
  Bytes b(54 + (row + pad) * size_t(h), 0);
  b[0] = 'B', b[1] = 'M';
  put32(b, 10, 54);
  put32(b, 18, uint32_t(w));
  put32(b, 22, uint32_t(h));
  put16(b, 28, bits);
  size_t at = 54;
  for (int r = h - 1; r >= 0; --r) {
    for (int x = 0; x < w; ++x) {
      uint32_t p = topDown[size_t(r) * size_t(w) + size_t(x)];
      // Blue goes first and the pixel's top byte is never stored, so alpha is lost in this format.
      b[at++] = uint8_t(p), b[at++] = uint8_t(p >> 8), b[at++] = uint8_t(p >> 16);
    }
    at += pad;
  }
  return b;
}

// Unreadable bytes end the process with exit code 255 here, so outside a death test pass valid
// files only.
std::unique_ptr<MemoryImageFile> trusted(const std::string& name, const Bytes& b, bool headerOnly = false) {
  return std::make_unique<MemoryImageFile>(name, b.data(), b.size(), headerOnly);
}

Bytes fileBytes(const std::string& path) {
  std::string s = testsupport::readFile(path);
  return Bytes(s.begin(), s.end());
}

// A 16 x 8 colour picture written by the writer under test.
Bytes makeJpeg(const std::string& dir) {
  MemoryImageFile img(16, 8);
  // i % 16 is the column: the left eight are red, the right eight blue.
  for (int i = 0; i < 16 * 8; ++i) img.pImageData[i] = (i % 16) < 8 ? 0xFFFF0000u : 0xFF0000FFu;
  img.saveJPG(dir + "/p.jpg", 90);
  return fileBytes(dir + "/p.jpg");
}

}  // namespace

TEST(MemoryImageFile, TgaRowsComeOutTopFirstAndNamesMatchByContainment) {
  // All sixteen bytes differ, so a swapped channel shows up as well as a swapped row.
  const uint32_t A0 = 0x11223344, A1 = 0x55667788, B0 = 0x99AABBCC, B1 = 0xDDEEFF00;
  Bytes tga = makeTga(2, 2, {A0, A1, B0, B1});
  for (const char* name : {"x.tga", "SHOT.TGA", "old.tga.bak"}) {
    auto img = trusted(name, tga);
    ASSERT_EQ(img->width, 2) << name;
    ASSERT_EQ(img->height, 2);
    EXPECT_TRUE(img->bHasAlpha);
    EXPECT_EQ(img->pImageData[0], B0);
    EXPECT_EQ(img->pImageData[1], B1);
    EXPECT_EQ(img->pImageData[2], A0);
    EXPECT_EQ(img->pImageData[3], A1);
    EXPECT_EQ(img->pData, nullptr);  // the file's bytes are gone after decoding
  }
}

TEST(MemoryImageFile, BmpRowsArePaddedToFourBytes) {
  struct Case {
    int w;
    size_t fileSize;
  };
  // Widths 3 and 4 give files of equal size, so the padding has to be worked out from the width.
  for (Case c : {Case{3, 54 + 12 * 2}, Case{4, 54 + 12 * 2}, Case{1, 54 + 4 * 2}}) {
    std::vector<uint32_t> px;
    for (int i = 0; i < c.w * 2; ++i) px.push_back(0x00102030u + uint32_t(i) * 0x010101u);
    Bytes bmp = makeBmp(c.w, 2, px);
    ASSERT_EQ(bmp.size(), c.fileSize);
    auto img = trusted("a.bmp", bmp);
    EXPECT_FALSE(img->bHasAlpha);
    for (int i = 0; i < c.w * 2; ++i) EXPECT_EQ(img->pImageData[i], px[size_t(i)] | 0xFF000000u) << c.w << " " << i;
  }
}

TEST(MemoryImageFile, WritersRoundTripThroughTheReaders) {
  std::string dir = testsupport::makeTempDir("img");
  MemoryImageFile img(5, 3);
  // No channel carries into the next, even at i = 14 (14 x 0x0F = 210), so alpha stays 0x80. That
  // tells the TGA, which keeps it, from the BMP, which comes back as 0xFF.
  for (int i = 0; i < 15; ++i) img.pImageData[i] = 0x80000000u | uint32_t(i * 0x0F0E0D);
  img.saveTGA(dir + "/a.tga");
  img.saveBMP(dir + "/a.bmp");
  img.saveJPG(dir + "/a.jpg", 100);
  Bytes tgaBytes = fileBytes(dir + "/a.tga");
  ASSERT_EQ(tgaBytes.size(), 18u + 15 * 4);
  EXPECT_EQ(tgaBytes[17], 8);
  auto tga = loadImage(dir + "/a.tga", false);
  auto bmp = loadImage(dir + "/a.bmp", false);
  // A row of 5 pixels takes 15 bytes, padded to 16.
  EXPECT_EQ(fileBytes(dir + "/a.bmp").size(), 54u + 16 * 3);
  auto jpg = loadImage(dir + "/a.jpg", false);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(tga->pImageData[i], img.pImageData[i]);
    EXPECT_EQ(bmp->pImageData[i], img.pImageData[i] | 0xFF000000u);
  }
  // JPEG is lossy, so only its size and opaque alpha are compared, not the colours.
  ASSERT_EQ(jpg->width, 5);
  ASSERT_EQ(jpg->height, 3);
  EXPECT_EQ(jpg->pImageData[0] >> 24, 0xFFu);
  auto header = loadImage(dir + "/a.jpg", true);
  EXPECT_EQ(header->width, 5);
  EXPECT_EQ(header->height, 3);
  EXPECT_EQ(header->pImageData, nullptr);
  std::filesystem::remove_all(dir);
}

TEST(MemoryImageFile, HalvingDropsOddEdgesAndAveragesRoundingEachSampleDown) {
  MemoryImageFile img(5, 3);
  for (int i = 0; i < 15; ++i) img.pImageData[i] = 0xFFFFFFFF;
  // These four form the 2 x 2 block behind the second result pixel. Column 4 and row 2 stay white
  // and would raise the result if they were read.
  img.pImageData[2] = 1, img.pImageData[3] = 2, img.pImageData[7] = 3, img.pImageData[8] = 4;
  img.halveSize();
  ASSERT_EQ(img.width, 2);
  ASSERT_EQ(img.height, 1);
  // 0xFF / 4 is 0x3F, and four of those make 0xFC, so even plain white darkens a little.
  EXPECT_EQ(img.pImageData[0], 0xFCFCFCFCu);
  // Quarters rounded down before adding: 0 + 0 + 0 + 1, not (1 + 2 + 3 + 4) / 4 = 2.
  EXPECT_EQ(img.pImageData[1], 1u);
}

TEST(MemoryImageFile, DitherCarriesTheErrorToTheRight) {
  MemoryImageFile img(3, 1);
  // Quantising clears the low four bits instead of rounding: 0x88 becomes 0x80 and leaves an error
  // of 8, of which 8 x 7 = 56 sixteenths go right.
  img.pImageData[0] = 0xFF000088;
  img.pImageData[1] = 0xFF000088;
  img.pImageData[2] = 0x7F808080;
  img.ditherTo12Bit();
  EXPECT_EQ(img.pImageData[0], 0xFF000080u);
  // 0x88 plus 56/16 = 0x8B, which also quantises to 0x80 and passes 11 x 7 on.
  EXPECT_EQ(img.pImageData[1], 0xFF000080u);
  // 0x80 + 77/16 = 0x84: still 0x80; alpha untouched.
  EXPECT_EQ(img.pImageData[2], 0x7F808080u);

  MemoryImageFile flat(4, 4);
  for (int i = 0; i < 16; ++i) flat.pImageData[i] = 0xFF808080;
  flat.ditherTo15Bit();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(flat.pImageData[i], 0xFF808080u);  // nothing to spread

  MemoryImageFile grey(8, 8);
  // Level 4 lies below the first step of 16, so without carried errors each pixel would turn 0 and
  // the sum with them.
  for (int i = 0; i < 64; ++i) grey.pImageData[i] = 0xFF040404;
  grey.ditherTo12Bit();
  int sum = 0;
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(grey.pImageData[i] & 0x0F0F0F, 0u);
    sum += int(grey.pImageData[i] & 0xFF);
  }
  // The mean level survives quantisation: 64 pixels of 4 carry about 256 in all.
  EXPECT_GT(sum, 128);
}

TEST(MemoryImageFileDeathTest, OwnDataThatCannotBeReadIsFatal) {
  // In this style the child process starts the test program afresh and runs this test from the
  // top, so the cases must come out the same on each run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string dir = testsupport::makeTempDir("imgd");
  Bytes jpeg = makeJpeg(dir);
  Bytes cut(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2));
  struct Case {
    const char* name;
    Bytes bytes;
    const char* text;
  };
  // The reader is picked by name, not content: valid BMP bytes called a.png are still an unknown
  // format. The texts are regular expressions, hence the escaped brackets.
  const Case cases[] = {
      {"a.tga", makeTga(1, 1, {0}, 10), "Error: TGA is compressed.\n Function: MemoryImageFile::loadTGA()"},
      {"a.tga", makeTga(1, 1, {0}, 2, 24), "Error: TGA depth is not 32 bits\n Function: MemoryImageFile::loadTGA()"},
      {"a.tga", makeTga(1, 1, {0}, 2, 32, 0x28), "Error: TGA is flipped vertically."},
      {"a.tga", makeTga(4, 4, {0}), "Error: TGA file is truncated."},
      {"a.bmp", makeBmp(1, 1, {0}, 16), "Error: Only 24-bit BMPs are supported.\n Function: MemoryImageFile::loadBMP()"},
      {"a.png", makeBmp(1, 1, {0}), "Error: Unknown image format \\(a.png\\)."},
      {"a.jpg", cut, "Error: Should not ever be called.\n Function: kb_fill_input_buffer()"},
      {"a.jpg", Bytes{0, 1, 2, 3}, "Function: my_error_exit()"},
  };
  for (const Case& c : cases) EXPECT_EXIT(trusted(c.name, c.bytes), testing::ExitedWithCode(255), c.text) << c.text;
  std::filesystem::remove_all(dir);
}

TEST(MemoryImageFile, OutsideImagesAreRefusedWithAReason) {
  std::string why;
  EXPECT_EQ(MemoryImageFile::decodeUntrusted("a.tga", nullptr, 0, false, &why), nullptr);
  EXPECT_EQ(why, "TGA file is truncated.");
  Bytes negative = makeTga(1, 1, {0});
  // The field is read as a signed 16-bit number, so 0xFFFF becomes the -1 in the message.
  put16(negative, 12, 0xFFFF);
  EXPECT_EQ(MemoryImageFile::decodeUntrusted("a.tga", negative.data(), negative.size(), false, &why), nullptr);
  EXPECT_EQ(why, "TGA size -1x1 is not supported.");
  Bytes huge = makeBmp(1, 1, {0});
  // Multiplying these two overflows 32 bits. Only the refusal is checked, not its wording.
  put32(huge, 18, 0x7FFFFFFF);
  put32(huge, 22, 0x7FFFFFFF);
  EXPECT_EQ(MemoryImageFile::decodeUntrusted("a.bmp", huge.data(), huge.size(), false, &why), nullptr);
  Bytes offset = makeBmp(2, 2, {0, 0, 0, 0});
  // The pixels take 2 rows of 8 bytes, and 0xFFFFFFF0 + 16 wraps to 0 in 32 bits, so a bounds
  // check on a wrapped sum would let this file through.
  put32(offset, 10, 0xFFFFFFF0u);
  EXPECT_EQ(MemoryImageFile::decodeUntrusted("a.bmp", offset.data(), offset.size(), false, &why), nullptr);
  EXPECT_EQ(why, "BMP file is truncated.");
}

// Every prefix and a few thousand damaged copies of valid files: the readers either decode or
// refuse, and never touch memory outside the data (the sanitizers watch).
TEST(MemoryImageFile, DamagedOutsideImagesNeverReadOutOfBounds) {
  std::string dir = testsupport::makeTempDir("fuzz");
  std::vector<uint32_t> px(12 * 5, 0xFF336699);
  struct Sample {
    const char* name;
    Bytes bytes;
  };
  std::vector<Sample> samples = {{"f.tga", makeTga(12, 5, px)}, {"f.bmp", makeBmp(12, 5, px)}, {"f.jpg", makeJpeg(dir)}};
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 rng(1234);
  for (const Sample& s : samples) {
    std::string why;
    // The undamaged file has to decode first, or the refusals below would prove nothing.
    ASSERT_NE(MemoryImageFile::decodeUntrusted(s.name, s.bytes.data(), s.bytes.size(), false, &why), nullptr)
        << s.name << ": " << why;
    int refused = 0;
    for (size_t n = 0; n < s.bytes.size(); ++n) {
      // Copying the prefix into a buffer of its own lets the sanitizers notice a read just past
      // its end, which a shorter length on the full data would hide.
      Bytes prefix(s.bytes.begin(), s.bytes.begin() + long(n));
      auto img = MemoryImageFile::decodeUntrusted(s.name, prefix.data(), prefix.size(), false, &why);
      if (!img) {
        ++refused;
        EXPECT_FALSE(why.empty());
      }
    }
    EXPECT_GT(refused, int(s.bytes.size()) / 2) << s.name;
    for (int round = 0; round < 1500; ++round) {
      Bytes damaged = s.bytes;
      // Positions may repeat and a new byte may equal the old one, so up to four bytes change.
      for (int k = 0; k < 4; ++k) damaged[rng() % damaged.size()] = uint8_t(rng());
      for (bool headerOnly : {false, true}) {
        auto img = MemoryImageFile::decodeUntrusted(s.name, damaged.data(), damaged.size(), headerOnly, &why);
        if (img && !headerOnly) {
          ASSERT_NE(img->pImageData, nullptr);
          // Reading the last pixel checks that the buffer is as large as width and height claim.
          // Volatile keeps the read from being optimised away, and size_t keeps the product from
          // overflowing int.
          volatile UColor last = img->pImageData[size_t(img->width) * size_t(img->height) - 1];
          (void)last;
        }
      }
    }
  }
  std::filesystem::remove_all(dir);
}
