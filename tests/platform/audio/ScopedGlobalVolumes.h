#pragma once
// Sets the audio library's three global volumes for the lifetime of the object and then puts
// back what they were. The library keeps them across start-ups, as the program expects, so a
// test that sets them (the loader does, from the settings) would hand them to the next test of
// the process.
#include <cstddef>
#include <cstdint>

#include "platform/audio/Audio.h"

namespace testsupport {

class ScopedGlobalVolumes {
 public:
  // 10000 is full volume, as the library starts.
  explicit ScopedGlobalVolumes(uint32_t volume = 10000) {
    for (size_t i = 0; i < OPTIONS; ++i) {
      previous[i] = platform::audio::getConfig(FIRST + uint32_t(i));
      platform::audio::setConfig(FIRST + uint32_t(i), volume);
    }
  }
  ~ScopedGlobalVolumes() {
    for (size_t i = 0; i < OPTIONS; ++i) platform::audio::setConfig(FIRST + uint32_t(i), previous[i]);
  }
  ScopedGlobalVolumes(const ScopedGlobalVolumes&) = delete;
  ScopedGlobalVolumes& operator=(const ScopedGlobalVolumes&) = delete;

 private:
  // Sample, stream and music, in the order of their option numbers.
  static constexpr uint32_t FIRST = platform::audio::CONFIG_GVOL_SAMPLE;
  static constexpr size_t OPTIONS = platform::audio::CONFIG_GVOL_MUSIC - platform::audio::CONFIG_GVOL_SAMPLE + 1;
  uint32_t previous[OPTIONS] = {};
};

}  // namespace testsupport
