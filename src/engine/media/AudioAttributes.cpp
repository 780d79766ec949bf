/*
 * Sets a channel attribute at once or as a timed slide; the volume rule adjusts its value first,
 * then takes the same path.
 */
#include "engine/media/AudioAttributes.h"

#include <algorithm>

#include "platform/audio/Audio.h"

namespace audio = platform::audio;

void setOrSlideAttribute(uint32_t handle, uint32_t attribute, float value, double slideTime) {
  if (slideTime == 0) {
    audio::channelSetAttribute(handle, attribute, value);
    return;
  }
  // Truncated to whole milliseconds; a slide shorter than one still goes through as a slide.
  double ms = slideTime * 1000.0;
  // The negated test sends NaN and negative times to 0; the cap comes before the cast, which is
  // undefined out of range.
  uint32_t whole = !(ms > 0) ? 0u : ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
  audio::channelSlideAttribute(handle, attribute, value, whole);
}

void setOrSlideVolume(uint32_t handle, float volume, double slideTime) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (slideTime != 0 && volume == 0.0f) volume = -0.001f;
  setOrSlideAttribute(handle, audio::ATTRIB_VOL, volume, slideTime);
}
