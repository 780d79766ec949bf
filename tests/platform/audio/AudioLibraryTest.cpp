/*
 * Runs the audio library through its public functions, from start-up to shut-down, on SDL's dummy
 * driver and on Ogg bytes encoded in memory. Most tests open device 0 and pull the sound out
 * themselves through mix(), so playback moves by exact frame counts and can be measured; one test
 * opens the dummy output, whose callback does the mixing. The library's state is shared by the
 * whole process, so each test must leave it shut down with its settings restored. A failing call
 * returns false or a zero handle, and the tests read its reason from errorGetCode() before making
 * another call.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/OggDecoder.h"
#include "platform/audio/OggTestTone.h"
#include "platform/audio/ScopedEnv.h"

namespace audio = platform::audio;
using testsupport::oggTone;
using testsupport::ScopedEnv;

namespace {

// Every test starts and ends with the library shut down, on SDL's dummy driver.
class AudioLibrary : public testing::Test {
 protected:
  // The result of free() is ignored because a test may have shut the library down already or never
  // started it. Global volumes can be set without a started library, so shutting down is not
  // relied on to reset them: a test that leaves the stream volume at 5000 would halve the level
  // measured in a later one.
  void TearDown() override {
    audio::setDeviceOpenFilterForTesting(nullptr);
    audio::free();
    for (uint32_t option : {audio::CONFIG_GVOL_SAMPLE, audio::CONFIG_GVOL_STREAM, audio::CONFIG_GVOL_MUSIC})
      audio::setConfig(option, 10000);
  }
  // As a member it is built before the test body and destroyed after TearDown, so the library both
  // starts and shuts down under this driver.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
};

// Level of one side (0 left, 1 right) over the frames from up to but not including to, which must
// be the greater or the division has no meaning. The result is exactly 0 only for true silence.
double rms(const std::vector<float>& stereo, size_t from, size_t to, int side) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += stereo[2 * i + side] * stereo[2 * i + side];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Moves playback on by this many frames at the rate given to init: 11025 frames at 22050 Hz are
// half a second. The buffer holds two floats per frame, left then right.
std::vector<float> mix(uint32_t frames) {
  std::vector<float> out(2 * frames);
  EXPECT_TRUE(audio::mixInto(out.data(), frames));
  return out;
}

}  // namespace

TEST_F(AudioLibrary, NoSoundDeviceAlwaysListedAndWorks) {
  audio::DeviceInfo info;
  ASSERT_TRUE(audio::getDeviceInfo(0, info));
  EXPECT_EQ(info.name, "No sound");
  EXPECT_EQ(info.flags, audio::DEVICE_ENABLED);
  // Here -1 is no valid index, although init() takes it as the default device.
  EXPECT_FALSE(audio::getDeviceInfo(-1, info));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_DEVICE);

  ASSERT_TRUE(audio::init(0, 22050, audio::INIT_3D, nullptr));
  ASSERT_TRUE(audio::getDeviceInfo(0, info));
  EXPECT_EQ(info.flags, audio::DEVICE_ENABLED | audio::DEVICE_INIT);
  // The refused second start asks for no flags, so finding INIT_3D below shows that the first
  // start is still in force.
  EXPECT_FALSE(audio::init(0, 22050, 0, nullptr));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_ALREADY);
  audio::Info caps;
  ASSERT_TRUE(audio::getInfo(caps));
  EXPECT_EQ(caps.freq, 22050u);
  EXPECT_EQ(caps.initflags, audio::INIT_3D);
  EXPECT_TRUE(audio::update(100));
  ASSERT_TRUE(audio::free());
  EXPECT_FALSE(audio::free());
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_INIT);
}

TEST_F(AudioLibrary, CallsBeforeStartUpFailWithInit) {
  float value = 0;
  audio::Info caps;
  EXPECT_FALSE(audio::getInfo(caps));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_INIT);
  // Handle 0 would be a bad handle as well, but the missing start-up is what gets reported.
  EXPECT_EQ(audio::sampleGetChannel(0, false), 0u);
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_INIT);
  EXPECT_FALSE(audio::channelGetAttribute(1, audio::ATTRIB_VOL, value));
  EXPECT_FALSE(audio::pause());
  EXPECT_FALSE(audio::update(100));
  // Global volumes are settings of the library and may be given before start-up.
  EXPECT_TRUE(audio::setConfig(audio::CONFIG_GVOL_STREAM, 5000));
  EXPECT_EQ(audio::getConfig(audio::CONFIG_GVOL_STREAM), 5000u);
  EXPECT_FALSE(audio::setConfig(3, 1));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_ILLTYPE);
}

TEST_F(AudioLibrary, DummyDriverGivesOneOutputThatOpens) {
  audio::DeviceInfo info;
  ASSERT_TRUE(audio::getDeviceInfo(1, info)) << "SDL's dummy driver lists one output";
  EXPECT_EQ(info.driver, "dummy");
  EXPECT_EQ(info.flags, audio::DEVICE_ENABLED | audio::DEVICE_DEFAULT);
  EXPECT_FALSE(audio::getDeviceInfo(2, info));

  ASSERT_TRUE(audio::init(-1, 44100, audio::INIT_3D, nullptr));
  audio::Info caps;
  ASSERT_TRUE(audio::getInfo(caps));
  EXPECT_GT(caps.minbuf, 0u);
  // The device's own callback is mixing: a looping sample stays playing, pause keeps it so.
  std::vector<uint8_t> ogg = oggTone(1, 22050, 441, 0.5f, 2205);
  // The sound lasts only 100 ms, so without the loop flag the callback could finish it before the
  // checks below.
  audio::Handle sample = audio::sampleLoad(ogg.data(), ogg.size(), 2, audio::SAMPLE_LOOP);
  ASSERT_NE(sample, 0u);
  audio::Handle ch = audio::sampleGetChannel(sample, false);
  ASSERT_TRUE(audio::channelPlay(ch, false));
  ASSERT_TRUE(audio::pause());
  EXPECT_EQ(audio::channelIsActive(ch), audio::ACTIVE_PLAYING);
  ASSERT_TRUE(audio::start());
  EXPECT_EQ(audio::channelIsActive(ch), audio::ACTIVE_PLAYING);
  EXPECT_GE(audio::getCPU(), 0.0f);
  ASSERT_TRUE(audio::free());
  // A handle from before the shut-down reads as stopped.
  EXPECT_EQ(audio::channelIsActive(ch), audio::ACTIVE_STOPPED);
}

TEST_F(AudioLibrary, FailingDevicesReportWhy) {
  // The filter refuses only the default device, so opening output 1 by its number must still
  // succeed.
  audio::setDeviceOpenFilterForTesting([](int32_t device) { return device != -1; });
  EXPECT_FALSE(audio::init(-1, 22050, 0, nullptr));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_DEVICE);
  EXPECT_TRUE(audio::init(1, 22050, 0, nullptr));
  audio::DeviceInfo info;
  ASSERT_TRUE(audio::getDeviceInfo(1, info));
  EXPECT_TRUE(info.flags & audio::DEVICE_INIT);
  audio::free();
  EXPECT_FALSE(audio::init(7, 22050, 0, nullptr));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_DEVICE);
  EXPECT_FALSE(audio::init(0, 50, 0, nullptr));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_FORMAT);
}

TEST_F(AudioLibrary, WithoutAnyDriverOnlyNoSoundRemains) {
  // This inner variable ends with the test body, before TearDown runs.
  ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");  // a machine without sound
  audio::DeviceInfo info;
  EXPECT_TRUE(audio::getDeviceInfo(0, info));
  EXPECT_FALSE(audio::getDeviceInfo(1, info));
  EXPECT_FALSE(audio::init(-1, 22050, 0, nullptr));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_DRIVER);
  EXPECT_TRUE(audio::init(0, 22050, 0, nullptr));
}

TEST_F(AudioLibrary, SampleFromOggPlaysAtItsRateAndAtAFactor) {
  ASSERT_TRUE(audio::init(0, 22050, 0, nullptr));
  std::vector<uint8_t> ogg = oggTone(1, 22050, 441, 0.5f, 22050);
  audio::Handle sample = audio::sampleLoad(ogg.data(), ogg.size(), 4, audio::SAMPLE_OVER_POS | audio::SAMPLE_VAM);
  ASSERT_NE(sample, 0u) << audio::errorGetCode();
  audio::SampleInfo info;
  ASSERT_TRUE(audio::sampleGetInfo(sample, info));
  EXPECT_EQ(info.freq, 22050u);
  EXPECT_EQ(info.chans, 1u);
  EXPECT_EQ(info.max, 4u);

  audio::Handle ch = audio::sampleGetChannel(sample, false);
  ASSERT_TRUE(audio::channelPlay(ch, false));
  std::vector<float> out = mix(11025);
  // A sine of amplitude 0.5 has an RMS of about 0.354. The 10000 frames measured are 200 whole
  // periods of 50 frames; the tolerance leaves room for the lossy encoding.
  EXPECT_NEAR(rms(out, 1000, 11000, 0), 0.5 / std::sqrt(2.0), 0.02);
  // At twice the rate the one-second tone ends after half a second.
  audio::Handle fast = audio::sampleGetChannel(sample, false);
  // The first channel still has half a second left and would be mixed into the second measurement.
  audio::channelStop(ch);
  ASSERT_TRUE(audio::channelSetAttribute(fast, audio::ATTRIB_FREQ, 44100));
  ASSERT_TRUE(audio::channelPlay(fast, false));
  // 22050 source frames at two per output frame last 11025 frames; the extra 100 must be pure
  // silence.
  out = mix(11025 + 100);
  EXPECT_NEAR(rms(out, 1000, 11000, 1), 0.5 / std::sqrt(2.0), 0.02);
  EXPECT_EQ(rms(out, 11025, 11125, 1), 0.0);
  EXPECT_EQ(audio::channelIsActive(fast), audio::ACTIVE_STOPPED);
}

TEST_F(AudioLibrary, LoopingOggStreamHasNoGapAtItsLoopPoint) {
  ASSERT_TRUE(audio::init(0, 22050, 0, nullptr));
  // 0.25 s holding a whole number of periods, so the loop itself is continuous.
  std::vector<uint8_t> ogg = oggTone(2, 22050, 441, 0.5f, 22050 / 4 - (22050 / 4) % 50);
  // 22050 / 4 is 5512, less 12 gives 5500 frames, or 110 periods of 50. The 22050 frames mixed
  // below therefore cross the loop point four times.
  audio::Handle stream = audio::streamCreateFile(ogg.data(), ogg.size(), audio::SAMPLE_LOOP);
  ASSERT_NE(stream, 0u) << audio::errorGetCode();
  ASSERT_TRUE(audio::channelPlay(stream, true));
  std::vector<float> out = mix(22050);
  size_t quiet = 0, longestQuiet = 0;
  float biggestJump = 0;
  for (size_t i = 100; i < 22050; ++i) {
    // Moving about 0.063 per frame near zero, the sine passes the band from -0.01 to 0.01 within a
    // frame or so; a run of four means a gap.
    quiet = std::fabs(out[2 * i]) < 0.01f ? quiet + 1 : 0;
    longestQuiet = std::max(longestQuiet, quiet);
    biggestJump = std::max(biggestJump, std::fabs(out[2 * i] - out[2 * i - 2]));
  }
  // A 441 Hz sine at 0.5 moves at most 0.063 per frame at 22050 Hz; it never rests for long.
  EXPECT_LT(biggestJump, 0.09f);
  EXPECT_LT(longestQuiet, 4u);
  EXPECT_EQ(audio::channelIsActive(stream), audio::ACTIVE_PLAYING);
  // A fade to a negative volume ends the stream; play starts it again.
  ASSERT_TRUE(audio::channelSlideAttribute(stream, audio::ATTRIB_VOL, -0.001f, 100));
  EXPECT_TRUE(audio::channelIsSliding(stream, audio::ATTRIB_VOL));
  // 100 ms are 2205 frames, so this goes one frame past the end of the fade.
  mix(2206);
  EXPECT_EQ(audio::channelIsActive(stream), audio::ACTIVE_STOPPED);
  ASSERT_TRUE(audio::channelPlay(stream, true));
  EXPECT_EQ(audio::channelIsActive(stream), audio::ACTIVE_PLAYING);
  ASSERT_TRUE(audio::streamFree(stream));
  EXPECT_FALSE(audio::channelPlay(stream, true));
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_HANDLE);
}

TEST_F(AudioLibrary, DamagedOggIsRefused) {
  ASSERT_TRUE(audio::init(0, 22050, 0, nullptr));
  std::vector<uint8_t> good = oggTone(1, 22050, 300, 0.5f, 4000);
  ASSERT_GT(good.size(), 200u);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> garbage(4000);
  // A fixed formula gives the same bytes on every run, so a failure can be repeated.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 + 13);
  std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 0x24, 0, 0, 0, 'W', 'A', 'V', 'E'};
  std::vector<uint8_t> badHeader = good;
  for (size_t i = 28; i < 60; ++i) badHeader[i] ^= 0x5A;  // inside the identification packet
  // The empty case passes size 0 with a pointer that may be null. The cut at 40 bytes falls inside
  // the first header packet.
  for (const Case& c : {Case{"empty", {}}, Case{"garbage", garbage}, Case{"other format", riff},
                        Case{"cut in the headers", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
                        Case{"damaged identification header", badHeader}}) {
    EXPECT_EQ(audio::sampleLoad(c.bytes.data(), c.bytes.size(), 1, 0), 0u) << c.what;
    // The exact code is left open here; what counts is that a refusal always sets one.
    EXPECT_NE(audio::errorGetCode(), audio::ERR_OK) << c.what;
    EXPECT_EQ(audio::streamCreateFile(c.bytes.data(), c.bytes.size(), 0), 0u) << c.what;
    EXPECT_NE(audio::errorGetCode(), audio::ERR_OK) << c.what;
  }
  // Three channels are not a layout the mixer plays.
  std::vector<uint8_t> surround = testsupport::encodeOgg(std::vector<float>(3 * 2000, 0.1f), 3, 22050);
  // Proves the encoder did produce a file, so the refusal below is due to its layout and not to
  // empty input.
  ASSERT_FALSE(surround.empty());
  EXPECT_EQ(audio::sampleLoad(surround.data(), surround.size(), 1, 0), 0u);
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_FORMAT);

  // Damage in the audio pages, or a file cut short anywhere: every result is either a refusal or
  // a sample that mixes safely (the sanitizers watch every read).
  std::vector<std::vector<uint8_t>> damaged;
  for (size_t at = 100; at < good.size(); at += 37) {
    std::vector<uint8_t> bytes = good;
    // Inverting changes every byte it touches; the min keeps the last run of eight inside the
    // file.
    for (size_t i = at; i < std::min(bytes.size(), at + 8); ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
    damaged.push_back(bytes);
  }
  for (size_t cut = 1; cut < good.size(); cut += 53) damaged.emplace_back(good.begin(), good.begin() + cut);
  for (const std::vector<uint8_t>& bytes : damaged) {
    audio::Handle s = audio::sampleLoad(bytes.data(), bytes.size(), 1, 0);
    audio::Handle stream = audio::streamCreateFile(bytes.data(), bytes.size(), audio::SAMPLE_LOOP);
    if (s) audio::channelPlay(audio::sampleGetChannel(s, false), false);
    if (stream) audio::channelPlay(stream, true);
    // 9000 frames take an undamaged 4000-frame stream round its loop twice, so rewinding over the
    // damage is exercised too.
    mix(9000);
    // Both are freed before the next file, so that each round mixes only its own sounds.
    if (s) audio::sampleFree(s);
    if (stream) audio::streamFree(stream);
  }
}
