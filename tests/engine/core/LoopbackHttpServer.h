#pragma once
// A web server for tests on 127.0.0.1 only: it answers exactly one request with a fixed status
// and body and keeps the raw request. Held, it answers only once released, so a test can look
// at a request that is still running.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace httptest {

class OneShotHttpServer {
 public:
  OneShotHttpServer(int status, std::string body, bool held = false)
      : replyStatus(status), replyBody(std::move(body)), bHeld(held) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 1);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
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
    char buf[4096];
    size_t need = std::string::npos;
    while (true) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
      // A TLS handshake (its first byte 0x16): this server speaks plain HTTP only and hangs up.
      if (request[0] == '\x16') {
        ::close(c);
        return;
      }
      size_t end = request.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        size_t cl = request.find("Content-Length: ");
        need = end + 4 + (cl != std::string::npos && cl < end ? std::stoul(request.substr(cl + 16)) : 0);
      }
      if (need != std::string::npos && request.size() >= need) break;
    }
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [this] { return !bHeld; });
    }
    std::string reply = "HTTP/1.1 " + std::to_string(replyStatus) + " X\r\nContent-Length: " +
                        std::to_string(replyBody.size()) + "\r\nConnection: close\r\n\r\n" + replyBody;
    ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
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

// A port on loopback that nothing listens on.
inline int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

}  // namespace httptest
