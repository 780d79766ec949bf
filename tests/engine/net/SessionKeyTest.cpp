#include "engine/net/SessionKey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/net/Packet.h"

namespace {

// The tag is the first 8 bytes of HMAC-SHA256 (the figures from an independent
// implementation), for messages shorter than a block, of a block and of many, one key making
// tag after tag: the keyed state kept between datagrams must never carry one message into the
// next.
TEST(SessionKey, TagsAreTruncatedHmacSha256) {
  uint8_t secret[SessionKey::SIZE];
  for (int i = 0; i < SessionKey::SIZE; ++i) secret[i] = static_cast<uint8_t>(i);
  SessionKey key;
  key.set(secret);
  struct Case {
    size_t length;
    uint64_t tag;  // big-endian, as the digest's bytes read
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : {Case{0, 0xd38b42096d80f45full}, Case{1, 0x2a24d008789d3c74ull}, Case{55, 0xe66a4fff985be537ull},
                          Case{64, 0xb46ff212a3a07583ull}, Case{600, 0xe020695c931fd9d5ull}}) {
      std::vector<uint8_t> data(c.length);
      for (size_t i = 0; i < c.length; ++i) data[i] = static_cast<uint8_t>(7 * i + 3);
      uint8_t tag[SessionKey::TAG_SIZE];
      key.tagOf(data.data(), data.size(), tag);
      uint64_t got = 0;
      for (uint8_t b : tag) got = got << 8 | b;
      EXPECT_EQ(got, c.tag) << "length " << c.length << " round " << round;

      // Sealed and opened: the same tag at the datagram's end; one changed byte opens no more.
      Packet datagram(Packet::FLAG_NETWORK, -1);
      if (!data.empty()) datagram.doBytes(data.data(), static_cast<int32_t>(data.size()));
      key.seal(datagram);
      ASSERT_EQ(datagram.size(), static_cast<int32_t>(c.length) + SessionKey::TAG_SIZE);
      std::vector<uint8_t> sealed(datagram.data(), datagram.data() + datagram.size());
      EXPECT_TRUE(key.opens(sealed.data(), sealed.size()));
      sealed[sealed.size() / 2] ^= 0x10;
      EXPECT_FALSE(key.opens(sealed.data(), sealed.size())) << "length " << c.length;
    }
  }
  EXPECT_FALSE(SessionKey().opens(nullptr, 0)) << "no key opens nothing";
}

// The connection's keys are HKDF-SHA256 of the agreed secret, salted with the client's nonce
// and the cookie, one per direction over the direction's name and both public values (the
// figures from an independent implementation, for the secret of RFC 7748's example pair). Any
// other secret, nonce, cookie or public value makes other keys.
TEST(SessionKey, KeysComeFromTheAgreedSecretAndTheWholeHandshake) {
  auto fill = [](uint8_t* out, const char* hex) {
    for (int i = 0; i < SessionKey::SIZE; ++i) out[i] = static_cast<uint8_t>(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
  };
  uint8_t shared[SessionKey::SIZE];
  fill(shared, "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
  SessionKey::Handshake h;
  h.clientNonce = 0x0807060504030201;
  h.cookie = 0x1817161514131211;
  fill(h.clientPublic, "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
  fill(h.serverPublic, "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
  auto tagOf = [](const SessionKey& key, size_t length) {
    std::vector<uint8_t> data(length);
    for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(i);
    uint8_t tag[SessionKey::TAG_SIZE];
    key.tagOf(data.data(), data.size(), tag);
    uint64_t got = 0;
    for (uint8_t b : tag) got = got << 8 | b;
    return got;
  };
  SessionKey up, down;
  SessionKey::derive(shared, h, &up, &down);
  EXPECT_EQ(tagOf(up, 0), 0x85498249f1d61658ull);
  EXPECT_EQ(tagOf(up, 40), 0xd728b2f056e42aa5ull);
  EXPECT_EQ(tagOf(down, 0), 0xb195ac290fbf9600ull);
  EXPECT_EQ(tagOf(down, 40), 0xf24b0435cc049c9cull);

  const struct {
    const char* what;
    void (*change)(uint8_t* shared, SessionKey::Handshake& h);
  } changes[] = {
      {"the secret", [](uint8_t* s, SessionKey::Handshake&) { s[31] ^= 1; }},
      {"the nonce", [](uint8_t*, SessionKey::Handshake& x) { x.clientNonce ^= 1; }},
      {"the cookie", [](uint8_t*, SessionKey::Handshake& x) { x.cookie ^= 1ull << 63; }},
      {"the client's public value", [](uint8_t*, SessionKey::Handshake& x) { x.clientPublic[0] ^= 1; }},
      {"the server's public value", [](uint8_t*, SessionKey::Handshake& x) { x.serverPublic[31] ^= 1; }},
  };
  for (const auto& c : changes) {
    uint8_t otherShared[SessionKey::SIZE];
    std::memcpy(otherShared, shared, sizeof otherShared);
    SessionKey::Handshake other = h;
    c.change(otherShared, other);
    SessionKey otherUp, otherDown;
    SessionKey::derive(otherShared, other, &otherUp, &otherDown);
    EXPECT_NE(tagOf(otherUp, 0), tagOf(up, 0)) << c.what;
    EXPECT_NE(tagOf(otherDown, 0), tagOf(down, 0)) << c.what;
  }
}

}  // namespace
