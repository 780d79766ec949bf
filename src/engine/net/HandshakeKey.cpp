/*
 * Wraps Nettle's Curve25519 functions; each constructor must set the secret before it derives the
 * public value.
 */
#include "engine/net/HandshakeKey.h"

#include <nettle/curve25519.h>
#include <nettle/memops.h>

#include <cstring>

#include "engine/net/SecretSource.h"

static_assert(HandshakeKey::SIZE == CURVE25519_SIZE);

HandshakeKey::HandshakeKey() {
  SecretSource::fill(secret, SIZE);
  derivePublic();
}

HandshakeKey::HandshakeKey(const uint8_t s[SIZE]) {
  std::memcpy(secret, s, SIZE);
  derivePublic();
}

HandshakeKey::~HandshakeKey() {
  // Not optimised away: the store goes through a volatile pointer.
  volatile uint8_t* p = secret;
  for (int i = 0; i < SIZE; ++i) p[i] = 0;
}

void HandshakeKey::derivePublic() { curve25519_mul_g(publicBytes, secret); }

bool HandshakeKey::agree(const uint8_t peerPublic[SIZE], uint8_t shared[SIZE]) const {
  curve25519_mul(shared, secret, peerPublic);
  static const uint8_t zero[SIZE] = {};
  // memeql_sec takes the same time whatever the bytes are and returns 0 when they differ. shared
  // has been written even when the result is false.
  return memeql_sec(shared, zero, SIZE) == 0;
}
