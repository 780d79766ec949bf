/*
 * Derives, stores and applies the keys that authenticate datagrams. derive() turns one key
 * exchange into two keys through set(), which prepares the HMAC state once. seal() and opens()
 * both go through tagOf(), so sender and receiver compute a tag the same way. Sealing comes last,
 * since bytes appended after it are not covered by the tag.
 */
#include "engine/net/SessionKey.h"

#include <nettle/hkdf.h>
#include <nettle/hmac.h>
#include <nettle/memops.h>

#include <cstring>

#include "engine/core/ErrorManager.h"
#include "engine/net/Packet.h"

namespace {

// Least significant byte first whatever the host's byte order, so both ends build the same salt:
// 0x0102 becomes 02 01 and six zero bytes.
void putU64(uint8_t* out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

void hmac(const uint8_t* key, size_t keyLength, const uint8_t* data, size_t n, uint8_t digest[SHA256_DIGEST_SIZE]) {
  hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, keyLength, key);
  if (n > 0) hmac_sha256_update(&context, n, data);
  hmac_sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
}

// HKDF drives the MAC through these, of the very types it calls.
void macUpdate(void* context, size_t n, const uint8_t* data) {
  hmac_sha256_update(static_cast<hmac_sha256_ctx*>(context), n, data);
}
void macDigest(void* context, size_t n, uint8_t* digest) {
  hmac_sha256_digest(static_cast<hmac_sha256_ctx*>(context), n, digest);
}

}  // namespace

static_assert(SessionKey::SIZE == SHA256_DIGEST_SIZE);

void SessionKey::set(const uint8_t s[SIZE]) {
  static_assert(sizeof(hmac_sha256_ctx) <= KEYED_STATE_SIZE && alignof(hmac_sha256_ctx) <= 16);
  std::memcpy(secret, s, SIZE);
  hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, SIZE, secret);
  // The assertion above guarantees that the context fits; tagOf() copies the same number of bytes
  // back out.
  std::memcpy(keyed, &context, sizeof context);
  bSet = true;
}

void SessionKey::tagOf(const uint8_t* data, size_t n, uint8_t tag[TAG_SIZE]) const {
  uint8_t digest[SHA256_DIGEST_SIZE];
  if (bSet) {
    // A copy of the keyed state: the same HMAC as keying afresh, byte for byte.
    hmac_sha256_ctx context;
    std::memcpy(&context, keyed, sizeof context);
    if (n > 0) hmac_sha256_update(&context, n, data);
    hmac_sha256_digest(&context, SHA256_DIGEST_SIZE, digest);
  } else {
    hmac(secret, SIZE, data, n, digest);
  }
  std::memcpy(tag, digest, TAG_SIZE);
}

void SessionKey::seal(Packet& datagram) const {
  OXA_ASSERT(bSet);
  OXA_ASSERT(datagram.bWriting);
  uint8_t tag[TAG_SIZE];
  tagOf(datagram.data(), static_cast<size_t>(datagram.size()), tag);
  datagram.doBytes(tag, TAG_SIZE);
}

bool SessionKey::opens(const uint8_t* data, size_t n) const {
  // The length is tested first because the subtraction below is unsigned: 5 bytes would wrap to a
  // huge count. Exactly 8 bytes pass and are compared with the tag of an empty message.
  if (!bSet || n < static_cast<size_t>(TAG_SIZE)) return false;
  uint8_t tag[TAG_SIZE];
  tagOf(data, n - TAG_SIZE, tag);
  return memeql_sec(tag, data + n - TAG_SIZE, TAG_SIZE) != 0;
}

void SessionKey::derive(const uint8_t shared[SIZE], const Handshake& h, SessionKey* clientToServer,
                        SessionKey* serverToClient) {
  uint8_t salt[16];
  putU64(salt, h.clientNonce);
  putU64(salt + 8, h.cookie);
  hmac_sha256_ctx context;
  hmac_sha256_set_key(&context, sizeof salt, salt);
  uint8_t pseudoRandom[SHA256_DIGEST_SIZE];
  hkdf_extract(&context, macUpdate, macDigest, SHA256_DIGEST_SIZE, SIZE, shared, pseudoRandom);
  // The salt has done its work, so the context is keyed again with the extracted key. Each digest
  // returns it to that keyed state, which lets both expansions share it.
  hmac_sha256_set_key(&context, sizeof pseudoRandom, pseudoRandom);
  // The direction's name, then the two public values: a key belongs to this exchange only.
  static constexpr size_t NAME_SIZE = sizeof "BVM client to server" - 1;
  // The parameter type accepts only names of exactly 20 characters, so info is 20 + 32 + 32 = 84
  // bytes and is filled completely.
  auto expand = [&](const char (&direction)[NAME_SIZE + 1], SessionKey* key) {
    uint8_t info[NAME_SIZE + 2 * SIZE];
    std::memcpy(info, direction, NAME_SIZE);
    std::memcpy(info + NAME_SIZE, h.clientPublic, SIZE);
    std::memcpy(info + NAME_SIZE + SIZE, h.serverPublic, SIZE);
    uint8_t secretOut[SIZE];
    hkdf_expand(&context, macUpdate, macDigest, SHA256_DIGEST_SIZE, sizeof info, info, SIZE, secretOut);
    key->set(secretOut);
  };
  expand("BVM client to server", clientToServer);
  expand("BVM server to client", serverToClient);
}
