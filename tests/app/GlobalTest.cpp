/*
 * Checks how the application object turns player settings into engine state. Each settings test
 * fills in the fields of a GlobalGame, calls applySettings() and reads the result back from the
 * audio mixer, input, frame timer or graphics object. The fixture starts the engine services on
 * top of the graphics, with a settings file in the test's own data folder, and stops them in
 * reverse order.
 */
#include "app/GlobalGame.h"

#include "engine/media/GraphicsFixture.h"
#include "platform/audio/Audio.h"

namespace audio = platform::audio;

namespace {

class GlobalTest : public GraphicsFixture {
 protected:
  void SetUp() override {
    start();
    engineservices::Options o;
    o.settingsFile = home.dataFolder() + "BVM.cfg";
    o.bMouseArea = false;
    engineservices::start(*engine, SERVICES, o);
  }
  void TearDown() override {
    // Services go before the graphics and the engine beneath them; the check covers a start that
    // left no engine.
    if (engine) engineservices::stop(*engine, SERVICES);
    GraphicsFixture::TearDown();
  }
  static constexpr unsigned SERVICES =
      engineservices::TIME | engineservices::FILES | engineservices::SETTINGS | engineservices::INPUT;
};

}  // namespace

TEST_F(GlobalTest, ArchivePathIsTheProductCodesDataFile) { EXPECT_EQ(getArchivePath(), "./BVM.dat"); }

// Volumes of 0 to 24 become mixer volumes of 0 to 10000; the frame period follows maxFps and
// the pointer speed follows the sensitivity.
TEST_F(GlobalTest, ApplySettingsScalesVolumesSensitivityAndFramePeriod) {
  // Volumes are v * 10000 / 24 with the fraction dropped: 1 gives 416, 7 gives 2916. The pointer
  // scale is 0.5 + 0.25 * sensitivity, so 3 gives 1.25.
  struct Case {
    int sound, music, sensitivity, maxFps;
    uint32_t sampleVolume, musicVolume;
    double mouseScale;
  } cases[] = {
      {24, 15, 2, 100, 10000, 6250, 1.0},
      {0, 0, 0, 50, 0, 0, 0.5},
      {12, 24, 1, 60, 5000, 10000, 0.75},
      {1, 1, 3, 30, 416, 416, 1.25},
      {23, 7, 4, 1000, 9583, 2916, 1.5},
  };
  // One object serves all rows, so each row must also replace what the row before it set, as 12
  // after silence.
  GlobalGame g;
  for (const Case& c : cases) {
    g.settings.soundVolume = c.sound;
    g.settings.musicVolume = c.music;
    g.settings.sensitivity = c.sensitivity;
    g.settings.maxFps = c.maxFps;
    g.applySettings();
    EXPECT_EQ(audio::getConfig(audio::CONFIG_GVOL_SAMPLE), c.sampleVolume) << c.sound;
    EXPECT_EQ(audio::getConfig(audio::CONFIG_GVOL_MUSIC), c.musicVolume) << c.music;
    EXPECT_EQ(audio::getConfig(audio::CONFIG_GVOL_STREAM), c.musicVolume) << c.music;
    EXPECT_DOUBLE_EQ(engine->pOxaInput->mouseScale, c.mouseScale) << c.sensitivity;
    EXPECT_DOUBLE_EQ(engine->timer.frameDuration, 1.0 / c.maxFps);
    // No large step after the change: both frame starts are now.
    EXPECT_EQ(engine->timer.frameStart, engine->timer.previousFrameStart);
  }
}

// The rate is only recorded: the audio service takes it at its next start.
TEST_F(GlobalTest, ApplySettingsPicksTheSampleRateForTheNextAudioStart) {
  engineservices::start(*engine, engineservices::AUDIO);
  GlobalGame g;
  struct Case {
    // Qualities outside 0 to 2 fall back to 22050, shown by 7 and -1.
    int quality, rate;
  } cases[] = {{0, 11025}, {1, 22050}, {2, 44100}, {7, 22050}, {-1, 22050}};
  for (const Case& c : cases) {
    g.settings.soundQuality = c.quality;
    g.applySettings();
    EXPECT_EQ(engine->pOxaAudio->frequency, c.rate) << c.quality;
  }
  // AUDIO is not in SERVICES, so TearDown() would not stop it.
  engineservices::stop(*engine, engineservices::AUDIO);
}

TEST_F(GlobalTest, ApplySettingsVideoModeAndTextShadows) {
  GlobalGame g;
  g.settings.bFullScreenSetting = false;
  // Taking over the current value keeps vertical sync from counting as a change.
  g.settings.bVSyncSetting = gfx->bUseVSync;
  g.settings.bBilinearFilterSetting = true;
  g.settings.detail = 1;
  g.settings.videoMode = 2;
  g.applySettings();
  EXPECT_EQ(gfx->screenWidth, 800);
  EXPECT_EQ(gfx->screenHeight, 600);
  EXPECT_EQ(gfx->bTextShadows, !gfx->bBrokenAlphaOp);
  EXPECT_FALSE(engine->bPresentationChangePending);

  // Only detail and video mode differ from the first call, so the pending restart comes from
  // these.
  g.settings.detail = 0;
  g.settings.videoMode = 1;
  g.applySettings();
  EXPECT_FALSE(gfx->bTextShadows);
  EXPECT_EQ(gfx->screenWidth, 640);
  EXPECT_EQ(gfx->screenHeight, 480);
  EXPECT_TRUE(engine->bPresentationChangePending);
  EXPECT_TRUE(logHas("Restarting to apply configuration."));
}
