#pragma once
// The mixing core of the audio library: the sample, channel and stream tables and the mix itself.
// It knows nothing of devices or threads; its owner serialises every call (Audio.cpp locks it
// against the device callback).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/OggDecoder.h"

namespace platform::audio {

class Mixer {
 public:
  explicit Mixer(uint32_t outputRate);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  uint32_t outputRate() const { return outRate; }

  // Each operation returns ERR_OK or the reason it refused.
  int32_t createSample(std::shared_ptr<const PcmData> pcm, uint32_t maxPlaybacks, uint32_t flags, Handle& sample);
  int32_t getSampleInfo(Handle sample, SampleInfo& info) const;
  int32_t freeSample(Handle sample);
  int32_t getChannel(Handle sample, Handle& channel);
  int32_t createStream(std::unique_ptr<StreamSource> source, uint32_t flags, Handle& stream);
  int32_t freeStream(Handle stream);

  int32_t play(Handle channel, bool restart);
  int32_t stop(Handle channel);
  int32_t isActive(Handle channel, uint32_t& state) const;
  int32_t setAttribute(Handle channel, uint32_t attribute, float value);
  int32_t getAttribute(Handle channel, uint32_t attribute, float& value) const;
  int32_t slideAttribute(Handle channel, uint32_t attribute, float value, uint32_t milliseconds);
  int32_t isSliding(Handle channel, uint32_t attribute, bool& sliding) const;

  int32_t setGlobalVolume(uint32_t option, uint32_t value);
  int32_t getGlobalVolume(uint32_t option, uint32_t& value) const;

  // While paused every channel keeps its place and the output is silent.
  void setPaused(bool paused) { bPaused = paused; }
  bool isPaused() const { return bPaused; }

  // Mixes the next frames into interleaved stereo. A mix that would pass LIMIT is turned down
  // at once, for both sides together, and comes back over RELEASE_SECONDS once it is quiet
  // again: loud moments are limited, never clipped, and a mix below LIMIT passes unchanged.
  void render(float* stereoOut, uint32_t frames);
  static constexpr float LIMIT = 0.95f;
  static constexpr double HOLD_SECONDS = 0.02;
  static constexpr double RELEASE_SECONDS = 0.15;
  // The limiter's present gain, 1 when it is not working.
  float limiterGain() const { return gain; }
  float cpuPercent() const { return cpu; }

 private:
  struct Sample;
  struct Stream;
  struct Channel;

  Channel* findChannel(Handle handle) const;
  Handle newHandle(uint32_t kind);
  void startPlaying(Channel& c);
  void stopPlaying(Channel& c);
  void mixChannel(Channel& c, float* out, uint32_t frames);
  bool refillStream(Channel& c, uint32_t keepFrom);
  void resetChannel(Channel& c);

  uint32_t outRate;
  uint32_t nextSerial = 1;
  uint64_t nextStartOrder = 1;
  bool bPaused = false;
  uint32_t gvolSample = 10000, gvolStream = 10000, gvolMusic = 10000;
  std::unordered_map<Handle, std::unique_ptr<Sample>> samples;
  std::unordered_map<Handle, std::unique_ptr<Stream>> streams;
  std::unordered_map<Handle, Channel*> channels;
  std::vector<Channel*> playing;
  std::vector<Channel*> walkList;
  double mixSeconds = 0, audioSeconds = 0;
  float cpu = 0;
  // The limiter: its gain, the frames it still holds it before letting go, and the step by
  // which it returns toward 1 each frame.
  float gain = 1.0f;
  uint32_t holdFrames = 0;
  float releaseStep = 0.0f;
  void limit(float* stereo, uint32_t frames);
};

}  // namespace platform::audio
