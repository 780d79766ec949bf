#pragma once
// The sounds and sound groups of the loading sequence (steps 186 to 338), one row per step,
// in step order. Game objects play them by resource name; the data generator makes one file
// per sound row from the same table.
#include <span>

// One sound effect: created from its file with its looping flag and playback limit.
struct SoundRow {
  int step;
  const char* name;
  const char* file;
  int maxPlaybacks;
  bool looping;
};

// The five sounds that drop plays coming sooner than this after their last one.
struct SoundIntervalRow {
  const char* name;
  double minInterval;  // seconds
};

// A named set of the sounds registered as memberBase followed by 1, 2, 3, ...
struct SoundGroupRow {
  int step;
  const char* name;
  const char* memberBase;
  double minInterval;  // seconds
};

inline constexpr int SOUND_COUNT = 142;
inline constexpr int SOUND_GROUP_COUNT = 11;

extern const std::span<const SoundRow> soundRows;
extern const std::span<const SoundIntervalRow> soundIntervalRows;
extern const std::span<const SoundGroupRow> soundGroupRows;

// The minimum interval of a sound, 0 for every sound outside the interval table.
double soundMinInterval(const char* soundName);
