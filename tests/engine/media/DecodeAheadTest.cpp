#include "engine/media/DecodeAhead.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/media/AudioTestEngine.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/Sound.h"
#include "engine/media/SoundChannel.h"
#include "platform/audio/OggDecoder.h"

namespace audio = platform::audio;
using audiotest::AudioTestEngine;
using testsupport::oggTone;

namespace {

// The engine with its files, its clock and the audio library mixing on the silent device.
class DecodeAheadTest : public AudioTestEngine {
 protected:
  void SetUp() override {
    AudioTestEngine::SetUp();
    startClock();
    advance(10);
    startAudio();
    mixHere();
  }
  void TearDown() override {
    DecodeAhead::finish();
    AudioTestEngine::TearDown();
  }
  std::vector<uint8_t> bytes(const std::string& name) const {
    const std::string text = testsupport::readFile(dir + "/" + name);
    return std::vector<uint8_t>(text.begin(), text.end());
  }
  // A picture with every channel varying, and its alpha too.
  void writePicture(const std::string& name) {
    MemoryImageFile image(37, 21);
    for (int i = 0; i < 37 * 21; ++i) image.pImageData[i] = 0x80000000u + uint32_t(i) * 0x010305u + uint32_t(i % 7) * 0x11000000u;
    if (name.ends_with(".tga")) image.saveTGA(name);
    if (name.ends_with(".bmp")) image.saveBMP(name);
    if (name.ends_with(".jpg")) image.saveJPG(name, 90);
  }
};

}  // namespace

// Whatever order the files are needed in, each sound's samples are those the eager decoding
// gives, sample for sample, and each result goes to one taker only.
TEST_F(DecodeAheadTest, SoundsDecodedAheadAreTheFilesSamples) {
  struct Case {
    const char* file;
    int channels;
    int rate;
    uint32_t frames;
  } cases[] = {{"mono.ogg", 1, 22050, 2205}, {"stereo.ogg", 2, 44100, 44100}, {"long.ogg", 1, 22050, 3 * 22050},
               {"short.ogg", 2, 22050, 100}};
  int order = 10;
  for (const Case& c : cases) {
    writeFile(c.file, oggTone(c.channels, c.rate, 441, 0.25f, c.frames));
    DecodeAhead::submitSound(c.file, order--);  // needed in the reverse order of hand-in
  }
  EXPECT_EQ(DecodeAhead::waiting(), 4);
  EXPECT_EQ(DecodeAhead::handedIn(), 4);
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = bytes(c.file);
    audio::PcmData eager;
    ASSERT_EQ(audio::decodeOggWhole(file.data(), file.size(), eager), audio::ERR_OK) << c.file;
    std::shared_ptr<const audio::PcmData> ahead = DecodeAhead::takeSound(c.file);
    ASSERT_NE(ahead, nullptr) << c.file;
    EXPECT_EQ(ahead->channels, uint32_t(c.channels)) << c.file;
    EXPECT_EQ(ahead->rate, uint32_t(c.rate)) << c.file;
    EXPECT_EQ(ahead->frameCount(), c.frames) << c.file;
    EXPECT_EQ(ahead->samples, eager.samples) << c.file;
    EXPECT_EQ(DecodeAhead::takeSound(c.file), nullptr) << c.file;
  }
  EXPECT_EQ(DecodeAhead::waiting(), 0);
}

// A sound whose file was decoded ahead is the same sound: its record, its log lines and what
// it plays, mixed, are those of the sound loaded the usual way.
TEST_F(DecodeAheadTest, ASoundLoadedAheadPlaysAsOneLoadedHere) {
  const std::vector<uint8_t> tone = oggTone(1, 22050, 441, 0.25f, 2205);
  writeFile("here.ogg", tone);
  writeFile("ahead.ogg", tone);
  DecodeAhead::submitSound("ahead.ogg", 1);
  Sound here("here.ogg", SOUND_LOOP, 3);
  Sound ahead("ahead.ogg", SOUND_LOOP, 3);
  EXPECT_EQ(DecodeAhead::waiting(), 0);
  ASSERT_NE(ahead.pSample, 0u);
  EXPECT_EQ(std::memcmp(&ahead.info, &here.info, sizeof here.info), 0);
  EXPECT_NE(log().find("Sound::Sound(): Loading sound file 'ahead.ogg'.\r\n"), std::string::npos);
  auto playAlone = [&](Sound& sound) {
    SoundChannel channel(&sound);
    channel.play();
    std::vector<float> heard = mix(3000);  // past the end: the loop comes round
    audio::channelStop(channel.hChannel);
    return heard;
  };
  const std::vector<float> heardHere = playAlone(here);
  EXPECT_GT(peak(heardHere), 0.2);
  EXPECT_EQ(playAlone(ahead), heardHere);
}

// Every picture format comes out pixel for pixel as the file decoded on this thread, alpha and
// size included.
TEST_F(DecodeAheadTest, PicturesDecodedAheadAreTheFilesPixels) {
  const char* files[] = {"a.tga", "b.bmp", "c.jpg"};
  for (const char* f : files) {
    writePicture(f);
    DecodeAhead::submitImage(f, 1);
  }
  for (const char* f : files) {
    MemoryImageFile eager(f, false);
    std::unique_ptr<MemoryImageFile> ahead = DecodeAhead::takeImage(f);
    ASSERT_NE(ahead, nullptr) << f;
    ASSERT_EQ(ahead->width, eager.width) << f;
    ASSERT_EQ(ahead->height, eager.height) << f;
    EXPECT_EQ(ahead->bHasAlpha, eager.bHasAlpha) << f;
    EXPECT_EQ(std::memcmp(ahead->pImageData, eager.pImageData, size_t(eager.width * eager.height) * 4), 0) << f;
    EXPECT_EQ(DecodeAhead::takeImage(f), nullptr) << f;
  }
}

// What no worker can give is taken as nothing, so the taker reads the file itself as it always
// did: a file never handed in, one handed in as the other kind, one that does not decode. None
// of them ends the program on a worker.
TEST_F(DecodeAheadTest, WhatNoWorkerCanGiveIsTakenAsNothing) {
  writeFile("tone.ogg", oggTone(1, 22050, 441, 0.25f, 500));
  writeFile("noise.ogg", std::vector<uint8_t>(300, 0x5A));
  writeFile("noise.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
  writeFile("empty.tga", {});
  writePicture("picture.tga");
  DecodeAhead::submitSound("noise.ogg", 1);
  DecodeAhead::submitImage("noise.jpg", 2);
  DecodeAhead::submitImage("empty.tga", 3);
  DecodeAhead::submitSound("picture.tga", 4);
  DecodeAhead::submitImage("tone.ogg", 5);
  EXPECT_EQ(DecodeAhead::waiting(), 5);
  struct Case {
    const char* file;
    bool bSound;
  } cases[] = {{"noise.ogg", true},   {"noise.jpg", false}, {"empty.tga", false}, {"picture.tga", true},
               {"tone.ogg", false},   {"tone.ogg", true},   {"picture.tga", false}, {"never.ogg", true}};
  for (const Case& c : cases) {
    if (c.bSound) {
      EXPECT_EQ(DecodeAhead::takeSound(c.file), nullptr) << c.file;
    } else {
      EXPECT_EQ(DecodeAhead::takeImage(c.file), nullptr) << c.file;
    }
  }
  EXPECT_EQ(DecodeAhead::waiting(), 0);
}

// A file handed in twice is decoded once; finish() drops what nobody took, and the next hand-in
// starts the workers again.
TEST_F(DecodeAheadTest, FinishDropsWhatNobodyTookAndStartsAfresh) {
  writeFile("tone.ogg", oggTone(2, 22050, 441, 0.25f, 5000));
  writePicture("picture.tga");
  DecodeAhead::submitSound("tone.ogg", 1);
  DecodeAhead::submitSound("tone.ogg", 1);
  DecodeAhead::submitImage("picture.tga", 2);
  EXPECT_EQ(DecodeAhead::waiting(), 2);
  EXPECT_EQ(DecodeAhead::handedIn(), 2);
  DecodeAhead::finish();
  EXPECT_EQ(DecodeAhead::waiting(), 0);
  EXPECT_EQ(DecodeAhead::handedIn(), 0);
  EXPECT_EQ(DecodeAhead::takeSound("tone.ogg"), nullptr);
  DecodeAhead::submitSound("tone.ogg", 1);
  std::shared_ptr<const audio::PcmData> again = DecodeAhead::takeSound("tone.ogg");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->frameCount(), 5000u);
}
