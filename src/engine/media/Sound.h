#pragma once
// One sound effect: an OGG file decoded into a sample of the audio library when the resources
// load, with a limit of simultaneous playbacks and a minimum interval between two starts.
#include <cstdint>
#include <string>

#include "engine/core/OxaBase.h"
#include "platform/audio/Audio.h"

inline constexpr uint32_t SOUND_LOOP = 0x1;

class Sound : public OxaBase {
  OXA_DECLARE_CLASS()
  // flags: SOUND_LOOP. Muted: no file is read and the sound has no sample. A file the library
  // refuses is fatal: sounds are the program's own data.
  Sound(std::string fileName, uint32_t flags, int32_t maxPlaybacks);
  // Only for the class registry's factory: a sound without sample.
  Sound();

  // Fire and forget at a random factor between 1 + pitchMin and 1 + pitchMax.
  void play();
  // Fire and forget at a frequency factor (above 100: Hz).
  void playWithPitch(float factor);

  double lastStartTime = 0;  // running time of the last start
  double minInterval = 0;    // seconds between two starts, across all channels of the sound
  float pitchMin = 0;
  float pitchMax = 0;
  uint32_t pSample = 0;  // 0 when muted
  platform::audio::SampleInfo info{};
};
