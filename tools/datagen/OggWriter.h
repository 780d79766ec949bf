#pragma once
// Ogg Vorbis encoding of synthesised sample buffers.
#include <cstdint>
#include <string>
#include <vector>

// Interleaved samples in [-1, 1]; the stream serial number is derived from `name` so the
// bytes are the same on every run.
std::vector<uint8_t> encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality,
                               const std::string& name);
