// Whole files decode to the samples and the errors the stream decoder (vorbisfile) gives them,
// whether their headers are a setup's decoded before (one encoder setting: the decoding tables
// shared) or not.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/OggTestTone.h"
#include "platform/audio/Audio.h"
#include "platform/audio/OggDecoder.h"

namespace audio = platform::audio;

namespace {

// The file read whole through the stream decoder alone.
int32_t streamDecode(const std::vector<uint8_t>& bytes, audio::PcmData& out) {
  int32_t error = audio::ERR_OK;
  auto d = audio::OggStreamDecoder::open(bytes.data(), bytes.size(), error);
  if (!d) return error;
  out = audio::PcmData();
  out.channels = d->channels();
  out.rate = d->rate();
  std::vector<float> block(4096 * size_t(out.channels));
  for (uint32_t n; (n = d->read(block.data(), 4096)) > 0;)
    out.samples.insert(out.samples.end(), block.begin(), block.begin() + n * out.channels);
  if (d->failed()) return audio::ERR_FILEFORM;
  return out.samples.empty() ? audio::ERR_EMPTY : audio::ERR_OK;
}

}  // namespace

// Each file twice in a row: the second time its headers are a setup met before, when it is one
// link read to its end; damage, a cut and a second link leave it to vorbisfile. Either way the
// code, the layout and every sample (bit for bit) are the stream decoder's.
TEST(OggDecoder, WholeFilesDecodeAsTheStreamDecoderReadsThem) {
  using testsupport::encodeOgg;
  using testsupport::oggTone;
  using testsupport::sineTone;
  const std::vector<uint8_t> tone = encodeOgg(sineTone(1, 22050, 440, 0.5f, 6000), 1, 22050, 0.3f);
  ASSERT_GT(tone.size(), 400u);
  std::vector<uint8_t> damaged = tone, chained = tone;
  for (size_t i = tone.size() - 120; i < tone.size() - 112; ++i) damaged[i] = uint8_t(~damaged[i]);
  chained.insert(chained.end(), tone.begin(), tone.end());
  // Stereo whose channels differ: the right one the left's tone, inverted and at half height.
  std::vector<float> stereo = sineTone(2, 44100, 220, 0.3f, 30000);
  for (size_t i = 1; i < stereo.size(); i += 2) stereo[i] *= -0.5f;
  struct Case {
    std::string what;
    std::vector<uint8_t> bytes;
    bool shared;  // the second decoding on the tables of the first
  };
  std::vector<Case> cases = {
      {"the sounds' setting", tone, true},
      {"the same setting, a shorter sound", encodeOgg(sineTone(1, 22050, 300, 0.4f, 900), 1, 22050, 0.3f), true},
      {"a single frame", encodeOgg(sineTone(1, 22050, 300, 0.4f, 1), 1, 22050, 0.3f), true},
      {"the music's setting", encodeOgg(stereo, 2, 44100, 0.1f), true},
      {"silence", encodeOgg(std::vector<float>(4000, 0.0f), 1, 22050, 0.3f), true},
      {"damaged in the last page", damaged, false},
      {"two links", chained, false},
      {"three channels", encodeOgg(std::vector<float>(3 * 2000, 0.1f), 3, 22050), false},
      {"not Vorbis", std::vector<uint8_t>(tone.size(), 'x'), false},
  };
  // More settings in a row than the table holds: each still shared from its second decoding on.
  for (int rate : {8000, 11025, 16000, 32000, 48000, 24000})
    cases.push_back({"rate " + std::to_string(rate), oggTone(1, rate, 500, 0.4f, 3000), true});
  for (size_t cut = 60; cut < tone.size(); cut += tone.size() / 7)
    cases.push_back({"cut at " + std::to_string(cut), std::vector<uint8_t>(tone.begin(), tone.begin() + long(cut)), false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio::PcmData expected;
    const int32_t expectedCode = streamDecode(c.bytes, expected);
    for (int round = 0; round < 2; ++round) {
      audio::PcmData got;
      const uint64_t shared = audio::debugSharedSetupDecodes();
      EXPECT_EQ(audio::decodeOggWhole(c.bytes.data(), c.bytes.size(), got), expectedCode);
      if (round == 1) {
        EXPECT_EQ(audio::debugSharedSetupDecodes() - shared, c.shared ? 1u : 0u);
      }
      if (expectedCode != audio::ERR_OK) continue;
      EXPECT_EQ(got.channels, expected.channels);
      EXPECT_EQ(got.rate, expected.rate);
      ASSERT_EQ(got.samples.size(), expected.samples.size());
      EXPECT_EQ(std::memcmp(got.samples.data(), expected.samples.data(), got.samples.size() * sizeof(float)), 0);
    }
  }
}
