/*
 * Zeroes, sums and repairs play statistics held as one packed memory image. accumulate adds
 * another record field by field, and mend brings a record read from a file into the ranges
 * accumulate works with. Both use BILLION as the score's limit, so a score that accumulate has
 * carried passes mend unchanged. Many counters are reached through tables of member pointers, so a
 * new counter has to be entered in both tables to be summed and checked.
 */
#include "game/app/ProfileRecord.h"

#include <cmath>
#include <cstring>

#include "game/core/GameMath.h"

namespace {
constexpr int32_t BILLION = 1000000000;
}

// Zero bytes read as 0 in the integers and the doubles alike; a member that owns memory could not
// be cleared this way.
void ProfileRecord::reset() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

void ProfileRecord::accumulate(const ProfileRecord& s) {
  // Records come from files too (a savegame's, the profile's career): a count at the top of
  // its range stays there rather than wrapping.
  score = addSaturated(score, s.score);
  scoreBillions = addSaturated(scoreBillions, s.scoreBillions);
  // Two scores of at most BILLION add up to at most 2000000000, which fits int32, so no points are
  // lost before the carry. 900000000 plus 600000000 is kept as 500000000 and one more billion;
  // exactly 1000000000 is not carried.
  while (score > BILLION) {
    score -= BILLION;
    scoreBillions = addSaturated(scoreBillions, 1);
  }
  missionsFlown = addSaturated(missionsFlown, s.missionsFlown);
  missionsCompleted = addSaturated(missionsCompleted, s.missionsCompleted);
  wavesFlown = addSaturated(wavesFlown, s.wavesFlown);
  time += s.time;
  static constexpr int32_t ProfileRecord::*COUNTERS[] = {
      &ProfileRecord::shotsFired,      &ProfileRecord::shotsImpacted,     &ProfileRecord::satelliteShotsFired,
      &ProfileRecord::missilesUsed,    &ProfileRecord::livesLost,         &ProfileRecord::powerupsSpawned,
      &ProfileRecord::powerupsCollected, &ProfileRecord::foodSpawned,     &ProfileRecord::foodCollected,
      &ProfileRecord::coinsSpawned,    &ProfileRecord::coinsCollected,    &ProfileRecord::keysAvailable,
      &ProfileRecord::keysSpawned,     &ProfileRecord::keysCollected,     &ProfileRecord::enemiesSpawned,
      &ProfileRecord::enemiesKilled};
  for (auto counter : COUNTERS) this->*counter = addSaturated(this->*counter, s.*counter);
  progressTotal = addSaturated(progressTotal, s.progressTotal);
  progressDone = addSaturated(progressDone, s.progressDone);
  // Halving both keeps their ratio apart from rounding: 1200000000 and 900000001 become 600000000
  // and 450000000.
  if (progressTotal > BILLION) {
    progressTotal /= 2;
    progressDone /= 2;
  }
  if (s.largestMultikill > largestMultikill) largestMultikill = s.largestMultikill;
  for (int i = 0; i < 11; ++i) spareCounters[i] = addSaturated(spareCounters[i], s.spareCounters[i]);
  for (int i = 0; i < 2; ++i) spareTimes[i] += s.spareTimes[i];
}

int ProfileRecord::mend() {
  // Fields of a packed record are copied out and back: a reference to one may be misaligned.
  int mended = 0;
  // With INT32_MAX as max, only negative values are replaced and counted.
  auto count = [&](int32_t value, int32_t max) {
    if (value >= 0 && value <= max) return value;
    ++mended;
    return 0;
  };
  auto seconds = [&](double value) {
    // isfinite turns away NaN and the infinities, which would otherwise spoil every sum they are
    // added to.
    if (std::isfinite(value) && value >= 0.0) return value;
    ++mended;
    return 0.0;
  };
  // accumulate carries a score above BILLION into the billions.
  score = count(score, BILLION);
  static constexpr int32_t ProfileRecord::*COUNTS[] = {
      &ProfileRecord::scoreBillions,    &ProfileRecord::missionsFlown,   &ProfileRecord::missionsCompleted,
      &ProfileRecord::wavesFlown,       &ProfileRecord::shotsFired,      &ProfileRecord::shotsImpacted,
      &ProfileRecord::satelliteShotsFired, &ProfileRecord::missilesUsed, &ProfileRecord::livesLost,
      &ProfileRecord::powerupsSpawned,  &ProfileRecord::powerupsCollected, &ProfileRecord::foodSpawned,
      &ProfileRecord::foodCollected,    &ProfileRecord::coinsSpawned,    &ProfileRecord::coinsCollected,
      &ProfileRecord::keysAvailable,    &ProfileRecord::keysSpawned,     &ProfileRecord::keysCollected,
      &ProfileRecord::enemiesSpawned,   &ProfileRecord::enemiesKilled,   &ProfileRecord::progressTotal,
      &ProfileRecord::progressDone,     &ProfileRecord::largestMultikill};
  for (auto field : COUNTS) this->*field = count(this->*field, INT32_MAX);
  // Array elements have no member pointers of their own, so they need a loop beside the table.
  for (int i = 0; i < 11; ++i) spareCounters[i] = count(spareCounters[i], INT32_MAX);
  time = seconds(time);
  for (int i = 0; i < 2; ++i) spareTimes[i] = seconds(spareTimes[i]);
  return mended;
}
