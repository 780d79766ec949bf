#pragma once
// Test OGG files: a generated tone encoded with libvorbisenc in memory.
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// Encodes frames of interleaved float PCM (channels 1 or 2) as one OGG Vorbis file.
std::vector<uint8_t> encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality = 0.4f);

// A sine tone of the given frequency and amplitude, frames long.
std::vector<float> sineTone(int channels, int rate, double hz, float amplitude, uint32_t frames);

inline std::vector<uint8_t> oggTone(int channels, int rate, double hz, float amplitude, uint32_t frames) {
  return encodeOgg(sineTone(channels, rate, hz, amplitude, frames), channels, rate);
}

}  // namespace testsupport
