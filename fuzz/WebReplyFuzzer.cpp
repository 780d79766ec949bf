// libFuzzer target: what the web service sends back, on the paths the program takes it. The
// input after its first byte is the raw reply (status line, header, body) that a stand-in
// service on 127.0.0.1 sends to a request of the program's own; the first byte says how the
// reply ends (bit 0: reset instead of closed) and how many kilobytes of its last byte follow
// (the rest), so that the limits are within reach. What arrives is read as the network test
// reads it (the master server's address, the lines it shows) and as the comment's outcome is
// told and logged; the same bytes are read as a body directly too. Nothing may pass the bounds
// the screens and the log hold, and no control byte may reach them.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/HttpUpload.h"
#include "engine/core/LoopbackHttpServer.h"
#include "engine/core/TextUtils.h"
#include "engine/net/NetAddress.h"
#include "game/app/GameSettings.h"
#include "platform/http/HttpClient.h"
#include "ui/menus/NetworkWizardScreen.h"
#include "ui/session/CommentUpload.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool plain(const std::string& text) {
  for (char c : text)
    if (isControlByte(static_cast<unsigned char>(c))) return false;
  return true;
}

// The body as the wizard and the comment's log read it.
void readBody(const std::string& body, const std::vector<std::string>& lines) {
  size_t breaks = 0;
  for (char c : body) breaks += c == '\n';
  require(lines.size() == breaks + (!body.empty() && body.back() != '\n' ? 1 : 0));
  for (const std::string& line : lines) require(line.find('\n') == std::string::npos);

  SocketAddress4 address{NET_AF_INET, 0x1234, 0x5678, {}};
  if (NetworkWizardScreen::parseMasterServer(body, address)) {
    NetAddress a;
    a.port = address.portNetworkOrder;
    a.address = address.addressNetworkOrder;
    require(a.getPort() != 0);
    // Exactly the address's own text, then blanks and line ends only.
    const std::string text = a.toString();
    require(body.compare(0, text.size(), text) == 0);
    require(body.find_first_not_of(" \t\r\n", text.size()) == std::string::npos);
  } else {
    require(address.portNetworkOrder == 0x1234 && address.addressNetworkOrder == 0x5678);
  }
  const std::vector<std::string> shown = NetworkWizardScreen::plainLines(body);
  require(shown.size() <= NetworkWizardScreen::MAX_LINES);
  for (const std::string& line : shown) require(line.size() <= NetworkWizardScreen::MAX_LINE_LENGTH && plain(line));

  HttpUpload answer("h", CommentUpload::PATH);
  answer.responseLines = lines;
  answer.state.store(HttpUpload::STATE_SUCCEEDED);
  const std::vector<std::string> logged = CommentUpload::serviceLines(answer);
  require(logged.size() <= CommentUpload::SERVICE_LINES);
  for (const std::string& line : logged) {
    require(line.size() <= CommentUpload::LINE_BYTES && plain(line));
    require(line.find('\x1E') == std::string::npos && line.find('\x1F') == std::string::npos);
  }
}

// A failure's text as the player reads it.
void readFailure(const std::string& errorText) {
  HttpUpload failed("h", CommentUpload::PATH);
  failed.errorText = errorText;
  failed.state.store(HttpUpload::STATE_FAILED);
  const std::string prefix = "Comment not sent: ";
  const std::string line = CommentUpload::outcomeLine(failed);
  require(line.compare(0, prefix.size(), prefix) == 0);
  require(line.size() <= prefix.size() + CommentUpload::SHOWN_ERROR_BYTES && plain(line));
  require(NetworkWizardScreen::plainLine(errorText).size() <= NetworkWizardScreen::MAX_LINE_LENGTH);
}

httptest::RawHttpServer& service() {
  static httptest::RawHttpServer server("");
  return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
  readBody(reply, splitLines(reply));
  readFailure(reply);

  const auto end = data[0] & 1 ? httptest::RawHttpServer::End::Reset : httptest::RawHttpServer::End::Close;
  const size_t fill = reply.empty() ? 0 : size_t(data[0] >> 1) * 1024;
  service().answerWith(reply, fill, reply.empty() ? std::string() : reply.substr(reply.size() - 1), end);
  HttpUpload upload(service().host(), NetworkWizardScreen::TEST_PATH);
  upload.addPart("gameName", "", "BVM", 3);
  upload.start();
  // The stand-in always ends the connection, so the request ends well within the run's limit.
  while (upload.state.load(std::memory_order_acquire) == HttpUpload::STATE_RUNNING)
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  if (upload.state.load() == HttpUpload::STATE_SUCCEEDED) {
    require(upload.errorText.empty());
    require(upload.response.size() <= platform::HTTP_MAX_BODY_BYTES);
    require(upload.responseLines == splitLines(upload.response));
    readBody(upload.response, upload.responseLines);
  } else {
    require(upload.state.load() == HttpUpload::STATE_FAILED && !upload.errorText.empty());
    require(upload.response.empty());
    readFailure(upload.errorText);
  }
  return 0;
}
