#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::audio;

namespace {

constexpr uint32_t RATE = 10000;  // 1 ms = 10 output frames

std::shared_ptr<PcmData> pcmOf(std::vector<float> samples, uint32_t channels, uint32_t rate) {
  auto pcm = std::make_shared<PcmData>();
  pcm->samples = std::move(samples);
  pcm->channels = channels;
  pcm->rate = rate;
  return pcm;
}

// 0.0001, 0.0002, ...: every frame tells where it came from.
std::vector<float> ramp(uint32_t frames) {
  std::vector<float> v(frames);
  for (uint32_t i = 0; i < frames; ++i) v[i] = 0.0001f * static_cast<float>(i + 1);
  return v;
}

std::vector<float> constant(uint32_t frames, float value) { return std::vector<float>(frames, value); }

struct Rendered {
  std::vector<float> out;
  float left(uint32_t i) const { return out[2 * i]; }
  float right(uint32_t i) const { return out[2 * i + 1]; }
};

Rendered render(Mixer& m, uint32_t frames) {
  Rendered r;
  r.out.resize(2 * frames);
  m.render(r.out.data(), frames);
  return r;
}

Handle playSample(Mixer& m, std::shared_ptr<PcmData> pcm, uint32_t flags = 0, uint32_t max = 4) {
  Handle sample = 0, channel = 0;
  EXPECT_EQ(m.createSample(std::move(pcm), max, flags, sample), ERR_OK);
  EXPECT_EQ(m.getChannel(sample, channel), ERR_OK);
  return channel;
}

// A stream source over PCM in memory, counting its rewinds.
class PcmSource : public StreamSource {
 public:
  PcmSource(std::vector<float> frames, uint32_t channels, uint32_t rate, int* rewinds)
      : data(std::move(frames)), ch(channels), hz(rate), rewindCount(rewinds) {}
  uint32_t channels() const override { return ch; }
  uint32_t rate() const override { return hz; }
  uint32_t read(float* out, uint32_t maxFrames) override {
    uint32_t total = static_cast<uint32_t>(data.size() / ch);
    uint32_t n = std::min(maxFrames, total - pos);
    std::copy(data.begin() + pos * ch, data.begin() + (pos + n) * ch, out);
    pos += n;
    return n;
  }
  bool rewind() override {
    pos = 0;
    if (rewindCount) ++*rewindCount;
    return true;
  }

 private:
  std::vector<float> data;
  uint32_t ch, hz, pos = 0;
  int* rewindCount;
};

uint32_t activeState(Mixer& m, Handle h) {
  uint32_t state = 99;
  EXPECT_EQ(m.isActive(h, state), ERR_OK);
  return state;
}

}  // namespace

TEST(Mixer, SampleRateAndFrequencyFactors) {
  struct Case {
    uint32_t sampleRate;
    float freq;  // 0: leave the default
    double step;
  };
  for (const Case& c : {Case{RATE, 0, 1.0}, Case{RATE, 2.0f * RATE, 2.0}, Case{RATE / 2, 0, 0.5},
                        Case{RATE, 150, 0.015}, Case{RATE, -5, 1.0}}) {
    Mixer m(RATE);
    std::vector<float> pcm = ramp(2000);
    Handle ch = playSample(m, pcmOf(pcm, 1, c.sampleRate));
    if (c.freq != 0) {
      ASSERT_EQ(m.setAttribute(ch, ATTRIB_FREQ, c.freq), ERR_OK);
    }
    ASSERT_EQ(m.play(ch, false), ERR_OK);
    Rendered r = render(m, 100);
    for (uint32_t i = 0; i < 100; ++i) {
      double pos = i * c.step;
      size_t i0 = static_cast<size_t>(pos);
      double expect = pcm[i0] + (pcm[i0 + 1] - pcm[i0]) * (pos - i0);
      ASSERT_NEAR(r.left(i), expect, 1e-6) << "rate " << c.sampleRate << " freq " << c.freq << " frame " << i;
      ASSERT_EQ(r.left(i), r.right(i));
    }
  }
}

TEST(Mixer, VolumeAndPanLaw) {
  struct Case {
    float volume, pan;
    float left, right;  // for a mono source at 0.5
  };
  for (const Case& c : {Case{1, 0, 0.5f, 0.5f}, Case{0.5f, 0, 0.25f, 0.25f}, Case{1, -1, 0.5f, 0},
                        Case{1, 1, 0, 0.5f}, Case{1, 0.5f, 0.25f, 0.5f}, Case{0.8f, -0.25f, 0.4f, 0.3f},
                        Case{1, -3, 0.5f, 0}, Case{-1, 0, 0, 0}}) {
    Mixer m(RATE);
    Handle ch = playSample(m, pcmOf(constant(100, 0.5f), 1, RATE));
    m.setAttribute(ch, ATTRIB_VOL, c.volume);
    m.setAttribute(ch, ATTRIB_PAN, c.pan);
    m.play(ch, false);
    Rendered r = render(m, 10);
    EXPECT_NEAR(r.left(5), c.left, 1e-6) << c.volume << "/" << c.pan;
    EXPECT_NEAR(r.right(5), c.right, 1e-6) << c.volume << "/" << c.pan;
  }
  // A stereo source keeps its sides; pan acts as balance.
  Mixer m(RATE);
  std::vector<float> stereo;
  for (int i = 0; i < 100; ++i) stereo.insert(stereo.end(), {0.2f, 0.6f});
  Handle ch = playSample(m, pcmOf(stereo, 2, RATE));
  m.setAttribute(ch, ATTRIB_PAN, 0.5f);
  m.play(ch, false);
  Rendered r = render(m, 10);
  EXPECT_NEAR(r.left(3), 0.1f, 1e-6);
  EXPECT_NEAR(r.right(3), 0.6f, 1e-6);
}

TEST(Mixer, SlidesReachTheirTargetInTheGivenMilliseconds) {
  Mixer m(RATE);
  Handle ch = playSample(m, pcmOf(constant(20000, 0.5f), 1, RATE));
  m.play(ch, false);
  ASSERT_EQ(m.slideAttribute(ch, ATTRIB_VOL, 0.0f, 100), ERR_OK);  // 1000 frames
  ASSERT_EQ(m.slideAttribute(ch, ATTRIB_PAN, 1.0f, 50), ERR_OK);   // 500 frames
  bool sliding = false;
  m.isSliding(ch, ATTRIB_VOL, sliding);
  EXPECT_TRUE(sliding);
  Rendered r = render(m, 1200);
  // Halfway through the volume slide, at the end of the pan slide: right side full, left silent.
  EXPECT_NEAR(r.right(499), 0.5f * 0.5f, 1e-3);
  EXPECT_NEAR(r.left(499), 0.0f, 1e-3);
  EXPECT_NEAR(r.left(249), 0.5f * 0.75f * 0.5f, 1e-3);  // pan 0.5 after 250 frames
  EXPECT_NEAR(r.right(999), 0.0f, 1e-6);
  EXPECT_EQ(r.right(1100), 0.0f);
  float volume = -1;
  m.getAttribute(ch, ATTRIB_VOL, volume);
  EXPECT_EQ(volume, 0.0f);
  m.isSliding(ch, ATTRIB_VOL, sliding);
  EXPECT_FALSE(sliding);
  // A slide to exactly 0 leaves the playback alive.
  EXPECT_EQ(activeState(m, ch), ACTIVE_PLAYING);

  // A frequency slide: the step grows from 1 to 3 over 10 ms.
  Mixer f(RATE);
  Handle fc = playSample(f, pcmOf(ramp(5000), 1, RATE));
  f.play(fc, false);
  f.slideAttribute(fc, ATTRIB_FREQ, 3.0f * RATE, 10);
  render(f, 100);
  float hz = 0;
  f.getAttribute(fc, ATTRIB_FREQ, hz);
  EXPECT_FLOAT_EQ(hz, 3.0f * RATE);
  Rendered after = render(f, 2);
  EXPECT_NEAR(after.left(1) - after.left(0), 3 * 0.0001f, 1e-6);
}

TEST(Mixer, FadeToNegativeTargetEndsTheChannel) {
  Mixer m(RATE);
  Handle sample = 0, ch = 0;
  ASSERT_EQ(m.createSample(pcmOf(constant(100, 0.5f), 1, RATE), 1, SAMPLE_LOOP, sample), ERR_OK);
  ASSERT_EQ(m.getChannel(sample, ch), ERR_OK);
  m.play(ch, false);
  m.slideAttribute(ch, ATTRIB_VOL, -0.001f, 25);  // 250 frames
  Rendered r = render(m, 400);
  EXPECT_GT(r.left(100), 0.2f);
  EXPECT_LT(r.left(245), 0.01f);
  for (uint32_t i = 250; i < 400; ++i) ASSERT_EQ(r.left(i), 0.0f) << i;
  EXPECT_EQ(activeState(m, ch), ACTIVE_STOPPED);
  // Its slot is free again: the next channel needs no take-over and the old handle survives.
  Handle next = 0;
  ASSERT_EQ(m.getChannel(sample, next), ERR_OK);
  EXPECT_NE(next, ch);
  uint32_t state = 0;
  EXPECT_EQ(m.isActive(ch, state), ERR_HANDLE);  // the one slot was reused

  // A zero-millisecond fade ends at once.
  m.play(next, false);
  m.slideAttribute(next, ATTRIB_VOL, -0.001f, 0);
  EXPECT_EQ(activeState(m, next), ACTIVE_STOPPED);
}

TEST(Mixer, TakeOverOfTheLongestPlayingAtTheLimit) {
  Mixer m(RATE);
  Handle sample = 0;
  ASSERT_EQ(m.createSample(pcmOf(constant(10000, 0.1f), 1, RATE), 2, SAMPLE_OVER_POS, sample), ERR_OK);
  Handle a = 0, b = 0, c = 0;
  m.getChannel(sample, a);
  m.play(a, false);
  render(m, 300);
  m.getChannel(sample, b);
  m.play(b, false);
  render(m, 100);
  ASSERT_EQ(m.getChannel(sample, c), ERR_OK);
  uint32_t state = 0;
  EXPECT_EQ(m.isActive(a, state), ERR_HANDLE);  // a had played longest
  EXPECT_EQ(activeState(m, b), ACTIVE_PLAYING);
  m.play(c, false);
  Rendered r = render(m, 10);
  EXPECT_NEAR(r.left(0), 0.2f, 1e-6);  // b and c: two playbacks, never three

  // Without the take-over flag a full sample refuses.
  Handle strict = 0, x = 0, y = 0;
  m.createSample(pcmOf(constant(1000, 0.1f), 1, RATE), 1, 0, strict);
  m.getChannel(strict, x);
  m.play(x, false);
  EXPECT_EQ(m.getChannel(strict, y), ERR_NOCHAN);
  // A channel handed out but not yet played keeps its slot too.
  Handle held = 0, other = 0;
  Handle one = 0;
  m.createSample(pcmOf(constant(1000, 0.1f), 1, RATE), 1, 0, one);
  m.getChannel(one, held);
  EXPECT_EQ(m.getChannel(one, other), ERR_NOCHAN);
}

TEST(Mixer, EndOfSampleAndLoopingSamples) {
  Mixer m(RATE);
  std::vector<float> pcm = ramp(300);
  Handle once = playSample(m, pcmOf(pcm, 1, RATE));
  Handle looped = playSample(m, pcmOf(pcm, 1, RATE), SAMPLE_LOOP);
  m.setAttribute(once, ATTRIB_PAN, -1);
  m.setAttribute(looped, ATTRIB_PAN, 1);
  m.play(once, false);
  m.play(looped, false);
  Rendered r = render(m, 1000);
  for (uint32_t i = 0; i < 1000; ++i) {
    ASSERT_FLOAT_EQ(r.left(i), i < 300 ? pcm[i] : 0.0f) << i;
    ASSERT_FLOAT_EQ(r.right(i), pcm[i % 300]) << i;
  }
  EXPECT_EQ(activeState(m, once), ACTIVE_STOPPED);
  // Played again after its end, it starts from the beginning.
  m.play(once, false);
  Rendered again = render(m, 2);
  EXPECT_FLOAT_EQ(again.left(0), pcm[0]);
}

TEST(Mixer, PauseFreezesEveryChannelWhereItIs) {
  Mixer m(RATE);
  std::vector<float> pcm = ramp(2000);
  Handle ch = playSample(m, pcmOf(pcm, 1, RATE));
  m.play(ch, false);
  m.slideAttribute(ch, ATTRIB_PAN, 1.0f, 20);  // 200 frames
  render(m, 100);
  m.setPaused(true);
  Rendered silent = render(m, 500);
  for (float v : silent.out) ASSERT_EQ(v, 0.0f);
  EXPECT_EQ(activeState(m, ch), ACTIVE_PLAYING);
  m.setPaused(false);
  Rendered r = render(m, 200);
  // Position and slide both go on from frame 100.
  EXPECT_FLOAT_EQ(r.right(0), pcm[100]);
  EXPECT_NEAR(r.left(0), pcm[100] * (1.0f - 0.505f), 1e-4);
  EXPECT_NEAR(r.left(99), 0.0f, 1e-6);
}

TEST(Mixer, LoopingStreamCrossesItsLoopPointWithoutAGap) {
  Mixer m(RATE);
  std::vector<float> pcm = ramp(5000);  // longer than one decode buffer
  int rewinds = 0;
  Handle stream = 0;
  ASSERT_EQ(m.createStream(std::make_unique<PcmSource>(pcm, 1, RATE, &rewinds), SAMPLE_LOOP, stream), ERR_OK);
  m.play(stream, true);
  Rendered r = render(m, 12000);
  for (uint32_t i = 0; i < 12000; ++i) ASSERT_FLOAT_EQ(r.left(i), pcm[i % 5000]) << i;
  EXPECT_GE(rewinds, 3);  // one for the start, one per loop
  EXPECT_EQ(activeState(m, stream), ACTIVE_PLAYING);

  // Without the loop flag the stream ends, and play starts it again from the beginning.
  Handle once = 0;
  ASSERT_EQ(m.createStream(std::make_unique<PcmSource>(ramp(700), 1, RATE, nullptr), 0, once), ERR_OK);
  m.stop(stream);
  m.play(once, true);
  Rendered e = render(m, 1000);
  EXPECT_FLOAT_EQ(e.left(699), pcm[699]);
  EXPECT_EQ(e.left(700), 0.0f);
  EXPECT_EQ(activeState(m, once), ACTIVE_STOPPED);
  m.play(once, false);
  EXPECT_FLOAT_EQ(render(m, 1).left(0), pcm[0]);
}

TEST(Mixer, FastStreamSkipsAcrossDecodeBuffersWithoutLosingItsPlace) {
  // At 7 times its rate a stream runs through several decode buffers per block; every output
  // frame must still come from the right source frame, across the loop point too.
  Mixer m(RATE);
  std::vector<float> pcm = ramp(9001);
  Handle stream = 0;
  ASSERT_EQ(m.createStream(std::make_unique<PcmSource>(pcm, 1, RATE, nullptr), SAMPLE_LOOP, stream), ERR_OK);
  m.setAttribute(stream, ATTRIB_FREQ, 7.0f * RATE);
  m.play(stream, true);
  for (int block = 0; block < 6; ++block) {
    Rendered r = render(m, 1000);
    for (uint32_t i = 0; i < 1000; ++i) {
      uint64_t frame = (static_cast<uint64_t>(block) * 1000 + i) * 7;
      ASSERT_FLOAT_EQ(r.left(i), pcm[frame % 9001]) << "block " << block << " frame " << i;
    }
  }
}

TEST(Mixer, GlobalVolumesApplyAtOnceToWhatIsPlaying) {
  Mixer m(RATE);
  Handle sample = playSample(m, pcmOf(constant(5000, 0.5f), 1, RATE));
  m.setAttribute(sample, ATTRIB_PAN, -1);
  Handle stream = 0;
  m.createStream(std::make_unique<PcmSource>(constant(5000, 0.5f), 1, RATE, nullptr), 0, stream);
  m.setAttribute(stream, ATTRIB_PAN, 1);
  m.play(sample, false);
  m.play(stream, true);
  render(m, 10);
  m.setGlobalVolume(CONFIG_GVOL_SAMPLE, 5000);
  m.setGlobalVolume(CONFIG_GVOL_STREAM, 2000);
  Rendered r = render(m, 10);
  EXPECT_NEAR(r.left(0), 0.25f, 1e-6);
  EXPECT_NEAR(r.right(0), 0.1f, 1e-6);
  m.setGlobalVolume(CONFIG_GVOL_STREAM, 0);
  EXPECT_EQ(render(m, 1).right(0), 0.0f);
  uint32_t value = 0;
  EXPECT_EQ(m.setGlobalVolume(CONFIG_GVOL_MUSIC, 20000), ERR_OK);
  m.getGlobalVolume(CONFIG_GVOL_MUSIC, value);
  EXPECT_EQ(value, 10000u);
  EXPECT_EQ(m.setGlobalVolume(7, 1), ERR_ILLTYPE);
}

TEST(Mixer, RefusesBadHandlesAndAttributes) {
  Mixer m(RATE);
  Handle ch = playSample(m, pcmOf(constant(10, 0.5f), 1, RATE));
  uint32_t state = 0;
  EXPECT_EQ(m.play(0, false), ERR_HANDLE);
  EXPECT_EQ(m.isActive(0, state), ERR_HANDLE);
  EXPECT_EQ(m.setAttribute(ch, 9, 1.0f), ERR_ILLTYPE);
  EXPECT_EQ(m.setAttribute(ch, ATTRIB_VOL, std::nanf("")), ERR_ILLPARAM);
  Handle channel = 0, sample = 0;
  EXPECT_EQ(m.getChannel(ch, channel), ERR_HANDLE);  // a channel is not a sample
  EXPECT_EQ(m.createSample(pcmOf({}, 1, RATE), 1, 0, sample), ERR_EMPTY);
  EXPECT_EQ(m.createSample(pcmOf(constant(30, 0), 3, RATE), 1, 0, sample), ERR_FORMAT);
  EXPECT_EQ(m.createSample(pcmOf(constant(30, 0), 1, RATE), 0, 0, sample), ERR_ILLPARAM);
}

TEST(Mixer, CpuFigureMeasuresMixingAgainstTheSoundMixed) {
  Mixer m(RATE);
  EXPECT_EQ(m.cpuPercent(), 0.0f);
  Handle ch = playSample(m, pcmOf(constant(RATE, 0.1f), 1, RATE), SAMPLE_LOOP);
  m.play(ch, false);
  for (int i = 0; i < 10; ++i) render(m, RATE / 10);  // one second of sound
  EXPECT_GT(m.cpuPercent(), 0.0f);
  EXPECT_LT(m.cpuPercent(), 100.0f);  // one channel mixes far faster than it plays
}

namespace {
std::vector<float> tone(uint32_t frames, double hertz, float amplitude) {
  std::vector<float> v(frames);
  for (uint32_t i = 0; i < frames; ++i) v[i] = amplitude * float(std::sin(2 * M_PI * hertz * i / RATE));
  return v;
}
}  // namespace

// Four loud voices at once sum far above full scale: the mix is turned down, both sides by the
// same gain, instead of being cut off at full scale; the gain comes back no faster than its
// release, and once the loud voices have ended a quiet one plays exactly as it was mixed.
TEST(Mixer, LoudMixIsLimitedNotClipped) {
  const uint32_t loudFrames = RATE / 2, allFrames = RATE;
  auto playAll = [&](Mixer& m, float loudVolume) {
    for (double hertz : {110.0, 137.0, 220.0, 331.0}) {
      Handle ch = playSample(m, pcmOf(tone(loudFrames, hertz, 0.45f), 1, RATE));
      m.setAttribute(ch, ATTRIB_VOL, loudVolume);
      m.play(ch, false);
    }
    Handle quiet = playSample(m, pcmOf(tone(allFrames, 500.0, 0.2f), 1, RATE));
    m.setAttribute(quiet, ATTRIB_VOL, loudVolume);
    m.play(quiet, false);
  };
  Mixer limited(RATE), reference(RATE);
  playAll(limited, 1.0f);
  playAll(reference, 0.25f);  // a quarter: never near the limit
  Rendered out, ref;
  for (uint32_t done = 0; done < allFrames; done += 100) {
    Rendered a = render(limited, 100), b = render(reference, 100);
    out.out.insert(out.out.end(), a.out.begin(), a.out.end());
    ref.out.insert(ref.out.end(), b.out.begin(), b.out.end());
  }
  // The gain rises by at most the whole release spread over its frames, per frame.
  const float riseLimit = float(1.0 / (Mixer::RELEASE_SECONDS * RATE));
  float loudest = 0, lowestGain = 1, previousGain = 1;
  uint32_t previous = 0;
  for (uint32_t i = 0; i < allFrames; ++i) {
    loudest = std::max({loudest, std::fabs(out.left(i)), std::fabs(out.right(i))});
    const float unlimited = 4 * ref.left(i);
    if (std::fabs(unlimited) < 0.05f) continue;
    const float gain = out.left(i) / unlimited;
    ASSERT_GT(gain, 0.0f) << i;
    ASSERT_LE(gain, 1.0f + 1e-4f) << i;
    EXPECT_NEAR(out.right(i), gain * 4 * ref.right(i), 1e-4f) << "both sides by one gain, frame " << i;
    ASSERT_LE(gain - previousGain, float(i - previous) * riseLimit + 1e-4f) << "released slowly, frame " << i;
    lowestGain = std::min(lowestGain, gain);
    previousGain = gain;
    previous = i;
  }
  EXPECT_LE(loudest, Mixer::LIMIT + 1e-6f) << "no sample at full scale";
  EXPECT_LT(lowestGain, 0.6f) << "the loud part was turned down";
  const uint32_t settled = loudFrames + uint32_t((Mixer::HOLD_SECONDS + Mixer::RELEASE_SECONDS) * RATE) + 10;
  for (uint32_t i = settled; i < allFrames; ++i) ASSERT_EQ(out.left(i), 4 * ref.left(i)) << i;
  EXPECT_EQ(limited.limiterGain(), 1.0f);
}
