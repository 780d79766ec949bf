#pragma once
// The ten profile slots of the machine, the current one and the high-score row of the last
// game; its memory image is the payload of "BVM.pro" (599008 bytes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/app/ProfileData.h"

inline constexpr int PROFILE_SLOTS = 10;

#pragma pack(push, 1)
class ProfileManager {
 public:
  // All slots free, then the file when it verifies.
  ProfileManager();
  ~ProfileManager();
  ProfileManager(const ProfileManager&) = delete;
  ProfileManager& operator=(const ProfileManager&) = delete;

  void load();
  void save();
  void resetProfile(int slot);
  // The first free slot becomes the new, current profile; nothing when all are in use.
  void addProfile(const std::string& name);
  void deleteProfile(int slot);
  int32_t countProfiles() const;
  void onCurrentProfileChanged();
  ProfileData& current() { return slots[currentProfile]; }

  int32_t highScoreIndex;
  int32_t currentProfile;
  ProfileData slots[PROFILE_SLOTS];

 private:
  // The file is outside data (its checksum key is no secret): every field of a profile in use
  // is brought into its range, with a warning.
  void sanitize();
  // Profile ids name the savegame files: a profile in use whose id an earlier one has (files
  // written before every run seeded the generator hold such) gets a fresh id, with a warning,
  // and loses its savegame flags, since the files under the shared id are the earlier one's.
  void giveDuplicatesFreshIds();
  // Whether a profile in use other than the slot except has this id.
  bool isIdInUse(uint32_t id, int except) const;
};
#pragma pack(pop)

static_assert(sizeof(ProfileManager) == 599008);

std::string getProfileFileName();
std::string getProfileFilePath();
