#pragma once
// A one-shot multipart POST (or GET without parts) to the web service, run on a worker thread so
// that the frame loop never waits for the network. The main thread polls `state` each frame.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// The web service's host, for the network test and the comment upload alike.
inline constexpr const char* WEB_SERVICE_HOST = "services.corvantis.example";
// The host the settings name for it ("webServiceHost"); WEB_SERVICE_HOST before they are read.
std::string webServiceHost();

class HttpUpload {
 public:
  enum : int32_t { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_FAILED = 2, STATE_SUCCEEDED = 3 };
  static constexpr const char* BOUNDARY = "---------------------------7d33992b80330";
  // How the request travels: plain HTTP, or HTTPS first and plain HTTP only when the host
  // offers no TLS connection. A host that names its scheme ("https://", "http://") is reached
  // by that one only.
  enum class Transport { Http, HttpsWhereOffered };

  HttpUpload(const std::string& host, const std::string& path);
  // Waits for a running request: the worker uses this object until it has stored its final state.
  virtual ~HttpUpload();
  HttpUpload(const HttpUpload&) = delete;
  HttpUpload& operator=(const HttpUpload&) = delete;

  // An empty file name makes a plain form field. A part that is private goes without its
  // content over plain HTTP, where whoever is on the way could read it.
  void addPart(const std::string& fieldName, const std::string& fileName, const void* data, uint32_t size,
               bool bPrivate = false);
  void start();

  Transport transport = Transport::Http;

  // The result fields: read them only after seeing STATE_FAILED or STATE_SUCCEEDED. The
  // response is at most platform::HTTP_MAX_BODY_BYTES.
  std::string errorText;
  std::string response;
  std::vector<std::string> responseLines;
  bool bUsedHttps = false;
  // Stored last by the worker (release), read by the main thread (acquire); the caller may set
  // it back to STATE_IDLE once it has taken the result.
  std::atomic<int32_t> state{STATE_IDLE};

  // The form as it travels over HTTPS, or over plain HTTP (private parts without content).
  const std::vector<uint8_t>& getBody(bool overHttps) const { return overHttps ? body : clearBody; }

 private:
  void run();
  void append(const std::string& bytes);
  void fail(const std::string& text);

  std::string host;
  std::string path;
  std::vector<uint8_t> body;
  std::vector<uint8_t> clearBody;
  std::thread worker;
};
