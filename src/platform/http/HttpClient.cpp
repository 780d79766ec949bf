#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {
namespace {

// What one transfer has taken so far. A callback that takes less than it is handed makes the
// library end the transfer.
struct Transfer {
  std::string* body = nullptr;
  size_t headerBytes = 0;
  bool bBodyStarted = false;
  HttpStage cut = HttpStage::Done;  // the limit that ended it, if one did
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  t->bBodyStarted = true;
  if (n > HTTP_MAX_BODY_BYTES - t->body->size()) {
    t->cut = HttpStage::BodyLimit;
    return 0;
  }
  t->body->append(data, n);
  return n;
}

size_t countHeader(char*, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (n > HTTP_MAX_HEADER_BYTES - t->headerBytes) {
    t->cut = HttpStage::HeaderLimit;
    return 0;
  }
  t->headerBytes += n;
  return n;
}

HttpStage stageOf(CURLcode rc) {
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return HttpStage::Connect;
    case CURLE_SEND_ERROR:
    case CURLE_READ_ERROR:
      return HttpStage::Send;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
      return HttpStage::Status;
    default:
      return HttpStage::Read;
  }
}

}  // namespace

HttpReply httpRequest(const std::string& host, const std::string& path, const std::vector<std::string>& headers,
                      const std::vector<uint8_t>& body, const std::string& agent, bool secure) {
  static std::once_flag globalInit;
  std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  HttpReply reply;
  CURL* curl = curl_easy_init();
  if (!curl) return reply;

  // A host may name its scheme; HTTPS when it or the caller asks for it. Only that protocol is
  // allowed and redirects are not followed, so a request made over HTTPS never goes on in the
  // clear.
  std::string bare = host;
  bool https = secure;
  if (bare.rfind("https://", 0) == 0) {
    https = true;
    bare.erase(0, 8);
  } else if (bare.rfind("http://", 0) == 0) {
    bare.erase(0, 7);
  }
  std::string url = (https ? "https://" : "http://") + bare + path;
  curl_slist* list = nullptr;
  for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
  list = curl_slist_append(list, "Expect:");  // send the body at once, as a plain POST does

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
  Transfer transfer;
  transfer.body = &reply.body;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, countHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  // A body announced as longer is refused before any of it is read.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HTTP_MAX_BODY_BYTES));
  if (!body.empty()) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(body.data()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }

  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  if (rc == CURLE_OK) {
    reply.stage = HttpStage::Done;
  } else {
    if (transfer.cut != HttpStage::Done) reply.stage = transfer.cut;
    else if (rc == CURLE_FILESIZE_EXCEEDED) reply.stage = HttpStage::BodyLimit;
    // The library refuses, as out of memory, one header line longer than its own bound (100 KB),
    // before our count sees it.
    else if (rc == CURLE_OUT_OF_MEMORY && !transfer.bBodyStarted) reply.stage = HttpStage::HeaderLimit;
    else reply.stage = status != 0 ? HttpStage::Read : stageOf(rc);
    reply.errorCode = static_cast<uint32_t>(rc);
    reply.body.clear();  // a failed reply's body is no answer
  }
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  return reply;
}

}  // namespace platform
