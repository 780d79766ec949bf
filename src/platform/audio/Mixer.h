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

  // Mixes the next frames into interleaved stereo, clipped to -1..1.
  void render(float* stereoOut, uint32_t frames);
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
};

}  // namespace platform::audio
