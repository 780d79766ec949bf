/*
 * Builds a multipart form in two versions, sends it from a worker thread and publishes the outcome
 * through state. Add the parts first, call start once, then poll state until it shows failure or
 * success. The worker fills the result fields before it stores that final state with release
 * order, so a reader that loads it with acquire order sees them complete.
 */
#include "engine/core/HttpUpload.h"

#include <system_error>

#include "engine/core/EngineSettings.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "platform/http/HttpClient.h"

std::string webServiceHost() {
  if (!oxa || !oxa->pSettings) return WEB_SERVICE_HOST;
  return oxa->pSettings->readText(OXA_NETWORK_SETTINGS, "webServiceHost");
}

HttpUpload::HttpUpload(const std::string& host_, const std::string& path_) : host(host_), path(path_) {}

HttpUpload::~HttpUpload() {
  if (worker.joinable()) worker.join();
}

void HttpUpload::append(const std::string& bytes) {
  body.insert(body.end(), bytes.begin(), bytes.end());
  clearBody.insert(clearBody.end(), bytes.begin(), bytes.end());
}

void HttpUpload::addPart(const std::string& fieldName, const std::string& fileName, const void* data, uint32_t size,
                         bool bPrivate) {
  // The line break before the dashes belongs to the delimiter, so a part's content ends exactly
  // where its own bytes end.
  append(std::string("\r\n--") + BOUNDARY + "\r\n");
  append("Content-Disposition: form-data; name=\"" + fieldName + "\"");
  if (!fileName.empty())
    append("; filename=\"" + fileName + "\"\r\nContent-Type: application/octet-stream");
  append("\r\n\r\n");
  const auto* bytes = static_cast<const uint8_t*>(data);
  body.insert(body.end(), bytes, bytes + size);
  // A private part keeps its headers in the clear form; only the content is left out.
  if (!bPrivate) clearBody.insert(clearBody.end(), bytes, bytes + size);
}

void HttpUpload::start() {
  // Ends the form after the last part; without parts the body stays empty. Parts added later would
  // fall behind this ending, and the worker reads both bodies without a lock, so addPart must come
  // before start.
  if (!body.empty()) append(std::string("\r\n--") + BOUNDARY + "--\r\n");
  // Running from here on, not only once the worker is scheduled: an owner that sees idle may
  // free the object.
  state.store(STATE_RUNNING, std::memory_order_release);
  try {
    worker = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    errorText = formatString("Thread creation failed (error %08x)", static_cast<unsigned>(e.code().value()));
    state.store(STATE_FAILED, std::memory_order_release);
  }
}

void HttpUpload::fail(const std::string& text) {
  errorText = text;
  state.store(STATE_FAILED, std::memory_order_release);
}

void HttpUpload::run() {
  const std::vector<std::string> headers = {"Accept: */*",
                                            std::string("Content-Type: multipart/form-data; boundary=") + BOUNDARY,
                                            "Pragma: no-cache"};
  using platform::HttpStage;
  platform::HttpReply reply;
  // rfind from position 0 matches only at the start of the host, so a scheme further in does not
  // count.
  const bool namesHttps = host.rfind("https://", 0) == 0;
  const bool namesHttp = host.rfind("http://", 0) == 0;
  if (namesHttps || (!namesHttp && transport == Transport::HttpsWhereOffered)) {
    reply = platform::httpRequest(host, path, headers, body, PRODUCT_CODE, true);
    // HTTPS counts as used once the connect and session stages are past, so a later failure, such
    // as in reading the reply, does not send the form again over plain HTTP. A host that names
    // https never falls back.
    bUsedHttps = namesHttps || (reply.stage != HttpStage::Connect && reply.stage != HttpStage::Session);
  }
  if (!bUsedHttps) reply = platform::httpRequest(host, path, headers, clearBody, PRODUCT_CODE);
  switch (reply.stage) {
    case HttpStage::Session:
      return fail(formatString("Could not open internet session (error %08x)", reply.errorCode));
    case HttpStage::Connect:
      return fail(formatString("Could not connect (error %08x)", reply.errorCode));
    case HttpStage::Send:
      return fail(formatString("Could not send request (error %08x)", reply.errorCode));
    case HttpStage::Status:
      return fail(formatString("Could not query HTTP status code (error %08x)", reply.errorCode));
    case HttpStage::Read:
      return fail(formatString("Could not read the reply (error %08x)", reply.errorCode));
    case HttpStage::HeaderLimit:
      return fail(formatString("Reply header too long (over %zu bytes)", platform::HTTP_MAX_HEADER_BYTES));
    case HttpStage::BodyLimit:
      return fail(formatString("Reply too long (over %zu bytes)", platform::HTTP_MAX_BODY_BYTES));
    case HttpStage::Done:
      break;
  }
  if (reply.status < 200 || reply.status > 299) return fail(formatString("Failed with HTTP status code %d", reply.status));
  response = std::move(reply.body);
  responseLines = splitLines(response);
  // Stored last, since the main thread may read the results as soon as it sees this value.
  state.store(STATE_SUCCEEDED, std::memory_order_release);
}
