#pragma once
// One direction of one connection's authentication: a secret both ends derived from their
// handshake's key exchange, and the short tag (a truncated HMAC-SHA256) that every datagram of
// the connection ends with. A datagram whose tag does not fit came from someone who was not in
// that handshake, whatever address and id it shows, even one who saw every datagram of it.
#include <cstddef>
#include <cstdint>

class Packet;

class SessionKey {
 public:
  static constexpr int SIZE = 32;
  static constexpr int TAG_SIZE = 8;

  // No key yet: opens nothing.
  SessionKey() = default;

  void set(const uint8_t secret[SIZE]);
  bool isSet() const { return bSet; }
  // The first TAG_SIZE bytes of HMAC-SHA256 of the bytes under the key.
  void tagOf(const uint8_t* data, size_t n, uint8_t tag[TAG_SIZE]) const;
  // Appends the tag of everything the writing packet holds.
  void seal(Packet& datagram) const;
  // True when the bytes end in the tag of the bytes before it (compared in constant time).
  bool opens(const uint8_t* data, size_t n) const;

  // What a handshake exchanged in clear: the client's nonce, the server's cookie (its nonce
  // for that client) and both sides' public values of the key exchange.
  struct Handshake {
    uint64_t clientNonce = 0;
    uint64_t cookie = 0;
    uint8_t clientPublic[SIZE] = {};
    uint8_t serverPublic[SIZE] = {};
  };
  // The two keys of one connection by HKDF-SHA256: the secret its key exchange agreed, salted
  // with both nonces, expanded once per direction over both public values. Everything but the
  // shared secret travelled in clear; the shared secret never travels.
  static void derive(const uint8_t shared[SIZE], const Handshake& handshake, SessionKey* clientToServer,
                     SessionKey* serverToClient);

 private:
  // Room for the HMAC state keyed once in set(): the key's two padded blocks are hashed then,
  // not again for every datagram.
  static constexpr size_t KEYED_STATE_SIZE = 512;

  uint8_t secret[SIZE] = {};
  bool bSet = false;
  alignas(16) unsigned char keyed[KEYED_STATE_SIZE] = {};
};
