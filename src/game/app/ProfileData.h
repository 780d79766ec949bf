#pragma once
// One player's profile: name, id, statistics, medals, keys, unlockables and the savegame
// flags; 59900 bytes in the profile file. The savegames of a profile are kept beside it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/app/ProfileRecord.h"
#include "game/app/StoredRange.h"

class Packet;

inline constexpr int DIFFICULTY_COUNT = 3;
static_assert(storedTop(StoredNumber::DIFFICULTY) == DIFFICULTY_COUNT - 1);
inline constexpr int WAVE_RECORD_COUNT = 121;
inline constexpr int MEDAL_COUNT = 15;
inline constexpr int UNLOCKABLE_COUNT = 20;
inline constexpr int SAVEGAME_WAVE = 0;
inline constexpr int SAVEGAME_PLANET = 1;

#pragma pack(push, 1)
class ProfileData {
 public:
  ProfileData() { reset(); }
  // A new profile: fresh random id, every counter, record and flag zero.
  void reset();
  // A random id for a new profile.
  static uint32_t newProfileId();

  // The profile file path followed by ".W%08x" or ".P%08x" with the profile id.
  std::string getSavegameFile(int type) const;
  // Writes the packet's bytes with their digest; the flag is set only once the file is complete.
  void saveSavegame(Packet& packet, int type);
  // The checked savegame ready for reading, or null; the caller owns it. One that is damaged or
  // cannot be read is warned about and its flag cleared; the file is left as it is, and the
  // bytes of a damaged one are kept as a refused file's (RefusedFile) before a save can replace it.
  Packet* loadSavegamePacket(int type);
  // A savegame that loadSavegamePacket gave but the game cannot continue: its flag is cleared
  // and its bytes, which the packet holds, are kept as a refused file's, with a warning.
  void refuseSavegame(int type, const Packet& packet);

  char name[16];
  uint32_t profileId;
  uint32_t productTag;
  ProfileRecord career;
  ProfileRecord waveRecords[DIFFICULTY_COUNT][WAVE_RECORD_COUNT];
  int32_t keyCount;
  int32_t medals[MEDAL_COUNT];
  bool unlocked[UNLOCKABLE_COUNT];
  int32_t unlockableOn[UNLOCKABLE_COUNT];
  int32_t difficulty;
  bool savegameValid[2];
  uint8_t unused[2];
  int32_t savedLives;
  // The last power level above 0 of a game on one machine; caps the level a wave savegame gives back.
  int32_t savedWeaponLevel;
};
#pragma pack(pop)

static_assert(sizeof(ProfileData) == 59900);
static_assert(offsetof(ProfileData, waveRecords) == 188);
static_assert(offsetof(ProfileData, keyCount) == 59720);
static_assert(offsetof(ProfileData, unlocked) == 59784);
static_assert(offsetof(ProfileData, difficulty) == 59884);
static_assert(offsetof(ProfileData, savedLives) == 59892);
