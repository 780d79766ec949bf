#pragma once
// The upload of a tester's comment: a screenshot that shows the comment as typed, the session
// recording and the installation's identifier, posted as a multipart form to the web service.
// The request runs on its own thread and is kept by the program's upload keeper, so closing
// the comment screen or ending the game neither frees it under its worker nor waits for it;
// when it ends, the player who sent it is told how it went.
//
// A host without a scheme is reached as the network test reaches it: over HTTPS where it offers
// it, else over plain HTTP; a host that names its scheme by that one only. The identifier and
// the recording travel only over HTTPS: over plain HTTP their fields are sent without content.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameController;
class HttpUpload;
class OxaBase;

class CommentUpload {
 public:
  static constexpr const char* PATH = "/bvm/betacommentupload.php";
  static constexpr const char* THANKS = "Thank you!";
  static constexpr const char* SENDING = "Sending comment...";
  static constexpr int32_t MESSENGER = 3;
  static constexpr float MESSAGE_SECONDS = 2.0f;
  // "Sending..." stands until the outcome replaces it, at most the request's own time limit.
  static constexpr float SENDING_SECONDS = 120.0f;
  // What the web service says is outside text: at most this many lines of at most this many
  // bytes reach the log, and a failure's text is cut to the second limit on the screen.
  static constexpr size_t SERVICE_LINES = 8;
  static constexpr size_t LINE_BYTES = 100;
  static constexpr size_t SHOWN_ERROR_BYTES = 60;

  struct Names {
    std::string base;        // "W012.BVM.4.05int"
    std::string screenshot;  // base + ".betacomment.jpg", in the data folder
    std::string recording;   // base + ".net": the name the recording is uploaded under
  };
  static Names namesFor(int32_t wave);

  // The setting "webServiceHost" of the network section.
  static std::string webServiceHost();

  // The request to the host with its three fields in order ("id", "screenshot", "netTraffic"),
  // not started; the id and the recording are private parts.
  static std::unique_ptr<HttpUpload> makeRequest(const std::string& host, uint32_t installationId,
                                                 const Names& names, const std::vector<uint8_t>& screenshot,
                                                 const std::vector<uint8_t>& recording);

  // The line the player sees once the request has ended.
  static std::string outcomeLine(const HttpUpload& upload);
  // The service's answer as the log shows it: capped, without control bytes or colour switches.
  static std::vector<std::string> serviceLines(const HttpUpload& upload);
  // The upload keeper's outcome: the line on the owner's messenger, when the owner (a client's
  // game controller) is still there, and the log lines.
  static void report(const HttpUpload& upload, OxaBase* owner);

  // On the client whose player sent it: the screenshot written, the session recorder closed,
  // both files read (a missing one sends an empty part), the request started and handed to
  // the keeper. The controller gives the wave and receives the outcome; it may be null.
  static void send(GameController* controller);

  // A whole file of the player's data folder; false (and nothing read) when it is missing or
  // cannot be read.
  static bool readWhole(const std::string& path, std::vector<uint8_t>& bytes);
};
