// libFuzzer target: OGG Vorbis sounds, decoded whole (samples) and as a stream (music).
// Damage is refused with an error, never read past; whatever decodes stays in its declared
// layout and within the bound on decoded length, and a stream can go back to its start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/OggDecoder.h"

using namespace platform::audio;

// libvorbisfile leaks on every refused file (suppressed by name in tests/lsan.supp); the
// fast unwinder stops inside the library, before any name the rule could match.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PcmData pcm;
  if (decodeOggWhole(data, size, pcm) == ERR_OK) {
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.rate == 0) std::abort();
    if (pcm.samples.size() % pcm.channels != 0 || pcm.frameCount() > MAX_SAMPLE_FRAMES) std::abort();
  }
  int32_t error = ERR_OK;
  auto stream = OggStreamDecoder::open(data, size, error);
  if (!stream) return 0;
  if (stream->channels() < 1 || stream->channels() > 2) std::abort();
  std::vector<float> out(1024 * 2);
  // Two passes: to the end (or the bound), back to the start, and a little of it again.
  for (int pass = 0; pass < 2; ++pass) {
    uint64_t frames = 0;
    for (uint32_t n; (n = stream->read(out.data(), 1024)) > 0 && frames < MAX_SAMPLE_FRAMES;) {
      if (n > 1024) std::abort();
      frames += n;
      if (pass == 1 && frames > 8192) break;
    }
    if (!stream->rewind()) break;
  }
  return 0;
}
