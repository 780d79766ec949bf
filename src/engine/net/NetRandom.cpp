/*
 * Generates the MT19937 sequence in blocks of N words: twist renews the whole state, and next
 * hands out one scrambled word per call until the block is used up. getI and getF first check that
 * the current role's code runs on both server and client; next itself makes no such check.
 * saveState and loadState carry the words together with the index, so a restored generator goes on
 * with exactly the output the saved one would have given.
 */
#include "engine/net/NetRandom.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/OneSidedBlock.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"

void NetRandom::seed(uint32_t s) {
  state[0] = s;
  for (int i = 1; i < N; ++i) state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + static_cast<uint32_t>(i);
  // Marks the block as used up, so the first draw twists before it reads a word.
  index = N;
}

void NetRandom::twist() {
  constexpr int M = 397;
  constexpr uint32_t MATRIX_A = 0x9908b0dfu, UPPER = 0x80000000u, LOWER = 0x7fffffffu;
  // Works in place and must run upwards: from i = 227 on, (i + M) % N wraps to words this same
  // pass has already renewed.
  for (int i = 0; i < N; ++i) {
    const uint32_t y = (state[i] & UPPER) | (state[(i + 1) % N] & LOWER);
    state[i] = state[(i + M) % N] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
  }
  index = 0;
}

uint32_t NetRandom::next() {
  // Catches both 624, a used-up block, and 625, never seeded, which needs a seed before the twist.
  if (index >= N) {
    if (index == UNSEEDED) seed(DEFAULT_SEED);
    twist();
  }
  // The scrambling below changes only this copy; the stored word must stay raw for the next twist.
  uint32_t y = state[index++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

// A draw outside code that every peer runs would put the peers out of step: a fault of the
// program, reported at the draw.
void NetRandom::requireEveryPeer(const std::source_location& where) {
  const RemoteCallRole* role = THEROLE;
  if (const OneSidedBlock* block = OneSidedBlock::innermost(role))
    ::fatalCheck(formatString("A draw from the replicated generator inside %s: that side alone would move its "
                              "generator.",
                              block->describe().c_str()),
                 where.function_name(), where.file_name(), int(where.line()));
  // A missing role fails here as well.
  if (!role || !(role->bExecutesOnServer && role->bExecutesOnClient))
    ::fatalAssertion("THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient", where.function_name(),
                     where.file_name(), int(where.line()));
}

uint32_t NetRandom::getI(uint32_t n, std::source_location where) {
  // Checked before the zero test, so a misplaced call is reported even when it would draw nothing.
  requireEveryPeer(where);
  if (n == 0) return 0;
  return next() % n;
}

float NetRandom::getF(float max, std::source_location where) {
  requireEveryPeer(where);
  if (max == 0.0f) return 0.0f;
  const double r = next();
  // The fmod turns the top output into 0: for max 10, r = 4294967295 scales to exactly 10 and
  // gives 0. Values just below max can still round up to it as a float.
  return static_cast<float>(std::fmod(r * static_cast<double>(max) / 4294967295.0, static_cast<double>(max)));
}

void NetRandom::saveState(uint8_t out[STATE_BYTES]) const {
  auto put = [&](int at, uint32_t v) {
    // Shifting out the bytes, lowest first, makes the image independent of the machine's byte
    // order.
    for (int b = 0; b < 4; ++b) out[at + b] = static_cast<uint8_t>(v >> (8 * b));
  };
  for (int i = 0; i < N; ++i) put(i * 4, state[i]);
  put(N * 4, static_cast<uint32_t>(index));
}

bool NetRandom::loadState(const uint8_t in[STATE_BYTES]) {
  auto get = [&](int at) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(in[at + b]) << (8 * b);
    return v;
  };
  const int32_t storedIndex = static_cast<int32_t>(get(N * 4));
  // A hostile index would make the next draw read outside the state.
  if (storedIndex < 0 || storedIndex > UNSEEDED) return false;
  // Copied only after the index has passed, so a refused image changes nothing.
  for (int i = 0; i < N; ++i) state[i] = get(i * 4);
  index = storedIndex;
  return true;
}
