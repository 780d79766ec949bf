#include "engine/core/UploadKeeper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "engine/core/HttpUpload.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaBase.h"

using httptest::FakeHttpServer;
using httptest::OneShotHttpServer;

namespace {

struct Delivery {
  const OxaBase* owner;
  int32_t state;
  std::string response;
};

class UploadKeeperTest : public testing::Test {
 protected:
  void TearDown() override {
    // Nothing of one test stays in the program's keeper for the next.
    EXPECT_TRUE(deliverAll(nullptr)) << "requests still kept";
  }
  std::unique_ptr<HttpUpload> started(const std::string& host) {
    auto upload = std::make_unique<HttpUpload>(host, "/x");
    upload->addPart("a", "", "1", 1);
    upload->start();
    return upload;
  }
  UploadKeeper::Outcome recorder() {
    return [this](const HttpUpload& u, OxaBase* owner) {
      delivered.push_back({owner, u.state.load(), u.response});
    };
  }
  // Delivers for the owner until the keeper holds nothing more; false after two seconds.
  bool deliverAll(OxaBase* owner) {
    UploadKeeper& k = UploadKeeper::instance();
    for (int i = 0; i < 200 && k.count() > 0; ++i) {
      k.deliver(owner);
      if (k.count() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return k.count() == 0;
  }

  Oxa engine;  // a bare engine: the owners' live-object list
  std::vector<Delivery> delivered;
};

}  // namespace

// A finished request's outcome goes to its own owner only, once; a running one waits.
TEST_F(UploadKeeperTest, OutcomeReachesItsOwnerOnceFinished) {
  OxaBase mine, other;
  OneShotHttpServer server(200, "answer", true);
  UploadKeeper::instance().keep(started(server.host()), &mine, recorder());
  UploadKeeper::instance().deliver(&mine);
  EXPECT_TRUE(delivered.empty()) << "still running";
  server.release();
  for (int i = 0; i < 200 && UploadKeeper::instance().count() > 0; ++i) {
    UploadKeeper::instance().deliver(&other);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(delivered.empty()) << "another owner takes nothing";
  ASSERT_TRUE(deliverAll(&mine));
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].owner, &mine);
  EXPECT_EQ(delivered[0].state, HttpUpload::STATE_SUCCEEDED);
  EXPECT_EQ(delivered[0].response, "answer");
  UploadKeeper::instance().deliver(&mine);
  EXPECT_EQ(delivered.size(), 1u) << "delivered once";
}

// The owner goes while its request runs: the request stays alive for its worker, nothing
// waits for it, and its outcome comes with no owner once it ends.
TEST_F(UploadKeeperTest, OwnerGoneWhileRunningNeitherFreesNorWaits) {
  OneShotHttpServer server(500, "", true);
  auto owner = std::make_unique<OxaBase>();
  UploadKeeper::instance().keep(started(server.host()), owner.get(), recorder());
  owner.reset();
  const auto before = std::chrono::steady_clock::now();
  UploadKeeper::instance().deliver(nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200)) << "no wait";
  EXPECT_EQ(UploadKeeper::instance().count(), 1u) << "kept while it runs";
  EXPECT_TRUE(delivered.empty());
  server.release();
  ASSERT_TRUE(deliverAll(nullptr));
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].owner, nullptr);
  EXPECT_EQ(delivered[0].state, HttpUpload::STATE_FAILED);
}

// A request handed over without owner or outcome is freed once it has ended, not before.
TEST_F(UploadKeeperTest, AdoptedRequestIsFreedOnceEnded) {
  OneShotHttpServer server(200, "", true);
  UploadKeeper::adopt(started(server.host()));
  EXPECT_EQ(UploadKeeper::collect(), 1u) << "running";
  server.release();
  size_t left = 1;
  for (int i = 0; i < 200 && left > 0; ++i) {
    left = UploadKeeper::collect();
    if (left > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(left, 0u);
}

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
// has finished; an idle one (or none, from a screen that never started its request) is freed
// at once.
TEST(UploadKeeper, KeepsRunningRequestsUntilTheyFinish) {
  ASSERT_EQ(UploadKeeper::collect(), 0u);
  UploadKeeper::adopt(std::make_unique<HttpUpload>("127.0.0.1:1", "/x"));
  EXPECT_EQ(UploadKeeper::collect(), 0u) << "an idle upload is not kept";
  UploadKeeper::adopt(nullptr);
  EXPECT_EQ(UploadKeeper::collect(), 0u) << "nor no upload at all";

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
// plain-HTTP upload never tries TLS. A host that names its scheme is reached by that one only:
// "http://" tries no TLS, "https://" never goes on in the clear.
TEST(HttpUploadTransport, HttpsWhereOfferedFallsBackToPlainHttp) {
  const struct {
    const char* scheme;
    HttpUpload::Transport transport;
    int refusedGreetings;
    size_t requests;
  } cases[] = {{"", HttpUpload::Transport::Http, 0, 1},
               {"", HttpUpload::Transport::HttpsWhereOffered, 1, 1},
               {"http://", HttpUpload::Transport::HttpsWhereOffered, 0, 1},
               {"https://", HttpUpload::Transport::Http, 1, 0},
               {"https://", HttpUpload::Transport::HttpsWhereOffered, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scheme) + (c.transport == HttpUpload::Transport::Http ? " http" : " where offered"));
    FakeHttpServer server(200, "fine");
    HttpUpload upload(c.scheme + server.host(), "/bvm/nettest.php");
    upload.transport = c.transport;
    upload.addPart("gameName", "", "BVM", 3);
    upload.start();
    ASSERT_EQ(waitForResult(upload), c.requests ? HttpUpload::STATE_SUCCEEDED : HttpUpload::STATE_FAILED)
        << upload.errorText;
    EXPECT_EQ(upload.response, c.requests ? "fine" : "");
    EXPECT_EQ(upload.bUsedHttps, !c.requests) << "HTTPS only when the host names it";
    EXPECT_EQ(server.requests().size(), c.requests);
    EXPECT_EQ(server.refused(), c.refusedGreetings);
  }
}
