#pragma once
// WinSock 1.1 stand-in for the network layer: one non-blocking, broadcast-enabled IPv4
// datagram socket, and the host look-up. Addresses cross this boundary as the 16-byte IPv4
// socket address the game stores (family, port and address in network order, 8 zero bytes),
// and failures as the WinSock error codes the game names in its messages.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int SOCKET_ADDRESS_SIZE = 16;

// WinSock error codes the callers test for by value.
inline constexpr int WSA_EWOULDBLOCK = 10035;
inline constexpr int WSA_ECONNRESET = 10054;
inline constexpr int WSA_HOST_NOT_FOUND = 11001;

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Each returns 0 on success or the WinSock code of the failure.
  int create();
  int setNonBlocking();
  int setReceiveBufferSize(int bytes);
  int allowBroadcast();
  int bind(const void* socketAddress);
  int getBoundAddress(void* socketAddress) const;
  int sendTo(const uint8_t* data, size_t size, const void* socketAddress);
  // Fills `received` and the source address; a port unreachable report from an earlier send
  // comes back as WSA_ECONNRESET, as the game expects of Windows.
  int receiveFrom(uint8_t* buffer, size_t capacity, size_t* received, void* sourceAddress);
  void close();
  bool isOpen() const { return fd >= 0; }

 private:
  int fd = -1;
};

// IPv4 look-up of a host name or dotted text. Returns 0 and the first address (network
// order) or the WinSock code of the failure. Blocks until the resolver answers.
int lookupHostIPv4(const std::string& host, uint32_t* addressNetworkOrder);

// Replaces the system resolver (nullptr restores it): tests answer look-ups themselves so
// that no query ever leaves the machine.
using HostLookup = int (*)(const std::string& host, uint32_t* addressNetworkOrder);
void setHostLookup(HostLookup lookup);

// The WinSock code that stands for a POSIX errno value.
int wsaCodeFromErrno(int error);

}  // namespace platform
