/*
 * Plays a sound file as a stream over its bytes in memory. The member f holds those bytes for as
 * long as the stream may read them.
 */
#include "engine/media/SoundStream.h"

#include "engine/core/Logger.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/AudioAttributes.h"
#include "platform/audio/Audio.h"

namespace audio = platform::audio;

SoundStream::SoundStream(std::string fileName, uint32_t flags) : f(fileName) {
  if (isAudioMuted()) return;
  logLine("SoundStream::SoundStream", "Creating stream for '%s'.", fileName.c_str());
  uint32_t bassFlags = (flags & SOUNDSTREAM_LOOP) ? audio::SAMPLE_LOOP : 0;
  pStream = audio::streamCreateFile(f.pData, static_cast<uint64_t>(f.size), bassFlags);
  if (!pStream) OXA_AUDIO_CALL_FAILED("pStream=BASS_StreamCreateFile( true, f.pData, 0, f.size, bassFlags)");
}

SoundStream::~SoundStream() {
  // Freed here because f is destroyed only after this body, so the stream never outlives its data.
  if (pStream) {
    audio::channelStop(pStream);
    audio::streamFree(pStream);
  }
}

void SoundStream::play() {
  // A stream already playing is left alone, volume and any running slide included.
  if (audio::channelIsActive(pStream) == audio::ACTIVE_PLAYING) return;
  setVolume(1, 0);
  audio::channelPlay(pStream, true);
}

void SoundStream::setVolume(float volume, double slideTime) { setOrSlideVolume(pStream, volume, slideTime); }
