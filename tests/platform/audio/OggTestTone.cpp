/*
 * Turns float PCM into an in-memory OGG Vorbis file and generates sine tones to feed it. encodeOgg
 * sends samples through the Vorbis analysis state, which yields blocks, then packets, then Ogg
 * pages that appendPage copies to the output. The three header packets must go in before audio. An
 * empty result means that the encoder could not be set up.
 */
#include "platform/audio/OggTestTone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

// The encoder's calls, gathered in one table.
#define BOUND(name) decltype(&::name) name = &::name
struct Codec {
  BOUND(vorbis_info_init);
  BOUND(vorbis_info_clear);
  BOUND(vorbis_comment_init);
  BOUND(vorbis_comment_clear);
  BOUND(vorbis_analysis_init);
  BOUND(vorbis_block_init);
  BOUND(vorbis_analysis_headerout);
  BOUND(vorbis_analysis_buffer);
  BOUND(vorbis_analysis_wrote);
  BOUND(vorbis_analysis_blockout);
  BOUND(vorbis_analysis);
  BOUND(vorbis_bitrate_addblock);
  BOUND(vorbis_bitrate_flushpacket);
  BOUND(vorbis_block_clear);
  BOUND(vorbis_dsp_clear);
  BOUND(ogg_stream_init);
  BOUND(ogg_stream_packetin);
  BOUND(ogg_stream_flush);
  BOUND(ogg_stream_pageout);
  BOUND(ogg_page_eos);
  BOUND(ogg_stream_clear);
  bool complete() const { return vorbis_info_init && vorbis_info_clear && vorbis_comment_init && vorbis_comment_clear && vorbis_analysis_init && vorbis_block_init && vorbis_analysis_headerout && vorbis_analysis_buffer && vorbis_analysis_wrote && vorbis_analysis_blockout && vorbis_analysis && vorbis_bitrate_addblock && vorbis_bitrate_flushpacket && vorbis_block_clear && vorbis_dsp_clear && ogg_stream_init && ogg_stream_packetin && ogg_stream_flush && ogg_stream_pageout && ogg_page_eos && ogg_stream_clear; }
};
#undef BOUND

const Codec& codec() {
  static const Codec c;
  return c;
}
// A page points into memory of the stream state, so its bytes are copied before the next call on
// that stream reuses it.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality) {
  const Codec& k = codec();
  std::vector<uint8_t> out;
  if (!k.complete()) return out;
  vorbis_info vi;
  k.vorbis_info_init(&vi);
  // On failure only vi has been set up, so it alone is cleared.
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    k.vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  k.vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  k.vorbis_analysis_init(&vd, &vi);
  k.vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  k.ogg_stream_init(&os, 12345);

  ogg_packet header, comments, codebooks;
  k.vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  k.ogg_stream_packetin(&os, &header);
  k.ogg_stream_packetin(&os, &comments);
  k.ogg_stream_packetin(&os, &codebooks);
  // Flushing forces the headers out even if they don't fill a page, so audio starts on a fresh
  // page, as Vorbis requires.
  ogg_page page;
  while (k.ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

  // Samples short of a whole frame are dropped: 5 samples in stereo make 2 frames.
  const long frames = static_cast<long>(interleaved.size() / channels);
  long done = 0;
  bool eos = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; the next pass gets 0 and ends the stream.
    long n = std::min<long>(1024, frames - done);
    if (n > 0) {
      float** buffer = k.vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(done + i) * channels + c];
      k.vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      // Writing zero samples tells the encoder that the input is over, so it can mark the last
      // packet.
      k.vorbis_analysis_wrote(&vd, 0);
    }
    while (k.vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is passed here because the bitrate calls below deliver it.
      k.vorbis_analysis(&vb, nullptr);
      k.vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (k.vorbis_bitrate_flushpacket(&vd, &packet)) {
        k.ogg_stream_packetin(&os, &packet);
        while (!eos && k.ogg_stream_pageout(&os, &page) != 0) {
          appendPage(out, page);
          if (k.ogg_page_eos(&page)) eos = true;
        }
      }
    }
    // Without this fallback, a stream whose end page never appeared would loop forever.
    if (n <= 0 && !eos) {
      while (k.ogg_stream_flush(&os, &page) != 0) appendPage(out, page);
      eos = true;
    }
  }
  // The info is cleared last because the analysis state refers to it.
  k.ogg_stream_clear(&os);
  k.vorbis_block_clear(&vb);
  k.vorbis_dsp_clear(&vd);
  k.vorbis_comment_clear(&vc);
  k.vorbis_info_clear(&vi);
  return out;
}

std::vector<float> sineTone(int channels, int rate, double hz, float amplitude, uint32_t frames) {
  std::vector<float> pcm(static_cast<size_t>(frames) * channels);
  for (uint32_t i = 0; i < frames; ++i) {
    // Phase comes from the frame index, so rounding doesn't build up. At 48000 Hz, a 1000 Hz tone
    // peaks at frame 12.
    float v = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / rate));
    for (int c = 0; c < channels; ++c) pcm[static_cast<size_t>(i) * channels + c] = v;
  }
  return pcm;
}

}  // namespace testsupport
