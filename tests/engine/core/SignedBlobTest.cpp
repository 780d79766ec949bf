/*
 * Exercises a container that holds bytes as a 64-byte header, a four-byte length and a zlib
 * stream, sealed by a keyed MD5 digest stored in the header. The tests climb in layers: digest and
 * CRC first, then pack and unpack in memory, then save and load through files, then random damage.
 * One contract runs through them: a refused unpack leaves the blob null with size zero, and a
 * refused load leaves the caller's buffer as it was.
 */
#include "engine/core/SignedBlob.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <zlib.h>

#include "ArchiveFixture.h"
#include "TestSupport.h"
#include "engine/core/Checksum.h"
#include "engine/core/TextUtils.h"

using namespace archivetest;
using testsupport::readFile;

namespace {

std::string hex(const uint8_t* d, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += formatString("%02x", d[i]);
  return s;
}

// The bytes wrap modulo 256, and i / 100 keeps i * 7 from simply repeating every 256 bytes: p[0]
// is 0, while p[256] is 1792 + 2 = 1794, stored as 2.
std::vector<uint8_t> payload(size_t n) {
  std::vector<uint8_t> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(i * 7 + i / 100);
  return p;
}

}  // namespace

TEST(Checksums, KnownValues) {
  uint8_t d[16];
  // With the key's four bytes "abcd" (0x64636261) hashed first, the digest is MD5("abcd" + data).
  md5Digest("efg", 3, d, 0x64636261u);
  EXPECT_EQ(hex(d, 16), "7ac66c0f148de9519b8bd264312c4d64");  // MD5("abcdefg")
  md5Digest(nullptr, 0, d, 0x64636261u);
  EXPECT_EQ(hex(d, 16), "e2fc714c4727ee9395f324cd2e7f331f");  // MD5("abcd")
  uint8_t e[16];
  md5Digest("efg", 3, e, 0x64636262u);
  EXPECT_FALSE(digestEquals(d, e));
  EXPECT_TRUE(digestEquals(d, d));

  EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(crc32("x", 0), 0u);
  EXPECT_EQ(crc32("x", -5), 0u);
  std::vector<uint8_t> p = payload(1000);
  EXPECT_EQ(crc32(p.data(), 1000), ::crc32(0, p.data(), 1000));
}

TEST(SignedBlob, PackLayoutAndRoundTrip) {
  std::vector<uint8_t> p = payload(888);
  SignedBlob blob;
  ASSERT_TRUE(blob.pack(p.data(), 888, 0x12345678u));
  ASSERT_GT(blob.size, 68);
  EXPECT_STREQ(reinterpret_cast<char*>(blob.data), "BVM");
  for (int i = 3; i < 32; ++i) EXPECT_EQ(blob.data[i], 0) << i;
  EXPECT_STREQ(reinterpret_cast<char*>(blob.data + 32), "4.05int");
  // The length is little-endian: 888 is 0x378, so byte 64 holds 0x78 and byte 65 holds 0x03.
  EXPECT_EQ(blob.data[64] | blob.data[65] << 8, 888);
  uint8_t d[16];
  // The digest covers the length and the stream from offset 64 on, not the header that holds it.
  md5Digest(blob.data + 64, blob.size - 64, d, 0x12345678u);
  EXPECT_TRUE(digestEquals(d, blob.data + 48));
  uLongf n = 888;
  std::vector<uint8_t> inflated(888);
  ASSERT_EQ(uncompress(inflated.data(), &n, blob.data + 68, blob.size - 68), Z_OK);
  EXPECT_EQ(inflated, p);

  std::vector<uint8_t> container(blob.data, blob.data + blob.size);
  SignedBlob back;
  ASSERT_TRUE(back.unpack(container.data(), blob.size, 0x12345678u));
  EXPECT_EQ(std::vector<uint8_t>(back.data, back.data + back.size), p);
  // back still holds the 888 bytes, so this shows that a refused pack also drops the earlier
  // contents.
  EXPECT_FALSE(back.pack(p.data(), 0, 1));
  EXPECT_EQ(back.data, nullptr);
}

TEST(SignedBlob, RefusesDamagedForeignAndForgedContainers) {
  std::vector<uint8_t> p = payload(500);
  SignedBlob blob;
  ASSERT_TRUE(blob.pack(p.data(), 500, 77));
  const std::vector<uint8_t> good(blob.data, blob.data + blob.size);

  // A forged length with a correct digest: the key is no secret, so the length is checked too.
  std::vector<uint8_t> forged = good;
  // Byte 67 is the top byte of the length, so 500 (0x1F4) becomes 0x7F0001F4, still positive as a
  // signed int.
  forged[67] = 0x7f;
  md5Digest(forged.data() + 64, static_cast<int>(forged.size()) - 64, forged.data() + 48, 77);
  std::vector<uint8_t> shortLength = good;
  // The low byte goes from 0xF4 to 0xF3: the container now states 499 bytes while its stream
  // inflates to 500.
  shortLength[64] = static_cast<uint8_t>(shortLength[64] - 1);
  md5Digest(shortLength.data() + 64, static_cast<int>(shortLength.size()) - 64, shortLength.data() + 48, 77);
  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() - 3] ^= 1;
  std::vector<uint8_t> badDigest = good;
  badDigest[50] ^= 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    uint32_t key;
  };
  const Case cases[] = {
      {"other key", good, 78},
      {"payload byte changed", flipped, 77},
      {"digest byte changed", badDigest, 77},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 64), 77},
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), 77},
      {"length forged", forged, 77},
      {"length one short", shortLength, 77},
  };
  for (const Case& c : cases) {
    SignedBlob b;
    EXPECT_FALSE(b.unpack(c.bytes.data(), static_cast<int>(c.bytes.size()), c.key)) << c.what;
    EXPECT_EQ(b.data, nullptr) << c.what;
    EXPECT_EQ(b.size, 0) << c.what;
  }
  // Product and version are for identification only.
  std::vector<uint8_t> renamed = good;
  // Both bytes lie in front of the digest at 48 to 63 and outside the range it covers, so it still
  // matches.
  renamed[0] = 'X';
  renamed[33] = '9';
  SignedBlob b;
  EXPECT_TRUE(b.unpack(renamed.data(), static_cast<int>(renamed.size()), 77));
}

using SignedBlobFiles = ArchiveTest;

TEST_F(SignedBlobFiles, SaveAndLoadKeepTheDestinationOnRefusal) {
  std::vector<uint8_t> scores = payload(888);
  SignedBlob::save(dir, "BVM.hst", "scores", scores.data(), 888);
  std::vector<uint8_t> dest(888, 0xEE);
  ASSERT_TRUE(SignedBlob::load(dir, "BVM.hst", "scores", dest.data(), 888));
  EXPECT_EQ(dest, scores);
  EXPECT_FALSE(std::filesystem::exists(dir + "/BVM.hst.part"));

  const std::vector<uint8_t> untouched(888, 0xEE);
  struct Case {
    const char* what;
    const char* fileName;
    const char* keyText;
    int length;
  };
  // The copy is byte for byte the same, so the refusal can come only from the name that went into
  // the key.
  std::filesystem::copy_file(dir + "/BVM.hst", dir + "/copy.hst");
  for (const Case& c : {Case{"other key text", "BVM.hst", "profiles", 888},
                        Case{"other file name (the key covers it)", "copy.hst", "scores", 888},
                        Case{"other length", "BVM.hst", "scores", 887},
                        Case{"missing file", "none.hst", "scores", 888}}) {
    dest = untouched;
    EXPECT_FALSE(SignedBlob::load(dir, c.fileName, c.keyText, dest.data(), c.length)) << c.what;
    EXPECT_EQ(dest, untouched) << c.what;
  }
  std::string bytes = readFile(dir + "/BVM.hst");
  bytes[bytes.size() / 2] ^= 0x10;
  writeFile(dir + "/BVM.hst", bytes);
  dest = untouched;
  EXPECT_FALSE(SignedBlob::load(dir, "BVM.hst", "scores", dest.data(), 888));
  EXPECT_EQ(dest, untouched);
  EXPECT_NE(log().find("WARNING: SignedBlob::loadFile(): '" + dir + "/BVM.hst' is damaged"), std::string::npos);
  writeFile(dir + "/tiny.hst", std::string(64, 'x'));
  EXPECT_FALSE(SignedBlob::load(dir, "tiny.hst", "scores", dest.data(), 888));

  // Empty payloads: nothing written, nothing read.
  SignedBlob::save(dir, "zero.hst", "scores", scores.data(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/zero.hst"));
  EXPECT_TRUE(SignedBlob::load(dir, "zero.hst", "scores", dest.data(), 0));
  // The second text carries on the hash of the first: 97 for 'a', times 33, plus 98 for 'b', is
  // 3299.
  EXPECT_EQ(SignedBlob::makeDigestKey("a", "b"), 97u * 33u + 98u);
}

// Whatever bytes change, a container either is refused or gives back exactly what was packed.
TEST(SignedBlob, RandomDamageNeverGivesOtherData) {
  std::vector<uint8_t> p = payload(2000);
  SignedBlob blob;
  ASSERT_TRUE(blob.pack(p.data(), 2000, 5));
  const std::vector<uint8_t> good(blob.data, blob.data + blob.size);
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    std::vector<uint8_t> bytes = good;
    // About one round in eight is also cut, to a length from 0 to one byte short of the whole.
    bytes.resize(rng() % 8 == 0 ? rng() % good.size() : good.size());
    // One to three hits per round. The empty check is needed because the index is taken modulo the
    // size, and a XOR value of 1 to 255 changes the byte on each hit.
    for (int k = 1 + static_cast<int>(rng() % 3); k > 0 && !bytes.empty(); --k)
      bytes[rng() % bytes.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
    SignedBlob b;
    // Acceptance can be legitimate: damage may stay in the first 48 bytes, which the digest does
    // not cover, or two hits on one byte may cancel out.
    if (b.unpack(bytes.data(), static_cast<int>(bytes.size()), 5))
      EXPECT_EQ(std::vector<uint8_t>(b.data, b.data + b.size), p) << round;
    else
      EXPECT_EQ(b.data, nullptr) << round;
  }
}
