#include "engine/core/UploadKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FakeHttpServer.h"
#include "engine/core/HttpUpload.h"

namespace {
int32_t waitForResult(HttpUpload& upload) {
  for (int i = 0; i < 1000; ++i) {
    int32_t s = upload.state.load(std::memory_order_acquire);
    if (s == HttpUpload::STATE_FAILED || s == HttpUpload::STATE_SUCCEEDED) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}
}  // namespace

// A running request is kept while its worker runs and freed by the first collect after it
// has finished; an idle one is freed at once.
TEST(UploadKeeper, KeepsRunningRequestsUntilTheyFinish) {
  ASSERT_EQ(UploadKeeper::collect(), 0u);
  UploadKeeper::adopt(std::make_unique<HttpUpload>("127.0.0.1:1", "/x"));
  EXPECT_EQ(UploadKeeper::collect(), 0u) << "an idle upload is not kept";

  // A server that accepts but never answers until told: the request stays running.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd, 1);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  auto upload = std::make_unique<HttpUpload>("127.0.0.1:" + std::to_string(ntohs(addr.sin_port)), "/x");
  HttpUpload* raw = upload.get();
  upload->start();
  EXPECT_EQ(raw->state.load(), HttpUpload::STATE_RUNNING) << "running from start on, not from when the worker runs";
  const auto before = std::chrono::steady_clock::now();
  UploadKeeper::adopt(std::move(upload));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500)) << "adopting never waits";
  EXPECT_EQ(UploadKeeper::collect(), 1u);
  int c = ::accept(fd, nullptr, nullptr);
  const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
  char buf[4096];
  ::recv(c, buf, sizeof buf, 0);
  ::send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
  ::close(c);
  ::close(fd);
  size_t left = 1;
  for (int i = 0; i < 500 && left; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    left = UploadKeeper::collect();
  }
  EXPECT_EQ(left, 0u);
}

// HTTPS is tried first; a host that answers only plain HTTP gets the request over HTTP, and a
// plain-HTTP upload never tries TLS.
TEST(HttpUploadTransport, HttpsWhereOfferedFallsBackToPlainHttp) {
  const struct {
    HttpUpload::Transport transport;
    int refusedGreetings;
  } cases[] = {{HttpUpload::Transport::Http, 0}, {HttpUpload::Transport::HttpsWhereOffered, 1}};
  for (const auto& c : cases) {
    FakeHttpServer server(200, "fine");
    HttpUpload upload(server.host(), "/bvm/nettest.php");
    upload.transport = c.transport;
    upload.addPart("gameName", "", "BVM", 3);
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_SUCCEEDED) << upload.errorText;
    EXPECT_EQ(upload.response, "fine");
    EXPECT_FALSE(upload.bUsedHttps);
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.refused(), c.refusedGreetings);
  }
}
