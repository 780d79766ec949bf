/*
 * Packs a tester's comment into one form request and tells how it ended. send() gathers the files
 * and hands the upload built by makeRequest() to the keeper together with report(), which later
 * reads the outcome and informs the controller if it still exists. The service's answer and the
 * error text pass through capped() before they reach the log or the screen.
 */
#include "ui/session/CommentUpload.h"

#include <utility>

#include "engine/core/EngineSettings.h"
#include "engine/core/FileStream.h"
#include "engine/core/HttpUpload.h"
#include "engine/core/Logger.h"
#include "engine/core/LogWarning.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UploadKeeper.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/OxaGraphics.h"
#include "engine/net/NetRole.h"
#include "game/app/GameState.h"
#include "game/session/GameController.h"
#include "ui/session/ContextNetManager.h"

namespace {

// Cleans first and cuts second, so the limit counts the bytes that remain after cleaning.
std::string capped(const std::string& text, size_t limit) {
  std::string clean = cleanPeerText(text);
  if (clean.size() > limit) clean.resize(limit);
  return clean;
}

}  // namespace

// The wave is padded to three digits and may grow beyond them: 7 gives W007, 1234 gives W1234.
CommentUpload::Names CommentUpload::namesFor(int32_t wave) {
  Names n;
  n.base = formatString("W%03d.%s.%s", wave, PRODUCT_CODE, VERSION_TEXT);
  n.screenshot = formatString("%s.betacomment.jpg", n.base.c_str());
  n.recording = formatString("%s.net", n.base.c_str());
  return n;
}

std::string CommentUpload::webServiceHost() {
  // Without settings the built-in host is used.
  if (!oxa || !oxa->pSettings) return WEB_SERVICE_HOST;
  return oxa->pSettings->readText(OXA_NETWORK_SETTINGS, "webServiceHost");
}

std::unique_ptr<HttpUpload> CommentUpload::makeRequest(const std::string& host, uint32_t installationId,
                                                       const Names& names, const std::vector<uint8_t>& screenshot,
                                                       const std::vector<uint8_t>& recording) {
  auto upload = std::make_unique<HttpUpload>(host, PATH);
  upload->transport = HttpUpload::Transport::HttpsWhereOffered;
  // Whoever can read plain HTTP on the way must not learn who sent it or what the session held.
  const std::string id = formatString("%08x", installationId);
  // Fixed at eight hexadecimal digits: 0x1a2b is sent as 00001a2b. The trailing true marks a part
  // as private; the screenshot goes without it.
  upload->addPart("id", "", id.data(), uint32_t(id.size()), true);
  upload->addPart("screenshot", names.screenshot, screenshot.data(), uint32_t(screenshot.size()));
  upload->addPart("netTraffic", names.recording, recording.data(), uint32_t(recording.size()), true);
  return upload;
}

// The state is loaded with acquire before errorText is read, because the request runs on another
// thread.
std::string CommentUpload::outcomeLine(const HttpUpload& upload) {
  if (upload.state.load(std::memory_order_acquire) == HttpUpload::STATE_SUCCEEDED) return THANKS;
  return "Comment not sent: " + capped(upload.errorText, SHOWN_ERROR_BYTES);
}

std::vector<std::string> CommentUpload::serviceLines(const HttpUpload& upload) {
  std::vector<std::string> lines;
  for (const std::string& line : upload.responseLines) {
    // Stops at the ninth line, with eight already kept.
    if (lines.size() == SERVICE_LINES) break;
    lines.push_back(capped(line, LINE_BYTES));
  }
  return lines;
}

void CommentUpload::report(const HttpUpload& upload, OxaBase* owner) {
  const bool sent = upload.state.load(std::memory_order_acquire) == HttpUpload::STATE_SUCCEEDED;
  if (sent) {
    logLine("CommentUpload::report", "the comment was sent.");
    if (!upload.bUsedHttps)
      logWarning("CommentUpload::report", "it went over plain HTTP: the id and the recording were left out.");
    for (const std::string& line : serviceLines(upload)) logLine("CommentUpload::report", "service: %s", line.c_str());
  } else {
    logWarning("CommentUpload::report", "the comment was not sent: %s",
               capped(upload.errorText, LINE_BYTES).c_str());
  }
  // The game may have ended while the request ran: then only the log hears of it.
  if (auto* controller = dynamic_cast<GameController*>(owner))
    controller->local_setMessage(MESSENGER, 0, outcomeLine(upload), MESSAGE_SECONDS);
}

// All or nothing: a short read clears the buffer and returns false, whereas an empty file is a
// success with no bytes.
bool CommentUpload::readWhole(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  FileStream file(path, FileStream::MODE_READ | FileStream::MODE_USER);
  if (!file.bOk || file.size < 0) return false;
  bytes.resize(size_t(file.size));
  if (!bytes.empty() && file.read(bytes.data(), file.size) != file.size) {
    bytes.clear();
    return false;
  }
  return true;
}

// The order matters: the screenshot is saved and the recorder closed before either file is read,
// and the request is started before keep() takes it over, after which upload is empty.
void CommentUpload::send(GameController* controller) {
  const Names names = namesFor(controller ? controller->wave : 0);
  const std::string screenshotPath = getUserDataPath(true) + names.screenshot;
  if (oxa && oxa->pOxaGraphics) oxa->pOxaGraphics->saveScreenshot(screenshotPath, nullptr);
  // The recording is complete only once its file is closed.
  if (auto* role = static_cast<NetRole*>(THEROLE)) role->recorder.reset();
  std::vector<uint8_t> screenshot, recording;
  if (!readWhole(screenshotPath, screenshot))
    logWarning("CommentUpload::send", "no screenshot at %s; its part is sent empty.", screenshotPath.c_str());
  // Read under its local file name, sent under names.recording.
  if (!readWhole(ContextNetManager::netLogFileName(), recording))
    logLine("CommentUpload::send", "no session recording; the part netTraffic is sent empty.");
  const uint32_t id = gameState ? gameState->settings.installationId : 0;
  std::unique_ptr<HttpUpload> upload = makeRequest(webServiceHost(), id, names, screenshot, recording);
  upload->start();
  if (controller) controller->local_setMessage(MESSENGER, 0, SENDING, SENDING_SECONDS);
  UploadKeeper::instance().keep(std::move(upload), controller, report);
}
