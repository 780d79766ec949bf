#include "engine/net/SessionKey.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
