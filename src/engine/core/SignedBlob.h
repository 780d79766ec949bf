#pragma once
// A signed compressed container: a header naming product and version, an MD5 digest keyed
// per file, and the zlib-compressed payload. Profiles and high scores are kept this way; a
// damaged or foreign file is refused and the caller's data stays as it was.
//
// Layout: 0 product code (32 bytes, zero-filled), 32 version text (16), 48 digest of bytes
// 64 to the end (16), 64 payload length (u32 little-endian), 68 one zlib stream.
//
// A refused file's bytes are kept beside it before a save can write over it (RefusedFile); one
// that is there but cannot be read at all (no permission, too long, a folder or a pipe in its
// place) may be the player's only copy: it is never written over in the same run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SignedBlob {
 public:
  SignedBlob() = default;
  virtual ~SignedBlob();
  SignedBlob(const SignedBlob&) = delete;
  SignedBlob& operator=(const SignedBlob&) = delete;

  // data becomes the whole container. False for an empty payload or a failed compression.
  bool pack(const void* payload, int length, uint32_t digestKey);
  // data becomes the payload. False, with data empty, unless every check passes.
  bool unpack(const void* container, int length, uint32_t digestKey);
  // Replaces the file only once the new one is complete and on the disk; false (with a
  // warning) when nothing was written, and for a path that could not be read in this run.
  bool saveFile(const std::string& path);
  // False when the file is missing, cannot be read or is refused; all but a missing file are
  // logged as warnings.
  bool loadFile(const std::string& path, uint32_t digestKey);

  // The digest key of a file: the class-name hash of the file name followed by the key text.
  static uint32_t makeDigestKey(const std::string& fileName, const std::string& keyText);
  // False when nothing was written (the reason is logged).
  static bool save(const std::string& folder, const std::string& fileName, const std::string& keyText,
                   const void* payload, int length);
  // True only when the file verifies and holds exactly length bytes; the destination is
  // written only then. mend, when given, then puts right in the destination what the game
  // cannot use; when it changes anything, the file's bytes are kept as a refused file's.
  static bool load(const std::string& folder, const std::string& fileName, const std::string& keyText,
                   void* destination, int length, const std::function<void()>& mend = {});

  uint8_t* data = nullptr;
  int size = 0;

 private:
  void clear();

  // The whole file as loadFile read it, for keeping when it is refused.
  std::vector<uint8_t> fileBytes;
};
