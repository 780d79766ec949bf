/*
 * Synthesizes sound effects and seamless loops from their names alone. synthesizeSound seeds a
 * generator with the name and hands it to effect or loopEffect, which pick a recipe by looking for
 * parts of the name. The recipes mix tones and filtered noise into one mono buffer through
 * addTone, which adds to what is there and lengthens the buffer as needed. Loops are then cut to
 * length by wrapLoop, and normalize sets the final level, so gains inside a recipe matter only
 * relative to each other.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;

// Gives the level at a time within the tone: a rise over attack, a fall to sustain over decay,
// then a hold. The release multiplies that level instead of replacing it, so it may overlap the
// earlier stages without a jump. With length 1, sustain 0.5 and release 0.4, time 0.8 gives 0.5 *
// 0.2 / 0.4 = 0.25. A decay of zero never reaches the division, since its time range is empty.
double envelope(const Tone& t, double time) {
  if (time < 0 || time > t.length) return 0;
  double level;
  if (t.attack > 0 && time < t.attack) level = time / t.attack;
  else if (time < t.attack + t.decay) level = 1.0 - (1.0 - t.sustain) * (time - t.attack) / t.decay;
  else level = t.sustain;
  double tail = t.length - time;
  if (t.release > 0 && tail < t.release) level *= tail / t.release;
  return level;
}
}  // namespace

// Mixes one tone into interleaved samples, with start and length in seconds. Existing samples are
// kept, so the order of calls does not change the sum apart from the random numbers noise takes.
// freqFrom must not be zero, because the sweep divides by it.
void addTone(std::vector<float>& out, int rate, int channels, const Tone& t, Rng& rng) {
  size_t first = static_cast<size_t>(t.start * rate), count = static_cast<size_t>(t.length * rate);
  size_t needed = (first + count + 1) * channels;
  if (out.size() < needed) out.resize(needed, 0.0f);
  double phase = 0, low = 0, band = 0;
  // Constant-power panning: the squares of both gains sum to 1, so the centre has about 0.707 on
  // each side. pan must lie within -1 to 1, or a root of a negative number spoils the samples. A
  // mono buffer ignores it.
  double left = std::sqrt(0.5 * (1 - t.pan)), right = std::sqrt(0.5 * (1 + t.pan));
  // Exponential sweeps advance by a constant factor per sample.
  const double steps = count > 1 ? double(count - 1) : 1.0;
  // Equal ratios per sample sound like an even glide. The exponent uses count - 1, so the last
  // sample lands on freqTo; from 90 to 30 Hz the middle is at about 52 Hz, not 60.
  const double freqStep = std::pow(t.freqTo / t.freqFrom, 1.0 / steps);
  const double cutEnd = std::max(t.cutoffTo, 1.0);
  // A cutoffFrom of zero switches the filter off. The end is held at 1 Hz or more, since a ratio
  // of zero would silence the sweep after its first step.
  const double cutStep = t.cutoffFrom > 0 ? std::pow(cutEnd / t.cutoffFrom, 1.0 / steps) : 1.0;
  double sweptFreq = t.freqFrom, cut = t.cutoffFrom;
  for (size_t i = 0; i < count; ++i, sweptFreq *= freqStep, cut *= cutStep) {
    double time = double(i) / rate;
    double freq = sweptFreq;
    if (t.vibratoDepth > 0) freq *= 1.0 + t.vibratoDepth * std::sin(2 * PI * t.vibratoHz * time);
    // The phase is accumulated instead of computed from time, so a changing frequency bends the
    // wave without clicks. Keeping it within 0 to 1 also lets the wave shapes below read it
    // directly.
    phase += freq / rate;
    phase -= std::floor(phase);
    double s;
    switch (t.wave) {
      case Waveform::Sine: s = std::sin(2 * PI * phase); break;
      case Waveform::Square: s = phase < 0.5 ? 0.7 : -0.7; break;
      case Waveform::Saw: s = 2 * phase - 1; break;
      case Waveform::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
      // Noise takes one random number per sample, so changing the length of a noise tone shifts
      // the random values of whatever the recipe draws next.
      default: s = rng.uniform() * 2 - 1; break;
    }
    if (t.cutoffFrom > 0) {
      // State-variable low-pass; its cutoff follows an exponential sweep.
      double f = 2 * std::sin(PI * std::min(cut, rate * 0.2) / rate);
      low += f * band;
      band += f * (s - low - 0.5 * band);
      s = low;
    }
    // The envelope is applied after the filter, so the filter's ringing fades along with the tone.
    double v = s * t.gain * envelope(t, time);
    size_t at = (first + i) * channels;
    if (channels == 1) out[at] += static_cast<float>(v);
    else {
      out[at] += static_cast<float>(v * left);
      out[at + 1] += static_cast<float>(v * right);
    }
  }
}

// Folds what extends past the loop onto its beginning, where it sounds on the next round: with a
// loop of 100 samples, sample 230 is added to sample 30. The loop is a whole number of frames, so
// channels stay apart. loopFrames must not be zero, and a buffer that is too short is filled up
// with silence.
void wrapLoop(std::vector<float>& out, int channels, size_t loopFrames) {
  size_t loop = loopFrames * channels;
  for (size_t i = loop; i < out.size(); ++i) out[i % loop] += out[i];
  out.resize(loop);
}

// Scales up as well as down until the loudest sample equals peak. One factor serves all channels,
// which keeps the stereo balance, and an all-zero buffer is left alone to avoid dividing by zero.
void normalize(std::vector<float>& out, float peak) {
  float m = 0;
  for (float v : out) m = std::max(m, std::fabs(v));
  if (m > 0)
    for (float& v : out) v *= peak / m;
}

namespace {

// Finds part anywhere in name, ignoring case on both sides. Short parts can therefore match inside
// longer words, which matters for the order of the tests below.
bool has(const std::string& name, const char* part) {
  std::string a = name, b = part;
  for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a.find(b) != std::string::npos;
}

Tone noise(double start, double len, double gain, double cutFrom, double cutTo) {
  Tone t;
  t.wave = Waveform::Noise, t.start = start, t.length = len, t.gain = gain;
  t.cutoffFrom = cutFrom, t.cutoffTo = cutTo;
  // The stages scale with the length apart from the very short attack, so a burst keeps its
  // percussive shape at any duration. Callers that want a swell raise attack afterwards.
  t.attack = 0.002, t.decay = len * 0.5, t.sustain = 0.3, t.release = len * 0.45;
  return t;
}
Tone tone(Waveform w, double start, double len, double f0, double f1, double gain) {
  Tone t;
  t.wave = w, t.start = start, t.length = len, t.freqFrom = f0, t.freqTo = f1, t.gain = gain;
  t.attack = 0.004, t.decay = len * 0.4, t.sustain = 0.5, t.release = len * 0.4;
  return t;
}

// A noise burst whose filter closes to 80 Hz over a falling sine thump. Size stretches both and
// brightens the start: size 1 gives 1.6 s of noise from 7000 Hz and a 0.9 s thump.
void explosion(std::vector<float>& s, Rng& rng, double size) {
  addTone(s, SOUND_RATE, 1, noise(0, 0.4 + 1.2 * size, 0.9, 3000 + 4000 * size, 80), rng);
  addTone(s, SOUND_RATE, 1, tone(Waveform::Sine, 0, 0.3 + 0.6 * size, 90, 30, 0.8), rng);
}
// fall is the ratio of end to start pitch, so a value above 1 makes the cry rise. The length
// varies randomly between 0.18 and 0.3 s.
void squawk(std::vector<float>& s, Rng& rng, double pitch, double fall) {
  Tone t = tone(Waveform::Saw, 0, 0.18 + rng.range(0, 0.12), pitch, pitch * fall, 0.45);
  t.vibratoHz = 28, t.vibratoDepth = 0.08, t.cutoffFrom = 3500, t.cutoffTo = 1500;
  addTone(s, SOUND_RATE, 1, t, rng);
  addTone(s, SOUND_RATE, 1, noise(0, 0.08, 0.25, 5000, 2000), rng);
}
// steps are semitones above base: 7 over 440 Hz gives about 659 Hz. Notes start every each seconds
// but last 1.8 times that, so neighbours overlap.
void arpeggio(std::vector<float>& s, Rng& rng, double base, const int* steps, int n, double each, Waveform w) {
  for (int i = 0; i < n; ++i) {
    double f = base * std::pow(2.0, steps[i] / 12.0);
    addTone(s, SOUND_RATE, 1, tone(w, i * each, each * 1.8, f, f, 0.35), rng);
  }
}
void metal(std::vector<float>& s, Rng& rng, double base, double len) {
  // The partials are not whole multiples of the base, which makes the sum clang instead of
  // sounding like a musical note. Each starts up to 2 percent off and glides to its exact ratio,
  // and higher ones are quieter in proportion.
  const double ratios[] = {1.0, 2.76, 5.4, 8.93};
  for (double r : ratios) {
    Tone t = tone(Waveform::Sine, 0, len, base * r * rng.range(0.98, 1.02), base * r, 0.3 / r);
    t.decay = len * 0.2, t.sustain = 0.2;
    addTone(s, SOUND_RATE, 1, t, rng);
  }
  addTone(s, SOUND_RATE, 1, noise(0, 0.03, 0.5, 8000, 3000), rng);
}

// Loops are built from tones whose frequencies fit a whole number of cycles into the loop.
double fit(double f, double loop) { return std::max(1.0, std::round(f * loop)) / loop; }
// Adds a steady tone that repeats without a step. fit rounds the frequency to whole cycles per
// loop, at least one, so a 2 s loop allows steps of 0.5 Hz.
void loopTone(std::vector<float>& s, Rng& rng, Waveform w, double f, double loop, double gain, double cutoff = 0) {
  // Rendered over two loops and the second one kept, so the filter has settled at the seam.
  Tone t = tone(w, 0, 2 * loop, fit(f, loop), fit(f, loop), gain);
  t.attack = 0, t.decay = 0.0001, t.sustain = 1.0, t.release = 0;  // steady: no ramps at either end
  t.cutoffFrom = t.cutoffTo = cutoff;
  std::vector<float> twice;
  // A separate buffer is needed because s may already hold other layers, and the first, unsettled
  // loop has to be thrown away.
  addTone(twice, SOUND_RATE, 1, t, rng);
  size_t frames = static_cast<size_t>(std::round(loop * SOUND_RATE));
  if (s.size() < frames) s.resize(frames, 0.0f);
  for (size_t i = 0; i < frames && frames + i < twice.size(); ++i) s[i] += twice[frames + i];
}
void loopNoise(std::vector<float>& s, Rng& rng, double loop, double gain, double cutoff) {
  // Noise longer than the loop, folded back so the seam is crossfaded by construction.
  Tone t = noise(0, loop * 1.5, gain, cutoff, cutoff);
  t.attack = loop * 0.5, t.decay = 0.001, t.sustain = 1.0, t.release = loop * 0.5;
  addTone(s, SOUND_RATE, 1, t, rng);
}

// Builds a one-shot sound. The first matching test wins, so narrower names have to stay above
// broader ones: explosionBoss would otherwise get the plain explosion. A name that matches nothing
// gets a short falling triangle tone.
std::vector<float> effect(const std::string& n, Rng& rng) {
  std::vector<float> s;
  // Drawn for each name, even where the recipe ignores it. As the generator is seeded by the name,
  // numbered siblings of one family come out slightly different but the same on every run.
  double v = rng.uniform();  // variant within a family
  if (n == "silence") s.assign(SOUND_RATE / 10, 0.0f);
  else if (has(n, "supernovaBlast")) explosion(s, rng, 1.6);
  else if (has(n, "explosionBoss") || has(n, "MetalLarge") || has(n, "explosionPlayer")) explosion(s, rng, 1.0 + 0.2 * v);
  else if (has(n, "explosionMetal")) { explosion(s, rng, 0.5); metal(s, rng, 300 + 200 * v, 0.6); }
  else if (has(n, "explosionGlass") || has(n, "glassShatter")) {
    // Fourteen pings at random pitches start together and blur into a shatter.
    for (int i = 0; i < 14; ++i) metal(s, rng, rng.range(1800, 4500), 0.25);
    addTone(s, SOUND_RATE, 1, noise(0, 0.5, 0.5, 9000, 2500), rng);
  } else if (has(n, "explosionFeathers")) { explosion(s, rng, 0.35); squawk(s, rng, 700, 0.5); }
  else if (has(n, "explosion")) explosion(s, rng, has(n, "Small") ? 0.25 : has(n, "Invader") ? 0.3 : 0.6);
  else if (has(n, "featherImpact")) addTone(s, SOUND_RATE, 1, noise(0, 0.15, 0.6, 2500, 600), rng);
  else if (has(n, "Pluck")) squawk(s, rng, 520 + 260 * v, 1.3);
  else if (has(n, "viruvorDie") || has(n, "chickBossDie")) squawk(s, rng, 700 + 300 * v, 0.35);
  else if (has(n, "chickBossCry")) { squawk(s, rng, 400, 1.6); squawk(s, rng, 420, 0.6); }
  else if (has(n, "chickDie")) squawk(s, rng, 1300 + 500 * v, 0.5);
  else if (has(n, "ricochet")) {
    Tone t = tone(Waveform::Sine, 0, 0.35, 2500 + 1500 * v, 900, 0.5);
    t.vibratoHz = 40, t.vibratoDepth = 0.02;
    addTone(s, SOUND_RATE, 1, t, rng);
    addTone(s, SOUND_RATE, 1, noise(0, 0.04, 0.6, 9000, 4000), rng);
  } else if (has(n, "rock")) {
    addTone(s, SOUND_RATE, 1, noise(0, 0.3, 0.9, 900 + 400 * v, 120), rng);
    addTone(s, SOUND_RATE, 1, tone(Waveform::Sine, 0, 0.2, 120, 60, 0.6), rng);
  } else if (has(n, "yolkCrack") || has(n, "eggShellCrack") || has(n, "eggShellBreak")) {
    // The spacing of the five cracks varies with v, from 25 to almost 50 ms.
    for (int i = 0; i < 5; ++i) addTone(s, SOUND_RATE, 1, noise(i * 0.025 * (1 + v), 0.03, 0.8, 6000, 2500), rng);
    addTone(s, SOUND_RATE, 1, noise(0.05, 0.2, 0.4, 1500, 300), rng);
  } else if (has(n, "impactIron")) metal(s, rng, 180 + 90 * v, 0.5);
  else if (has(n, "impactMetal")) metal(s, rng, 500 + 400 * v, 0.3);
  else if (has(n, "eat")) {
    // Bites are 0.12 s apart, so five of them last about 0.57 s. The small chime is mixed in from
    // time 0, under the bites.
    int bites = has(n, "Huge") ? 5 : has(n, "Large") ? 3 : 2;
    for (int i = 0; i < bites; ++i) addTone(s, SOUND_RATE, 1, noise(i * 0.12, 0.09, 0.8, 1800 + 600 * v, 500), rng);
    const int up[] = {0, 4, 7};
    arpeggio(s, rng, 660, up, 3, 0.05, Waveform::Triangle);
  } else if (has(n, "bubblePop") || n == "pop") addTone(s, SOUND_RATE, 1, tone(Waveform::Sine, 0, 0.08, 400, 1600, 0.7), rng);
  else if (has(n, "bubbleGlop")) addTone(s, SOUND_RATE, 1, tone(Waveform::Sine, 0, 0.2, 220, 700, 0.6), rng);
  else if (has(n, "eggDrop")) addTone(s, SOUND_RATE, 1, tone(Waveform::Triangle, 0, 0.4, 1600, 500, 0.5), rng);
  else if (has(n, "eggBreak") || has(n, "eggSplat") || has(n, "droppings")) {
    addTone(s, SOUND_RATE, 1, noise(0, 0.25, 0.9, 1200, 200), rng);
    addTone(s, SOUND_RATE, 1, tone(Waveform::Sine, 0, 0.12, 300, 90, 0.5), rng);
  } else if (has(n, "zap")) {
    Tone t = tone(Waveform::Square, 0, 0.2 + 0.1 * v, 2200 + 800 * v, 200, 0.4);
    t.cutoffFrom = 6000, t.cutoffTo = 800;
    addTone(s, SOUND_RATE, 1, t, rng);
  } else if (has(n, "chargeWarning") || has(n, "overheatBeep")) {
    for (int i = 0; i < 4; ++i) addTone(s, SOUND_RATE, 1, tone(Waveform::Square, i * 0.12, 0.08, 880 + i * 110, 880 + i * 110, 0.35), rng);
  } else if (has(n, "electricSpark")) {
    // Ten tiny bursts at random moments within 0.3 s; some may overlap, which gives the crackle
    // its irregular rhythm.
    for (int i = 0; i < 10; ++i) addTone(s, SOUND_RATE, 1, noise(rng.range(0, 0.3), 0.015, 0.9, 9000, 5000), rng);
  } else if (has(n, "rubberSqueak")) {
    Tone t = tone(Waveform::Sine, 0, 0.25, 600 + 200 * v, 1400, 0.5);
    t.vibratoHz = 18, t.vibratoDepth = 0.06;
    addTone(s, SOUND_RATE, 1, t, rng);
  } else if (has(n, "footballKick") || has(n, "cannonFire")) {
    // Both are a thump falling to 40 Hz plus noise; the cannon starts lower and lasts far longer.
    // This test has to precede the one for Fire, which cannonFire would match too.
    bool cannon = has(n, "cannon");
    addTone(s, SOUND_RATE, 1, tone(Waveform::Sine, 0, cannon ? 0.6 : 0.15, cannon ? 120 : 180, 40, 0.9), rng);
    addTone(s, SOUND_RATE, 1, noise(0, cannon ? 0.8 : 0.06, 0.7, cannon ? 2500 : 4000, 150), rng);
  } else if (has(n, "swish") || has(n, "skid") || has(n, "swarm")) {
    Tone t = noise(0, 0.35, 0.7, 600, 5000);
    // The slow attack lets the noise swell while its filter opens, so it rushes past instead of
    // striking.
    t.attack = 0.12;
    addTone(s, SOUND_RATE, 1, t, rng);
  } else if (has(n, "machinegun") || has(n, "gatling") || has(n, "RuzDave") || has(n, "Microgun")) {
    addTone(s, SOUND_RATE, 1, noise(0, 0.08, 0.9, 5000, 800), rng);
    addTone(s, SOUND_RATE, 1, tone(Waveform::Square, 0, 0.05, 300, 120, 0.4), rng);
    if (has(n, "SpinUp") || has(n, "SpinDown")) {
      bool up = has(n, "Up");
      addTone(s, SOUND_RATE, 1, tone(Waveform::Saw, 0, 0.8, up ? 80 : 400, up ? 400 : 80, 0.3), rng);
    }
  } else if (has(n, "laser") || has(n, "WeaponSound") || has(n, "Fire")) {
    Tone t = tone(Waveform::Saw, 0, 0.22, 1800 + 1000 * v, 300 + 200 * v, 0.4);
    t.cutoffFrom = 7000, t.cutoffTo = 1200;
    addTone(s, SOUND_RATE, 1, t, rng);
    if (has(n, "switch") || has(n, "powerup")) {
      const int steps[] = {0, 7, 12, 19};
      arpeggio(s, rng, 440, steps, 4, 0.06, Waveform::Square);
    }
  } else if (has(n, "satelliteInstall")) {
    metal(s, rng, 400, 0.3);
    const int steps[] = {0, 5, 12};
    arpeggio(s, rng, 523, steps, 3, 0.08, Waveform::Triangle);
  } else if (has(n, "FluGlop")) addTone(s, SOUND_RATE, 1, tone(Waveform::Sine, 0, 0.2, 150, 400, 0.7), rng);
  else if (has(n, "missileLaunch") || has(n, "superMine")) {
    Tone t = noise(0, 0.6, 0.8, 400, 4000);
    t.attack = 0.05;
    addTone(s, SOUND_RATE, 1, t, rng);
    addTone(s, SOUND_RATE, 1, tone(Waveform::Saw, 0, 0.5, 100, 300, 0.25), rng);
  } else if (has(n, "extraLife") || has(n, "extraMissile") || has(n, "keyCollect")) {
    const int steps[] = {0, 4, 7, 12, 16};
    arpeggio(s, rng, has(n, "key") ? 784 : 523, steps, 5, 0.07, Waveform::Square);
  } else if (has(n, "coin")) {
    // The second, higher note enters 10 ms before the first ends and rings longer.
    addTone(s, SOUND_RATE, 1, tone(Waveform::Square, 0, 0.08, 988, 988, 0.35), rng);
    addTone(s, SOUND_RATE, 1, tone(Waveform::Square, 0.07, 0.3, 1319, 1319, 0.35), rng);
  } else if (has(n, "vanish") || has(n, "portalDisappear")) {
    Tone t = tone(Waveform::Triangle, 0, 0.7, 1500, 150, 0.45);
    t.vibratoHz = 12, t.vibratoDepth = 0.05;
    addTone(s, SOUND_RATE, 1, t, rng);
  } else if (has(n, "portalAppear")) {
    Tone t = tone(Waveform::Triangle, 0, 0.9, 150, 1500, 0.45);
    t.vibratoHz = 10, t.vibratoDepth = 0.05;
    addTone(s, SOUND_RATE, 1, t, rng);
  } else if (has(n, "Beep") || has(n, "beep")) {
    double f = has(n, "negative") ? 220 : has(n, "speech") ? 1200 + 300 * v : has(n, "bugle") || has(n, "droid") ? 1800 : 880;
    addTone(s, SOUND_RATE, 1, tone(Waveform::Square, 0, 0.1, f, f, 0.35), rng);
    // The second beep is a quarter lower in frequency: the negative one goes from 220 to 165 Hz.
    if (has(n, "negative") || has(n, "droid")) addTone(s, SOUND_RATE, 1, tone(Waveform::Square, 0.12, 0.12, f * 0.75, f * 0.75, 0.35), rng);
  } else if (has(n, "overheat")) {
    for (int i = 0; i < 3; ++i) addTone(s, SOUND_RATE, 1, tone(Waveform::Saw, i * 0.25, 0.2, 600, 400, 0.4), rng);
  } else if (has(n, "hyperspaceEngine")) {
    bool stop = has(n, "Stop");
    addTone(s, SOUND_RATE, 1, tone(Waveform::Saw, 0, 2.0, stop ? 400 : 50, stop ? 40 : 400, 0.4), rng);
    addTone(s, SOUND_RATE, 1, noise(0, 2.0, 0.5, stop ? 3000 : 200, stop ? 200 : 3000), rng);
  } else if (has(n, "whistle")) {
    Tone t = tone(Waveform::Sine, 0, 0.8, 900, 2400, 0.5);
    t.vibratoHz = 6, t.vibratoDepth = 0.03;
    addTone(s, SOUND_RATE, 1, t, rng);
  } else if (has(n, "mouseClick")) addTone(s, SOUND_RATE, 1, noise(0, 0.02, 0.8, 8000, 3000), rng);
  else if (has(n, "engineSputter")) {
    // Bursts of 60 ms every 90 ms leave gaps of 30 ms, heard as a stutter.
    for (int i = 0; i < 6; ++i) addTone(s, SOUND_RATE, 1, noise(i * 0.09, 0.06, 0.7, 900, 300), rng);
  } else addTone(s, SOUND_RATE, 1, tone(Waveform::Triangle, 0, 0.2, 660, 330, 0.5), rng);
  return s;
}

// Builds a sound that repeats without a seam. The layers may exceed the loop while they are mixed;
// the wrap at the end brings them back to exactly one loop.
std::vector<float> loopEffect(const std::string& n, Rng& rng) {
  const double loop = has(n, "rumble") || has(n, "engine") ? 2.0 : 1.0;
  std::vector<float> s;
  if (has(n, "engineUfo")) {
    loopTone(s, rng, Waveform::Saw, 110, loop, 0.25, 900);
    // 220 Hz is an octave above the saw and blends with it, while the damaged engine's 167 Hz
    // clashes and sounds rough.
    loopTone(s, rng, Waveform::Sine, has(n, "Damaged") ? 167 : 220, loop, 0.25);
    if (has(n, "Damaged")) loopNoise(s, rng, loop, 0.3, 1200);
  } else if (has(n, "engine")) {
    loopTone(s, rng, Waveform::Saw, has(n, "Crab") ? 55 : 82, loop, 0.35, 600);
    loopNoise(s, rng, loop, 0.25, 500);
  } else if (has(n, "rumble")) {
    loopNoise(s, rng, loop, 0.8, 150);
    loopTone(s, rng, Waveform::Sine, 40, loop, 0.3);
  } else if (has(n, "lightning") || has(n, "crazyBeam") || has(n, "beam3")) {
    loopNoise(s, rng, loop, 0.5, 5000);
    loopTone(s, rng, Waveform::Square, has(n, "Hit") ? 180 : 120, loop, 0.2, 2000);
  } else if (has(n, "plasma")) {
    // Two saws 1 Hz apart beat once per second, which is exactly one swell per 1 s loop, so the
    // beating closes at the seam as well.
    loopTone(s, rng, Waveform::Saw, has(n, "Hit") ? 196 : 147, loop, 0.3, 2500);
    loopTone(s, rng, Waveform::Saw, has(n, "Hit") ? 197 : 148, loop, 0.3, 2500);
  } else if (has(n, "Flamethrower")) loopNoise(s, rng, loop, 0.8, 1800);
  else if (has(n, "FluGun")) {
    loopTone(s, rng, Waveform::Sine, 130, loop, 0.4);
    loopNoise(s, rng, loop, 0.3, 900);
  } else if (has(n, "Microgun")) {
    // Sixteen shots spread evenly, one every 62.5 ms. The last ends before the loop does, so the
    // rhythm carries on across the seam.
    for (int i = 0; i < 16; ++i) addTone(s, SOUND_RATE, 1, noise(i * loop / 16, 0.04, 0.8, 5000, 800), rng);
    s.resize(static_cast<size_t>(loop * SOUND_RATE * 1.1), 0.0f);
  } else {  // the beams
    loopTone(s, rng, Waveform::Saw, has(n, "2a") ? 220 : has(n, "2b") ? 262 : 196, loop, 0.3, 3000);
    loopTone(s, rng, Waveform::Sine, has(n, "2a") ? 440 : 392, loop, 0.2);
  }
  size_t frames = static_cast<size_t>(std::round(loop * SOUND_RATE));
  if (s.size() < frames) s.resize(frames, 0.0f);
  // loopNoise relies on this fold for its crossfade; without it the noise would start from silence
  // on each round.
  wrapLoop(s, 1, frames);
  return s;
}

}  // namespace

// The result depends on the name and the looping flag alone, so a renamed sound changes even if it
// keeps its recipe. Apart from the one named silence, sounds are brought to the same peak of 0.6.
std::vector<float> synthesizeSound(const std::string& name, bool looping) {
  Rng rng(name);
  std::vector<float> s = looping ? loopEffect(name, rng) : effect(name, rng);
  // Headroom for the codec, whose decoded peaks overshoot the encoded ones.
  if (name != "silence") normalize(s, 0.6f);
  return s;
}
