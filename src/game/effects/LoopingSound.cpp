/*
 * Holds at most one channel object and swaps or releases it while the sound itself fades out.
 * After start has made a channel, the owner calls updatePan and setFrequency as it moves; both do
 * nothing without one.
 */
#include "game/effects/LoopingSound.h"

#include "engine/core/RemoteCallRole.h"
#include "engine/media/SoundChannel.h"
#include "game/core/ScreenScaleSource.h"
#include "platform/audio/Audio.h"

const ScreenScaleSource* LoopingSound::scaleSource = nullptr;

LoopingSound::LoopingSound() = default;

LoopingSound::~LoopingSound() { stop(0.25); }

void LoopingSound::start(Sound* sound, float x, float y, float z, float frequencyFactor, double fadeIn) {
  // Without a role there is no client to hear it, as on the server.
  if (!THEROLE) return;
  ClientOnlyBlock client;
  if (!client.runs()) return;
  if (channel) {
    // The slide to silence stops the old playback by itself once it arrives.
    channel->setVolume(0, 0.25);
    delete channel;
  }
  channel = new SoundChannel(sound);
  // Pitch, pan and starting volume are set before play, so the sound doesn't begin with the wrong
  // ones.
  setFrequency(frequencyFactor, 0);
  SoundChannel::setPanFromPosition(channel, x, y, z);
  if (fadeIn > 0) {
    // The first call drops the volume to zero at once, giving the second a silent starting point
    // for its slide.
    channel->setVolume(0, 0);
    channel->setVolume(1, fadeIn);
  }
  channel->play();
}

void LoopingSound::updatePan(float x, float y, float z) {
  if (!channel) return;
  const float s = scaleSource ? scaleSource->screenScale() : 1.0f;
  SoundChannel::setPanFromPosition(channel, x * s, y * s, z * s);
}

void LoopingSound::setFrequency(float factor, double slideSeconds) {
  if (channel) channel->setFrequency(factor, slideSeconds);
}

void LoopingSound::stop(double fadeSeconds) {
  if (!channel) return;
  channel->setVolume(0, fadeSeconds);
  delete channel;
  // Clearing the pointer makes a repeated stop harmless, including the one from the destructor.
  channel = nullptr;
}

bool LoopingSound::isSilent() const {
  // A playback can end while `channel` is still set, so the pointer alone doesn't answer the
  // question.
  return !channel || !channel->hChannel ||
         platform::audio::channelIsActive(channel->hChannel) == platform::audio::ACTIVE_STOPPED;
}
