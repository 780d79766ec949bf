#pragma once
// One side's ephemeral X25519 key pair for one connection's handshake. Each side sends its
// public value in clear and keeps its secret; both get the same shared secret from their own
// secret and the other's public value, which nobody who only sees the datagrams can compute.
// The pair serves one handshake and is wiped when it goes.
#include <cstdint>

class HandshakeKey {
 public:
  static constexpr int SIZE = 32;

  // A fresh secret from the secret source (SecretSource.h).
  HandshakeKey();
  // A given secret (the seeds and the figures of the tests need the same pair every run).
  explicit HandshakeKey(const uint8_t secret[SIZE]);
  ~HandshakeKey();
  HandshakeKey(const HandshakeKey&) = delete;
  HandshakeKey& operator=(const HandshakeKey&) = delete;

  const uint8_t* publicValue() const { return publicBytes; }
  // The shared secret of our secret and the peer's public value. False when it comes out all
  // zero: a public value of small order gives that with every secret, so whoever sent it knows
  // the "shared" secret without ours.
  bool agree(const uint8_t peerPublic[SIZE], uint8_t shared[SIZE]) const;

 private:
  void derivePublic();

  uint8_t secret[SIZE] = {};
  uint8_t publicBytes[SIZE] = {};
};
