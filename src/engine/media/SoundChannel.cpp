/*
 * Controls one playback through a channel handle obtained from the sound's sample. Frequency,
 * volume and pan go to that handle at once or as a slide. The time of the last start is kept in
 * the Sound, so all its channels share one minimum interval.
 */
#include "engine/media/SoundChannel.h"

#include <algorithm>

#include "engine/core/Easing.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/TimeKeeper.h"
#include "engine/media/AudioAttributes.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Sound.h"
#include "platform/audio/Audio.h"

namespace audio = platform::audio;

OXA_IMPLEMENT_CLASS(SoundChannel, OxaBase, makeRegisteredObject<SoundChannel>)

namespace {

// The screen's width in world units; it never changes, so without a graphics device (tools,
// tests) the same 800 holds.
int virtualWidth() { return oxa && oxa->pOxaGraphics ? oxa->pOxaGraphics->virtualWidth : 800; }

// Running time: the engine clock, which leaves out the stretches in which the engine was paused.
double runningTime() { return oxa && oxa->pTimeKeeper ? oxa->pTimeKeeper->getTime() : 0.0; }

}  // namespace

SoundChannel::SoundChannel() = default;

SoundChannel::SoundChannel(Sound* sound) : pSound(sound) {
  OXA_ASSERT(pSound!=NULL);
  hChannel = audio::sampleGetChannel(pSound->pSample, false);
}

void SoundChannel::setFrequency(float factor, double slideTime) {
  float value = factor;
  // At a rate of 44100, factor 1.5 gives 66150 Hz, while a factor of 22050 is taken as Hz
  // directly.
  if (factor <= 100.0f) {
    uint32_t rate = pSound ? pSound->info.freq : 0;
    value = std::max(factor, 0.0f) * static_cast<float>(rate);
  }
  setOrSlideAttribute(hChannel, audio::ATTRIB_FREQ, value, slideTime);
}

void SoundChannel::setVolume(float volume, double slideTime) { setOrSlideVolume(hChannel, volume, slideTime); }

void SoundChannel::setPan(float pan, double slideTime) {
  setOrSlideAttribute(hChannel, audio::ATTRIB_PAN, std::clamp(pan, -1.0f, 1.0f), slideTime);
}

void SoundChannel::play() {
  if (!pSound) return;
  double now = runningTime();
  // After a start at 10.0 with an interval of 0.5, a call at 10.3 is refused and one at 10.5
  // plays. A refusal leaves lastStartTime alone, so repeated calls don't put off the next start.
  if (now >= pSound->lastStartTime + pSound->minInterval) {
    audio::channelPlay(hChannel, false);
    pSound->lastStartTime = runningTime();
  } else {
    audio::channelStop(hChannel);
  }
}

void SoundChannel::setPanFromPosition(SoundChannel* channel, float x, float, float) {
  const int h = virtualWidth() / 2;
  // With a width of 800, x = 200 gives t = 0.75 and a pan of 0.5; setPan clamps positions beyond
  // the edges.
  float t = mapRange(0.0f, 1.0f, static_cast<float>(-h), static_cast<float>(h), x);
  channel->setPan(-1.0f + 2.0f * t, 0);
}
