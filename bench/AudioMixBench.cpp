// The mixer's share of one core: 64 channels with volume, pan and frequency slides, mixed at
// 44.1 kHz stereo in device-sized blocks.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/Mixer.h"

using namespace platform::audio;

static void BM_Mix64SlidingChannels(benchmark::State& state) {
  constexpr uint32_t RATE = 44100;
  constexpr uint32_t BLOCK = 1024;
  Mixer mixer(RATE);
  auto mono = std::make_shared<PcmData>();
  mono->channels = 1;
  mono->rate = 22050;
  for (int i = 0; i < 22050; ++i) mono->samples.push_back(0.1f * std::sin(i * 0.05f));
  auto stereo = std::make_shared<PcmData>(*mono);
  stereo->channels = 2;
  Handle samples[2] = {0, 0};
  mixer.createSample(mono, 32, SAMPLE_LOOP | SAMPLE_OVER_POS, samples[0]);
  mixer.createSample(stereo, 32, SAMPLE_LOOP | SAMPLE_OVER_POS, samples[1]);
  Handle channels[64];
  for (int i = 0; i < 64; ++i) {
    mixer.getChannel(samples[i % 2], channels[i]);
    mixer.play(channels[i], false);
  }
  std::vector<float> out(2 * BLOCK);
  uint64_t blocks = 0;
  for (auto _ : state) {
    // Keep every channel sliding all the time, as fading weapons and engines do.
    if (blocks % 8 == 0)
      for (int i = 0; i < 64; ++i) {
        float phase = static_cast<float>((blocks / 8 + i) % 10) / 10.0f;
        mixer.slideAttribute(channels[i], ATTRIB_VOL, 0.2f + 0.8f * phase, 200);
        mixer.slideAttribute(channels[i], ATTRIB_PAN, phase * 2 - 1, 200);
        mixer.slideAttribute(channels[i], ATTRIB_FREQ, 11025.0f + 30000.0f * phase, 200);
      }
    mixer.render(out.data(), BLOCK);
    benchmark::DoNotOptimize(out.data());
    ++blocks;
  }
  // Per cent of one core: time spent per second of sound mixed.
  double audioSeconds = static_cast<double>(blocks) * BLOCK / RATE;
  state.counters["core_percent"] = benchmark::Counter(audioSeconds / 100.0, benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix64SlidingChannels)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
