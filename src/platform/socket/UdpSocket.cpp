/*
 * Wraps one IPv4 datagram socket and a host name look-up, turning system errors into WinSock
 * numbers, with 0 for success. create opens the descriptor that the options, bind, sendTo and
 * receiveFrom then work on, until close gives it up. Addresses pass through as raw bytes in
 * sockaddr_in layout, port and address in network order. The look-up needs no socket; it shares
 * only the error numbering.
 */
#include "platform/socket/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Codes with no WinSock counterpart land outside the WinSock ranges, so their name is unknown.
constexpr int UNMAPPED_ERRNO_BASE = 20000;

// errno must be read before another library call can overwrite it, so callers use this straight
// after the failing call.
int lastError() { return wsaCodeFromErrno(errno); }

}  // namespace

int wsaCodeFromErrno(int error) {
  switch (error) {
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES: case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: case ENFILE: return 10024;
    // On Linux EWOULDBLOCK is the same number as EAGAIN, so this case covers both.
    case EAGAIN: return WSA_EWOULDBLOCK;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET: return WSA_ECONNRESET;
    case ENOBUFS: case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    // Keeps the errno recoverable: EPIPE, 32 on Linux, becomes 20032.
    default: return UNMAPPED_ERRNO_BASE + error;
  }
}

UdpSocket::~UdpSocket() { close(); }

int UdpSocket::create() {
  // Closing first keeps a repeated create from leaking the old descriptor. Options and binding go
  // with it and must be set again.
  close();
  fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  return fd < 0 ? lastError() : 0;
}

int UdpSocket::setNonBlocking() {
  int flags = ::fcntl(fd, F_GETFL, 0);
  // The flags just read are kept and one is added; writing O_NONBLOCK alone would clear the
  // others.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return lastError();
  return 0;
}

int UdpSocket::setReceiveBufferSize(int bytes) {
  // Linux may adjust or cap the size, so success does not promise exactly this many bytes.
  return ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) < 0 ? lastError() : 0;
}

int UdpSocket::allowBroadcast() {
  int on = 1;
  return ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) < 0 ? lastError() : 0;
}

int UdpSocket::bind(const void* socketAddress) {
  sockaddr_in a{};
  // The caller must supply a full sockaddr_in; copying it removes any alignment demand, and the
  // family it holds is overwritten.
  std::memcpy(&a, socketAddress, sizeof a);
  a.sin_family = AF_INET;
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0 ? lastError() : 0;
}

int UdpSocket::getBoundAddress(void* socketAddress) const {
  sockaddr_in a{};
  socklen_t size = sizeof a;
  // After a bind to port 0 this is how the port chosen by the system becomes known.
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) < 0) return lastError();
  std::memset(a.sin_zero, 0, sizeof a.sin_zero);
  std::memcpy(socketAddress, &a, sizeof a);
  return 0;
}

int UdpSocket::sendTo(const uint8_t* data, size_t size, const void* socketAddress) {
  sockaddr_in a{};
  std::memcpy(&a, socketAddress, sizeof a);
  a.sin_family = AF_INET;
  ssize_t sent = ::sendto(fd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  // A datagram is taken whole or refused, so there is no partial send to continue.
  return sent < 0 ? lastError() : 0;
}

// A datagram longer than capacity is cut to fit, without an error. An empty datagram returns 0
// with *received 0, so only the return value tells it from a failure. The source address is
// written on success alone.
int UdpSocket::receiveFrom(uint8_t* buffer, size_t capacity, size_t* received, void* sourceAddress) {
  sockaddr_in a{};
  socklen_t size = sizeof a;
  *received = 0;
  ssize_t got = ::recvfrom(fd, buffer, capacity, 0, reinterpret_cast<sockaddr*>(&a), &size);
  if (got < 0) {
    // Linux reports an ICMP port-unreachable as ECONNREFUSED on the next receive; Windows
    // calls it a reset, which the caller skips silently.
    if (errno == ECONNREFUSED) return WSA_ECONNRESET;
    return lastError();
  }
  *received = static_cast<size_t>(got);
  a.sin_family = AF_INET;
  // Clears the padding so that equal addresses are also equal byte for byte.
  std::memset(a.sin_zero, 0, sizeof a.sin_zero);
  std::memcpy(sourceAddress, &a, sizeof a);
  return 0;
}

void UdpSocket::close() {
  if (fd >= 0) ::close(fd);
  // Makes a second close do nothing, and keeps a descriptor number that the system reuses from
  // being closed by mistake.
  fd = -1;
}

namespace {
HostLookup hostLookupOverride = nullptr;
}

void setHostLookup(HostLookup lookup) { hostLookupOverride = lookup; }

int lookupHostIPv4(const std::string& host, uint32_t* addressNetworkOrder) {
  // A set override replaces the system resolver completely, and its result goes back unchanged;
  // setting null brings the resolver back.
  if (hostLookupOverride) return hostLookupOverride(host, addressNetworkOrder);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Naming one socket type keeps getaddrinfo from listing each address once per type.
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* result = nullptr;
  int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &result);
  if (rc != 0 || !result) {
    if (result) ::freeaddrinfo(result);
    // A temporary resolver failure keeps its own code, 11002, so a caller can tell it from a name
    // that was not found.
    return rc == EAI_AGAIN ? 11002 : WSA_HOST_NOT_FOUND;
  }
  int answer = WSA_HOST_NOT_FOUND;
  for (addrinfo* it = result; it; it = it->ai_next) {
    if (it->ai_family == AF_INET && it->ai_addrlen >= sizeof(sockaddr_in)) {
      *addressNetworkOrder = reinterpret_cast<const sockaddr_in*>(it->ai_addr)->sin_addr.s_addr;
      // The first IPv4 entry wins. On failure the caller's address is left untouched.
      answer = 0;
      break;
    }
  }
  ::freeaddrinfo(result);
  return answer;
}

}  // namespace platform
