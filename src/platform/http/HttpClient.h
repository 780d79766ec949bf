#pragma once
// One synchronous HTTP request, run on the caller's (worker) thread.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class HttpStage {
  Done,     // a status line was received; see status
  Session,  // the HTTP library could not be set up
  Connect,  // host look-up or connection failed
  Send,     // sending the request failed
  Status,   // no status code could be read
  Read,     // the response body could not be read completely
};

struct HttpReply {
  HttpStage stage = HttpStage::Session;
  uint32_t errorCode = 0;  // the library's code for the failing stage
  int status = 0;
  std::string body;
};

// host may carry a port ("host:port") and a scheme ("https://host", "http://host"); headers
// are "Name: value" lines without line ends. A non-empty body is sent as POST, otherwise the
// request is a GET. HTTPS, with the peer's certificate checked, when the host's scheme or
// `secure` asks for it (a host that offers no TLS then fails at the Connect stage); else plain
// HTTP.
HttpReply httpRequest(const std::string& host, const std::string& path, const std::vector<std::string>& headers,
                      const std::vector<uint8_t>& body, const std::string& agent, bool secure = false);

}  // namespace platform
