#pragma once
// The first step of the network set-up: a connection test. Next opens and closes the game's
// UDP port (so that a desktop firewall asks its question now) and posts the product code and
// version to the web service; an "a.b.c.d:port" answer becomes the master server, any other
// answer is shown line by line and clears it. In full screen with "Run test on desktop"
// ticked, the first Next only switches to a window. Next after the test opens the speed test.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/MenuScreen.h"

class CheckBox;
class HttpUpload;
class MenuButton;
class MessageViewer;
struct SocketAddress4;

class NetworkWizardScreen : public MenuScreen {
 public:
  static constexpr int PROBE_PORT = 23016;
  static constexpr const char* TEST_PATH = "/bvm/nettest.php";
  // What of a reply is shown: the first bytes of the body, a few lines, each cut short.
  static constexpr size_t MAX_BODY = 4096;
  static constexpr size_t MAX_LINES = 32;
  static constexpr size_t MAX_LINE_LENGTH = 100;

  NetworkWizardScreen();
  // A request still running goes to the UploadKeeper; the display mode goes back to the
  // player's choice however the wizard is left.
  ~NetworkWizardScreen() override;

  void tickContents(double t, double dt) override;

  // The body as the master server's address: exactly four numbers 0 to 255 joined by dots, a
  // colon and a port 1 to 65535; nothing before, after it only blanks, CR and LF. False leaves
  // the address alone.
  static bool parseMasterServer(const std::string& body, SocketAddress4& address);
  // Lines the service sent, as plain text: the body capped, control bytes (colour switches and
  // glyph escapes among them) dropped, each line cut to MAX_LINE_LENGTH, at most MAX_LINES.
  static std::vector<std::string> plainLines(const std::string& body);
  // One line of outside text, cleaned and cut alike.
  static std::string plainLine(const std::string& text);

  MessageViewer* messages = nullptr;     // child
  std::unique_ptr<HttpUpload> upload;    // null until the test starts
  MenuButton* nextButton = nullptr;      // child
  MenuButton* helpButton = nullptr;      // child
  CheckBox* desktopCheckBox = nullptr;   // child
  bool savedFullScreen = false;
  bool bRunOnDesktop = false;

 private:
  void startTest();
  void takeResult();
};
