/*
 * Runs one background thread that accepts connections one after another, from the constructor
 * until the destructor stops it. The test's thread reads the results meanwhile, so the request
 * list is guarded by a mutex and the refusal count is atomic.
 */
#pragma once
// A web server on 127.0.0.1 for tests: answers every HTTP request with a fixed status and
// body and keeps the requests it read; a connection that opens with anything but an HTTP
// request line (a TLS greeting) is closed unanswered, as a host without HTTPS would.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeHttpServer {
 public:
  FakeHttpServer(int status, std::string body) : replyStatus(status), replyBody(std::move(body)) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one; getsockname() then tells which, for
    // host().
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 4);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    // Started last, when the socket listens and the members that serve() uses are initialised.
    thread = std::thread([this] { serve(); });
  }
  ~FakeHttpServer() {
    ::shutdown(fd, SHUT_RDWR);
    // The shutdown makes the blocked accept() fail, which ends serve(). Joining before close()
    // keeps the thread from using a closed descriptor.
    if (thread.joinable()) thread.join();
    ::close(fd);
  }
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
      if (readRequest(c, request)) {
        std::string reply = "HTTP/1.1 " + std::to_string(replyStatus) + " X\r\nContent-Length: " +
                            std::to_string(replyBody.size()) + "\r\nConnection: close\r\n\r\n" + replyBody;
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        std::lock_guard<std::mutex> g(lock);
        answered.push_back(request);
      } else {
        // Also counts a connection that ends before its request is complete.
        ++refusedCount;
      }
      ::close(c);
    }
  }
  static bool readRequest(int c, std::string& request) {
    char buf[4096];
    size_t need = std::string::npos;
    for (;;) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      request.append(buf, static_cast<size_t>(n));
      // Five bytes are needed to recognise "POST ", so a shorter first piece is not judged yet.
      if (request.rfind("GET ", 0) != 0 && request.rfind("POST ", 0) != 0 && request.size() >= 5) return false;
      size_t end = request.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        size_t cl = request.find("Content-Length: ");
        // Total length of the request: header, blank line, announced body. With the header ending
        // at 34 and "Content-Length: 3", need is 34 + 4 + 3 = 41. A length found behind the
        // header's end belongs to the body and is ignored.
        need = end + 4 + (cl != std::string::npos && cl < end ? std::stoul(request.substr(cl + 16)) : 0);
      }
      if (need != std::string::npos && request.size() >= need) return true;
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
