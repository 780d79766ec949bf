#pragma once
// One direction of one connection's authentication: a secret both ends derived from their
// handshake, and the short tag (a truncated HMAC-SHA256) that every datagram of the
// connection ends with. A datagram whose tag does not fit came from someone who was not in
// that handshake, whatever address and id it shows.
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

  // The two keys of one connection, from the client's nonce and the server's cookie that its
  // handshake exchanged: neither end ever sends them again.
  static void derive(uint64_t clientNonce, uint64_t cookie, SessionKey* clientToServer, SessionKey* serverToClient);

 private:
  // Room for the HMAC state keyed once in set(): the key's two padded blocks are hashed then,
  // not again for every datagram.
  static constexpr size_t KEYED_STATE_SIZE = 512;

  uint8_t secret[SIZE] = {};
  bool bSet = false;
  alignas(16) unsigned char keyed[KEYED_STATE_SIZE] = {};
};
