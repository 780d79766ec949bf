#pragma once
// The fast local random generator: for chance that need not agree between peers (sound
// variations, effects). Anything that must agree comes from the replicated generator instead.
#include <cstdint>

// The generator's state; the engine seeds it once at start-up with a value new to every run.
extern uint32_t gameRandomState;

inline void seedGameRandom(uint32_t seed) { gameRandomState = seed; }

// 0 to 65535 (16 significant bits); one multiply-add and a shift.
inline uint32_t gameRandom() {
  gameRandomState = gameRandomState * 214013u + 2531011u;
  return gameRandomState >> 16;
}

// A fraction in [0, 1): one draw of gameRandom over 65536.
inline float gameRandomFraction() { return float(gameRandom()) / 65536.0f; }
