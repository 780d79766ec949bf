#include "platform/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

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

// A setup met before: the identification and setup headers, and the vorbis_info they make
// with its decoding tables built. A data set's sounds come from one encoder setting, so their
// headers are the same byte for byte, and building the tables costs more than decoding a short
// sound. Read only once built: decoders on several threads share it.
struct KnownSetup {
  std::vector<uint8_t> ident, setup;
  vorbis_info vi{};
  KnownSetup() { vorbis_info_init(&vi); }
  ~KnownSetup() { vorbis_info_clear(&vi); }
  KnownSetup(const KnownSetup&) = delete;
  KnownSetup& operator=(const KnownSetup&) = delete;
};

// The setups met last; a decoder holds its own on while it decodes.
struct KnownSetups {
  static constexpr size_t MOST = 4;
  std::mutex lock;
  std::vector<std::shared_ptr<const KnownSetup>> setups;
  size_t made = 0;  // the next one made takes place made % MOST
};

// Never destroyed: a decoding thread may still be at work while the program's statics go.
KnownSetups& knownSetups() {
  static auto* known = new KnownSetups();
  return *known;
}

std::atomic<uint64_t> sharedSetupDecodes{0};

bool sameBytes(const std::vector<uint8_t>& bytes, const ogg_packet& p) {
  return bytes.size() == size_t(p.bytes) && std::memcmp(bytes.data(), p.packet, bytes.size()) == 0;
}

// The shared setup of these headers, made at their first meeting (in the place of the oldest
// made when the table is full); null when they make none.
std::shared_ptr<const KnownSetup> knownSetupFor(ogg_packet& ident, ogg_packet& comment, ogg_packet& setup) {
  KnownSetups& known = knownSetups();
  std::lock_guard<std::mutex> guard(known.lock);
  for (const auto& k : known.setups)
    if (sameBytes(k->ident, ident) && sameBytes(k->setup, setup)) return k;
  auto k = std::make_shared<KnownSetup>();
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  const bool parsed = vorbis_synthesis_headerin(&k->vi, &vc, &ident) == 0 &&
                      vorbis_synthesis_headerin(&k->vi, &vc, &comment) == 0 &&
                      vorbis_synthesis_headerin(&k->vi, &vc, &setup) == 0;
  vorbis_comment_clear(&vc);
  // A layout the mixer does not play is vorbisfile's to refuse.
  if (!parsed || (k->vi.channels != 1 && k->vi.channels != 2) || k->vi.rate <= 0) return nullptr;
  // The first decoder made on a setup builds its tables into it: here, once, under the lock.
  vorbis_dsp_state vd;
  if (vorbis_synthesis_init(&vd, &k->vi) != 0) return nullptr;
  vorbis_dsp_clear(&vd);
  k->ident.assign(ident.packet, ident.packet + ident.bytes);
  k->setup.assign(setup.packet, setup.packet + setup.bytes);
  if (known.setups.size() < KnownSetups::MOST) known.setups.push_back(k);
  else known.setups[known.made % KnownSetups::MOST] = k;
  ++known.made;
  return k;
}

// The frames the last page's position gives, as a hint for the room to reserve; 0 when there is
// no page there.
uint64_t lastPagePosition(const uint8_t* data, uint64_t length) {
  constexpr uint64_t HEADER = 27;
  for (uint64_t at = length >= HEADER ? length - HEADER + 1 : 0; at-- > 0;) {
    if (std::memcmp(data + at, "OggS", 4) != 0) continue;
    uint64_t position = 0;
    for (int i = 7; i >= 0; --i) position = position << 8 | data[at + 6 + uint64_t(i)];
    return int64_t(position) > 0 ? position : 0;
  }
  return 0;
}

// One link's decoding state over bytes the caller keeps alive.
struct LowLevelDecoder {
  ogg_sync_state oy{};
  ogg_stream_state os{};
  vorbis_dsp_state vd{};
  vorbis_block vb{};
  bool bStream = false, bDsp = false, bBlock = false;
  LowLevelDecoder() { ogg_sync_init(&oy); }
  ~LowLevelDecoder() {
    if (bBlock) vorbis_block_clear(&vb);
    if (bDsp) vorbis_dsp_clear(&vd);
    if (bStream) ogg_stream_clear(&os);
    ogg_sync_clear(&oy);
  }
  LowLevelDecoder(const LowLevelDecoder&) = delete;
  LowLevelDecoder& operator=(const LowLevelDecoder&) = delete;
};

// A whole file of one link whose headers are a known setup's, decoded on the setup's shared
// tables (the samples are vorbisfile's: the same decoder, only its tables not built again).
// False leaves the file to vorbisfile, which gives its samples or its error as it always has:
// headers of another setup, several links, a hole or damage, a file that ends before its last
// page says so.
bool decodeOnKnownSetup(const uint8_t* data, uint64_t length, PcmData& out, int32_t& code) {
  constexpr uint64_t MOST_BYTES = uint64_t(1) << 30;
  if (length == 0 || length > MOST_BYTES) return false;
  LowLevelDecoder d;
  ogg_page page;
  // The next page, the bytes handed over a little at a time (as vorbisfile reads them): 1, or 0
  // at the end of the bytes, or -1 where bytes were skipped.
  uint64_t fed = 0;
  auto pageOut = [&] {
    for (;;) {
      const int got = ogg_sync_pageout(&d.oy, &page);
      if (got != 0 || fed == length) return got;
      constexpr uint64_t CHUNK = 8192;
      const auto n = long(std::min(CHUNK, length - fed));
      char* buffer = ogg_sync_buffer(&d.oy, n);
      if (!buffer) return -1;
      std::memcpy(buffer, data + fed, size_t(n));
      ogg_sync_wrote(&d.oy, n);
      fed += uint64_t(n);
    }
  };
  if (pageOut() != 1 || !ogg_page_bos(&page)) return false;
  const int serial = ogg_page_serialno(&page);
  if (ogg_stream_init(&d.os, serial) != 0) return false;
  d.bStream = true;
  bool bEnd = false;
  // The next page of the link into the stream; false at anything else.
  auto nextPage = [&] {
    if (bEnd || pageOut() != 1 || ogg_page_bos(&page) || ogg_page_serialno(&page) != serial)
      return false;
    bEnd = ogg_page_eos(&page) != 0;
    return ogg_stream_pagein(&d.os, &page) == 0;
  };
  bEnd = ogg_page_eos(&page) != 0;
  if (ogg_stream_pagein(&d.os, &page) != 0) return false;
  // The three headers, copied: a packet's bytes move with the pages taken after it.
  std::vector<uint8_t> headerBytes[3];
  ogg_packet headers[3];
  for (int i = 0; i < 3;) {
    ogg_packet p;
    const int got = ogg_stream_packetout(&d.os, &p);
    if (got < 0) return false;
    if (got == 0) {
      if (!nextPage()) return false;
      continue;
    }
    headerBytes[i].assign(p.packet, p.packet + p.bytes);
    headers[i] = p;
    headers[i].packet = headerBytes[i].data();
    ++i;
  }
  const std::shared_ptr<const KnownSetup> known = knownSetupFor(headers[0], headers[1], headers[2]);
  if (!known) return false;
  // Shared and only read, though libvorbis takes it without const: the comment header is checked
  // against it (as vorbisfile checks it), and the decoder made on it.
  auto* vi = const_cast<vorbis_info*>(&known->vi);
  {
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    const bool read = vorbis_synthesis_headerin(vi, &vc, &headers[1]) == 0;
    vorbis_comment_clear(&vc);
    if (!read) return false;
  }
  if (vorbis_synthesis_init(&d.vd, vi) != 0) return false;
  d.bDsp = true;
  if (vorbis_block_init(&d.vd, &d.vb) != 0) return false;
  d.bBlock = true;
  PcmData pcm;
  pcm.channels = uint32_t(vi->channels);
  pcm.rate = uint32_t(vi->rate);
  const uint64_t told = lastPagePosition(data, length);
  if (told > 0 && told <= std::min(MAX_SAMPLE_FRAMES, length * MAX_FRAMES_PER_BYTE))
    pcm.samples.reserve(size_t(told) * pcm.channels);
  for (;;) {
    ogg_packet p;
    const int got = ogg_stream_packetout(&d.os, &p);
    if (got < 0) return false;
    if (got == 0) {
      if (bEnd) break;
      if (!nextPage()) return false;
      continue;
    }
    if (vorbis_synthesis(&d.vb, &p) != 0 || vorbis_synthesis_blockin(&d.vd, &d.vb) != 0) return false;
    float** channels = nullptr;
    for (int n; (n = vorbis_synthesis_pcmout(&d.vd, &channels)) > 0;) {
      if (pcm.samples.size() / pcm.channels + uint64_t(n) > MAX_SAMPLE_FRAMES) {
        code = ERR_MEM;
        return true;
      }
      const size_t at = pcm.samples.size();
      pcm.samples.resize(at + size_t(n) * pcm.channels);
      for (int i = 0; i < n; ++i)
        for (uint32_t c = 0; c < pcm.channels; ++c) pcm.samples[at + size_t(i) * pcm.channels + c] = channels[c][i];
      vorbis_synthesis_read(&d.vd, n);
    }
  }
  // Anything after the link's last page (another link, damage) is vorbisfile's to judge.
  if (pageOut() != 0 || pcm.samples.empty()) return false;
  out = std::move(pcm);
  code = ERR_OK;
  ++sharedSetupDecodes;
  return true;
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

uint64_t debugSharedSetupDecodes() { return sharedSetupDecodes; }

int32_t decodeOggWhole(const void* data, uint64_t length, PcmData& out) {
  int32_t error = ERR_OK;
  if (data && decodeOnKnownSetup(static_cast<const uint8_t*>(data), length, out, error)) return error;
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
