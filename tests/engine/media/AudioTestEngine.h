#pragma once
// An engine with a log, a file manager reading loose files from a private folder, a settings
// file and (on request) the audio service, on SDL's dummy output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineServices.h"
#include "TestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/OggTestTone.h"
#include "platform/audio/ScopedEnv.h"
#include "platform/timer/Clock.h"

namespace audiotest {

// A millisecond clock moved by hand, without a high-resolution counter.
struct ManualClock : platform::ClockSource {
  uint32_t ms = 5000;
  int64_t counter() override { return 0; }
  int64_t counterFrequency() override { return 0; }
  uint32_t milliseconds() override { return ms; }
  void sleep(uint32_t) override {}
};

class AudioTestEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::makeTempDir("audio");
    home = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    options.logFile = dir + "/test.log";
    options.clock = &clock;
    engineservices::start(engine, engineservices::LOGGER | engineservices::FILES | engineservices::SETTINGS, options);
  }
  void TearDown() override {
    engineservices::stop(engine, engineservices::AUDIO | engineservices::TIME);
    platform::audio::setDeviceOpenFilterForTesting(nullptr);
    engineservices::stop(engine);
    std::filesystem::current_path(home);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  OxaAudio& startAudio() {
    engineservices::start(engine, engineservices::AUDIO, options);
    return *engine.pOxaAudio;
  }
  void stopAudio() { engineservices::stop(engine, engineservices::AUDIO); }
  // The engine clock, moved only by advance().
  void startClock() { engineservices::start(engine, engineservices::TIME, options); }
  void advance(double seconds) { clock.ms += static_cast<uint32_t>(std::lround(seconds * 1000.0)); }
  double now() { return engine.pTimeKeeper->getTime(); }

  // Moves the started library to the silent device, where nothing mixes but mix(): what a
  // test renders is then exactly what was played.
  void mixHere(uint32_t frequency = 22050) {
    platform::audio::free();
    ASSERT_TRUE(platform::audio::init(0, frequency, 0, nullptr));
  }
  std::vector<float> mix(uint32_t frames) {
    std::vector<float> out(2 * frames);
    EXPECT_TRUE(platform::audio::mixInto(out.data(), frames));
    return out;
  }
  static double peak(const std::vector<float>& stereo) {
    double m = 0;
    for (float v : stereo) m = std::max(m, static_cast<double>(std::fabs(v)));
    return m;
  }
  void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string log() const { return testsupport::readFile(dir + "/test.log"); }

  testsupport::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  ManualClock clock;
  engineservices::Options options;
  Oxa engine;
  std::string dir;
  std::filesystem::path home;
};

}  // namespace audiotest
