// The key exchange of the handshake: X25519 as RFC 7748 gives its figures, both sides agreeing
// on one secret, fresh pairs for every handshake, and the refusal of public values of small
// order, which agree on the all-zero secret with any key.
#include "engine/net/HandshakeKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> fromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::vector<uint8_t> bytes(const uint8_t* p) { return std::vector<uint8_t>(p, p + HandshakeKey::SIZE); }

// RFC 7748, section 6.1.
const std::string ALICE = "77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a";
const std::string ALICE_PUBLIC = "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a";
const std::string BOB = "5dab087e624a8a4b79e17f8b83800ee66f3bb1292618b6fd1c2f8b27ff88e0eb";
const std::string BOB_PUBLIC = "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f";
const std::string SHARED = "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742";

TEST(HandshakeKey, BothSidesAgreeAsTheStandardsFiguresSay) {
  const HandshakeKey alice(fromHex(ALICE).data()), bob(fromHex(BOB).data());
  EXPECT_EQ(bytes(alice.publicValue()), fromHex(ALICE_PUBLIC));
  EXPECT_EQ(bytes(bob.publicValue()), fromHex(BOB_PUBLIC));
  uint8_t atAlice[HandshakeKey::SIZE], atBob[HandshakeKey::SIZE];
  ASSERT_TRUE(alice.agree(bob.publicValue(), atAlice));
  ASSERT_TRUE(bob.agree(alice.publicValue(), atBob));
  EXPECT_EQ(bytes(atAlice), fromHex(SHARED));
  EXPECT_EQ(bytes(atBob), fromHex(SHARED));
}

TEST(HandshakeKey, EveryPairIsFresh) {
  const HandshakeKey one, two;
  EXPECT_NE(bytes(one.publicValue()), bytes(two.publicValue()));
  uint8_t a[HandshakeKey::SIZE], b[HandshakeKey::SIZE];
  ASSERT_TRUE(one.agree(two.publicValue(), a));
  ASSERT_TRUE(two.agree(one.publicValue(), b));
  EXPECT_EQ(bytes(a), bytes(b));
}

// Values of small order (and their forms at and past the field's prime) give the all-zero
// secret with every key: whoever sends one would know the secret without ours.
TEST(HandshakeKey, ValuesOfSmallOrderAgreeOnNothing) {
  const HandshakeKey alice(fromHex(ALICE).data()), fresh;
  for (const std::string& value :
       {std::string(64, '0'), "01" + std::string(62, '0'),
        std::string("e0eb7a7c3b41b8ae1656e3faf19fc46ada098deb9c32b1fd866205165f49b800"),
        std::string("5f9c95bca3508c24b1d0b1559c83ef5b04445cc4581c8e86d8224eddd09f1157"),
        "ec" + std::string(60, 'f') + "7f", "ed" + std::string(60, 'f') + "7f", "ee" + std::string(60, 'f') + "7f"}) {
    uint8_t shared[HandshakeKey::SIZE];
    EXPECT_FALSE(alice.agree(fromHex(value).data(), shared)) << value;
    EXPECT_FALSE(fresh.agree(fromHex(value).data(), shared)) << value;
  }
}

}  // namespace
