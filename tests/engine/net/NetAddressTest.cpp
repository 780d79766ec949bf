/*
 * Checks address text and bytes in both directions: the raw socket layout, text turned into
 * addresses through the host lookup, and the form check that parse makes. The name tests put a
 * fake lookup in place for their own scope, so their answers do not depend on the machine's name
 * service.
 */
#include "engine/net/NetAddress.h"

#include <gtest/gtest.h>

#include <cstring>

#include "NetTestSupport.h"
#include "platform/socket/UdpSocket.h"

namespace {

// Knows one name; everything else is not found. No query leaves the machine.
int fakeLookup(const std::string& host, uint32_t* address) {
  // The four bytes are copied as they lie in memory, so the result is in network order on any
  // host.
  if (host == "pilot.test") {
    const uint8_t bytes[4] = {10, 0, 0, 5};
    std::memcpy(address, bytes, 4);
    return 0;
  }
  return platform::WSA_HOST_NOT_FOUND;
}

// Ties the fake lookup to a scope: the destructor clears the hook even when an assertion leaves
// the test early, so a later test does not inherit it.
class FakeResolver {
 public:
  FakeResolver() { platform::setHostLookup(fakeLookup); }
  ~FakeResolver() { platform::setHostLookup(nullptr); }
};

}  // namespace

TEST(NetAddress, SocketAddressLayoutIsNetworkOrder) {
  NetAddress a = NetAddress::of(0xC0A80102, 1234);
  uint8_t bytes[16];
  std::memcpy(bytes, a.getSockAddr(), 16);
  // Port 1234 is 0x04D2, high byte first; 0xC0A80102 is 192.168.1.2. The leading 2, 0 is the
  // address family in a little-endian host's order.
  const uint8_t expected[16] = {2, 0, 0x04, 0xD2, 192, 168, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(bytes, expected, 16));
  EXPECT_EQ(a.getIPv4(), 0xC0A80102u);
  EXPECT_EQ(a.getPort(), 1234);
  EXPECT_EQ(NetAddress().toString(), "0.0.0.0:0");
}

// The port keeps its low 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535. Text that is no
// number gives 0. A failed lookup returns false yet leaves loopback with port 0, dropping the port
// that was asked for.
TEST(NetAddress, FromStringTable) {
  nettest::NetEngine engine;
  FakeResolver resolver;
  struct Case {
    const char* text;
    const char* expected;
    bool resolved;
  } cases[] = {
      {"localhost:23016", "127.0.0.1:23016", true},
      {"localhost", "127.0.0.1:0", true},
      {"localhost:70000", "127.0.0.1:4464", true},
      {"localhost:x", "127.0.0.1:0", true},
      {"localhost:-1", "127.0.0.1:65535", true},
      {"pilot.test:23016", "10.0.0.5:23016", true},
      {"pilot.test", "10.0.0.5:0", true},
      {"nowhere.test:23016", "127.0.0.1:0", false},
  };
  for (const Case& c : cases) {
    NetAddress a;
    EXPECT_EQ(a.fromString(c.text), c.resolved) << c.text;
    EXPECT_EQ(a.toString(), c.expected) << c.text;
  }
  // An unresolvable host is no longer silent: the caller and the log both hear of it.
  EXPECT_EQ(engine.countInLog("WARNING: NetAddress::setBoth(): could not resolve host 'nowhere.test'"), 1);
}

TEST(NetAddress, RealResolverTakesDottedText) {
  NetAddress a;
  ASSERT_TRUE(a.setBoth("127.0.0.1", 5));
  EXPECT_EQ(a.toString(), "127.0.0.1:5");
  NetAddress b("localhost", 23016);
  EXPECT_TRUE(a.sameIPv4(b));
  EXPECT_FALSE(a.sameIPv4AndPort(b));
  b.setPort(5);
  EXPECT_TRUE(a.sameIPv4AndPort(b));
}

TEST(NetAddress, ParseTable) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"1.2.3.4:5", true}, {"300.1.1.1:5", true}, {"1.2.3.4:5trailing", true},
      {"1.2.3.4", false},  {"host.test:23016", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NetAddress::parse(c.text), c.ok) << c.text;
  EXPECT_FALSE(NetAddress::parse(nullptr));
}
