#include "engine/core/HttpUpload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "LoopbackHttpServer.h"

namespace {

using httptest::OneShotHttpServer;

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
    const int port = httptest::closedPort();
    HttpUpload upload("127.0.0.1:" + std::to_string(port), "/x");
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_FAILED);
    EXPECT_EQ(upload.errorText.rfind("Could not connect (error ", 0), 0u) << upload.errorText;
  }
}

// A host may name its scheme: "http://" is plain HTTP as a bare host is; a request that names
// "https://" to a server that speaks only plain HTTP fails instead of going on in the clear.
TEST(HttpUpload, HostWithItsScheme) {
  {
    OneShotHttpServer server(200, "ok");
    HttpUpload upload("http://" + server.host(), "/bvm/x.php");
    upload.addPart("a", "", "1", 1);
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_SUCCEEDED) << upload.errorText;
    EXPECT_EQ(server.request.rfind("POST /bvm/x.php HTTP/1.1\r\n", 0), 0u) << server.request;
  }
  {
    OneShotHttpServer server(200, "ok");
    HttpUpload upload("https://" + server.host(), "/bvm/x.php");
    upload.addPart("a", "", "1", 1);
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_FAILED);
    EXPECT_EQ(server.request.find("POST"), std::string::npos) << "nothing of the form in the clear";
    EXPECT_EQ(server.request.find("form-data"), std::string::npos);
  }
}
