#pragma once
// One playback of a sound: a channel of its sample whose frequency, volume and pan are set at
// once or slid, started under the sound's minimum interval. Discarding the object does not
// stop the playback; a looping one ends by a fade to volume 0.
#include <cstdint>

#include "engine/core/OxaBase.h"

class Sound;

class SoundChannel : public OxaBase {
  OXA_DECLARE_CLASS()
  // A new channel of the sound's sample at its defaults, not yet playing. At the sample's
  // limit the playback that has played longest is taken over.
  explicit SoundChannel(Sound* sound);
  // Only for the class registry's factory: a channel of no sound, on which every call fails.
  SoundChannel();

  // factor above 100: Hz; otherwise times the sample's own rate (negative: 0).
  void setFrequency(float factor, double slideTime);
  // Clamped to 0..1; a slide to exactly 0 ends the playback when it arrives.
  void setVolume(float volume, double slideTime);
  // Clamped to -1 (left) .. 1 (right).
  void setPan(float pan, double slideTime);
  // Starts unless the sound started too recently; then the channel is stopped unheard.
  void play();

  // Pans at once by a screen x: -400 fully left, 0 centre, 400 and beyond fully right.
  static void setPanFromPosition(SoundChannel* channel, float x, float y, float z);

  Sound* pSound = nullptr;
  uint32_t hChannel = 0;
};
