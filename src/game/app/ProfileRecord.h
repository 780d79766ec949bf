#pragma once
// The statistics of a stretch of play (a wave, a planet, a game, a career), stored in the
// profile file as its fields in order, little-endian, without gaps (164 bytes).
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
class ProfileRecord {
 public:
  ProfileRecord() { reset(); }
  void reset();
  // Adds source into this record; the score carries into billions, the progress pair halves
  // when it grows too large, the largest multikill is the larger of the two, and a count
  // that would pass the top of int32 stays at it.
  void accumulate(const ProfileRecord& source);
  // A record read from a file: every count below zero, a score part above 1000000000 and
  // a time that is negative or not finite is set to 0. The number of fields so mended.
  int mend();

  int32_t score;
  int32_t scoreBillions;
  int32_t missionsFlown;
  int32_t missionsCompleted;
  int32_t wavesFlown;
  double time;
  int32_t shotsFired;
  int32_t shotsImpacted;
  int32_t satelliteShotsFired;
  int32_t missilesUsed;
  int32_t livesLost;
  int32_t powerupsSpawned;
  int32_t powerupsCollected;
  int32_t foodSpawned;
  int32_t foodCollected;
  int32_t coinsSpawned;
  int32_t coinsCollected;
  int32_t keysAvailable;
  int32_t keysSpawned;
  int32_t keysCollected;
  int32_t enemiesSpawned;
  int32_t enemiesKilled;
  int32_t progressTotal;
  int32_t progressDone;
  int32_t largestMultikill;
  int32_t spareCounters[11];
  double spareTimes[2];
};
#pragma pack(pop)

static_assert(sizeof(ProfileRecord) == 164);
static_assert(offsetof(ProfileRecord, shotsFired) == 28);
static_assert(offsetof(ProfileRecord, spareCounters) == 104);
static_assert(offsetof(ProfileRecord, spareTimes) == 148);
