#pragma once
// One synchronous HTTP request, run on the caller's (worker) thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What a reply may bring before the transfer is cut: far above what any screen shows of it
// (4 KB, 32 lines), far below what could strain the program.
inline constexpr size_t HTTP_MAX_BODY_BYTES = 64 * 1024;
inline constexpr size_t HTTP_MAX_HEADER_BYTES = 16 * 1024;

enum class HttpStage {
  Done,         // a status line was received; see status
  Session,      // the HTTP library could not be set up
  Connect,      // host look-up or connection failed
  Send,         // sending the request failed
  Status,       // no status code could be read
  Read,         // the connection failed while the reply came in (reset, closed early)
  HeaderLimit,  // the reply's header passed HTTP_MAX_HEADER_BYTES: cut
  BodyLimit,    // the reply's body passed HTTP_MAX_BODY_BYTES: cut
};

struct HttpReply {
  HttpStage stage = HttpStage::Session;
  uint32_t errorCode = 0;  // the library's code for the failing stage
  int status = 0;
  std::string body;  // at most HTTP_MAX_BODY_BYTES
};

// host may carry a port ("host:port") and a scheme ("https://host", "http://host"); headers
// are "Name: value" lines without line ends. A non-empty body is sent as POST, otherwise the
// request is a GET. HTTPS, with the peer's certificate checked, when the host's scheme or
// `secure` asks for it (a host that offers no TLS then fails at the Connect stage); else plain
// HTTP.
HttpReply httpRequest(const std::string& host, const std::string& path, const std::vector<std::string>& headers,
                      const std::vector<uint8_t>& body, const std::string& agent, bool secure = false);

}  // namespace platform
