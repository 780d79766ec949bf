#pragma once
// The program's two checksums: MD5 keyed with a 32-bit value (signed containers, savegames)
// and the common CRC-32 (datagrams).
#include <cstdint>

// MD5 of the key's four bytes, least significant first, followed by the data.
void md5Digest(const void* data, int length, uint8_t digest[16], uint32_t digestKey);
bool digestEquals(const uint8_t a[16], const uint8_t b[16]);
// The reflected CRC-32 (polynomial EDB88320), the same as zlib's; 0 for no bytes.
uint32_t crc32(const void* data, int length);
