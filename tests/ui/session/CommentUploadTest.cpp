#include "ui/session/CommentUpload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../../engine/core/LoopbackHttpServer.h"
#include "engine/core/HttpUpload.h"

using httptest::OneShotHttpServer;
using httptest::RawHttpServer;

namespace {

std::string bodyOf(const HttpUpload& u, bool overHttps) {
  return std::string(u.getBody(overHttps).begin(), u.getBody(overHttps).end());
}

// One part of the form as the web service reads it.
std::string part(const std::string& field, const std::string& fileName, const std::string& content) {
  std::string p = "\r\n--";
  p.append(HttpUpload::BOUNDARY).append("\r\nContent-Disposition: form-data; name=\"").append(field).append("\"");
  if (!fileName.empty())
    p.append("; filename=\"").append(fileName).append("\"\r\nContent-Type: application/octet-stream");
  return p.append("\r\n\r\n").append(content);
}

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

int32_t finish(HttpUpload& upload) {
  for (int i = 0; i < 500; ++i) {
    const int32_t s = upload.state.load();
    if (s == HttpUpload::STATE_FAILED || s == HttpUpload::STATE_SUCCEEDED) return s;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

}  // namespace

// The base name carries the wave in three digits, the product code and the version; the
// screenshot and the recording's upload name follow from it.
TEST(CommentUploadNames, FromTheWave) {
  const struct {
    int32_t wave;
    const char* base;
  } cases[] = {{0, "W000.BVM.4.05int"}, {7, "W007.BVM.4.05int"}, {12, "W012.BVM.4.05int"}, {119, "W119.BVM.4.05int"}};
  for (const auto& c : cases) {
    const CommentUpload::Names n = CommentUpload::namesFor(c.wave);
    EXPECT_EQ(n.base, c.base);
    EXPECT_EQ(n.screenshot, std::string(c.base) + ".betacomment.jpg");
    EXPECT_EQ(n.recording, std::string(c.base) + ".net");
  }
}

// The three fields in order; the identifier (eight lowercase hex digits) and the recording over
// HTTPS only, over plain HTTP the fields without content; the screenshot either way. A missing
// recording is an empty part.
TEST(CommentUploadBody, IdAndRecordingOnlyOverHttps) {
  const CommentUpload::Names n = CommentUpload::namesFor(12);
  const struct {
    bool overHttps;
    std::string recording;
    std::string id, net;
  } cases[] = {
      {true, "REC", "00c0ffee", "REC"}, {true, "", "00c0ffee", ""}, {false, "REC", "", ""}, {false, "", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.overHttps ? "https" : "http") + " recording " + c.recording);
    const auto upload =
        CommentUpload::makeRequest("h", 0xC0FFEE, n, bytes(std::string("JPG\0x", 5)), bytes(c.recording));
    EXPECT_EQ(bodyOf(*upload, c.overHttps),
              part("id", "", c.id) + part("screenshot", "W012.BVM.4.05int.betacomment.jpg", std::string("JPG\0x", 5)) +
                  part("netTraffic", "W012.BVM.4.05int.net", c.net));
  }
}

// The player hears how it went: thanks only for a request that succeeded, else the reason,
// cut short and without colour switches or control bytes.
TEST(CommentUploadOutcome, ThanksOnlyOnSuccess) {
  const struct {
    int status;  // 0: nothing listens
    const char* line;
  } cases[] = {{200, "Thank you!"},
               {204, "Thank you!"},
               {500, "Comment not sent: Failed with HTTP status code 500"},
               {404, "Comment not sent: Failed with HTTP status code 404"},
               {0, "Comment not sent: Could not connect (error 00000007)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    std::unique_ptr<OneShotHttpServer> server;
    if (c.status) server = std::make_unique<OneShotHttpServer>(c.status, "ok");
    const std::string host = server ? server->host() : "127.0.0.1:" + std::to_string(httptest::closedPort());
    auto upload = CommentUpload::makeRequest("http://" + host, 1, CommentUpload::namesFor(1), {}, {});
    upload->start();
    ASSERT_NE(finish(*upload), -1);
    EXPECT_EQ(CommentUpload::outcomeLine(*upload), c.line);
  }
  // Failures that are no HTTP status read as what they are.
  const struct {
    const char* reply;
    size_t fillBytes;
    RawHttpServer::End end;
    const char* line;
  } broken[] = {{"", 0, RawHttpServer::End::Reset, "Comment not sent: Could not read the reply (error 00000038)"},
                {"HTTP/1.1 200 OK\r\n\r\n", 1 << 20, RawHttpServer::End::Close,
                 "Comment not sent: Reply too long (over 65536 bytes)"}};
  for (const auto& c : broken) {
    SCOPED_TRACE(c.line);
    RawHttpServer server(c.reply, c.fillBytes, "\n", c.end);
    auto upload = CommentUpload::makeRequest("http://" + server.host(), 1, CommentUpload::namesFor(1), {}, {});
    upload->start();
    ASSERT_NE(finish(*upload), -1);
    EXPECT_EQ(CommentUpload::outcomeLine(*upload), c.line);
  }
  HttpUpload forged("h", "/p");
  forged.state = HttpUpload::STATE_FAILED;
  forged.errorText = "\x1E{FFFF0000}red\x01" + std::string(200, 'x');
  const std::string line = CommentUpload::outcomeLine(forged);
  EXPECT_EQ(line, "Comment not sent: red" + std::string(CommentUpload::SHOWN_ERROR_BYTES - 3, 'x'));
}

// The service's answer reaches the log as plain, capped lines: no more lines than the limit,
// none longer, no colour switch, control byte or glyph escape.
TEST(CommentUploadOutcome, ServiceLinesAreCappedPlainText) {
  HttpUpload u("h", "/p");
  u.state = HttpUpload::STATE_SUCCEEDED;
  u.responseLines = {"saved", "\x1E{FF00FF00}green\x1F\x01\x02" "x", std::string(500, 'y'), "de\x7Fl"};
  for (int i = 0; i < 20; ++i) u.responseLines.push_back("more");
  const std::vector<std::string> lines = CommentUpload::serviceLines(u);
  ASSERT_EQ(lines.size(), CommentUpload::SERVICE_LINES);
  EXPECT_EQ(lines[0], "saved");
  EXPECT_EQ(lines[1], "greenx");
  EXPECT_EQ(lines[2], std::string(CommentUpload::LINE_BYTES, 'y'));
  EXPECT_EQ(lines[3], "del");
  EXPECT_EQ(lines[4], "more");
}
