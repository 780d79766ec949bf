/*
 * Plays encoded tones through SoundStream on a test engine and checks the mixed samples, the
 * channel's state and the log. The mute setting goes in before startAudio, and the file is written
 * before the stream is built, because the constructor reads it. mix moves playback on by a counted
 * number of frames, so fades end at a known frame.
 */
#include "engine/media/SoundStream.h"

#include <gtest/gtest.h>

#include "engine/media/AudioTestEngine.h"

namespace audio = platform::audio;
using audiotest::AudioTestEngine;
using testsupport::oggTone;

namespace {

// The -1 is no valid volume, so a read that leaves v alone cannot pass for silence.
float volumeOf(uint32_t handle) {
  float v = -1;
  audio::channelGetAttribute(handle, audio::ATTRIB_VOL, v);
  return v;
}

// The RMS of one side over a stretch of the mix.
double level(const std::vector<float>& stereo, size_t from, size_t to) {
  // Samples are interleaved, so 2 * i is the left one of frame i. The range must not be empty, as
  // the sum is divided by its length. A sine of amplitude a gives a / sqrt(2).
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += stereo[2 * i] * stereo[2 * i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

}  // namespace

using SoundStreamPlay = AudioTestEngine;

TEST_F(SoundStreamPlay, StartsFromTheBeginningAtFullVolumeUnlessPlaying) {
  startAudio();
  mixHere();
  // A rising tone: its first half is quiet, its second loud, so the mix shows where it plays.
  std::vector<float> pcm = testsupport::sineTone(1, 22050, 441, 0.1f, 22050);
  for (size_t i = 11025; i < pcm.size(); ++i) pcm[i] *= 5;
  writeFile("music.ogg", testsupport::encodeOgg(pcm, 1, 22050));
  SoundStream music("music.ogg", 0);
  EXPECT_NE(log().find("SoundStream::SoundStream(): Creating stream for 'music.ogg'."), std::string::npos);
  ASSERT_NE(music.pStream, 0u);
  EXPECT_EQ(audio::channelIsActive(music.pStream), audio::ACTIVE_STOPPED);  // created, not playing

  music.play();
  // Stops 2000 frames into the loud half, while the level is measured within the quiet one.
  std::vector<float> first = mix(11025 + 2000);
  EXPECT_NEAR(level(first, 1000, 10000), 0.1 / std::sqrt(2.0), 0.01);
  // Playing at 0.3 from the loud half: play changes nothing.
  music.setVolume(0.3f, 0);
  music.play();
  EXPECT_FLOAT_EQ(volumeOf(music.pStream), 0.3f);
  std::vector<float> on = mix(4000);
  // About 0.106. A restart at full volume would give about 0.071, outside the tolerance.
  EXPECT_NEAR(level(on, 0, 4000), 0.3 * 0.5 / std::sqrt(2.0), 0.02);

  // After a finished fade-out play starts again from the beginning at volume 1.
  music.setVolume(0, 0.05);
  // The 0.05 s fade takes 22050 / 20 = 1102 frames, and 10 more see it finished.
  mix(22050 / 20 + 10);
  EXPECT_EQ(audio::channelIsActive(music.pStream), audio::ACTIVE_STOPPED);
  music.play();
  EXPECT_FLOAT_EQ(volumeOf(music.pStream), 1.0f);
  std::vector<float> again = mix(4000);
  EXPECT_NEAR(level(again, 1000, 4000), 0.1 / std::sqrt(2.0), 0.01);
}

TEST_F(SoundStreamPlay, VolumeRule) {
  startAudio();
  mixHere();
  writeFile("m.ogg", oggTone(1, 22050, 441, 0.5f, 22050));
  SoundStream music("m.ogg", SOUNDSTREAM_LOOP);
  music.play();
  music.setVolume(1.5f, 0);
  EXPECT_FLOAT_EQ(volumeOf(music.pStream), 1.0f);
  music.setVolume(0, 0);  // at once: silent, still playing
  EXPECT_FLOAT_EQ(volumeOf(music.pStream), 0.0f);
  EXPECT_EQ(audio::channelIsActive(music.pStream), audio::ACTIVE_PLAYING);
  music.setVolume(0.8f, 0.0009);  // 0 ms, but still a slide: lands at once
  EXPECT_FLOAT_EQ(volumeOf(music.pStream), 0.8f);
  music.setVolume(0.2f, 0.1);
  EXPECT_TRUE(audio::channelIsSliding(music.pStream, audio::ATTRIB_VOL));
  // The slide takes 2205 frames. Since it ends at 0.2 and not at 0, the channel plays on.
  mix(22050 / 10 + 1);
  EXPECT_NEAR(volumeOf(music.pStream), 0.2f, 1e-5);
  EXPECT_EQ(audio::channelIsActive(music.pStream), audio::ACTIVE_PLAYING);
}

TEST_F(SoundStreamPlay, DestructionReleasesTheStream) {
  startAudio();
  writeFile("m.ogg", oggTone(2, 44100, 441, 0.5f, 4410));
  uint32_t handle = 0;
  {
    SoundStream music("m.ogg", SOUNDSTREAM_LOOP);
    handle = music.pStream;
    music.play();
  }
  EXPECT_EQ(audio::channelIsActive(handle), audio::ACTIVE_STOPPED);
  // A stopped state alone could also mean a stream that still exists; the handle error shows that
  // it is gone.
  EXPECT_EQ(audio::errorGetCode(), audio::ERR_HANDLE);
}

TEST_F(SoundStreamPlay, MutedStreamKeepsItsFileAndStaysSilent) {
  engine.pSettings->setBool("OxaAudio", "bMute", true);
  startAudio();
  std::vector<uint8_t> bytes = oggTone(1, 22050, 441, 0.5f, 2205);
  writeFile("m.ogg", bytes);
  SoundStream music("m.ogg", 0);
  EXPECT_EQ(music.pStream, 0u);
  EXPECT_EQ(music.f.size, static_cast<int>(bytes.size()));
  music.play();
  music.setVolume(0, 1);
  EXPECT_EQ(log().find("Creating stream"), std::string::npos);
  EXPECT_EQ(peak(mix(1000)), 0.0);
}

TEST_F(SoundStreamPlay, DamagedFileIsAFatalErrorOfTheProgramsData) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  startAudio();
  writeFile("broken.ogg", std::vector<uint8_t>(3000, 0x4f));
  // The expected text is a regular expression, hence the escaped brackets.
  EXPECT_EXIT(SoundStream("broken.ogg", 0), testing::ExitedWithCode(255),
              "Error: BASS_ERROR_FILEFORM\n Statement: pStream=BASS_StreamCreateFile\\( true, f.pData, 0, f.size, "
              "bassFlags\\)\n Function: SoundStream::SoundStream\\(\\)");
}
