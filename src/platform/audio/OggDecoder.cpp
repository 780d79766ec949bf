#include "platform/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/Audio.h"

namespace platform::audio {

namespace {

// Far beyond what Vorbis packs into a byte of sound; a length past it is not taken on trust.
constexpr uint64_t MAX_FRAMES_PER_BYTE = 256;

struct MemoryCursor {
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  uint64_t pos = 0;
};

size_t memRead(void* dst, size_t size, size_t count, void* source) {
  auto* c = static_cast<MemoryCursor*>(source);
  if (size == 0) return 0;
  uint64_t want = static_cast<uint64_t>(size) * count;
  uint64_t left = c->size - c->pos;
  uint64_t n = std::min(want, left);
  std::memcpy(dst, c->data + c->pos, n);
  c->pos += n;
  return static_cast<size_t>(n / size);
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* c = static_cast<MemoryCursor*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(c->pos) : static_cast<int64_t>(c->size);
  int64_t target = base + offset;
  if (target < 0 || static_cast<uint64_t>(target) > c->size) return -1;
  c->pos = static_cast<uint64_t>(target);
  return 0;
}

long memTell(void* source) { return static_cast<long>(static_cast<MemoryCursor*>(source)->pos); }

const ov_callbacks memoryCallbacks = {memRead, memSeek, nullptr, memTell};

int32_t openError(int code) {
  switch (code) {
    case OV_EREAD: return ERR_FILEOPEN;
    case OV_ENOTVORBIS:
    case OV_EBADHEADER:
    case OV_EVERSION: return ERR_FILEFORM;
    default: return ERR_FILEFORM;
  }
}

// Checks that every link has the first link's layout and that the layout is mono or stereo.
int32_t checkLayout(OggVorbis_File& vf, uint32_t& channels, uint32_t& rate) {
  vorbis_info* first = ov_info(&vf, 0);
  if (!first || first->rate <= 0) return ERR_FILEFORM;
  if (first->channels != 1 && first->channels != 2) return ERR_FORMAT;
  long links = ov_streams(&vf);
  for (long i = 1; i < links; ++i) {
    vorbis_info* vi = ov_info(&vf, static_cast<int>(i));
    if (!vi || vi->channels != first->channels || vi->rate != first->rate) return ERR_FORMAT;
  }
  channels = static_cast<uint32_t>(first->channels);
  rate = static_cast<uint32_t>(first->rate);
  return ERR_OK;
}

}  // namespace

struct OggStreamDecoder::State {
  MemoryCursor cursor;
  OggVorbis_File vf{};
  bool bOpen = false;
  ~State() {
    if (bOpen) ov_clear(&vf);
  }
};

OggStreamDecoder::OggStreamDecoder() : state(std::make_unique<State>()) {}
OggStreamDecoder::~OggStreamDecoder() = default;

std::unique_ptr<OggStreamDecoder> OggStreamDecoder::open(const void* data, uint64_t length, int32_t& error) {
  if (!data || length == 0) {
    error = ERR_FILEFORM;
    return nullptr;
  }
  std::unique_ptr<OggStreamDecoder> d(new OggStreamDecoder());
  d->state->cursor = {static_cast<const uint8_t*>(data), length, 0};
  int rc = ov_open_callbacks(&d->state->cursor, &d->state->vf, nullptr, 0, memoryCallbacks);
  if (rc != 0) {
    error = openError(rc);
    return nullptr;
  }
  d->state->bOpen = true;
  error = checkLayout(d->state->vf, d->channelCount, d->sampleRate);
  if (error != ERR_OK) return nullptr;
  return d;
}

uint32_t OggStreamDecoder::read(float* out, uint32_t maxFrames) {
  uint32_t done = 0;
  while (done < maxFrames && !bFailed) {
    float** pcm = nullptr;
    int link = 0;
    long n = ov_read_float(&state->vf, &pcm, static_cast<int>(std::min<uint32_t>(maxFrames - done, 4096)), &link);
    if (n == OV_HOLE) continue;  // a gap in the data: vorbisfile resynchronises on the next page
    if (n < 0) {
      bFailed = true;
      break;
    }
    if (n == 0) break;
    vorbis_info* vi = ov_info(&state->vf, link);
    if (!vi || static_cast<uint32_t>(vi->channels) != channelCount || static_cast<uint32_t>(vi->rate) != sampleRate ||
        static_cast<uint32_t>(n) > maxFrames - done) {
      bFailed = true;
      break;
    }
    for (long i = 0; i < n; ++i)
      for (uint32_t c = 0; c < channelCount; ++c) out[(done + i) * channelCount + c] = pcm[c][i];
    done += static_cast<uint32_t>(n);
  }
  return done;
}

int64_t OggStreamDecoder::totalFrames() {
  return ov_seekable(&state->vf) ? int64_t(ov_pcm_total(&state->vf, -1)) : -1;
}

bool OggStreamDecoder::rewind() {
  if (bFailed) return false;
  if (ov_seekable(&state->vf) && ov_pcm_seek(&state->vf, 0) == 0) return true;
  // Fall back to reopening from the first byte.
  ov_clear(&state->vf);
  state->bOpen = false;
  state->cursor.pos = 0;
  if (ov_open_callbacks(&state->cursor, &state->vf, nullptr, 0, memoryCallbacks) != 0) {
    bFailed = true;
    return false;
  }
  state->bOpen = true;
  return true;
}

int32_t decodeOggWhole(const void* data, uint64_t length, PcmData& out) {
  int32_t error = ERR_OK;
  std::unique_ptr<OggStreamDecoder> d = OggStreamDecoder::open(data, length, error);
  if (!d) return error;
  PcmData pcm;
  pcm.channels = d->channels();
  pcm.rate = d->rate();
  // Room for the length the file gives, so the samples are neither moved as they grow nor given
  // spare room; a file that says nothing, or more than its bytes could plausibly hold, is read
  // as far as it goes.
  const int64_t told = d->totalFrames();
  if (told > 0 && uint64_t(told) <= std::min(MAX_SAMPLE_FRAMES, length * MAX_FRAMES_PER_BYTE))
    pcm.samples.reserve(size_t(told) * pcm.channels);
  std::vector<float> block(4096 * pcm.channels);
  for (;;) {
    uint32_t n = d->read(block.data(), 4096);
    if (n == 0) break;
    if (pcm.samples.size() / pcm.channels + n > MAX_SAMPLE_FRAMES) return ERR_MEM;
    pcm.samples.insert(pcm.samples.end(), block.begin(), block.begin() + n * pcm.channels);
  }
  if (d->failed()) return ERR_FILEFORM;
  if (pcm.samples.empty()) return ERR_EMPTY;
  out = std::move(pcm);
  return ERR_OK;
}

}  // namespace platform::audio
