#pragma once
// OGG Vorbis decoding from memory: whole files for samples, incremental for streams.
// Every link of a file must share one rate and one channel count (mono or stereo); anything
// else, and any damage libvorbisfile reports, is refused rather than decoded.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

struct PcmData {
  std::vector<float> samples;  // interleaved
  uint32_t channels = 0;
  uint32_t rate = 0;
  uint32_t frameCount() const { return channels ? static_cast<uint32_t>(samples.size() / channels) : 0; }
};

// Decoded samples are bounded so that a file claiming an absurd length cannot exhaust memory.
inline constexpr uint64_t MAX_SAMPLE_FRAMES = 48000ull * 60 * 10;

// Returns 0 (ERR_OK) and fills out, or an error code. A file of one link whose headers match a
// file's decoded before (one encoder setting) is decoded on the decoding tables built for that
// one, to the same samples.
int32_t decodeOggWhole(const void* data, uint64_t length, PcmData& out);
// Files decodeOggWhole has decoded on a setup's shared tables, since the start.
uint64_t debugSharedSetupDecodes();

// What a stream plays: frames decoded on demand, in one layout for the whole source.
class StreamSource {
 public:
  virtual ~StreamSource() = default;
  virtual uint32_t channels() const = 0;
  virtual uint32_t rate() const = 0;
  // Up to maxFrames interleaved frames; 0 at the end (or once the source has failed).
  virtual uint32_t read(float* out, uint32_t maxFrames) = 0;
  // Back to the first frame; false when the source cannot go on.
  virtual bool rewind() = 0;
};

// An incremental decoder over bytes the caller keeps alive.
class OggStreamDecoder : public StreamSource {
 public:
  ~OggStreamDecoder() override;
  OggStreamDecoder(const OggStreamDecoder&) = delete;
  OggStreamDecoder& operator=(const OggStreamDecoder&) = delete;

  // Returns null and sets error when the bytes are not a usable OGG file.
  static std::unique_ptr<OggStreamDecoder> open(const void* data, uint64_t length, int32_t& error);

  uint32_t channels() const override { return channelCount; }
  uint32_t rate() const override { return sampleRate; }
  uint32_t read(float* out, uint32_t maxFrames) override;
  bool rewind() override;
  bool failed() const { return bFailed; }
  // The frames the whole file says it holds; -1 when it cannot say (not seekable, damaged).
  int64_t totalFrames();

 private:
  OggStreamDecoder();
  struct State;
  std::unique_ptr<State> state;
  uint32_t channelCount = 0;
  uint32_t sampleRate = 0;
  bool bFailed = false;
};

}  // namespace platform::audio
