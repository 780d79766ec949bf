/*
 * Exchanges real datagrams over loopback and checks the returned codes: zero for success, WinSock
 * numbers for failure. openBound readies a socket, and receiveWithin polls it because a
 * non-blocking receive can come before the data.
 */
#include "platform/socket/UdpSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/net/NetAddress.h"

namespace {

// Every socket here lives on 127.0.0.1.
NetAddress loopback(int port) { return NetAddress::of(NetAddress::LOCALHOST, port); }

// Port 0 lets the system choose, so the real port is known only after getBoundAddress. A failed
// ASSERT leaves just this helper; the calling test runs on.
void openBound(platform::UdpSocket& s, NetAddress& bound) {
  ASSERT_EQ(s.create(), 0);
  ASSERT_EQ(s.setNonBlocking(), 0);
  ASSERT_EQ(s.setReceiveBufferSize(262144), 0);
  ASSERT_EQ(s.allowBroadcast(), 0);
  NetAddress want = loopback(0);
  ASSERT_EQ(s.bind(want.getSockAddr()), 0);
  ASSERT_EQ(s.getBoundAddress(bound.getSockAddr()), 0);
}

// Polls a non-blocking socket for a bounded time.
int receiveWithin(platform::UdpSocket& s, uint8_t* buffer, size_t capacity, size_t* got, NetAddress& from) {
  // Starting at "would block" lets the loop begin. It waits about a second at most (200 times 5
  // ms), and any other code, success or error, ends it.
  int rc = platform::WSA_EWOULDBLOCK;
  for (int i = 0; i < 200 && rc == platform::WSA_EWOULDBLOCK; ++i) {
    rc = s.receiveFrom(buffer, capacity, got, from.getSockAddr());
    if (rc == platform::WSA_EWOULDBLOCK) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return rc;
}

}  // namespace

TEST(UdpSocket, LoopbackDatagramAndNonBlockingReceive) {
  platform::UdpSocket a, b;
  NetAddress addrA, addrB;
  openBound(a, addrA);
  openBound(b, addrB);
  EXPECT_EQ(addrA.getIPv4(), NetAddress::LOCALHOST);
  EXPECT_NE(addrA.getPort(), 0);  // the system chose a free port

  uint8_t buffer[64];
  // Starts at 99 so that the 0 expected below must have been written by the call.
  size_t got = 99;
  NetAddress from;
  EXPECT_EQ(b.receiveFrom(buffer, sizeof buffer, &got, from.getSockAddr()), platform::WSA_EWOULDBLOCK);
  EXPECT_EQ(got, 0u);

  const uint8_t payload[] = {1, 2, 3, 250};
  ASSERT_EQ(a.sendTo(payload, sizeof payload, addrB.getSockAddr()), 0);
  ASSERT_EQ(receiveWithin(b, buffer, sizeof buffer, &got, from), 0);
  ASSERT_EQ(got, sizeof payload);
  EXPECT_EQ(0, std::memcmp(buffer, payload, got));
  EXPECT_TRUE(from.sameIPv4AndPort(addrA));
}

TEST(UdpSocket, FailuresComeBackAsWinSockCodes) {
  platform::UdpSocket a, b;
  NetAddress addrA, ignored;
  openBound(a, addrA);
  ASSERT_EQ(b.create(), 0);
  EXPECT_EQ(b.bind(addrA.getSockAddr()), 10048);  // WSAEADDRINUSE: the port is taken
  platform::UdpSocket closed;
  EXPECT_EQ(closed.sendTo(nullptr, 0, addrA.getSockAddr()), 10009);  // WSAEBADF
  EXPECT_FALSE(closed.isOpen());
}

TEST(UdpSocket, HostLookup) {
  uint32_t address = 0;
  ASSERT_EQ(platform::lookupHostIPv4("127.0.0.1", &address), 0);
  NetAddress a;
  // In a sockaddr_in the address follows two bytes of family and two of port, hence offset 4. It
  // is copied unswapped, so the lookup must deliver it in that structure's byte order.
  std::memcpy(static_cast<uint8_t*>(a.getSockAddr()) + 4, &address, 4);
  EXPECT_EQ(a.getIPv4(), NetAddress::LOCALHOST);
}
