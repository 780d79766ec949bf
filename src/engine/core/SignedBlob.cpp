/*
 * Packs a payload into a compressed container with a keyed digest, checks and unpacks such a
 * container, and moves both to and from disk. The static save() runs pack() and then saveFile();
 * load() runs loadFile(), which calls unpack(), and copies the payload out only when its size is
 * the expected one. The data member holds the container after pack() but the payload after
 * unpack(). RefusedFile links loading with saving: a path that loadFile() could not read is marked
 * there, and saveFile() then declines to write it.
 */
#include "engine/core/SignedBlob.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "engine/core/Checksum.h"
#include "engine/core/FileStream.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RefusedFile.h"
#include "engine/core/RuntimeClass.h"
#include "engine/core/TextUtils.h"

namespace {

// The digest covers everything from this offset on: the four length bytes at 64 to 67 and the zlib
// stream from 68. The product and version text before it is not covered, and unpack() does not
// compare it.
constexpr int HEADER_SIZE = 64;
constexpr int DIGEST_OFFSET = 48;
constexpr int PAYLOAD_OFFSET = 68;
// deflate never shrinks data by more than about 1032 to 1; a length claiming more is forged.
constexpr uint64_t MAX_INFLATE_RATIO = 1032;

// The data folder comes with its closing slash; a name given alone needs one.
std::string pathIn(const std::string& folder, const std::string& fileName) {
  return !folder.empty() && folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

}  // namespace

SignedBlob::~SignedBlob() { clear(); }

void SignedBlob::clear() {
  delete[] data;
  data = nullptr;
  size = 0;
}

bool SignedBlob::pack(const void* payload, int length, uint32_t digestKey) {
  // Frees the old data first, so the payload must not point into this blob's own data. The member
  // is set again only at the very end, which leaves the blob empty after a failure.
  clear();
  if (length <= 0) return false;
  // compress() takes the room available in this variable and returns the bytes really used in it;
  // the buffer is cut to that size afterwards.
  uLongf compressedSize = compressBound(static_cast<uLong>(length));
  std::vector<uint8_t> out(static_cast<size_t>(PAYLOAD_OFFSET) + compressedSize, 0);
  if (compress(out.data() + PAYLOAD_OFFSET, &compressedSize, static_cast<const Bytef*>(payload),
               static_cast<uLong>(length)) != Z_OK)
    return false;
  out.resize(PAYLOAD_OFFSET + compressedSize);
  // Copies at most 31 of the 32 bytes, and below 15 of 16, so the zero-filled buffer keeps a
  // closing NUL after each text.
  std::strncpy(reinterpret_cast<char*>(out.data()), getProductCode().c_str(), 31);
  std::strncpy(reinterpret_cast<char*>(out.data() + 32), VERSION_TEXT, 15);
  const uint32_t n = static_cast<uint32_t>(length);
  // Lowest byte first whatever the machine's byte order: a length of 300 (0x12C) is stored as 2C
  // 01 00 00.
  for (int i = 0; i < 4; ++i) out[HEADER_SIZE + i] = static_cast<uint8_t>(n >> (8 * i));
  // Must come after the length and the stream are in place, since the digest is taken over both.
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
  // The digest test needs only one byte after the header; reading the length field needs all four.
  if (length < PAYLOAD_OFFSET) return false;
  const uint32_t payloadLength = static_cast<uint32_t>(bytes[64]) | static_cast<uint32_t>(bytes[65]) << 8 |
                                 static_cast<uint32_t>(bytes[66]) << 16 | static_cast<uint32_t>(bytes[67]) << 24;
  // Kept in 64 bits so that the product below cannot wrap. A stream of 10 bytes may claim at most
  // 10 * 1032 + 64 = 10384 bytes.
  const uint64_t compressedLength = static_cast<uint64_t>(length - PAYLOAD_OFFSET);
  // The key can be worked out by anyone, so a matching digest proves no honesty: a length
  // that no zlib stream of this size could fill is refused before any allocation.
  if (payloadLength == 0 || payloadLength > INT_MAX || payloadLength > compressedLength * MAX_INFLATE_RATIO + 64)
    return false;
  auto* out = new uint8_t[payloadLength];
  // Holds the room on entry and the bytes produced on return. A stream that yields less than the
  // stored length is refused by the comparison, one that yields more by zlib's own error.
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
  const std::string leftAlone = RefusedFile::whyLeftAlone(path);
  if (!leftAlone.empty()) {
    logWarning("SignedBlob::saveFile", "'%s' %s; it is left as it is and this run's changes are not saved.",
               path.c_str(), leftAlone.c_str());
    return false;
  }
  if (!data || size <= 0) return false;
  // The new bytes go to a neighbouring ".part" file, and the real path is touched only through
  // commitTo(), whose result decides whether the save counts.
  FileStream out(path + ".part", FileStream::MODE_WRITE | FileStream::MODE_USER);
  out.write(data, size);
  if (!out.commitTo(path)) {
    logWarning("SignedBlob::saveFile", "'%s' could not be saved (%s); the file on disk is as it was.", path.c_str(),
               out.problem.c_str());
    return false;
  }
  return true;
}

bool SignedBlob::loadFile(const std::string& path, uint32_t digestKey) {
  clear();
  fileBytes.clear();
  FileStream in(path, FileStream::MODE_READ | FileStream::MODE_USER);
  // A missing file is no fault, so there is no warning, and any earlier mark on the path is lifted
  // so that a later save may create it.
  if (in.bMissing) {
    RefusedFile::release(path);
    return false;
  }
  std::vector<uint8_t> bytes(in.bOk ? static_cast<size_t>(in.size) : 0);
  const int got = in.bOk ? readToEnd(in, bytes.data(), in.size) : 0;
  // Covers both a file that did not open properly and one that ended before its reported size.
  if (!in.bOk || got != in.size) {
    RefusedFile::leaveAlone(path, "could not be read at start");
    logWarning("SignedBlob::loadFile", "'%s' is there but cannot be read (%s); the defaults are used and the file "
               "will be left as it is.", path.c_str(), in.bOk ? "it ended early" : in.problem.c_str());
    return false;
  }
  // The file could be read, so saving over it is allowed again even if the check below refuses its
  // contents; in that case the bytes are handed to RefusedFile::keep.
  RefusedFile::release(path);
  // Stored before unpacking because load() may still need the raw bytes after a successful unpack,
  // when the size is wrong or mend changes something.
  fileBytes = std::move(bytes);
  if (!unpack(fileBytes.data(), got, digestKey)) {
    logWarning("SignedBlob::loadFile", "'%s' is damaged or was not written by this program; it is ignored. %s",
               path.c_str(), RefusedFile::keep(path, fileBytes).c_str());
    return false;
  }
  return true;
}

uint32_t SignedBlob::makeDigestKey(const std::string& fileName, const std::string& keyText) {
  // The folder is not part of the key: a file still verifies after a move to another folder, but
  // not under another name.
  return hashClassName((fileName + keyText).c_str());
}

bool SignedBlob::save(const std::string& folder, const std::string& fileName, const std::string& keyText,
                      const void* payload, int length) {
  if (length <= 0) return false;
  SignedBlob blob;
  const std::string path = pathIn(folder, fileName);
  if (!blob.pack(payload, length, makeDigestKey(fileName, keyText))) {
    logWarning("SignedBlob::save", "'%s' could not be packed; it is not saved.", path.c_str());
    return false;
  }
  return blob.saveFile(path);
}

bool SignedBlob::load(const std::string& folder, const std::string& fileName, const std::string& keyText,
                      void* destination, int length, const std::function<void()>& mend) {
  // Nothing to read counts as success, and the file is not even opened.
  if (length == 0) return true;
  SignedBlob blob;
  const std::string path = pathIn(folder, fileName);
  if (!blob.loadFile(path, makeDigestKey(fileName, keyText))) return false;
  if (blob.size != length) {
    logWarning("SignedBlob::load", "'%s' holds %d bytes where %d were expected; it is ignored. %s", path.c_str(),
               blob.size, length, RefusedFile::keep(path, blob.fileBytes).c_str());
    return false;
  }
  std::memcpy(destination, blob.data, static_cast<size_t>(length));
  if (!mend) return true;
  // blob.data still holds the values as loaded, so comparing it with the destination afterwards
  // shows whether mend changed anything.
  mend();
  // What was put right is gone from the next save: the file as it was is kept first.
  if (std::memcmp(destination, blob.data, static_cast<size_t>(length)) != 0)
    logWarning("SignedBlob::load", "'%s' held values the game cannot use; they are put right. %s", path.c_str(),
               RefusedFile::keep(path, blob.fileBytes).c_str());
  return true;
}
