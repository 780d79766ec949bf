#pragma once
// The replicated random generator: MT19937 in its reference form, run in step on every peer.
// Only code that runs on every peer may draw from it, so every peer makes the same choices
// without sending them. Its whole state (624 words and the index, 2500 bytes) is stored byte
// for byte at the head of a session recording.
//
// The twister is written out rather than taken from std::mt19937 because the recording needs
// the raw state words and the index, including the "never seeded" index 625; the outputs are
// those of std::mt19937 for the same seed.
#include <array>
#include <cstdint>
#include <source_location>

class NetRandom {
 public:
  static constexpr int N = 624;
  static constexpr int STATE_BYTES = N * 4 + 4;
  static constexpr uint32_t DEFAULT_SEED = 5489;
  static constexpr int32_t UNSEEDED = N + 1;

  void seed(uint32_t s);
  // The next 32-bit output; an unseeded generator first seeds itself with 5489.
  uint32_t next();
  // 0 to n - 1 (0 for n = 0, without a draw). Only inside code that runs on every peer: a
  // draw elsewhere is a fatal error that names the place of the draw (where), and in debug and
  // test builds also the one-sided block it was made in (OneSidedBlock).
  uint32_t getI(uint32_t n, std::source_location where = std::source_location::current());
  // Between 0 and max (0 for max = 0, without a draw). Only inside code that runs on every peer.
  float getF(float max, std::source_location where = std::source_location::current());

  // The state image of the recording header: the words, then the index, little-endian.
  void saveState(uint8_t out[STATE_BYTES]) const;
  // Takes a stored image; false (and nothing changed) when its index is out of range.
  bool loadState(const uint8_t in[STATE_BYTES]);

  bool operator==(const NetRandom& other) const { return index == other.index && state == other.state; }
  int32_t getIndex() const { return index; }

 private:
  void twist();
  static void requireEveryPeer(const std::source_location& where);

  std::array<uint32_t, N> state{};
  int32_t index = UNSEEDED;
};
