#include "engine/core/HttpUpload.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Answers exactly one request on 127.0.0.1 with a fixed status and body, and keeps the raw request.
class OneShotHttpServer {
 public:
  OneShotHttpServer(int status, std::string body) : replyStatus(status), replyBody(std::move(body)) {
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
    ::shutdown(fd, SHUT_RDWR);
    if (thread.joinable()) thread.join();
    ::close(fd);
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(port); }
  std::string request;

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
      size_t end = request.find("\r\n\r\n");
      if (end != std::string::npos && need == std::string::npos) {
        size_t cl = request.find("Content-Length: ");
        need = end + 4 + (cl != std::string::npos && cl < end ? std::stoul(request.substr(cl + 16)) : 0);
      }
      if (need != std::string::npos && request.size() >= need) break;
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
  std::thread thread;
};

int32_t waitForResult(HttpUpload& upload) {
  for (int i = 0; i < 1000; ++i) {
    int32_t s = upload.state.load(std::memory_order_acquire);
    if (s == HttpUpload::STATE_FAILED || s == HttpUpload::STATE_SUCCEEDED) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

std::string bodyText(const HttpUpload& u) { return std::string(u.getBody().begin(), u.getBody().end()); }

}  // namespace

TEST(HttpUpload, MultipartBodyLayout) {
  HttpUpload upload("h", "/p");
  upload.addPart("gameName", "", "BVM", 3);
  upload.addPart("screenshot", "shot.jpg", "\x01\x00\x02", 3);
  const std::string delimiter = std::string("\r\n--") + HttpUpload::BOUNDARY + "\r\n";
  const std::string expected = delimiter + "Content-Disposition: form-data; name=\"gameName\"\r\n\r\nBVM" + delimiter +
                               "Content-Disposition: form-data; name=\"screenshot\"; filename=\"shot.jpg\"\r\n"
                               "Content-Type: application/octet-stream\r\n\r\n" + std::string("\x01\x00\x02", 3);
  EXPECT_EQ(bodyText(upload), expected);
  EXPECT_EQ(std::strlen(HttpUpload::BOUNDARY), 40u);
}

TEST(HttpUpload, PostSendsHeadersBodyAndSplitsResponse) {
  OneShotHttpServer server(200, "first\r\nsecond\r\n");
  HttpUpload upload(server.host(), "/bvm/nettest.php");
  upload.addPart("gameName", "", "BVM", 3);
  upload.start();
  ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_SUCCEEDED) << upload.errorText;
  EXPECT_EQ(upload.response, "first\r\nsecond\r\n");
  EXPECT_EQ(upload.responseLines, (std::vector<std::string>{"first", "second"}));

  const std::string& req = server.request;
  EXPECT_EQ(req.rfind("POST /bvm/nettest.php HTTP/1.1\r\n", 0), 0u) << req;
  EXPECT_NE(req.find("\r\nAccept: */*\r\n"), std::string::npos);
  EXPECT_NE(req.find("\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"),
            std::string::npos);
  EXPECT_NE(req.find("\r\nPragma: no-cache\r\n"), std::string::npos);
  EXPECT_NE(req.find("\r\nUser-Agent: BVM\r\n"), std::string::npos);
  // The body ends with the 48-byte closing delimiter.
  const std::string closing = std::string("\r\n--") + HttpUpload::BOUNDARY + "--\r\n";
  ASSERT_EQ(closing.size(), 48u);
  EXPECT_EQ(req.substr(req.size() - closing.size()), closing);
}

TEST(HttpUpload, NoPartsIsAGetWithoutBody) {
  OneShotHttpServer server(204, "");
  HttpUpload upload(server.host(), "/x");
  upload.start();
  ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_SUCCEEDED) << upload.errorText;
  EXPECT_EQ(server.request.rfind("GET /x HTTP/1.1\r\n", 0), 0u) << server.request;
  EXPECT_TRUE(upload.getBody().empty());
  EXPECT_EQ(upload.response, "");
  EXPECT_TRUE(upload.responseLines.empty());
}

TEST(HttpUpload, FailuresEndInStateFailedWithTheirText) {
  {
    OneShotHttpServer server(404, "missing");
    HttpUpload upload(server.host(), "/x");
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_FAILED);
    EXPECT_EQ(upload.errorText, "Failed with HTTP status code 404");
  }
  {
    // A port on loopback that nothing listens on.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);
    HttpUpload upload("127.0.0.1:" + std::to_string(port), "/x");
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_FAILED);
    EXPECT_EQ(upload.errorText.rfind("Could not connect (error ", 0), 0u) << upload.errorText;
  }
}
