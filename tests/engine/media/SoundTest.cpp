/*
 * Checks Sound, which holds a loaded sample, and SoundChannel, which plays one with its own
 * volume, pan and frequency, by reading channel attributes and measuring the mix. A tone goes from
 * a file through Sound's constructor to the channels made from it, so each sound is declared
 * before its channels and outlives them. Two kinds of time are in play: advance moves the engine's
 * clock, which the minimum interval goes by, and mix moves playback. The muted and fatal cases do
 * without the shared start-up.
 */
#include "engine/media/Sound.h"

#include <gtest/gtest.h>

#include "engine/core/GameRandom.h"
#include "engine/media/AudioTestEngine.h"
#include "engine/media/SoundChannel.h"

namespace audio = platform::audio;
using audiotest::AudioTestEngine;
using testsupport::oggTone;

namespace {

// The starting value lies outside the range of the attributes read here, so a failed read shows
// up.
float attribute(uint32_t handle, uint32_t which) {
  float v = -99;
  audio::channelGetAttribute(handle, which, v);
  return v;
}

// from and to count frames and must differ, as the sum is divided by their distance. side picks
// one sample of the interleaved pair, 0 being the left.
double level(const std::vector<float>& stereo, size_t from, size_t to, int side = 0) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += stereo[2 * i + side] * stereo[2 * i + side];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// A started engine with its clock, mixing on the silent device, and a one-second 0.25 tone.
class SoundTest : public AudioTestEngine {
 protected:
  void SetUp() override {
    AudioTestEngine::SetUp();
    startClock();
    advance(10);  // the engine has been running a while: no interval holds back a first start
    startAudio();
    mixHere();
    // The mix also runs at 22050 frames a second, so at its own rate the sound lasts 22050 mixed
    // frames.
    writeFile("pop.ogg", oggTone(1, 22050, 441, 0.25f, 22050));
  }
};

}  // namespace

TEST_F(SoundTest, LoadsAndReportsTheSample) {
  writeFile("stereo.ogg", oggTone(2, 44100, 441, 0.25f, 4410));
  Sound pop("pop.ogg", 0, 4);
  Sound wide("stereo.ogg", SOUND_LOOP, 1);
  ASSERT_NE(pop.pSample, 0u);
  EXPECT_EQ(pop.info.freq, 22050u);
  EXPECT_EQ(pop.info.chans, 1u);
  EXPECT_EQ(pop.info.max, 4u);
  EXPECT_EQ(wide.info.chans, 2u);
  EXPECT_EQ(wide.info.flags & audio::SAMPLE_LOOP, audio::SAMPLE_LOOP);
  // pop was given no flags, so Sound adds these two itself. OVER_POS lets a new playback replace
  // the longest-playing one when the limit is reached.
  EXPECT_EQ(pop.info.flags & (audio::SAMPLE_OVER_POS | audio::SAMPLE_VAM), audio::SAMPLE_OVER_POS | audio::SAMPLE_VAM);
  std::string text = log();
  EXPECT_NE(text.find("Sound::Sound(): Loading sound file 'pop.ogg'.\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Sound::Sound(): \t22050 Hz, mono.\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Sound::Sound(): \t44100 Hz, stereo.\r\n"), std::string::npos) << text;
  EXPECT_EQ(pop.getRuntimeClass()->name, "Sound");
  EXPECT_TRUE(pop.getRuntimeClass()->hasFactory());
}

TEST_F(SoundTest, FrequencyVolumeAndPanRules) {
  Sound pop("pop.ogg", 0, 4);
  SoundChannel c(&pop);
  struct Freq {
    float factor;
    float hz;
  };
  // A factor of 0 (from a negative one) means the sample's own rate to the library.
  for (const Freq& f : {Freq{2, 44100}, Freq{150, 150}, Freq{0.5f, 11025}, Freq{100, 2205000}, Freq{-1, 22050}}) {
    // A factor of 2 gives 44100 Hz. 100 still counts as a factor and is capped at 1000000 Hz,
    // while 150 is taken as a rate in hertz.
    c.setFrequency(f.factor, 0);
    EXPECT_FLOAT_EQ(attribute(c.hChannel, audio::ATTRIB_FREQ), std::min(f.hz, 1000000.0f)) << f.factor;
  }
  c.setVolume(1.5f, 0);
  EXPECT_FLOAT_EQ(attribute(c.hChannel, audio::ATTRIB_VOL), 1.0f);
  c.setVolume(-3, 0);
  EXPECT_FLOAT_EQ(attribute(c.hChannel, audio::ATTRIB_VOL), 0.0f);
  c.setPan(-2, 0);
  EXPECT_FLOAT_EQ(attribute(c.hChannel, audio::ATTRIB_PAN), -1.0f);
  struct Place {
    float x, pan;
  };
  // The pan is x / 400, held between -1 and 1: 200 gives 0.5 and -1000 gives -1. The other two
  // coordinates have no effect.
  for (const Place& p : {Place{200, 0.5f}, Place{-1000, -1}, Place{0, 0}, Place{-400, -1}, Place{400, 1},
                         Place{1e6f, 1}, Place{-100, -0.25f}}) {
    SoundChannel::setPanFromPosition(&c, p.x, 123, -50);
    EXPECT_FLOAT_EQ(attribute(c.hChannel, audio::ATTRIB_PAN), p.pan) << p.x;
  }
  // A slide shorter than a millisecond still goes through the slide call, as 0 ms: at once.
  c.setPan(0.3f, 0.0009);
  EXPECT_FLOAT_EQ(attribute(c.hChannel, audio::ATTRIB_PAN), 0.3f);
  EXPECT_FALSE(audio::channelIsSliding(c.hChannel, audio::ATTRIB_PAN));
  c.setFrequency(2, 0.1);
  EXPECT_TRUE(audio::channelIsSliding(c.hChannel, audio::ATTRIB_FREQ));
}

TEST_F(SoundTest, FadeToZeroEndsTheChannelButSettingZeroDoesNot) {
  // Looped, so neither channel can end by running out of sound.
  Sound engineHum("pop.ogg", SOUND_LOOP, 2);
  SoundChannel quiet(&engineHum), fading(&engineHum);
  quiet.play();
  fading.play();
  quiet.setVolume(0, 0);
  fading.setVolume(0, 0.25);
  EXPECT_TRUE(audio::channelIsSliding(fading.hChannel, audio::ATTRIB_VOL));
  // The fade lasts 5512 frames. 50 frames short of that the channel still plays, and 100 frames
  // later it has stopped, so it is the end of the slide that stops it.
  mix(22050 / 4 - 50);
  EXPECT_EQ(audio::channelIsActive(fading.hChannel), audio::ACTIVE_PLAYING);
  mix(100);
  EXPECT_EQ(audio::channelIsActive(fading.hChannel), audio::ACTIVE_STOPPED);
  EXPECT_EQ(audio::channelIsActive(quiet.hChannel), audio::ACTIVE_PLAYING);
}

TEST_F(SoundTest, MinimumIntervalAcrossChannels) {
  Sound pop("pop.ogg", 0, 8);
  pop.minInterval = 0.025;
  SoundChannel first(&pop), second(&pop);
  first.play();
  // The start time is kept in the sound, which the channels share; that is how the first start can
  // hold back the second.
  EXPECT_DOUBLE_EQ(pop.lastStartTime, now());
  second.play();  // same frame: stopped before it sounds
  EXPECT_EQ(audio::channelIsActive(first.hChannel), audio::ACTIVE_PLAYING);
  EXPECT_EQ(audio::channelIsActive(second.hChannel), audio::ACTIVE_STOPPED);
  // One tone gives about 0.177; two in step would give 0.354.
  EXPECT_NEAR(level(mix(2000), 100, 2000), 0.25 / std::sqrt(2.0), 0.01);  // one playback, not two
  advance(0.03);
  SoundChannel third(&pop);
  third.play();
  EXPECT_EQ(audio::channelIsActive(third.hChannel), audio::ACTIVE_PLAYING);
  // Without an interval every start is allowed.
  Sound click("pop.ogg", 0, 8);
  SoundChannel a(&click), b(&click), c(&click);
  for (SoundChannel* ch : {&a, &b, &c}) ch->play();
  for (SoundChannel* ch : {&a, &b, &c}) EXPECT_EQ(audio::channelIsActive(ch->hChannel), audio::ACTIVE_PLAYING);
}

TEST_F(SoundTest, PlayDrawsOneRandomNumberAndPlaysAtTheSamplesRate) {
  Sound pop("pop.ogg", 0, 2);
  seedGameRandom(1234);
  // One step of the generator, wrapping at 32 bits. A second draw in play would leave another
  // state and shift all later numbers from the same generator.
  uint32_t expected = 1234u * 214013u + 2531011u;
  pop.play();
  EXPECT_EQ(gameRandomState, expected);
  // The two playbacks at their own rate, the third takes over the oldest (limit 2).
  pop.play();
  std::vector<float> two = mix(1000);
  EXPECT_NEAR(level(two, 200, 1000), 0.5 / std::sqrt(2.0), 0.02);
  pop.playWithPitch(2.0f);
  // One 441 Hz playback and one at 882 Hz: 0.25 overall; three would give 0.395.
  std::vector<float> stillTwo = mix(1000);
  // Tones in step add their amplitudes, but tones of different pitch add their powers: sqrt(0.177²
  // + 0.177²) = 0.25.
  EXPECT_NEAR(level(stillTwo, 200, 1000), 0.25, 0.02);
}

TEST_F(SoundTest, PauseOfTheEngineHoldsPlaybacksWhereTheyAre) {
  Sound pop("pop.ogg", 0, 2);
  SoundChannel c(&pop);
  c.play();
  mix(1000);
  engine.pOxaAudio->onOXAmodeChange(MODE_OK, MODE_PAUSED);
  EXPECT_EQ(peak(mix(30000)), 0.0);  // longer than the whole sound
  // A paused channel still reports that it is playing, so this state does not tell whether
  // anything is heard.
  EXPECT_EQ(audio::channelIsActive(c.hChannel), audio::ACTIVE_PLAYING);
  engine.pOxaAudio->onOXAmodeChange(MODE_PAUSED, MODE_OK);
  std::vector<float> rest = mix(22050);
  EXPECT_GT(level(rest, 0, 20000), 0.15);
  // 1000 frames were played before the pause, which leaves 21050; the check starts 50 frames after
  // that.
  EXPECT_EQ(level(rest, 21100, 22050), 0.0);  // and it ends 21050 frames later, as it should
}

using SoundMuted = AudioTestEngine;

TEST_F(SoundMuted, ReadsNoFileAndPlaysQuietly) {
  engine.pSettings->setBool("OxaAudio", "bMute", true);
  startClock();
  startAudio();
  // An unchanged length at the end shows that none of the calls below wrote to the log.
  size_t before = log().size();
  Sound ghost("no/such/file.ogg", SOUND_LOOP, 4);  // would be fatal if it were read
  EXPECT_EQ(ghost.pSample, 0u);
  ghost.play();
  ghost.playWithPitch(1.5f);
  SoundChannel c(&ghost);
  // With no sample behind it the channel has handle 0, and setVolume and play must accept that.
  EXPECT_EQ(c.hChannel, 0u);
  c.setVolume(0, 1);
  c.play();
  EXPECT_EQ(log().size(), before);
}

using SoundFatal = AudioTestEngine;

TEST_F(SoundFatal, DamagedFileAndMissingSoundAreFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  startAudio();
  writeFile("broken.ogg", std::vector<uint8_t>(5000, 0x21));
  // The message quotes the failing statement, and the pattern matches it down to its spacing, so a
  // change to that text needs the same change here.
  EXPECT_EXIT(Sound("broken.ogg", 0, 2), testing::ExitedWithCode(255),
              "Error: BASS_ERROR_FILEFORM\n Statement: pSample=BASS_SampleLoad\\( true, f.pData, 0, f.size, "
              "maxPlaybacks, bassFlags\\| BASS_SAMPLE_OVER_POS \\| BASS_SAMPLE_VAM \\)\n Function: Sound::Sound\\(\\)");
  EXPECT_EXIT(SoundChannel(nullptr), testing::ExitedWithCode(255),
              "Error: Assertion failed.\n Statement: pSound!=NULL\n Function: SoundChannel::SoundChannel\\(\\)");
}
