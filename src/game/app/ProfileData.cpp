/*
 * Writes and reads a profile's two savegames, one per type, each stored as a 16-byte digest
 * followed by the packet's bytes. savegameValid records which of them may be offered. Loading
 * checks the digest before it hands out a packet, and a file that fails is kept on disk while its
 * flag is cleared. RefusedFile ties the two directions together: a path it reports as left alone
 * is not overwritten by a later save.
 */
#include "game/app/ProfileData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Checksum.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/Logger.h"
#include "engine/core/RefusedFile.h"
#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"
#include "engine/net/SnapshotPacket.h"
#include "game/app/ProfileManager.h"

namespace {
// Mixed into every savegame digest; only guards against damaged files, it is no secret.
constexpr uint32_t SAVEGAME_DIGEST_KEY = 0x5A7E6A3Eu;

// The file of a savegame: the digest, then the packet's bytes.
std::vector<uint8_t> savegameFile(const Packet& packet) {
  // A packet of 100 bytes makes a file of 116.
  std::vector<uint8_t> file(16 + static_cast<size_t>(packet.size()));
  md5Digest(packet.data(), packet.size(), file.data(), SAVEGAME_DIGEST_KEY);
  std::copy_n(packet.data(), packet.size(), file.data() + 16);
  return file;
}
}  // namespace

// Zeroes the whole object as raw bytes, which also clears both savegame flags, so the fields must
// stay plain data. The id and tag are set afterwards because the memset would erase them.
void ProfileData::reset() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  profileId = newProfileId();
  productTag = crc32(PRODUCT_CODE, 3);
}

// The first draw gives the lower 16 bits and the second the upper 16.
uint32_t ProfileData::newProfileId() {
  const uint32_t low = gameRandom();
  const uint32_t high = gameRandom();
  return (high << 16) | (low & 0xFFFFu);
}

// The id is written as eight hex digits, so profile 0x1A2B has its wave savegame under the suffix
// ".W00001a2b" and its planet savegame under ".P00001a2b".
std::string ProfileData::getSavegameFile(int type) const {
  if (type != SAVEGAME_WAVE && type != SAVEGAME_PLANET) OXA_ERROR("Should not be here.");
  return getProfileFilePath() + formatString(type == SAVEGAME_WAVE ? ".W%08x" : ".P%08x", profileId);
}

void ProfileData::saveSavegame(Packet& packet, int type) {
  const std::string path = getSavegameFile(type);
  // Asked before anything is written, so a refused file keeps its contents even though the player
  // starts a new game.
  const std::string leftAlone = RefusedFile::whyLeftAlone(path);
  if (!leftAlone.empty()) {
    logWarning("ProfileData::saveSavegame", "'%s' %s; it is left as it is and the game is not saved.", path.c_str(),
               leftAlone.c_str());
    return;
  }
  // The bytes go to a neighbouring ".part" file, which commitTo puts in place of the real one only
  // when writing succeeded.
  FileStream out(path + ".part", FileStream::MODE_WRITE | FileStream::MODE_USER);
  const std::vector<uint8_t> file = savegameFile(packet);
  out.write(file.data(), static_cast<int>(file.size()));
  // A failed write must not replace the savegame that is already there.
  if (!out.commitTo(path)) {
    logWarning("ProfileData::saveSavegame", "'%s' could not be saved (%s); the game is not saved.", path.c_str(),
               out.problem.c_str());
    return;
  }
  // Set only after the commit; on the early returns above the flag keeps its earlier value.
  savegameValid[type] = true;
}

// Returns a new packet, rewound for reading, that the caller must delete, or null when there is
// nothing to continue.
Packet* ProfileData::loadSavegamePacket(int type) {
  const std::string path = getSavegameFile(type);
  if (!savegameValid[type]) return nullptr;
  FileStream in(path, FileStream::MODE_READ | FileStream::MODE_USER);
  // With no file at the path there is nothing left to preserve, so the path is released for later
  // saves.
  if (in.bMissing) {
    RefusedFile::release(path);
    return nullptr;
  }
  const char* fn = "ProfileData::loadSavegamePacket";
  logLine(fn, "%s", "Found saved game. Loading...");
  // A savegame that cannot be continued is no longer offered: the start screen would offer
  // "Continue" again and again and start afresh each time.
  if (!in.bOk) {
    // Marks the path so that saveSavegame does not replace a file whose contents could not be
    // seen.
    RefusedFile::leaveAlone(path, "could not be read");
    logWarning(fn, "'%s' cannot be read (%s); it is left as it is and no longer offered.", path.c_str(),
               in.problem.c_str());
    savegameValid[type] = false;
    return nullptr;
  }
  RefusedFile::release(path);
  std::vector<uint8_t> bytes(in.size > 0 ? static_cast<size_t>(in.size) : 0);
  const int got = readToEnd(in, bytes.data(), static_cast<int>(bytes.size()));
  // Trims the buffer to what was really read, so the checks below and the kept copy do not include
  // unread bytes.
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  // Without this check, got - 16 would be negative below. Exactly 16 bytes pass as an empty
  // packet, which the digest check then judges.
  if (got < 16) {
    logWarning(fn, "Invalid saved game '%s' (%d bytes, shorter than its digest); it is left as it is and no longer "
               "offered. %s", path.c_str(), got, RefusedFile::keep(path, bytes).c_str());
    savegameValid[type] = false;
    return nullptr;
  }
  auto* packet = new SnapshotPacket(got - 16);
  packet->doBytes(bytes.data() + 16, got - 16);
  packet->rewindToRead();
  uint8_t digest[16];
  md5Digest(packet->data(), packet->size(), digest, SAVEGAME_DIGEST_KEY);
  // The digest is made again from the packet's bytes and compared with the file's first 16. On a
  // mismatch the packet is deleted here, since the caller gets null.
  if (!digestEquals(digest, bytes.data())) {
    delete packet;
    logWarning(fn, "Corrupted saved game '%s' (its digest does not match); it is left as it is and no longer offered. "
               "%s", path.c_str(), RefusedFile::keep(path, bytes).c_str());
    savegameValid[type] = false;
    return nullptr;
  }
  logLine(fn, "%s", "Done.");
  return packet;
}

// For a packet that loaded correctly but whose contents the caller cannot use. The packet is only
// read here and stays with the caller.
void ProfileData::refuseSavegame(int type, const Packet& packet) {
  const std::string path = getSavegameFile(type);
  savegameValid[type] = false;
  // The packet passed its digest check, so with the digest made again it is the file byte for byte.
  logWarning("ProfileData::refuseSavegame", "saved game '%s' cannot be continued; it is left as it is and no longer "
             "offered. %s", path.c_str(), RefusedFile::keep(path, savegameFile(packet)).c_str());
}
