/*
 * Runs uploads against small servers on the loopback address and checks both directions: the
 * request as the server received it, and the state, error text and reply that the upload ends
 * with. A test adds its parts first, calls start(), then polls through waitForResult(), and reads
 * the results only once a final state is reached. The form's body can also be looked at without a
 * transfer, through getBody().
 */
#include "engine/core/HttpUpload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "LoopbackHttpServer.h"
#include "platform/http/HttpClient.h"

namespace {

using httptest::OneShotHttpServer;
using httptest::RawHttpServer;

// Polls up to 1000 times with 10 ms between, so a transfer that hangs gives -1 after about ten
// seconds instead of blocking the test run. The acquire load is meant for a matching release
// store: once the final state is seen, the results written before it can be read.
int32_t waitForResult(HttpUpload& upload) {
  for (int i = 0; i < 1000; ++i) {
    int32_t s = upload.state.load(std::memory_order_acquire);
    if (s == HttpUpload::STATE_FAILED || s == HttpUpload::STATE_SUCCEEDED) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

std::string bodyText(const HttpUpload& u, bool overHttps = true) {
  // begin() and end() come from separate calls, so getBody() has to give access to the same
  // container both times.
  return std::string(u.getBody(overHttps).begin(), u.getBody(overHttps).end());
}

}  // namespace

TEST(HttpUpload, MultipartBodyLayout) {
  HttpUpload upload("h", "/p");
  upload.addPart("gameName", "", "BVM", 3);
  // The content has a zero byte in the middle, so it goes by the given length and not as a C
  // string; the expected text is built with an explicit length for the same reason.
  upload.addPart("screenshot", "shot.jpg", "\x01\x00\x02", 3);
  const std::string delimiter = std::string("\r\n--") + HttpUpload::BOUNDARY + "\r\n";
  const std::string expected = delimiter + "Content-Disposition: form-data; name=\"gameName\"\r\n\r\nBVM" + delimiter +
                               "Content-Disposition: form-data; name=\"screenshot\"; filename=\"shot.jpg\"\r\n"
                               "Content-Type: application/octet-stream\r\n\r\n" + std::string("\x01\x00\x02", 3);
  // The body stops after the last part's content. The closing delimiter is no part of getBody()
  // and appears only in the request that is sent.
  EXPECT_EQ(bodyText(upload), expected);
  EXPECT_EQ(bodyText(upload, false), expected) << "nothing private";
  EXPECT_EQ(std::strlen(HttpUpload::BOUNDARY), 40u);
}

// A private part keeps its field over plain HTTP but not its content; the parts around it are
// whole either way.
TEST(HttpUpload, PrivatePartsTravelOnlyOverHttps) {
  HttpUpload upload("h", "/p");
  upload.addPart("id", "", "c0ffee", 6, true);
  upload.addPart("shot", "s.jpg", "JPG", 3);
  upload.addPart("log", "l.net", "REC", 3, true);
  const std::string delimiter = std::string("\r\n--") + HttpUpload::BOUNDARY + "\r\n";
  const std::string file = "\r\nContent-Type: application/octet-stream\r\n\r\n";
  // Builds the expected body around the two private contents; the delimiters, field headers and
  // the public part stay the same for both transports.
  const auto form = [&](const char* id, const char* log) {
    return delimiter + "Content-Disposition: form-data; name=\"id\"\r\n\r\n" + id + delimiter +
           "Content-Disposition: form-data; name=\"shot\"; filename=\"s.jpg\"" + file + "JPG" + delimiter +
           "Content-Disposition: form-data; name=\"log\"; filename=\"l.net\"" + file + log;
  };
  EXPECT_EQ(bodyText(upload, true), form("c0ffee", "REC"));
  EXPECT_EQ(bodyText(upload, false), form("", ""));
}

TEST(HttpUpload, PostSendsHeadersBodyAndSplitsResponse) {
  OneShotHttpServer server(200, "first\r\nsecond\r\n");
  HttpUpload upload(server.host(), "/bvm/nettest.php");
  upload.addPart("gameName", "", "BVM", 3);
  upload.start();
  ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_SUCCEEDED) << upload.errorText;
  EXPECT_EQ(upload.response, "first\r\nsecond\r\n");
  // The line break at the end closes the second line and does not add an empty third one.
  EXPECT_EQ(upload.responseLines, (std::vector<std::string>{"first", "second"}));

  const std::string& req = server.request;
  // rfind() with position 0 looks only at the start, so the result 0 means that the request begins
  // with this line.
  EXPECT_EQ(req.rfind("POST /bvm/nettest.php HTTP/1.1\r\n", 0), 0u) << req;
  EXPECT_NE(req.find("\r\nAccept: */*\r\n"), std::string::npos);
  EXPECT_NE(req.find("\r\nContent-Type: multipart/form-data; boundary=---------------------------7d33992b80330\r\n"),
            std::string::npos);
  EXPECT_NE(req.find("\r\nPragma: no-cache\r\n"), std::string::npos);
  EXPECT_NE(req.find("\r\nUser-Agent: BVM\r\n"), std::string::npos);
  // The body ends with the 48-byte closing delimiter.
  const std::string closing = std::string("\r\n--") + HttpUpload::BOUNDARY + "--\r\n";
  // Two line breaks of 2 bytes, two pairs of dashes and the 40-byte boundary: 4 + 4 + 40 = 48.
  ASSERT_EQ(closing.size(), 48u);
  EXPECT_EQ(req.substr(req.size() - closing.size()), closing);
}

TEST(HttpUpload, NoPartsIsAGetWithoutBody) {
  // Status 204 counts as success too, and its missing body gives an empty reply without lines.
  OneShotHttpServer server(204, "");
  HttpUpload upload(server.host(), "/x");
  upload.start();
  ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_SUCCEEDED) << upload.errorText;
  EXPECT_EQ(server.request.rfind("GET /x HTTP/1.1\r\n", 0), 0u) << server.request;
  EXPECT_TRUE(upload.getBody(true).empty());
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
    // Only the beginning is compared, which leaves the error code open.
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
    // The server may have received the start of a TLS handshake, so the check is for the form's
    // text and not for an empty request.
    EXPECT_EQ(server.request.find("POST"), std::string::npos) << "nothing of the form in the clear";
    EXPECT_EQ(server.request.find("form-data"), std::string::npos);
  }
}

// What a service sends back is bounded: a body or header past its limit cuts the transfer and
// fails, whether the service announced the length or not; a connection that breaks reads as
// such, not as an HTTP status. A body of exactly the limit still arrives whole.
TEST(HttpUpload, RepliesAreBoundedAndFailuresSayWhatHappened) {
  // The texts below spell the limits out, so a change to either constant has to be made there too.
  const size_t body = platform::HTTP_MAX_BODY_BYTES;
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::string tooLong = "Reply too long (over 65536 bytes)";
  const std::string headerTooLong = "Reply header too long (over 16384 bytes)";
  const struct {
    const char* what;
    std::string reply;
    // How many bytes of the repeated fill pattern follow the reply. The announced 1.5 GB body
    // sends just 1 MB of it, already sixteen times the limit of 65536.
    size_t fillBytes;
    std::string fill;
    RawHttpServer::End end;
    std::string error;  // empty: succeeds
    // Zero in the failing cases: what had arrived before the failure, such as "abc" or the body of
    // the 404, is not kept in the response.
    size_t responseBytes;
  } cases[] = {
      {"a 1.5 GB body announced", ok + "Content-Length: 1610612736\r\n\r\n", 1 << 20, "x", RawHttpServer::End::Close,
       tooLong, 0},
      {"16 MB without Content-Length", ok + "Connection: close\r\n\r\n", 16 << 20, "x", RawHttpServer::End::Close,
       tooLong, 0},
      {"one byte past the limit", ok + "Connection: close\r\n\r\n", body + 1, "x", RawHttpServer::End::Close, tooLong,
       0},
      {"the limit exactly", ok + "Connection: close\r\n\r\n", body, "x", RawHttpServer::End::Close, "", body},
      {"a 2 MB header line", ok + "X-Pad: ", 2 << 20, "a", RawHttpServer::End::Close, headerTooLong, 0},
      {"2 MB of header lines", ok, 2 << 20, "X-Pad: abcdefgh\r\n", RawHttpServer::End::Close, headerTooLong, 0},
      {"a reset before the reply", "", 0, "", RawHttpServer::End::Reset, "Could not read the reply (error 00000038)",
       0},
      {"a reset in the body", ok + "Content-Length: 100\r\n\r\nabc", 0, "", RawHttpServer::End::Reset,
       "Could not read the reply (error 00000038)", 0},
      {"closed in the body", ok + "Content-Length: 100\r\n\r\nabc", 0, "", RawHttpServer::End::Close,
       "Could not read the reply (error 00000012)", 0},
      {"a status that fails", "HTTP/1.1 404 X\r\nContent-Length: 1\r\n\r\nx", 0, "", RawHttpServer::End::Close,
       "Failed with HTTP status code 404", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawHttpServer server(c.reply, c.fillBytes, c.fill, c.end);
    HttpUpload upload(server.host(), "/bvm/nettest.php");
    upload.addPart("gameName", "", "BVM", 3);
    upload.start();
    const int32_t state = waitForResult(upload);
    // Tells a transfer that never ended from one that ended in the wrong state.
    ASSERT_NE(state, -1) << "no end";
    EXPECT_EQ(state, c.error.empty() ? HttpUpload::STATE_SUCCEEDED : HttpUpload::STATE_FAILED);
    EXPECT_EQ(upload.errorText, c.error);
    EXPECT_EQ(upload.response.size(), c.responseBytes);
  }
}

// The reply's lines: CR LF and LF end a line, a last line may go without; as many lines as the
// body holds, a body of nothing but line breaks too.
TEST(HttpUpload, ReplyLinesAreTheBodysLines) {
  // A line break takes two bytes, so 65536 / 2 = 32768 of them fill the body to exactly its limit:
  // the largest reply that still arrives, giving 32768 empty lines.
  const size_t breaks = platform::HTTP_MAX_BODY_BYTES / 2;
  std::string onlyBreaks;
  for (size_t i = 0; i < breaks; ++i) onlyBreaks += "\r\n";
  const struct {
    std::string body;
    std::vector<std::string> lines;
  } cases[] = {
      {"first\r\nsecond\nthird", {"first", "second", "third"}},
      {"\n\nx\r\n", {"", "", "x"}},
      {onlyBreaks, std::vector<std::string>(breaks)},
  };
  for (const auto& c : cases) {
    OneShotHttpServer server(200, c.body);
    HttpUpload upload(server.host(), "/x");
    upload.start();
    ASSERT_EQ(waitForResult(upload), HttpUpload::STATE_SUCCEEDED) << upload.errorText;
    EXPECT_EQ(upload.response, c.body);
    // Compares the whole vector, so a lost, added or merged line fails as well as a wrong text.
    EXPECT_EQ(upload.responseLines, c.lines);
  }
}
