#include "engine/core/SignedBlob.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "engine/core/Checksum.h"
#include "engine/core/FileStream.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/TextUtils.h"

namespace {

constexpr int HEADER_SIZE = 64;
constexpr int DIGEST_OFFSET = 48;
constexpr int PAYLOAD_OFFSET = 68;
// deflate never shrinks data by more than about 1032 to 1; a length claiming more is forged.
constexpr uint64_t MAX_INFLATE_RATIO = 1032;

}  // namespace

SignedBlob::~SignedBlob() { clear(); }

void SignedBlob::clear() {
  delete[] data;
  data = nullptr;
  size = 0;
}

bool SignedBlob::pack(const void* payload, int length, uint32_t digestKey) {
  clear();
  if (length <= 0) return false;
  uLongf compressedSize = compressBound(static_cast<uLong>(length));
  std::vector<uint8_t> out(static_cast<size_t>(PAYLOAD_OFFSET) + compressedSize, 0);
  if (compress(out.data() + PAYLOAD_OFFSET, &compressedSize, static_cast<const Bytef*>(payload),
               static_cast<uLong>(length)) != Z_OK)
    return false;
  out.resize(PAYLOAD_OFFSET + compressedSize);
  std::strncpy(reinterpret_cast<char*>(out.data()), getProductCode().c_str(), 31);
  std::strncpy(reinterpret_cast<char*>(out.data() + 32), VERSION_TEXT, 15);
  const uint32_t n = static_cast<uint32_t>(length);
  for (int i = 0; i < 4; ++i) out[HEADER_SIZE + i] = static_cast<uint8_t>(n >> (8 * i));
  md5Digest(out.data() + HEADER_SIZE, static_cast<int>(out.size()) - HEADER_SIZE, out.data() + DIGEST_OFFSET,
            digestKey);
  data = new uint8_t[out.size()];
  std::memcpy(data, out.data(), out.size());
  size = static_cast<int>(out.size());
  return true;
}

bool SignedBlob::unpack(const void* container, int length, uint32_t digestKey) {
  clear();
  const auto* bytes = static_cast<const uint8_t*>(container);
  if (!bytes || length <= HEADER_SIZE) return false;
  uint8_t digest[16];
  md5Digest(bytes + HEADER_SIZE, length - HEADER_SIZE, digest, digestKey);
  if (!digestEquals(digest, bytes + DIGEST_OFFSET)) return false;
  if (length < PAYLOAD_OFFSET) return false;
  const uint32_t payloadLength = static_cast<uint32_t>(bytes[64]) | static_cast<uint32_t>(bytes[65]) << 8 |
                                 static_cast<uint32_t>(bytes[66]) << 16 | static_cast<uint32_t>(bytes[67]) << 24;
  const uint64_t compressedLength = static_cast<uint64_t>(length - PAYLOAD_OFFSET);
  // The key can be worked out by anyone, so a matching digest proves no honesty: a length
  // that no zlib stream of this size could fill is refused before any allocation.
  if (payloadLength == 0 || payloadLength > INT_MAX || payloadLength > compressedLength * MAX_INFLATE_RATIO + 64)
    return false;
  auto* out = new uint8_t[payloadLength];
  uLongf got = payloadLength;
  if (uncompress(out, &got, bytes + PAYLOAD_OFFSET, static_cast<uLong>(compressedLength)) != Z_OK ||
      got != payloadLength) {
    delete[] out;
    return false;
  }
  data = out;
  size = static_cast<int>(payloadLength);
  return true;
}

bool SignedBlob::saveFile(const std::string& path) {
  if (!data || size <= 0) return false;
  const std::string partPath = path + ".part";
  FileStream out(partPath, FileStream::MODE_WRITE);
  if (!out.bOk) return false;
  bool ok = out.write(data, size);
  ok = out.close() && ok;
  if (ok) ok = std::rename(partPath.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(partPath.c_str());
  return ok;
}

bool SignedBlob::loadFile(const std::string& path, uint32_t digestKey) {
  clear();
  FileStream in(path, FileStream::MODE_READ);
  if (!in.bOk) return false;
  std::vector<uint8_t> bytes(static_cast<size_t>(in.size));
  const int got = readToEnd(in, bytes.data(), in.size);
  if (got != in.size || !unpack(bytes.data(), got, digestKey)) {
    logWarning("SignedBlob::loadFile", "'%s' is damaged or was not written by this program; it is ignored.",
               path.c_str());
    return false;
  }
  return true;
}

uint32_t SignedBlob::makeDigestKey(const std::string& fileName, const std::string& keyText) {
  return hashClassName((fileName + keyText).c_str());
}

void SignedBlob::save(const std::string& folder, const std::string& fileName, const std::string& keyText,
                      const void* payload, int length) {
  if (length <= 0) return;
  SignedBlob blob;
  if (blob.pack(payload, length, makeDigestKey(fileName, keyText))) blob.saveFile(folder + "/" + fileName);
}

bool SignedBlob::load(const std::string& folder, const std::string& fileName, const std::string& keyText,
                      void* destination, int length) {
  if (length == 0) return true;
  SignedBlob blob;
  const std::string path = folder + "/" + fileName;
  if (!blob.loadFile(path, makeDigestKey(fileName, keyText))) return false;
  if (blob.size != length) {
    logWarning("SignedBlob::load", "'%s' holds %d bytes where %d were expected; it is ignored.", path.c_str(),
               blob.size, length);
    return false;
  }
  std::memcpy(destination, blob.data, static_cast<size_t>(length));
  return true;
}
