/*
 * Encodes a whole sample buffer to an Ogg Vorbis stream in memory. Samples go to the Vorbis
 * analyser in chunks, finished blocks become packets, packets gather into pages, and page bytes
 * are appended to the result. The three header packets must come before any audio.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Rng.h"

namespace {
void append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality,
                               const std::string& name) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    std::fprintf(stderr, "bvm_datagen: vorbis encoder refused %d ch at %d Hz\n", channels, rate);
    std::exit(1);
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", name.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The mask keeps the serial within 31 bits, so the conversion to int never gives a negative
  // number.
  ogg_stream_init(&os, static_cast<int>(Rng::hash(name) & 0x7FFFFFFF));

  std::vector<uint8_t> out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) append(out, page);

  const long frames = static_cast<long>(interleaved.size() / channels);
  const long chunk = 4096;
  long done = 0;
  bool eos = false;
  // With 10000 frames the passes submit 4096, 4096 and 1808 frames, then a zero count, which tells
  // the encoder that the input has ended and lets it mark the last packet.
  while (!eos) {
    long n = std::min(chunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      // Vorbis wants one array per channel, so the interleaved samples are split here.
      for (long i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = std::clamp(interleaved[static_cast<size_t>(done + i) * channels + c], -1.0f, 1.0f);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) {
          append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    // If the end-of-input pass yielded no page marked as last, the remaining pages are flushed and
    // the loop ends anyway.
    if (n <= 0 && !eos) {
      while (ogg_stream_flush(&os, &page)) append(out, page);
      eos = true;
    }
  }
  // The block and analysis state refer to the state set up before them, so clearing runs in
  // reverse and vi goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}
