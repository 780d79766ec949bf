#pragma once
// Web servers for tests on 127.0.0.1 only, answering with a fixed status and body.
// OneShotHttpServer answers exactly one request and keeps it; held, it answers only once
// released, so a test can look at a request that is still running. FakeHttpServer answers every
// request and keeps them all. RawHttpServer answers every request with bytes of its own making,
// as a hostile service would. All speak plain HTTP only: a connection that opens with anything
// but an HTTP request line (a TLS greeting) is closed unanswered, as a host without HTTPS would.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/types.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httptest {

// A listening socket on a free loopback port.
inline int listenOnLoopback(int backlog, int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd, backlog);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

// Reads one whole request (its header and the body its Content-Length names) into `request`;
// false when the peer stops first or does not open with a GET or POST request line.
inline bool readHttpRequest(int c, std::string& request) {
  char buf[4096];
  size_t need = std::string::npos;
  for (;;) {
    ssize_t n = ::recv(c, buf, sizeof buf, 0);
    if (n <= 0) return false;
    request.append(buf, static_cast<size_t>(n));
    if (request.size() >= 5 && request.rfind("GET ", 0) != 0 && request.rfind("POST ", 0) != 0) return false;
    size_t end = request.find("\r\n\r\n");
    if (end != std::string::npos && need == std::string::npos) {
      size_t cl = request.find("Content-Length: ");
      need = end + 4 + (cl != std::string::npos && cl < end ? std::stoul(request.substr(cl + 16)) : 0);
    }
    if (need != std::string::npos && request.size() >= need) return true;
  }
}

inline void sendHttpReply(int c, int status, const std::string& body) {
  std::string reply = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body;
  ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
}

class OneShotHttpServer {
 public:
  OneShotHttpServer(int status, std::string body, bool held = false)
      : replyStatus(status), replyBody(std::move(body)), bHeld(held) {
    fd = listenOnLoopback(1, port);
    thread = std::thread([this] { serve(); });
  }
  ~OneShotHttpServer() {
    release();
    ::shutdown(fd, SHUT_RDWR);
    if (thread.joinable()) thread.join();
    ::close(fd);
  }
  OneShotHttpServer(const OneShotHttpServer&) = delete;
  OneShotHttpServer& operator=(const OneShotHttpServer&) = delete;

  std::string host() const { return "127.0.0.1:" + std::to_string(port); }
  // A held server answers from here on.
  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    bHeld = false;
    wake.notify_all();
  }
  // Read it once the request has ended (the answer is sent after the whole request came in).
  std::string request;
  // The form's body: what follows the request's header.
  std::string body() const {
    const size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
  }

 private:
  void serve() {
    int c = ::accept(fd, nullptr, nullptr);
    if (c < 0) return;
    if (!readHttpRequest(c, request) && (request.empty() || request[0] == '\x16')) {
      ::close(c);
      return;
    }
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return !bHeld; });
    }
    sendHttpReply(c, replyStatus, replyBody);
    ::close(c);
  }
  int fd = -1;
  int port = 0;
  int replyStatus;
  std::string replyBody;
  bool bHeld;
  std::mutex mutex;
  std::condition_variable wake;
  std::thread thread;
};

class FakeHttpServer {
 public:
  FakeHttpServer(int status, std::string body) : replyStatus(status), replyBody(std::move(body)) {
    fd = listenOnLoopback(4, port);
    thread = std::thread([this] { serve(); });
  }
  ~FakeHttpServer() {
    ::shutdown(fd, SHUT_RDWR);
    if (thread.joinable()) thread.join();
    ::close(fd);
  }
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  std::string host() const { return "127.0.0.1:" + std::to_string(port); }
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> g(lock);
    return answered;
  }
  int refused() const { return refusedCount.load(); }

 private:
  void serve() {
    for (;;) {
      int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      if (readHttpRequest(c, request)) {
        // Kept before the reply goes out: a test reads it as soon as its request has ended.
        {
          std::lock_guard<std::mutex> g(lock);
          answered.push_back(request);
        }
        sendHttpReply(c, replyStatus, replyBody);
      } else {
        ++refusedCount;
      }
      ::close(c);
    }
  }
  int fd = -1;
  int port = 0;
  int replyStatus;
  std::string replyBody;
  std::thread thread;
  std::mutex lock;
  std::vector<std::string> answered;
  std::atomic<int> refusedCount{0};
};

// Answers every request with `reply` as it stands (status line and header included), then
// `fillBytes` bytes of `fill` repeated, then ends the connection: closed, or reset as a failing
// peer resets it. Sending stops when the client goes first.
class RawHttpServer {
 public:
  enum class End { Close, Reset };
  explicit RawHttpServer(std::string reply, size_t fillBytes = 0, std::string fill = "x", End end = End::Close) {
    answerWith(std::move(reply), fillBytes, std::move(fill), end);
    fd = listenOnLoopback(4, port);
    thread = std::thread([this] { serve(); });
  }
  // The answer to the requests from here on.
  void answerWith(std::string reply, size_t fillBytes, std::string fill, End end) {
    std::lock_guard<std::mutex> g(lock);
    replyBytes = std::move(reply);
    fillCount = fillBytes;
    block.clear();
    while (!fill.empty() && block.size() < 65536) block += fill;
    ending = end;
  }
  ~RawHttpServer() {
    ::shutdown(fd, SHUT_RDWR);
    if (thread.joinable()) thread.join();
    ::close(fd);
  }
  RawHttpServer(const RawHttpServer&) = delete;
  RawHttpServer& operator=(const RawHttpServer&) = delete;

  std::string host() const { return "127.0.0.1:" + std::to_string(port); }
  int answered() const { return answeredCount.load(); }

 private:
  static bool sendAll(int c, const char* data, size_t size) {
    while (size > 0) {
      const ssize_t n = ::send(c, data, size, MSG_NOSIGNAL);
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  void serve() {
    for (;;) {
      int c = ::accept(fd, nullptr, nullptr);
      if (c < 0) return;
      std::string request;
      if (readHttpRequest(c, request)) {
        ++answeredCount;
        std::lock_guard<std::mutex> g(lock);
        bool going = sendAll(c, replyBytes.data(), replyBytes.size());
        for (size_t left = block.empty() ? 0 : fillCount; going && left > 0;) {
          const size_t n = std::min(left, block.size());
          going = sendAll(c, block.data(), n);
          left -= n;
        }
        if (ending == End::Reset) {
          const linger abort{1, 0};
          ::setsockopt(c, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
      }
      ::close(c);
    }
  }
  int fd = -1;
  int port = 0;
  std::mutex lock;
  std::string replyBytes;
  size_t fillCount = 0;
  std::string block;  // the fill, repeated to a size worth a send
  End ending = End::Close;
  std::atomic<int> answeredCount{0};
  std::thread thread;
};

// A port on loopback that nothing listens on.
inline int closedPort() {
  int port = 0;
  ::close(listenOnLoopback(1, port));
  return port;
}

}  // namespace httptest
