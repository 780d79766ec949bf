// The secret source: while a seeded stand-in lives, every secret a session draws (the server's
// cookie key, the client's nonce, both sides' key pairs) follows its seed, so one seed plays
// the same handshake again and another seed another one; once it goes, the system's entropy is
// back. Every secret of the network layer goes through it, and the program never seeds it.
#include "engine/net/SecretSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "NetHarness.h"
#include "TestSupport.h"

namespace {

// What the secrets made of one handshake, as the server's node for its client holds it.
struct Drawn {
  uint64_t nonce = 0, cookie = 0;
  std::vector<uint8_t> clientPublic, serverPublic;
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d) {
  auto hex = [&](const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) out << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
  };
  out << std::hex << "nonce " << d.nonce << ", cookie " << d.cookie << std::dec << ", client's public value ";
  hex(d.clientPublic);
  out << ", server's ";
  hex(d.serverPublic);
  return out;
}

Drawn handshake() {
  nettest::Harness h;
  nettest::RecordingHost* client = h.addClient("Pilot");
  for (int i = 0; i < 10 && client->nodes.empty(); ++i) h.step();
  EXPECT_EQ(h.server->nodes.size(), 1u);
  if (h.server->nodes.empty()) return {};
  const SessionKey::Handshake& k = h.server->nodes.front()->handshake;
  return {k.clientNonce, k.cookie, std::vector<uint8_t>(k.clientPublic, k.clientPublic + SessionKey::SIZE),
          std::vector<uint8_t>(k.serverPublic, k.serverPublic + SessionKey::SIZE)};
}

// Each secret on its own, so that one left to the system's source shows by name.
void expectEverySecretDiffers(const Drawn& a, const Drawn& b) {
  EXPECT_NE(a.nonce, b.nonce) << "the client's nonce";
  EXPECT_NE(a.cookie, b.cookie) << "the server's cookie";
  EXPECT_NE(a.clientPublic, b.clientPublic) << "the client's key pair";
  EXPECT_NE(a.serverPublic, b.serverPublic) << "the server's key pair";
}

TEST(SecretSource, OneSeedPlaysTheSameHandshakeAndAnotherSeedAnother) {
  std::vector<Drawn> bySeed;
  for (uint64_t seed : {0ull, 1ull, 2ull, 0xFFFFFFFFFFFFFFFFull}) {
    SecretSource::Seeded seeded(seed);
    const Drawn first = handshake();
    seeded.restart();
    EXPECT_EQ(handshake(), first) << "seed " << seed;
    for (const Drawn& other : bySeed) expectEverySecretDiffers(first, other);
    bySeed.push_back(first);
  }
}

TEST(SecretSource, TheSystemsSourceIsBackOnceTheSeededOneGoes) {
  Drawn underSeed;
  {
    SecretSource::Seeded outer(7);
    { SecretSource::Seeded inner(8); }
    underSeed = handshake();
  }
  {
    // The inner one took nothing from the outer one's stream, and left it in place.
    SecretSource::Seeded again(7);
    EXPECT_EQ(handshake(), underSeed);
  }
  const Drawn one = handshake(), two = handshake();
  expectEverySecretDiffers(one, two);
  expectEverySecretDiffers(one, underSeed);
}

// A secret drawn past the source would make a fuzz run unrepeatable; a seeded source in the
// program would hand its secrets to whoever knows the seed.
TEST(SecretSource, EverySecretGoesThroughItAndTheProgramNeverSeedsIt) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(BVM_SOURCE_DIR) / "src";
  const fs::path own = src / "engine" / "net";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    if (path.parent_path() == own && path.stem() == "SecretSource") continue;
    if (path.parent_path() == src / "platform" / "socket" && path.stem() == "SecretBytes") continue;
    const std::string text = testsupport::readFile(path.string());
    EXPECT_EQ(text.find("fillSecretBytes"), std::string::npos) << path << " draws past the secret source";
    EXPECT_EQ(text.find("SecretSource::Seeded"), std::string::npos) << path << " seeds the secret source";
  }
}

}  // namespace
