// A small sequencer: drums, bass, chords and a lead over a few patterns per track, each track
// with its own tempo, key and mood. Looping tracks fold their tails onto their start.
#include <cmath>
#include <cstring>

#include "Synth.h"

namespace {

struct Track {
  const char* file;
  double bpm;
  int root;           // MIDI note of the key
  bool minor;
  int bars;           // 4/4 bars; a looping track repeats them seamlessly
  int progression[8];  // scale degrees of the chords, one per bar, cycling
  double drive;       // 0 calm to 1 driving: drum density and lead activity
};

const Track TRACKS[] = {
    {"BVMTheme", 124, 50, true, 40, {0, 5, 3, 4, 0, 5, 6, 4}, 0.6},
    {"BVMBoss", 150, 45, true, 40, {0, 0, 5, 6, 0, 3, 6, 4}, 1.0},
    {"BVMEggCannon", 138, 47, true, 36, {0, 6, 5, 6, 0, 3, 4, 4}, 0.85},
    {"BVMIngame1", 132, 52, false, 40, {0, 4, 5, 3, 0, 4, 3, 4}, 0.75},
    {"BVMIngame2", 128, 48, true, 36, {0, 3, 4, 0, 5, 3, 6, 4}, 0.8},
    {"BVMIngame3", 140, 55, true, 40, {0, 5, 6, 4, 0, 2, 3, 4}, 0.9},
    {"BVMMajorWin", 120, 53, false, 32, {0, 3, 4, 0, 5, 3, 4, 4}, 0.55},
    {"BVMMinorWin", 130, 55, false, 2, {0, 4, 0, 0, 0, 0, 0, 0}, 0.5},
    {"BVMMinorWinFail", 100, 50, true, 2, {0, 6, 0, 0, 0, 0, 0, 0}, 0.3},
    {"BVMGameOver", 80, 45, true, 3, {0, 5, 6, 0, 0, 0, 0, 0}, 0.2},
    {"BVMSuspense", 70, 44, true, 4, {0, 1, 0, 1, 0, 0, 0, 0}, 0.1},
    {"hallelujah", 90, 60, false, 2, {0, 3, 0, 0, 0, 0, 0, 0}, 0.2},
};

const int MAJOR[] = {0, 2, 4, 5, 7, 9, 11}, MINOR[] = {0, 2, 3, 5, 7, 8, 10};

double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
int degree(const Track& t, int d) {
  const int* scale = t.minor ? MINOR : MAJOR;
  int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
  return t.root + scale[((d % 7) + 7) % 7] + 12 * octave;
}

void kick(std::vector<float>& o, Rng& r, double at) {
  Tone t;
  t.wave = Waveform::Sine, t.start = at, t.length = 0.25, t.freqFrom = 130, t.freqTo = 45, t.gain = 0.9;
  t.attack = 0.001, t.decay = 0.15, t.sustain = 0.2, t.release = 0.08;
  addTone(o, MUSIC_RATE, 2, t, r);
}
void snare(std::vector<float>& o, Rng& r, double at) {
  Tone n;
  n.wave = Waveform::Noise, n.start = at, n.length = 0.18, n.gain = 0.45, n.cutoffFrom = 7000, n.cutoffTo = 2500;
  n.attack = 0.001, n.decay = 0.06, n.sustain = 0.3, n.release = 0.1, n.pan = 0.1;
  addTone(o, MUSIC_RATE, 2, n, r);
  Tone b;
  b.wave = Waveform::Triangle, b.start = at, b.length = 0.1, b.freqFrom = 240, b.freqTo = 160, b.gain = 0.3;
  addTone(o, MUSIC_RATE, 2, b, r);
}
void hat(std::vector<float>& o, Rng& r, double at, double gain) {
  Tone n;
  n.wave = Waveform::Noise, n.start = at, n.length = 0.05, n.gain = gain, n.cutoffFrom = 12000, n.cutoffTo = 9000;
  n.attack = 0.001, n.decay = 0.02, n.sustain = 0.2, n.release = 0.02, n.pan = -0.3;
  addTone(o, MUSIC_RATE, 2, n, r);
}
void note(std::vector<float>& o, Rng& r, Waveform w, double at, double len, double midi, double gain, double pan, double cutoff) {
  Tone t;
  t.wave = w, t.start = at, t.length = len, t.freqFrom = t.freqTo = hz(midi), t.gain = gain, t.pan = pan;
  t.attack = 0.01, t.decay = len * 0.3, t.sustain = 0.6, t.release = std::min(0.1, len * 0.3);
  t.cutoffFrom = cutoff, t.cutoffTo = cutoff * 0.6;
  addTone(o, MUSIC_RATE, 2, t, r);
}

}  // namespace

std::vector<float> composeMusic(const std::string& file, bool looping) {
  const Track* track = &TRACKS[0];
  for (const Track& t : TRACKS)
    if (file.find(std::string("/") + t.file + ".ogg") != std::string::npos) track = &t;
  const Track& t = *track;
  Rng rng(file);
  const double beat = 60.0 / t.bpm, bar = 4 * beat;
  std::vector<float> out;

  // A lead motif per section, varied by a seeded walk over the scale.
  int motif[2][16];
  for (auto& section : motif) {
    int d = 7;
    for (int& step : section) {
      d += rng.below(5) - 2;
      d = std::max(4, std::min(12, d));
      step = rng.uniform() < 0.25 ? -99 : d;  // -99: a rest
    }
  }
  int chordsInCycle = 0;
  while (chordsInCycle < 8 && (chordsInCycle == 0 || t.progression[chordsInCycle] != 0 || chordsInCycle < 4)) ++chordsInCycle;
  for (int b = 0; b < t.bars; ++b) {
    double at = b * bar;
    int chord = t.progression[b % std::max(1, std::min(chordsInCycle, t.bars))];
    bool breakdown = t.bars > 8 && (b / 8) % 4 == 2;  // a calmer section every so often
    double drive = breakdown ? t.drive * 0.4 : t.drive;
    // Drums.
    for (int q = 0; q < 16; ++q) {
      double s = at + q * beat / 4;
      if (drive > 0.15 && (q % 4 == 0 || (drive > 0.8 && q == 10))) kick(out, rng, s);
      if (drive > 0.3 && q % 8 == 4) snare(out, rng, s);
      if (drive > 0.2 && q % 2 == 0) hat(out, rng, s, q % 4 == 2 ? 0.18 : 0.1);
      if (drive > 0.7 && q % 2 == 1) hat(out, rng, s, 0.06);
    }
    // Bass on the chord's root, in eighths when the track drives.
    int steps = drive > 0.5 ? 8 : 4;
    for (int e = 0; e < steps; ++e) {
      double len = bar / steps;
      int n = degree(t, chord) - 12 + ((e % 4 == 3 && drive > 0.5) ? 7 : 0);
      note(out, rng, Waveform::Saw, at + e * len, len * 0.9, n, 0.32, 0, 700);
    }
    // Chords: a soft pad of the triad.
    for (int k = 0; k < 3; ++k)
      note(out, rng, Waveform::Triangle, at, bar * 0.98, degree(t, chord + 2 * k) + 12, 0.1, (k - 1) * 0.5, 2500);
    // Lead.
    if (!breakdown || t.bars <= 8) {
      const int* m = motif[(b / 4) % 2];
      int notes = drive > 0.6 ? 8 : 4;
      for (int e = 0; e < notes; ++e) {
        int step = m[(b * notes + e) % 16];
        if (step == -99) continue;
        double len = bar / notes;
        note(out, rng, Waveform::Square, at + e * len, len * 0.85, degree(t, chord + step - 7) + 12, 0.12, 0.25, 3500);
      }
    }
  }
  size_t loopFrames = static_cast<size_t>(std::round(t.bars * bar * MUSIC_RATE));
  if (looping) {
    if (out.size() < loopFrames * 2) out.resize(loopFrames * 2, 0.0f);
    wrapLoop(out, 2, loopFrames);
  } else {
    // A jingle ends on its last chord ringing out.
    int last = degree(t, t.progression[0]);
    for (int k = 0; k < 3; ++k) note(out, rng, Waveform::Triangle, t.bars * bar, 1.5, last + 12 + (k ? (t.minor ? 3 : 4) * k - (k == 2 ? 1 : 0) : 0), 0.2, 0, 3000);
  }
  normalize(out, 0.85f);
  return out;
}
