/*
 * Opens data files as streams, from disk or through a map of archive entries, and packs recorded
 * files into new archives. In reading mode useWad must load an archive before open can find its
 * entries: it checks the whole directory, then merges it into wadMap, where openWad looks names
 * up. In creation mode useWad only names the current group, openDiskStream records newly opened
 * files under it, and the destructor writes the groups. Reader and writer share one rule: a block
 * is compressed exactly when its stored size differs from its size.
 */
#include "engine/core/FileManager.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <zlib.h>

#include "engine/core/ErrorManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryFile.h"
#include "engine/core/MemoryReadStream.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "platform/fs/Files.h"

namespace {

constexpr uint32_t DIRECTORY_START = 8;
// deflate never shrinks data by more than about 1032 to 1.
constexpr uint64_t MAX_INFLATE_RATIO = 1032;

// Built byte by byte, so neither the machine's byte order nor the alignment of p matters: 5C 00 00
// 00 gives 92.
uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void writeU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// Reads exactly count bytes or reports false.
bool readExactly(DataStream& stream, void* destination, int count) {
  return readToEnd(stream, destination, count) == count;
}

// The entry's zlib block from the archive, inflated into its `size` bytes at out.
bool inflateBlock(FileStream& archive, const WadEntry& entry, uint8_t* out) {
  std::vector<uint8_t> compressedData(entry.storedSize);
  if (!archive.restrictTo(entry.offset, entry.storedSize) ||
      !readExactly(archive, compressedData.data(), static_cast<int>(entry.storedSize)))
    return false;
  // Room at out on the way in, bytes produced on the way back. A valid stream that is too short
  // still returns Z_OK, so the count is compared too.
  uLongf uncompressedSize = entry.size;
  return uncompress(out, &uncompressedSize, compressedData.data(), entry.storedSize) == Z_OK &&
         uncompressedSize == entry.size;
}

// The filler behind the names: the engine's random rule, restarted for every archive so that
// packing the same files always gives the same bytes.
struct FillerRandom {
  uint32_t state = 1;
  // The first draw turns state 1 into 2745024, whose upper bits give 41.
  uint32_t next() {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7fff;
  }
};

// zlib at its default level. False when the result would not save more than 5 percent.
bool compressWorthIt(const uint8_t* data, int size, std::vector<uint8_t>& out) {
  // compressBound rather than a hand-made margin: incompressible data needs all of it.
  uLongf compressedSize = compressBound(static_cast<uLong>(size));
  out.resize(compressedSize);
  const Bytef* uncompressedData = data ? data : reinterpret_cast<const Bytef*>("");
  uLong uncompressedSize = static_cast<uLong>(size);
  Bytef* pCompressed = out.data();
  OXA_ASSERT(compress(pCompressed, &compressedSize, uncompressedData, uncompressedSize) == Z_OK);
  out.resize(compressedSize);
  // A 1000-byte file is packed at 949 bytes but not at 950. A packed block is therefore smaller
  // than its file, so the two sizes differ and readers know to inflate it; an empty file never
  // qualifies.
  return static_cast<double>(compressedSize) < 0.95 * static_cast<double>(size);
}

}  // namespace

OXA_IMPLEMENT_ROOT_CLASS(FileManager, nullptr)

FileManager::FileManager() : FileManager(false) {}

FileManager::FileManager(bool createWad) : bCreateWad(createWad), bUseWad(!createWad) {
  logLine("FileManager::FileManager", "%s", "Starting...");
  if (bCreateWad) OXA_ASSERT(!bUseWad);
}

FileManager::~FileManager() {
  if (!bCreateWad) return;
  // Saving empties wadMap, so the second pass needs its own copy of the records. The first pass
  // writes plain archives, the second compressed ones.
  std::map<std::string, WadEntry> copy = wadMap;
  saveAllSubWads(false);
  wadMap = copy;
  saveAllSubWads(true);
}

DataStream* FileManager::open(std::string name, int* pSize) {
  return useDisk() ? openDisk(name, pSize) : openWad(name, pSize);
}

// The caller owns the stream. It is open whenever this returns, because OXA_ERROR does not come
// back.
FileStream* FileManager::openDiskStream(const std::string& name, int* pSize) {
  verifyFileDisk(name);
  FileStream* f = new FileStream(name, FileStream::MODE_READ);
  if (!f->bOk) OXA_ERROR("File '" + name + "' cannot be read: " + f->problem + ".");
  if (pSize) *pSize = f->size;
  // bDirectDisk keeps the packer's own reads out of the record. A file opened under two archive
  // names stays in the first one's group.
  if (bCreateWad && !bDirectDisk) {
    if (wadMap.find(name) == wadMap.end()) {
      WadEntry entry;
      entry.path = name;
      entry.wad = currentWad;
      entry.size = entry.storedSize = static_cast<uint32_t>(f->size);
      wadMap.emplace(name, entry);
    } else {
      logLine("FileManager::openDisk", "Skipping already existing file '%s' in wad creation.", name.c_str());
    }
  }
  return f;
}

DataStream* FileManager::openDisk(std::string name, int* pSize) { return openDiskStream(name, pSize); }

bool FileManager::readEntry(const WadEntry& entry, std::vector<uint8_t>& out) {
  out.clear();
  FileStream f(entry.wad, FileStream::MODE_READ);
  // Filled apart from out and swapped in only on success, so a failed read leaves out empty rather
  // than half filled.
  std::vector<uint8_t> bytes(entry.size);
  bool ok = f.bOk;
  if (ok && entry.storedSize == entry.size)
    ok = f.restrictTo(entry.offset, entry.size) && readExactly(f, bytes.data(), static_cast<int>(entry.size));
  else if (ok)
    ok = inflateBlock(f, entry, bytes.data());
  if (ok) out.swap(bytes);
  return ok;
}

DataStream* FileManager::openWad(std::string name, int* pSize) {
  verifyFileWad(name);
  const WadEntry entry = wadMap.find(name)->second;
  FileStream* f = openDiskStream(entry.wad, nullptr);
  // A raw entry is served as a window onto the archive's own stream. f->size remains the whole
  // archive's length, so callers must take the entry's length from pSize.
  if (entry.storedSize == entry.size) {
    if (pSize) *pSize = static_cast<int>(entry.size);
    f->restrictTo(entry.offset, entry.size);
    return f;
  }
  // The directory was checked against the archive's length when it was loaded, but the file
  // itself may still be damaged: a block that does not inflate to its size is refused.
  auto* m = new MemoryReadStream(static_cast<int>(entry.size));
  const bool ok = inflateBlock(*f, entry, m->data);
  delete f;
  if (!ok) {
    if (bDamageIsFatal)
      OXA_ERROR(formatString("Entry '%s' of archive '%s' is damaged: it does not inflate to its %u bytes.",
                             name.c_str(), entry.wad.c_str(), entry.size));
    logWarning("FileManager::openWad", "Entry '%s' of '%s' is damaged; it reads as an empty file.", name.c_str(),
               entry.wad.c_str());
    // The partly filled buffer gives way to an empty stream, so the caller gets length 0, not
    // null.
    delete m;
    m = new MemoryReadStream(0);
  }
  if (pSize) *pSize = m->size;
  return m;
}

bool FileManager::exists(std::string name) { return useDisk() ? existsOnDisk(name) : existsInWad(name); }

bool FileManager::existsInWad(std::string name) { return wadMap.find(name) != wadMap.end(); }

bool FileManager::existsOnDisk(std::string name) { return platform::pathExists(name); }

void FileManager::verifyFile(std::string name) {
  if (useDisk()) verifyFileDisk(name);
  else verifyFileWad(name);
}

void FileManager::verifyFileDisk(std::string name) {
  if (!existsOnDisk(name)) OXA_ERROR("File '" + name + "' does not exist.");
}

void FileManager::verifyFileWad(std::string name) {
  if (!existsInWad(name)) OXA_ERROR("File '" + name + "' does not exist.");
}

// The pointer leads into wadMap: later insertions leave it valid, but saving the entry's group
// erases it.
WadEntry* FileManager::findWadEntry(std::string name) {
  auto it = wadMap.find(name);
  return it == wadMap.end() ? nullptr : &it->second;
}

bool FileManager::useWad(std::string archive) {
  // Set before any check, so it names the requested archive even when loading is refused.
  currentWad = archive;
  if (bCreateWad || !bUseWad) return true;
  if (wadMap.find(archive) != wadMap.end()) return true;

  FileStream* f = openDiskStream(archive, nullptr);
  const uint64_t length = static_cast<uint64_t>(f->size);
  std::vector<WadEntry> entries;
  std::string problem;
  uint8_t header[8];
  if (!readExactly(*f, header, 8)) {
    problem = "it is shorter than its header";
  } else if (readU32(header) != WAD_VERSION) {
    problem = formatString("its version is %u, not %u", readU32(header), WAD_VERSION);
  } else {
    const uint64_t count = readU32(header + 4);
    // With 3 entries the data starts at 8 + 3 * 92 = 284. The 64-bit count keeps a huge value from
    // wrapping round to a small start.
    const uint64_t dataStart = DIRECTORY_START + WAD_ENTRY_LENGTH * count;
    std::vector<uint8_t> directory;
    // Checked before the directory is allocated, so a damaged count cannot ask for more memory
    // than the archive is long.
    if (dataStart > length) {
      problem = formatString("its directory of %llu entries runs past its end", static_cast<unsigned long long>(count));
    } else {
      directory.resize(static_cast<size_t>(WAD_ENTRY_LENGTH * count));
      if (!readExactly(*f, directory.data(), static_cast<int>(directory.size()))) problem = "its directory cannot be read";
    }
    // Entries gather in a local list and the first problem ends the loop, so a refused archive
    // adds nothing to wadMap.
    for (uint64_t i = 0; problem.empty() && i < count; ++i) {
      uint8_t* record = directory.data() + WAD_ENTRY_LENGTH * i;
      // A first byte with bit 7 set marks a masked field, which is unmasked in place; a field
      // without it is read as plain text.
      if (record[0] & 0x80)
        for (int k = 0; k < WAD_NAME_LENGTH; ++k) record[k] ^= WAD_NAME_MASK;
      const void* end = std::memchr(record, 0, WAD_NAME_LENGTH);
      WadEntry entry;
      entry.wad = archive;
      entry.offset = readU32(record + 80);
      entry.size = readU32(record + 84);
      entry.storedSize = readU32(record + 88);
      if (!end) {
        problem = formatString("name %llu has no end", static_cast<unsigned long long>(i));
        break;
      }
      entry.path.assign(reinterpret_cast<const char*>(record), static_cast<const uint8_t*>(end) - record);
      // The sum is taken in 64 bits, since two large 32-bit values could wrap to a small one.
      // Streams count in int, hence the limit on the size.
      if (entry.offset < dataStart || uint64_t{entry.offset} + entry.storedSize > length ||
          entry.size > static_cast<uint32_t>(INT32_MAX)) {
        problem = formatString("entry '%s' lies outside the file", entry.path.c_str());
        break;
      }
      // Opening a compressed entry allocates its size: a size that no zlib stream of the stored
      // length could inflate to is damage, not data.
      if (entry.storedSize != entry.size && entry.size > uint64_t{entry.storedSize} * MAX_INFLATE_RATIO + 64) {
        problem = formatString("entry '%s' claims an impossible size", entry.path.c_str());
        break;
      }
      entries.push_back(std::move(entry));
    }
  }
  delete f;
  if (!problem.empty()) {
    if (bDamageIsFatal) OXA_ERROR(formatString("Archive '%s' is damaged: %s.", archive.c_str(), problem.c_str()));
    logWarning("FileManager::useWad", "Archive '%s' refused: %s.", archive.c_str(), problem.c_str());
    return false;
  }

  // The marker makes a second useWad call return early, even for an archive with no entries. It
  // goes in first, so an entry with the archive's own name is not added.
  WadEntry marker;
  marker.path = marker.wad = archive;
  wadMap.emplace(archive, marker);
  const bool listing = oxa && !oxa->bDebugLocked;
  for (WadEntry& entry : entries) {
    if (listing)
      logLine("FileManager::useWad", "%s WAD contents: %s @ %d (%d/%d bytes) %s", archive.c_str(), entry.path.c_str(),
              static_cast<int>(entry.offset), static_cast<int>(entry.storedSize), static_cast<int>(entry.size),
              entry.storedSize != entry.size ? "COMPRESSED" : "OK");
    // The key is copied before the entry is moved from. emplace keeps an existing name, so an
    // archive loaded earlier wins over a later one.
    std::string key = entry.path;
    wadMap.emplace(std::move(key), std::move(entry));
  }
  return true;
}

// The archive name must arrive as a copy: saveAllSubWads takes it from a map entry that
// saveSubWadTo erases before its last use of the name. With compress, "a.wad" goes to
// "./z.dat/a.wad.z".
bool FileManager::saveSubWad(std::string archive, bool compress) {
  std::string outputPath = compress ? formatString("./z.dat/%s.z", archive.c_str()) : archive;
  return saveSubWadTo(archive, outputPath, compress);
}

bool FileManager::saveSubWadTo(const std::string& archive, const std::string& outputPath, bool compress) {
  std::vector<WadEntry> group;
  for (const auto& [name, entry] : wadMap)
    if (entry.wad == archive) group.push_back(entry);
  // The group is forgotten whatever happens, so that writing every group always ends.
  for (const WadEntry& entry : group) wadMap.erase(entry.path);
  const uint32_t count = static_cast<uint32_t>(group.size());
  logLine("FileManager::saveSubWad", "Writing: WAD %s (%d entries).", archive.c_str(), static_cast<int>(count));

  for (const WadEntry& entry : group) {
    // A name field holds 79 bytes and a zero; a first byte with bit 7 set would read as masked.
    if (entry.path.empty() || entry.path.size() >= WAD_NAME_LENGTH || (static_cast<uint8_t>(entry.path[0]) & 0x80)) {
      logWarning("FileManager::saveSubWad", "'%s' cannot be named in an archive; '%s' not written.",
                 entry.path.c_str(), outputPath.c_str());
      return false;
    }
  }

  FillerRandom random;
  std::vector<uint8_t> directory(WAD_ENTRY_LENGTH * group.size());
  // Blocks stay in memory until the end, because the directory written before them needs their
  // final sizes.
  std::vector<std::vector<uint8_t>> blocks(group.size());
  // The same start as dataStart in useWad, held in 64 bits so that the check below can see it pass
  // the 32-bit limit.
  uint64_t offset = DIRECTORY_START + uint64_t{WAD_ENTRY_LENGTH} * count;
  for (size_t i = 0; i < group.size(); ++i) {
    const WadEntry& entry = group[i];
    // While this is set, openDiskStream does not record what it opens. Recording here could put
    // the erased entry back and keep the loop in saveAllSubWads from ending.
    const bool oldDirectDisk = bDirectDisk;
    bDirectDisk = true;
    MemoryFile file(entry.path);
    bDirectDisk = oldDirectDisk;
    std::vector<uint8_t>& block = blocks[i];
    bool packed = false;
    if (compress) {
      packed = compressWorthIt(file.pData, file.size, block);
      if (!packed) logLine("FileManager::saveSubWad", "Compression NOT worth it for file %s", entry.path.c_str());
    }
    // compressWorthIt fills block even when it says no, so it is cleared before the raw bytes go
    // in.
    if (!packed) {
      block.clear();
      if (file.size > 0) block.assign(file.pData, file.pData + file.size);
    }

    uint8_t* record = directory.data() + WAD_ENTRY_LENGTH * i;
    for (int k = 0; k < WAD_NAME_LENGTH; ++k) record[k] = static_cast<uint8_t>(random.next() % 255);
    std::memcpy(record, entry.path.c_str(), entry.path.size() + 1);
    // Masks name and filler alike. The check above left a first byte below 0x80, so the masked one
    // has bit 7 set: 'a' is 0x61 and becomes 0xD4.
    for (int k = 0; k < WAD_NAME_LENGTH; ++k) record[k] ^= WAD_NAME_MASK;
    writeU32(record + 80, static_cast<uint32_t>(offset));
    writeU32(record + 84, static_cast<uint32_t>(file.size));
    writeU32(record + 88, static_cast<uint32_t>(block.size()));
    offset += block.size();
    if (offset > UINT32_MAX) {
      logWarning("FileManager::saveSubWad", "'%s' would pass 4 GB; not written.", outputPath.c_str());
      return false;
    }
  }

  // Written beside the target and renamed at the end, so a failure leaves no half archive.
  const std::string partPath = outputPath + ".part";
  FileStream out(partPath, FileStream::MODE_WRITE);
  if (!out.bOk) {
    logWarning("FileManager::saveSubWad", "'%s' cannot be created.", outputPath.c_str());
    return false;
  }
  uint8_t header[8];
  writeU32(header, WAD_VERSION);
  writeU32(header + 4, count);
  bool ok = out.write(header, 8) && out.write(directory.data(), static_cast<int>(directory.size()));
  for (size_t i = 0; ok && i < group.size(); ++i) {
    logLine("FileManager::saveSubWad", "Writing: %s (%d bytes).", group[i].path.c_str(),
            static_cast<int>(readU32(directory.data() + WAD_ENTRY_LENGTH * i + 84)));
    ok = out.write(blocks[i].data(), static_cast<int>(blocks[i].size()));
  }
  // close stands first so that it runs even after a failed write. The buffered bytes must be out
  // before the rename.
  ok = out.close() && ok;
  if (ok) ok = std::rename(partPath.c_str(), outputPath.c_str()) == 0;
  if (!ok) {
    std::remove(partPath.c_str());
    logWarning("FileManager::saveSubWad", "'%s' could not be written.", outputPath.c_str());
  }
  return ok;
}

// Each round erases the first entry's whole group, written or not, so the loop ends. One failed
// archive makes the answer false but does not stop the others.
bool FileManager::saveAllSubWads(bool compress) {
  bool ok = true;
  while (!wadMap.empty()) ok = saveSubWad(wadMap.begin()->second.wad, compress) && ok;
  return ok;
}
