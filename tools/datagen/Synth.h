#pragma once
// A small instrument kit: oscillators, noise, envelopes, filters and pitch sweeps that write
// into mono sample buffers, and the recipes that turn a sound's name into a sound.
#include <string>
#include <vector>

#include "Rng.h"

inline constexpr int SOUND_RATE = 22050;
inline constexpr int MUSIC_RATE = 32000;

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

struct Tone {
  Waveform wave = Waveform::Sine;
  double start = 0;            // seconds into the buffer
  double length = 0.2;         // seconds
  double freqFrom = 440, freqTo = 440;  // exponential sweep over the length
  double gain = 0.5;
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;  // envelope
  double cutoffFrom = 0, cutoffTo = 0;  // low-pass sweep in Hz; 0 leaves it open
  double vibratoHz = 0, vibratoDepth = 0;  // depth as a frequency ratio
  double pan = 0;  // -1 left to 1 right (stereo buffers)
};

// Adds one tone into `out` (mono, or stereo interleaved when channels is 2).
void addTone(std::vector<float>& out, int rate, int channels, const Tone& tone, Rng& rng);
// Folds everything past `loopFrames` back onto the start, so the buffer repeats without a seam.
void wrapLoop(std::vector<float>& out, int channels, size_t loopFrames);
// Scales the buffer so its peak is `peak`.
void normalize(std::vector<float>& out, float peak);

// Sound effect for a catalogue sound; looping sounds come out as a seamless loop.
std::vector<float> synthesizeSound(const std::string& name, bool looping);
// Music stream for a catalogue stream file: stereo interleaved at MUSIC_RATE.
std::vector<float> composeMusic(const std::string& file, bool looping);
