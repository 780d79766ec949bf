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

// host may carry a port ("host:port") and a scheme ("https://host"; without one the request is
// plain HTTP); headers are "Name: value" lines without line ends.
// A non-empty body is sent as POST, otherwise the request is a GET.
HttpReply httpRequest(const std::string& host, const std::string& path, const std::vector<std::string>& headers,
                      const std::vector<uint8_t>& body, const std::string& agent);

}  // namespace platform
