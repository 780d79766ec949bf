/*
 * Starts OxaAudio through the AudioTestEngine fixture and checks which output device it opens,
 * what it logs, which settings it keeps and how it steers music. The start-up tests prepare
 * settings, a device filter or the environment first, call startAudio, then compare the object's
 * fields, the settings and the log text. The running tests play generated tones, mix samples after
 * mixHere and judge sound or silence by the peak, along with the state the audio library reports.
 * Both fixture names are aliases of one class, so the two groups share the same set-up and differ
 * only in suite name.
 */
#include "engine/media/OxaAudio.h"

#include <gtest/gtest.h>

#include "engine/media/AudioTestEngine.h"
#include "engine/media/SoundStream.h"

namespace audio = platform::audio;
using audiotest::AudioTestEngine;
using testsupport::oggTone;

namespace {

// Checks that the lines appear in the log in this order.
void expectInOrder(const std::string& log, const std::vector<std::string>& lines) {
  // Each search resumes where the last match ended, so a line listed twice must also be logged
  // twice. Text between matches is ignored: this proves order and presence, not that nothing else
  // was logged.
  size_t at = 0;
  for (const std::string& line : lines) {
    size_t found = log.find(line, at);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // check.
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << log;
    at = found + line.size();
  }
}

}  // namespace

using OxaAudioStart = AudioTestEngine;

TEST_F(OxaAudioStart, OpensTheDefaultOutputAndReportsIt) {
  OxaAudio& a = startAudio();
  EXPECT_FALSE(a.bMute);
  EXPECT_EQ(a.frequency, 22050);
  expectInOrder(log(), {"OxaAudio::OxaAudio(): Starting...\r\n",
                        "OxaAudio::OxaAudio(): Using BASS version 02040000\r\n",
                        "OxaAudio::OxaAudio(): Available audio devices: \r\n",
                        "OxaAudio::OxaAudio(): -1.  (default device)\r\n",
                        "OxaAudio::OxaAudio(): 0.  No sound (driver=none) flags=ENABLED  \r\n",
                        "OxaAudio::OxaAudio(): 1.  System audio output device (driver=dummy) flags=ENABLED DEFAULT \r\n",
                        "OxaAudio::OxaAudio(): Creating audio: 22050 Hz.\r\n",
                        "OxaAudio::OxaAudio(): Attempting to initialize device -1...\r\n",
                        "OxaAudio::OxaAudio(): ...success!\r\n",
                        "\tinfo.flags: DSCAPS_CONTINUOUSRATE DSCAPS_EMULDRIVER DSCAPS_SECONDARYMONO "
                        "DSCAPS_SECONDARYSTEREO DSCAPS_SECONDARY16BIT\r\n",
                        "\t(unsupported)  DSCAPS_CERTIFIED DSCAPS_SECONDARY8BIT\r\n", "\tinfo.hwsize: 0\r\n",
                        "\tinfo.maxrate: 1000000\r\n", "\tinfo.eax: false\r\n", "\tinfo.minbuf: ",
                        "\tinfo.speakers: 2\r\n", "OxaAudio::OxaAudio(): Started.\r\n"});
  // The ordered check would still pass if the silent device had been opened as well, so its
  // absence is tested separately.
  EXPECT_EQ(log().find("device 0 (mute)"), std::string::npos);
}

TEST_F(OxaAudioStart, SettingsDefaultsAndFrequencyWrittenBack) {
  startAudio();
  EXPECT_FALSE(engine.pSettings->getBool("OxaAudio", "bMute"));
  EXPECT_EQ(engine.pSettings->getInt("OxaAudio", "frequency"), 22050);
  EXPECT_EQ(engine.pSettings->getInt("OxaAudio", "channels"), 32);
  // Stopping writes the field back over the 22050 in the settings, whereas channels is changed in
  // the settings themselves and must not be reset to 32 on the way out.
  engine.pOxaAudio->frequency = 44100;  // the options changed it
  engine.pSettings->setInt("OxaAudio", "channels", 8);
  stopAudio();
  EXPECT_EQ(engine.pSettings->getInt("OxaAudio", "frequency"), 44100);
  EXPECT_EQ(engine.pSettings->getInt("OxaAudio", "channels"), 8);
  audio::Info info;
  EXPECT_FALSE(audio::getInfo(info));  // the library was shut down
}

TEST_F(OxaAudioStart, MutedByTheSettingListsDevicesAndOpensOnlyTheSilentOne) {
  // Has to be set before startAudio, which picks the device.
  engine.pSettings->setBool("OxaAudio", "bMute", true);
  OxaAudio& a = startAudio();
  EXPECT_TRUE(a.bMute);
  expectInOrder(log(), {"Available audio devices: ", "0.  No sound", "1.  System audio output device",
                        "OxaAudio::OxaAudio(): Sound has been muted.\r\n",
                        "OxaAudio::OxaAudio(): Attempting to initialize device 0 (mute)...\r\n", "Started."});
  EXPECT_EQ(log().find("Attempting to initialize device -1"), std::string::npos);
  EXPECT_EQ(log().find("Creating audio"), std::string::npos);
}

TEST_F(OxaAudioStart, FallsBackToTheNextDeviceThatWorks) {
  // Refuses only the default device, -1. Device 0 is listed as enabled too, but it is the silent
  // one, so the next attempt must go to device 1 and leave bMute false.
  audio::setDeviceOpenFilterForTesting([](int32_t device) { return device != -1; });
  OxaAudio& a = startAudio();
  EXPECT_FALSE(a.bMute);
  expectInOrder(log(), {"Attempting to initialize device -1...\r\n", "... failed with 'BASS_ERROR_DEVICE'\r\n",
                        "Attempting to initialize device 1...\r\n", "...success!\r\n"});
  EXPECT_EQ(log().find("device 0 (mute)"), std::string::npos);
}

TEST_F(OxaAudioStart, WithoutAnySoundDeviceTheGameRunsMuted) {
  // SDL takes its audio driver from this variable, and an unknown name leaves it without one. It
  // must be set before the start and stay set while the devices are listed and tried.
  testsupport::ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
  OxaAudio& a = startAudio();
  EXPECT_TRUE(a.bMute);
  std::string text = log();
  expectInOrder(text, {"0.  No sound (driver=none) flags=ENABLED  \r\n", "Creating audio: 22050 Hz.\r\n",
                       "Attempting to initialize device -1...\r\n", "... failed with 'BASS_ERROR_DRIVER'\r\n",
                       "Attempting to initialize device 0 (mute)...\r\n", "Started."});
  // Device 1 is not even listed here, so there is nothing to fall back to and the start goes from
  // -1 straight to the silent device.
  EXPECT_EQ(text.find("OxaAudio::OxaAudio(): 1.  "), std::string::npos);
  EXPECT_EQ(text.find("Attempting to initialize device 1"), std::string::npos);
}

TEST_F(OxaAudioStart, OutOfRangeRateFromTheSettingsIsRefusedWithAWarning) {
  for (int bad : {50, -1, 10000000}) {
    // Set anew in each round, because stopAudio writes the accepted 22050 back over the bad rate.
    engine.pSettings->setInt("OxaAudio", "frequency", bad);
    OxaAudio& a = startAudio();
    EXPECT_FALSE(a.bMute) << bad;
    EXPECT_EQ(a.frequency, 22050) << bad;
    // The message quotes the rate, so each round can only match its own warning.
    EXPECT_NE(log().find("WARNING: OxaAudio::OxaAudio(): Output rate " + std::to_string(bad) + " Hz is out of range"),
              std::string::npos)
        << log();
    stopAudio();
  }
}

TEST(OxaAudio, ErrorNames) {
  struct Case {
    int32_t code;
    const char* name;
  };
  // A code without a name is shown as eight hex digits of its 32-bit pattern: 10 gives 0000000a
  // and -2 gives fffffffe. Being negative is not what makes a code nameless, since -1 has a name.
  for (const Case& c : {Case{0, "BASS_OK"}, Case{1, "BASS_ERROR_MEM"}, Case{14, "BASS_ERROR_ALREADY"},
                        Case{23, "BASS_ERROR_DEVICE"}, Case{41, "BASS_ERROR_FILEFORM"}, Case{45, "BASS_ERROR_ENDED"},
                        Case{-1, "BASS_ERROR_UNKNOWN"}, Case{10, "unknown (0000000a)"},
                        Case{-2, "unknown (fffffffe)"}, Case{46, "unknown (0000002e)"}})
    EXPECT_EQ(OxaAudio::getBASSErrorString(c.code), c.name) << c.code;
  // Every code the library reports has a name.
  for (int32_t code : {audio::ERR_OK, audio::ERR_MEM, audio::ERR_FILEOPEN, audio::ERR_DRIVER, audio::ERR_HANDLE,
                       audio::ERR_FORMAT, audio::ERR_POSITION, audio::ERR_INIT, audio::ERR_START, audio::ERR_ALREADY,
                       audio::ERR_NOCHAN, audio::ERR_ILLTYPE, audio::ERR_ILLPARAM, audio::ERR_DEVICE, audio::ERR_NOPLAY,
                       audio::ERR_FREQ, audio::ERR_EMPTY, audio::ERR_NOTAVAIL, audio::ERR_DECODE, audio::ERR_FILEFORM,
                       audio::ERR_UNKNOWN})
    EXPECT_EQ(OxaAudio::getBASSErrorString(code).rfind("BASS_", 0), 0u) << code;
}

using OxaAudioRunning = AudioTestEngine;

TEST_F(OxaAudioRunning, MusicVolumeSetsBothGlobalVolumes) {
  startAudio();
  struct Case {
    float volume;
    uint32_t value;
  };
  // The volume is scaled by 10000 and cut, not rounded: 0.99999 gives 9999.9 and so 9999. Negative
  // volumes end at 0.
  for (const Case& c : {Case{0.5f, 5000}, Case{0.99999f, 9999}, Case{1, 10000}, Case{0, 0}, Case{-0.5f, 0}}) {
    OxaAudio::setMusicVolume(c.volume);
    EXPECT_EQ(audio::getConfig(audio::CONFIG_GVOL_STREAM), c.value) << c.volume;
    EXPECT_EQ(audio::getConfig(audio::CONFIG_GVOL_MUSIC), c.value) << c.volume;
  }
  OxaAudio::setMusicVolume(1);
}

TEST_F(OxaAudioRunning, ModeChangesPauseAndResumeEverything) {
  OxaAudio& a = startAudio();
  mixHere();
  writeFile("loop.ogg", oggTone(1, 22050, 441, 0.5f, 22050));
  // A looping stream does not run out, so silence in a later mix comes from the pause and not from
  // the end of the tone.
  SoundStream music("loop.ogg", SOUNDSTREAM_LOOP);
  music.play();
  EXPECT_GT(peak(mix(2000)), 0.3);
  a.onOXAmodeChange(MODE_OK, MODE_PAUSED);
  EXPECT_EQ(peak(mix(2000)), 0.0);
  // The pause holds back the output as a whole while the channel still counts as playing, so
  // nothing has to restart it afterwards.
  EXPECT_EQ(audio::channelIsActive(music.pStream), audio::ACTIVE_PLAYING);
  // Freezing and thawing the device do not resume the sound; only running again does.
  a.onOXAmodeChange(MODE_PAUSED, MODE_FROZEN);
  a.onOXAmodeChange(MODE_FROZEN, MODE_PAUSED);
  EXPECT_EQ(peak(mix(2000)), 0.0);
  a.onOXAmodeChange(MODE_PAUSED, MODE_OK);
  EXPECT_GT(peak(mix(2000)), 0.3);
}

TEST_F(OxaAudioRunning, SwitchMusic) {
  OxaAudio& a = startAudio();
  mixHere();
  writeFile("menu.ogg", oggTone(1, 22050, 300, 0.5f, 22050));
  writeFile("boss.ogg", oggTone(1, 22050, 500, 0.5f, 22050));
  SoundStream menu("menu.ogg", SOUNDSTREAM_LOOP), boss("boss.ogg", SOUNDSTREAM_LOOP);
  a.switchMusic(&menu);
  EXPECT_EQ(a.pMusic, &menu);
  EXPECT_EQ(audio::channelIsActive(menu.pStream), audio::ACTIVE_PLAYING);
  // Serves as a marker: a second switch to the same music that reset the volume would lose the
  // 0.3.
  menu.setVolume(0.3f, 0);
  a.switchMusic(&menu);  // the same music plays on, untouched
  float volume = 0;
  audio::channelGetAttribute(menu.pStream, audio::ATTRIB_VOL, volume);
  EXPECT_FLOAT_EQ(volume, 0.3f);
  a.switchMusic(&boss);
  EXPECT_EQ(audio::channelIsActive(menu.pStream), audio::ACTIVE_STOPPED);
  EXPECT_EQ(audio::channelIsActive(boss.pStream), audio::ACTIVE_PLAYING);
  // Null stops the current music and starts none. It also clears pMusic before the two local
  // streams it could point to are destroyed at the end of the test.
  a.switchMusic(nullptr);
  EXPECT_EQ(a.pMusic, nullptr);
  EXPECT_EQ(audio::channelIsActive(boss.pStream), audio::ACTIVE_STOPPED);
  EXPECT_EQ(peak(mix(1000)), 0.0);
}
