#pragma once
// An IPv4 address with a UDP port, kept as the 16-byte socket address the socket calls take:
// family, port and address in network byte order, then 8 zero bytes. A plain value.
#include <cstdint>
#include <string>

inline constexpr uint16_t NET_AF_INET = 2;

class NetAddress {
 public:
  static constexpr uint16_t FAMILY_INET = NET_AF_INET;
  static constexpr uint32_t LOCALHOST = 0x7F000001;
  static constexpr uint32_t BROADCAST = 0xFFFFFFFF;

  NetAddress() = default;
  // Resolves the host (see setBoth); a failed look-up leaves 127.0.0.1 port 0.
  NetAddress(const std::string& host, int portNumber);

  static NetAddress of(uint32_t ipv4, int portNumber) { return NetAddress().set(ipv4, portNumber); }

  // ipv4 in host order; the port keeps its low 16 bits.
  NetAddress& set(uint32_t ipv4, int portNumber);
  // "localhost" needs no look-up; anything else asks the system resolver (blocking). When the
  // look-up fails the address becomes 127.0.0.1 port 0, a warning is logged and false returned,
  // so the caller can tell the player instead of connecting to itself unawares.
  bool setBoth(const std::string& host, int portNumber);
  // "host:port" or "host" (port 0); the port is the number at the start of the text after
  // the first colon, 0 when there is none. Returns what setBoth returns.
  bool fromString(const std::string& text);
  // "a.b.c.d:port".
  std::string toString() const;
  // True when the text scans as "%d.%d.%d.%d:%d"; numbers are not range-checked.
  static bool parse(const char* text);

  uint32_t getIPv4() const;  // host order
  int getPort() const;       // host order
  void setPort(int portNumber);
  // 255.255.255.255, or the broadcast address of a network of 256 addresses or more (its last
  // byte 255): where a search reaches hosts at other addresses than its own.
  bool isBroadcast() const { return (getIPv4() & 0xFF) == 0xFF; }
  bool sameIPv4(const NetAddress& other) const { return getIPv4() == other.getIPv4(); }
  bool sameIPv4AndPort(const NetAddress& other) const {
    return sameIPv4(other) && getPort() == other.getPort();
  }

  // The socket address structure itself, SOCKET_ADDRESS_SIZE (16) bytes.
  const void* getSockAddr() const { return this; }
  void* getSockAddr() { return this; }

  // The structure's own fields, as the socket calls and the packet's address field read them:
  // port and address in network byte order.
  uint16_t family = FAMILY_INET;
  uint16_t port = 0;
  uint32_t address = 0;
  uint8_t zero[8] = {};
};

static_assert(sizeof(NetAddress) == 16, "NetAddress must keep the socket address layout");
