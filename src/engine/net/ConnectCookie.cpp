/*
 * Derives a cookie as a keyed tag over epoch, address, port and nonce, and checks one by computing
 * it again. make and check must therefore be given times from the same clock.
 */
#include "engine/net/ConnectCookie.h"

#include <cmath>

#include "engine/net/SecretSource.h"

namespace {

void putU64(uint8_t* out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

ConnectCookie::ConnectCookie() {
  uint8_t s[SessionKey::SIZE];
  SecretSource::fill(s, sizeof s);
  secret.set(s);
}

int64_t ConnectCookie::epochOf(double now) {
  // A clock that makes no sense gives one epoch of its own; it cannot widen what is accepted.
  return std::isfinite(now) ? static_cast<int64_t>(std::floor(now / EPOCH_SECONDS)) : -1;
}

uint64_t ConnectCookie::inEpoch(int64_t epoch, const NetAddress& from, uint64_t nonce) const {
  // 8 bytes of epoch, 4 of address, 2 of port and 8 of nonce.
  uint8_t input[22];
  putU64(input, static_cast<uint64_t>(epoch));
  const uint32_t ipv4 = from.getIPv4();
  for (int i = 0; i < 4; ++i) input[8 + i] = static_cast<uint8_t>(ipv4 >> (8 * i));
  const int port = from.getPort();
  input[12] = static_cast<uint8_t>(port);
  input[13] = static_cast<uint8_t>(port >> 8);
  putU64(input + 14, nonce);
  uint8_t tag[SessionKey::TAG_SIZE];
  secret.tagOf(input, sizeof input, tag);
  uint64_t cookie = 0;
  for (int i = 0; i < 8; ++i) cookie |= static_cast<uint64_t>(tag[i]) << (8 * i);
  // check refuses 0 outright, so a tag that happens to give 0 is moved to 1.
  return cookie == 0 ? 1 : cookie;
}

uint64_t ConnectCookie::make(const NetAddress& from, uint64_t nonce, double now) const {
  return inEpoch(epochOf(now), from, nonce);
}

bool ConnectCookie::check(uint64_t cookie, const NetAddress& from, uint64_t nonce, double now) const {
  if (cookie == 0) return false;
  const int64_t epoch = epochOf(now);
  // A cookie made at 119 s belongs to epoch 1: it passes at 179 s, in epoch 2, and fails at 180 s,
  // in epoch 3.
  return cookie == inEpoch(epoch, from, nonce) || cookie == inEpoch(epoch - 1, from, nonce);
}
