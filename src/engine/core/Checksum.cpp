/*
 * Wraps nettle's MD5 and zlib's CRC-32 in pointer-and-length calls that take a length of zero or
 * less as no data.
 */
#include "engine/core/Checksum.h"

#include <cstring>
#include <nettle/md5.h>
#include <zlib.h>

void md5Digest(const void* data, int length, uint8_t digest[16], uint32_t digestKey) {
  md5_ctx context;
  md5_init(&context);
  // Shifts fix the byte order on any host: 0x11223344 is hashed as 44 33 22 11.
  const uint8_t key[4] = {static_cast<uint8_t>(digestKey), static_cast<uint8_t>(digestKey >> 8),
                          static_cast<uint8_t>(digestKey >> 16), static_cast<uint8_t>(digestKey >> 24)};
  md5_update(&context, sizeof key, key);
  if (length > 0) md5_update(&context, static_cast<size_t>(length), static_cast<const uint8_t*>(data));
  md5_digest(&context, MD5_DIGEST_SIZE, digest);
}

bool digestEquals(const uint8_t a[16], const uint8_t b[16]) { return std::memcmp(a, b, 16) == 0; }

uint32_t crc32(const void* data, int length) {
  if (length <= 0) return 0;
  // Three arguments select zlib's overload; its Z_NULL call supplies the starting value.
  return static_cast<uint32_t>(
      ::crc32(::crc32(0L, Z_NULL, 0), static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}
