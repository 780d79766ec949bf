#pragma once
// Every data file is opened here: from the loaded archives (the "WAD" files) or from disk.
// In archive-creation mode it records every file opened from disk, grouped by the archive
// name current at the time, and writes one archive per group when it is destroyed.
//
// Archive layout (little-endian u32): version 2, entry count, then per entry a 92-byte
// record (80-byte masked name field, offset, size, stored size), then the data blocks. A block
// whose stored size differs from its size is one zlib stream.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/RuntimeClass.h"

class DataStream;
class FileStream;

inline constexpr uint32_t WAD_VERSION = 2;
inline constexpr int WAD_NAME_LENGTH = 80;
inline constexpr int WAD_ENTRY_LENGTH = 92;
// XORed into every byte of a name field; bit 7 set so a reader can tell masked fields apart.
inline constexpr uint8_t WAD_NAME_MASK = 0xB5;

struct WadEntry {
  std::string path;
  std::string wad;
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t storedSize = 0;
};

class FileManager {
  OXA_DECLARE_ROOT_CLASS()
  // Reading mode: names resolve in the loaded archives.
  FileManager();
  // createWad true: archive-creation mode (loose files are read and recorded).
  explicit FileManager(bool createWad);
  virtual ~FileManager();
  FileManager(const FileManager&) = delete;
  FileManager& operator=(const FileManager&) = delete;

  // Never null. A missing name is fatal (the program's own data). A damaged compressed
  // entry is fatal with bDamageIsFatal, otherwise it reads as an empty file after a warning.
  DataStream* open(std::string name, int* pSize = nullptr);
  DataStream* openDisk(std::string name, int* pSize = nullptr);
  DataStream* openWad(std::string name, int* pSize = nullptr);
  bool exists(std::string name);
  bool existsInWad(std::string name);
  bool existsOnDisk(std::string name);
  void verifyFile(std::string name);
  void verifyFileDisk(std::string name);
  void verifyFileWad(std::string name);
  WadEntry* findWadEntry(std::string name);
  // The bytes of an archive entry found before, read and inflated without the file manager, so
  // on any thread. False, with nothing read, when the archive or the block is not as listed.
  static bool readEntry(const WadEntry& entry, std::vector<uint8_t>& out);

  // Makes the archive current and, in reading mode, loads its directory once. An archive that
  // is truncated, damaged or of another version is fatal with bDamageIsFatal; otherwise the
  // answer is false (with a warning, nothing loaded).
  bool useWad(std::string archive);

  // Writes the recorded group to the archive's own name, or compressed to "./z.dat/<name>.z",
  // and forgets the group. False when anything could not be written; no partial file is left.
  bool saveSubWad(std::string archive, bool compress);
  bool saveSubWadTo(const std::string& archive, const std::string& outputPath, bool compress);
  bool saveAllSubWads(bool compress);

  bool bDirectDisk = false;
  // Set for the program's own archives: damage there is the program's, and going on would only
  // fail later at a file that seems missing. Tools that inspect archives leave it off.
  bool bDamageIsFatal = false;
  bool bCreateWad = false;
  bool bUseWad = true;
  // Ordered, so that written archives list their files in name order, the same every run.
  std::map<std::string, WadEntry> wadMap;
  std::string currentWad;

 private:
  bool useDisk() const { return !bUseWad || bDirectDisk; }
  FileStream* openDiskStream(const std::string& name, int* pSize);
};
