// libFuzzer target: the profiles record of the machine, as a verified file from disk hands it
// over (the container itself has its own target). The record is large and mostly zero, so an
// input is a list of patches on a zero record: u32 offset (little-endian), a length byte,
// that many bytes. Whatever they hold, the loaded record keeps its names terminated and its
// indices in range, and profiles can still be used, added and deleted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/RefusedFile.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "game/app/ProfileManager.h"

namespace {

bool storedBool(const bool& b) {
  uint8_t raw;
  std::memcpy(&raw, &b, 1);
  return raw <= 1;
}

bool usable(const ProfileManager& m) {
  bool ok = m.currentProfile >= 0 && m.currentProfile < PROFILE_SLOTS && m.highScoreIndex >= -1 &&
            m.highScoreIndex <= 9;
  for (const ProfileData& p : m.slots) {
    ok = ok && std::memchr(p.name, 0, sizeof p.name) && p.difficulty >= 0 && p.difficulty < DIFFICULTY_COUNT;
    for (int32_t on : p.unlockableOn) ok = ok && (on == 0 || on == 1);
    for (const bool& b : p.unlocked) ok = ok && storedBool(b);
    for (const bool& b : p.savegameValid) ok = ok && storedBool(b);
  }
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FileEngine& e = fuzzsupport::fileEngine();
  std::vector<uint8_t> payload(sizeof(ProfileManager), 0);
  for (size_t at = 0; at + 5 <= size;) {
    const size_t offset = fuzzsupport::readU32(data + at) % payload.size();
    size_t n = data[at + 4];
    at += 5;
    n = std::min<size_t>({n, size - at, payload.size() - offset});
    std::memcpy(payload.data() + offset, data + at, n);
    at += n;
  }
  SignedBlob::save(getUserDataPath(true), getProfileFileName(), VERSION_TEXT, payload.data(),
                   static_cast<int>(payload.size()));
  // A record that the load mends is kept as a refused file; each input starts without the copy
  // of the one before, so that copies never pile up to their limit.
  std::remove(RefusedFile::copyPath(getUserDataPath(true) + getProfileFileName(), 1).c_str());
  auto profiles = std::make_unique<ProfileManager>();
  if (!usable(*profiles)) std::abort();
  // What the menus do with it: the current profile's savegames (none are on disk), a new
  // profile when there is room, and the deletion of the current one.
  ProfileData& current = profiles->current();
  for (int type : {SAVEGAME_WAVE, SAVEGAME_PLANET}) {
    Packet* saved = current.loadSavegamePacket(type);
    if (saved) std::abort();
  }
  const int32_t before = profiles->countProfiles();
  profiles->addProfile("Fuzz");
  if (profiles->countProfiles() != std::min(before + 1, PROFILE_SLOTS)) std::abort();
  profiles->deleteProfile(profiles->currentProfile);
  if (!usable(*profiles)) std::abort();
  (void)e;
  return 0;
}
