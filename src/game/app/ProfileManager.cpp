#include "game/app/ProfileManager.h"

#include <cstring>

#include "engine/core/Logger.h"
#include "engine/core/SignedBlob.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UserDataPath.h"
#include "engine/core/LogWarning.h"
#include "game/app/GameSettings.h"
#include "game/app/StoredBool.h"
#include "game/app/StoredRange.h"
#include "game/app/StoredText.h"

std::string getProfileFileName() { return getProductCode() + ".pro"; }
std::string getProfileFilePath() { return getUserDataPath(true) + getProfileFileName(); }

ProfileManager::ProfileManager() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  currentProfile = 0;
  highScoreIndex = -1;
  load();
  onCurrentProfileChanged();
}

ProfileManager::~ProfileManager() { save(); }

void ProfileManager::load() {
  SignedBlob::load(getUserDataPath(true), getProfileFileName(), VERSION_TEXT, static_cast<void*>(this), sizeof *this,
                   [this] { sanitize(); });
}

void ProfileManager::save() {
  SignedBlob::save(getUserDataPath(true), getProfileFileName(), VERSION_TEXT, static_cast<const void*>(this),
                   sizeof *this);
}

void ProfileManager::sanitize() {
  const char* const fn = "ProfileManager::load";
  for (int i = 0; i < PROFILE_SLOTS; ++i) {
    ProfileData& p = slots[i];
    keepStoredText(p.name, fn, formatString("profile %d name", i).c_str());
    // A free slot is checked too: the current profile may be one (no profile yet), and the
    // menus read its savegame flags.
    keepInRange(p.difficulty, StoredNumber::DIFFICULTY, 0, fn, "difficulty");
    for (int32_t& on : p.unlockableOn) on = on ? 1 : 0;
    for (bool& valid : p.savegameValid) keepStoredBool(valid);
    for (bool& u : p.unlocked) keepStoredBool(u);
    keepInRange(p.keyCount, StoredNumber::KEYS, 0, fn, "keyCount");
    for (int32_t& medal : p.medals) keepInRange(medal, StoredNumber::MEDAL, 0, fn, "medal");
    // Both cap what a continued wave savegame gives back; one outside its range is put at the
    // nearer end, so that the savegame's own (checked) numbers are what it gives back.
    keepInRange(p.savedLives, StoredNumber::LIVES, clampStored(StoredNumber::LIVES, p.savedLives), fn, "savedLives");
    keepInRange(p.savedWeaponLevel, StoredNumber::WEAPON_LEVEL,
                clampStored(StoredNumber::WEAPON_LEVEL, p.savedWeaponLevel), fn, "savedWeaponLevel");
    int mended = p.career.mend();
    for (auto& records : p.waveRecords)
      for (ProfileRecord& r : records) mended += r.mend();
    if (mended > 0)
      logWarning(fn, "profile %d ('%s'): %d statistics were negative or not numbers; they are now 0.", i, p.name,
                 mended);
  }
  giveDuplicatesFreshIds();
  keepInRange(highScoreIndex, -1, HIGHSCORE_COUNT - 1, -1, fn, "highScoreIndex");
  if (currentProfile < 0 || currentProfile >= PROFILE_SLOTS || (countProfiles() > 0 && !slots[currentProfile].name[0]))
    currentProfile = 0;
}

void ProfileManager::giveDuplicatesFreshIds() {
  for (int i = 0; i < PROFILE_SLOTS; ++i) {
    ProfileData& p = slots[i];
    if (!p.name[0]) continue;
    int first = -1;
    for (int k = 0; k < i && first < 0; ++k)
      if (slots[k].name[0] && slots[k].profileId == p.profileId) first = k;
    if (first < 0) continue;
    const uint32_t shared = p.profileId;
    while (isIdInUse(p.profileId, i)) p.profileId = ProfileData::newProfileId();
    // The files under the shared id are the first profile's: this one starts without savegames.
    p.savegameValid[SAVEGAME_WAVE] = p.savegameValid[SAVEGAME_PLANET] = false;
    logWarning("ProfileManager::load",
               "profile %d ('%s') has the id %08x of profile %d ('%s'); it now has the id %08x and no savegames.", i,
               p.name, shared, first, slots[first].name, p.profileId);
  }
}

void ProfileManager::resetProfile(int slot) { slots[slot].reset(); }

bool ProfileManager::isIdInUse(uint32_t id, int except) const {
  for (int i = 0; i < PROFILE_SLOTS; ++i)
    if (i != except && slots[i].name[0] && slots[i].profileId == id) return true;
  return false;
}

void ProfileManager::addProfile(const std::string& name) {
  for (int i = 0; i < PROFILE_SLOTS; ++i) {
    if (slots[i].name[0]) continue;
    resetProfile(i);
    // The savegame files are named after the id: two profiles with one id would share them.
    while (isIdInUse(slots[i].profileId, i)) slots[i].profileId = ProfileData::newProfileId();
    std::strncpy(slots[i].name, name.c_str(), sizeof slots[i].name - 1);
    currentProfile = i;
    onCurrentProfileChanged();
    return;
  }
}

void ProfileManager::deleteProfile(int slot) {
  for (int k = slot + 1; k < PROFILE_SLOTS; ++k)
    std::memcpy(static_cast<void*>(&slots[k - 1]), &slots[k], sizeof(ProfileData));
  // Slot 9 was copied down, or it is the deleted one itself: either way it is now free.
  slots[PROFILE_SLOTS - 1].name[0] = '\0';
  if (slot == currentProfile && !slots[slot].name[0]) currentProfile = 0;
}

int32_t ProfileManager::countProfiles() const {
  int32_t n = 0;
  for (const ProfileData& p : slots) n += p.name[0] ? 1 : 0;
  return n;
}

void ProfileManager::onCurrentProfileChanged() {
  logLine("ProfileManager::onCurrentProfileChanged", "Changing profile to '%s'...", slots[currentProfile].name);
  highScoreIndex = -1;
}
