#pragma once
// Numbers in records stored as their memory image, and the numbers of a player's game that a
// savegame or a profile brings back: a file with a valid checksum may still hold any value, so
// each field is checked against what the game can have written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/LogWarning.h"
#include "engine/core/TextUtils.h"

// A field outside [lo, hi] is put back to fallback, with a warning.
inline void keepInRange(int32_t& field, int32_t lo, int32_t hi, int32_t fallback, const char* function,
                        const char* name) {
  if (field >= lo && field <= hi) return;
  logWarning(function, "%s %d is out of range; using %d.", name, field, fallback);
  field = fallback;
}

// The numbers of a player's game that the files keep. Play itself stays inside each range:
// every raise stops at the top of its number's range, so the game reads back whatever it
// wrote, and a file holding a number outside is refused or mended where it is read.
enum class StoredNumber {
  WEAPON_TYPE,
  WEAPON_LEVEL,
  LIVES,
  MISSILES,
  FOOD,
  SCORE,
  NEXT_EXTRA_LIFE,
  EXTRA_LIFE_STEP,
  WAVE,
  DIFFICULTY,
  CHEAT_COUNT,
  SATELLITE_TYPE,
  KEYS,
  MEDAL,
};

struct StoredNumberRange {
  StoredNumber number;
  const char* name;
  int32_t lo, hi;
};

inline constexpr StoredNumberRange STORED_NUMBERS[] = {
    {StoredNumber::WEAPON_TYPE, "weapon type", 0, 9},
    // Every weapon's pattern stops growing at 20. Far above what a campaign's power-ups give
    // (two a wave and twenty a boss wave at most, fewer after each death), and three digits
    // in the HUD's panel.
    {StoredNumber::WEAPON_LEVEL, "weapon level", 0, 999},
    // Far above what a game reaches (five lives and one for each million points a score
    // passes; one missile for each 50 food collected), and low enough that the victory score's
    // 25000 points a life and 10000 a missile stay in range.
    {StoredNumber::LIVES, "lives", 0, 9999},
    {StoredNumber::MISSILES, "missiles", 0, 9999},
    // Fifty make a missile and start the count again.
    {StoredNumber::FOOD, "food", 0, 49},
    // The score's own arithmetic, 32 bits signed, ends there.
    {StoredNumber::SCORE, "score", 0, INT32_MAX},
    {StoredNumber::NEXT_EXTRA_LIFE, "next extra life", 0, INT32_MAX},
    // The distance between extra lives at the easiest difficulty is the smallest a game has;
    // it is larger than the extra life's own bonus, so that bonus passes one threshold at most.
    {StoredNumber::EXTRA_LIFE_STEP, "extra-life step", 1000000, INT32_MAX},
    {StoredNumber::WAVE, "wave", 0, 119},
    {StoredNumber::DIFFICULTY, "difficulty", 0, 2},
    {StoredNumber::CHEAT_COUNT, "cheat count", 0, INT32_MAX},
    {StoredNumber::SATELLITE_TYPE, "satellite type", 0, 3},
    {StoredNumber::KEYS, "key count", 0, INT32_MAX},
    {StoredNumber::MEDAL, "medal", 0, INT32_MAX},
};

constexpr bool storedNumbersInOrder() {
  for (size_t i = 0; i < std::size(STORED_NUMBERS); ++i)
    if (static_cast<size_t>(STORED_NUMBERS[i].number) != i) return false;
  return std::size(STORED_NUMBERS) == static_cast<size_t>(StoredNumber::MEDAL) + 1;
}
static_assert(storedNumbersInOrder(), "one row per stored number, in the order of their names");

constexpr const StoredNumberRange& storedRange(StoredNumber n) { return STORED_NUMBERS[static_cast<int>(n)]; }
constexpr int32_t storedTop(StoredNumber n) { return storedRange(n).hi; }

// The nearer end of the number's range for a value outside it.
constexpr int32_t clampStored(StoredNumber n, int64_t value) {
  const StoredNumberRange& r = storedRange(n);
  return static_cast<int32_t>(std::clamp<int64_t>(value, r.lo, r.hi));
}
// value + by, held inside the number's range: a count at its top stays there.
constexpr int32_t raiseStored(StoredNumber n, int32_t value, int32_t by = 1) {
  return clampStored(n, int64_t(value) + by);
}

// Empty when the value lies in the number's range, else what is wrong with it, naming the
// number (or the field that holds it): "lives 10000 is outside 0 to 9999".
inline std::string storedRangeProblem(StoredNumber n, int32_t value, const char* name = nullptr) {
  const StoredNumberRange& r = storedRange(n);
  if (value >= r.lo && value <= r.hi) return {};
  return formatString("%s %d is outside %d to %d", name ? name : r.name, value, r.lo, r.hi);
}

// A number outside its range is put back to fallback, with one warning naming it.
inline void keepInRange(int32_t& field, StoredNumber n, int32_t fallback, const char* function,
                        const char* name = nullptr) {
  const std::string problem = storedRangeProblem(n, field, name);
  if (problem.empty()) return;
  logWarning(function, "%s; using %d.", problem.c_str(), fallback);
  field = fallback;
}
