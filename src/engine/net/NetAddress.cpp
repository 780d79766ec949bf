/*
 * Converts IPv4 addresses and ports between host-order numbers, text and the network-order fields
 * that the socket calls take. The numeric and host setters first reset the whole object, so the
 * family and zero bytes hold whatever was there before. Parsing "host:port" ends in the host
 * setter, so it can block on the resolver too.
 */
#include "engine/net/NetAddress.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/core/LogWarning.h"
#include "engine/core/TextUtils.h"
#include "platform/socket/UdpSocket.h"

namespace {

// The swap is its own inverse, so one function serves storing and reading. On a little-endian
// machine 0x7F000001 is stored as 0x0100007F; on a big-endian one it passes unchanged.
uint32_t swap32(uint32_t v) { return std::endian::native == std::endian::little ? __builtin_bswap32(v) : v; }
uint16_t swap16(uint16_t v) { return std::endian::native == std::endian::little ? __builtin_bswap16(v) : v; }

}  // namespace

NetAddress::NetAddress(const std::string& host, int portNumber) { setBoth(host, portNumber); }

NetAddress& NetAddress::set(uint32_t ipv4, int portNumber) {
  *this = NetAddress();
  address = swap32(ipv4);
  setPort(portNumber);
  return *this;
}

bool NetAddress::setBoth(const std::string& host, int portNumber) {
  *this = NetAddress();
  if (host == "localhost") {
    set(LOCALHOST, portNumber);
    return true;
  }
  uint32_t resolved = 0;
  int rc = platform::lookupHostIPv4(host, &resolved);
  if (rc != 0) {
    logWarning("NetAddress::setBoth", "could not resolve host '%s' (error %d).", host.c_str(), rc);
    set(LOCALHOST, 0);
    return false;
  }
  // Stored without a swap: the look-up result is taken as network order, unlike the argument of
  // set().
  address = resolved;
  setPort(portNumber);
  return true;
}

bool NetAddress::fromString(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos) return setBoth(text, 0);
  // Read like a C integer scan, but wrapping instead of overflowing: only the low 16 bits count.
  const char* p = text.c_str() + colon + 1;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = (*p++ == '-');
  uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<uint32_t>(*p - '0');
  // Wraps modulo 2^32, so ":-1" becomes 0xFFFFFFFF and gives port 65535, while ":65537" gives port
  // 1.
  if (negative) value = 0u - value;
  return setBoth(text.substr(0, colon), static_cast<int>(value & 0xFFFFu));
}

std::string NetAddress::toString() const {
  uint32_t a = getIPv4();
  return formatString("%d.%d.%d.%d:%d", static_cast<int>(a >> 24), static_cast<int>((a >> 16) & 255),
                      static_cast<int>((a >> 8) & 255), static_cast<int>(a & 255), getPort());
}

bool NetAddress::parse(const char* text) {
  if (!text) return false;
  int a, b, c, d, p;
  return std::sscanf(text, "%d.%d.%d.%d:%d", &a, &b, &c, &d, &p) == 5;
}

uint32_t NetAddress::getIPv4() const { return swap32(address); }

int NetAddress::getPort() const { return swap16(port); }

void NetAddress::setPort(int portNumber) { port = swap16(static_cast<uint16_t>(portNumber & 0xFFFF)); }
