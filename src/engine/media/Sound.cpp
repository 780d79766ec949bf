/*
 * Turns a sound file into a sample of the audio library and starts playbacks of it. Each start
 * goes through a temporary SoundChannel, which applies the minimum interval and may refuse to
 * play.
 */
#include "engine/media/Sound.h"

#include "engine/core/GameRandom.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryFile.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/OxaAudio.h"
#include "engine/media/SoundChannel.h"
#include "platform/audio/OggDecoder.h"

namespace audio = platform::audio;

OXA_IMPLEMENT_CLASS(Sound, OxaBase, makeRegisteredObject<Sound>)

Sound::Sound() = default;

Sound::Sound(std::string fileName, uint32_t flags, int32_t maxPlaybacks) {
  if (isAudioMuted()) return;
  const char* fn = "Sound::Sound";
  logLine(fn, "Loading sound file '%s'.", fileName.c_str());
  uint32_t bassFlags = (flags & SOUND_LOOP) ? audio::SAMPLE_LOOP : 0;
  bassFlags |= audio::SAMPLE_OVER_POS | audio::SAMPLE_VAM;
  // Samples already decoded by DecodeAhead are used when there are any; otherwise the file is read
  // and decoded here.
  if (std::shared_ptr<const audio::PcmData> decoded = DecodeAhead::takeSound(fileName)) {
    pSample = audio::sampleCreate(std::move(decoded), static_cast<uint32_t>(maxPlaybacks), bassFlags);
  } else {
    MemoryFile f(fileName);
    pSample = audio::sampleLoad(f.pData, static_cast<uint64_t>(f.size), static_cast<uint32_t>(maxPlaybacks), bassFlags);
  }
  if (!pSample)
    OXA_AUDIO_CALL_FAILED(
        "pSample=BASS_SampleLoad( true, f.pData, 0, f.size, maxPlaybacks, bassFlags| BASS_SAMPLE_OVER_POS | "
        "BASS_SAMPLE_VAM )");
  info = audio::SampleInfo{};
  if (!audio::sampleGetInfo(pSample, info)) OXA_AUDIO_CALL_FAILED("BASS_SampleGetInfo(pSample,&info)");
  logLine(fn, "\t%d Hz, %s.", static_cast<int>(info.freq), info.chans == 1 ? "mono" : "stereo");
  // The library keeps the decoded samples; the file's bytes are gone by now.
}

void Sound::play() {
  SoundChannel channel(this);
  uint32_t r = gameRandom();
  // With pitchMin -0.1 and pitchMax 0.1, r = 32768 gives 1 - 0.1 + 0.2 * 0.5 = 1.0. Equal limits
  // give a fixed pitch.
  float factor = 1.0f + pitchMin + (pitchMax - pitchMin) * static_cast<float>(r) / 65536.0f;
  // Set before play, so the playback starts at its final frequency. The channel object ends with
  // this call while the sound plays on.
  channel.setFrequency(factor, 0);
  channel.play();
}

void Sound::playWithPitch(float factor) {
  SoundChannel channel(this);
  channel.setFrequency(factor, 0);
  channel.play();
}
