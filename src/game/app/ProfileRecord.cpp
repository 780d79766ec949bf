#include "game/app/ProfileRecord.h"

#include <cstring>

namespace {
constexpr int32_t BILLION = 1000000000;
}

void ProfileRecord::reset() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void ProfileRecord::accumulate(const ProfileRecord& s) {
  score += s.score;
  scoreBillions += s.scoreBillions;
  if (score > BILLION) {
    score -= BILLION;
    scoreBillions += 1;
  }
  missionsFlown += s.missionsFlown;
  missionsCompleted += s.missionsCompleted;
  wavesFlown += s.wavesFlown;
  time += s.time;
  static constexpr int32_t ProfileRecord::*COUNTERS[] = {
      &ProfileRecord::shotsFired,      &ProfileRecord::shotsImpacted,     &ProfileRecord::satelliteShotsFired,
      &ProfileRecord::missilesUsed,    &ProfileRecord::livesLost,         &ProfileRecord::powerupsSpawned,
      &ProfileRecord::powerupsCollected, &ProfileRecord::foodSpawned,     &ProfileRecord::foodCollected,
      &ProfileRecord::coinsSpawned,    &ProfileRecord::coinsCollected,    &ProfileRecord::keysAvailable,
      &ProfileRecord::keysSpawned,     &ProfileRecord::keysCollected,     &ProfileRecord::enemiesSpawned,
      &ProfileRecord::enemiesKilled};
  for (auto counter : COUNTERS) this->*counter += s.*counter;
  progressTotal += s.progressTotal;
  progressDone += s.progressDone;
  if (progressTotal > BILLION) {
    progressTotal /= 2;
    progressDone /= 2;
  }
  if (s.largestMultikill > largestMultikill) largestMultikill = s.largestMultikill;
  for (int i = 0; i < 11; ++i) spareCounters[i] += s.spareCounters[i];
  for (int i = 0; i < 2; ++i) spareTimes[i] += s.spareTimes[i];
}
