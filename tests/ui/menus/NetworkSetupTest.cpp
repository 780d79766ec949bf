#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../../engine/core/LoopbackHttpServer.h"
#include "../SettingsFixture.h"
#include "engine/core/HttpUpload.h"
#include "engine/core/UploadKeeper.h"
#include "engine/media/MessageViewer.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetClock.h"
#include "engine/net/NetConnection.h"
#include "engine/net/OxaNetwork.h"
#include "engine/core/ChildIterator.h"
#include "ui/menus/CountryPickerScreen.h"
#include "ui/menus/HelpScreen.h"
#include "ui/menus/NetConfigScreen.h"
#include "ui/menus/NetworkWizardScreen.h"
#include "ui/menus/SpeedTestScreen.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/CountryItem.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/ListSelector.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/WorldMap.h"

using httptest::FakeHttpServer;
using httptest::RawHttpServer;

namespace {

// The set-up chain on the screen host over a plain screen, with the web service a fake server
// on 127.0.0.1.
class NetworkSetupTest : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    addTexture("percentageBar", 64, 16, {{0, 0, 64, 8}, {0, 8, 64, 8}});
    addTexture("explosion", 16, 16);
    addTexture("worldmap", 360, 180, {{0, 0, 360, 180}});
    addTexture("pushpin", 8, 8, {{0, 0, 8, 8}});
    addTexture("crosshair", 8, 8, {{0, 0, 8, 8}});
    resources->addResource("fontMedium", app->pFontMedium);  // the message viewers' font
  }
  // The screens go while the time keeper that applying the settings restarts still runs.
  void TearDown() override {
    while (top() != &screen) delete top();
    SettingsFixture::TearDown();
  }
  void useService(const std::string& host) { engine->pSettings->setString("OxaNetwork", "webServiceHost", host); }
  void press(MenuItem* item) { clickAt(top(), item->position.x, item->position.y); }
  // Frames until the wizard has taken the request's result.
  void waitForResult(NetworkWizardScreen* wizard) {
    for (int i = 0; i < 500 && wizard->nextButton->bDisabled; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      frame(*manager);
    }
    ASSERT_FALSE(wizard->nextButton->bDisabled);
  }
  NetworkWizardScreen* openWizard() {
    auto* w = new NetworkWizardScreen();
    Context::attachTo(w, manager);
    frame(*manager);
    return w;
  }
  static std::vector<std::string> lines(const MessageViewer* m) { return {m->lines.begin(), m->lines.end()}; }
  static std::string multipart(const char* name, const char* value) {
    return std::string("\r\n--") + HttpUpload::BOUNDARY + "\r\nContent-Disposition: form-data; name=\"" + name +
           "\"\r\n\r\n" + value;
  }
  GameSettings& settings() { return app->settings; }
};

}  // namespace

// The reply that sets the master server: four numbers 0 to 255, a colon, a port 1 to 65535,
// and after it nothing but blanks and line ends.
TEST(NetworkWizardReply, MasterServerAddressIsCheckedStrictly) {
  const struct {
    const char* body;
    bool ok;
    uint32_t ip;
    int port;
  } cases[] = {
      {"203.0.113.7:23017", true, 0xCB007107, 23017},
      {"0.0.0.0:1", true, 0, 1},
      {"255.255.255.255:65535", true, 0xFFFFFFFF, 65535},
      {"256.0.0.1:23017", false, 0, 0},
      {"1.2.3.4:0", false, 0, 0},
      {"1.2.3.4:65536", false, 0, 0},
      {"1.2.3.4:23017\r\n", true, 0x01020304, 23017},
      {"1.2.3.4:23017 \t\r\n\r\n", true, 0x01020304, 23017},
      {"1.2.3.4:23017\r\nx", false, 0, 0},
      {"1.2.3.4:23017\x7F", false, 0, 0},
      {"1.2.3.4:23017\v", false, 0, 0},
      {"1.2.3.4 :23017", false, 0, 0},
      {"1.2.3.4:23017 x", false, 0, 0},
      {" 1.2.3.4:23017", false, 0, 0},
      {"1.2.3:23017", false, 0, 0},
      {"1.2.3.4", false, 0, 0},
      {"-1.2.3.4:5", false, 0, 0},
      {"1.2.3.4:+5", false, 0, 0},
      {"0001.2.3.4:5", false, 0, 0},
      {"1.2.3.4:0000023017", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    SocketAddress4 a{NET_AF_INET, 0x1234, 0x5678, {}};
    EXPECT_EQ(NetworkWizardScreen::parseMasterServer(c.body, a), c.ok) << c.body;
    if (!c.ok) {
      EXPECT_EQ(a.portNetworkOrder, 0x1234) << "left alone: " << c.body;
      continue;
    }
    NetAddress n;
    n.port = a.portNetworkOrder;
    n.address = a.addressNetworkOrder;
    EXPECT_EQ(a.family, NET_AF_INET);
    EXPECT_EQ(n.getIPv4(), c.ip) << c.body;
    EXPECT_EQ(n.getPort(), c.port) << c.body;
  }
}

// Service lines are plain text: control bytes (a colour switch among them) are dropped, each
// line is cut, the body and the number of lines are capped.
TEST(NetworkWizardReply, ServiceLinesArePlainAndCapped) {
  const std::string longLine(300, 'x');
  std::string many;
  for (int i = 0; i < 100; ++i) many += "line\n";
  const struct {
    std::string body;
    std::vector<std::string> expected;
  } cases[] = {
      {"a\r\nb\n", {"a", "b"}},
      {"\x1E{ffff00}red\x1E{000001}", {"{ffff00}red{000001}"}},
      {std::string("tab\there\x1F\x01\x02", 11), {"tabhere"}},
      {"de\x7Fl\x7F", {"del"}},
      {longLine, {std::string(NetworkWizardScreen::MAX_LINE_LENGTH, 'x')}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NetworkWizardScreen::plainLines(c.body), c.expected) << c.body;
  EXPECT_EQ(NetworkWizardScreen::plainLines(many).size(), NetworkWizardScreen::MAX_LINES);
  const std::string huge(NetworkWizardScreen::MAX_BODY * 4, 'y');
  size_t kept = 0;
  for (const std::string& l : NetworkWizardScreen::plainLines(huge)) kept += l.size();
  EXPECT_EQ(kept, NetworkWizardScreen::MAX_LINE_LENGTH) << "one line, cut";
}

// In full screen with the box ticked the first Next only switches to a window; the second
// posts exactly the two form fields; an address reply becomes the master server, Next opens the
// speed test and full screen comes back.
TEST_F(NetworkSetupTest, WizardSwitchesToAWindowThenPostsTheFormAndTakesTheAddress) {
  FakeHttpServer server(200, "198.51.100.4:23017");
  useService(server.host());
  settings().bFullScreenSetting = true;
  settings().bNetworkConfigured = false;
  NetworkWizardScreen* wizard = openWizard();
  EXPECT_TRUE(wizard->bRunOnDesktop);
  EXPECT_FALSE(wizard->desktopCheckBox->bDontRender);
  press(wizard->nextButton);
  EXPECT_FALSE(settings().bFullScreenSetting) << "a window";
  EXPECT_EQ(wizard->upload, nullptr) << "no test yet";
  EXPECT_TRUE(wizard->desktopCheckBox->bDontRender);
  press(wizard->nextButton);
  ASSERT_NE(wizard->upload, nullptr);
  EXPECT_TRUE(wizard->nextButton->bDisabled);
  waitForResult(wizard);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& r = requests[0];
  EXPECT_EQ(r.rfind("POST /bvm/nettest.php HTTP/1.1\r\n", 0), 0u) << r;
  const std::string body = multipart("gameName", "BVM") + multipart("gameVersion", "4.05int") + "\r\n--" +
                           HttpUpload::BOUNDARY + "--\r\n";
  ASSERT_GE(r.size(), body.size());
  EXPECT_EQ(r.substr(r.size() - body.size()), body);
  EXPECT_EQ(r.find("\r\n\r\n") + 4, r.size() - body.size()) << "nothing but the two fields";

  NetAddress master;
  master.port = settings().masterServerAddress.portNetworkOrder;
  master.address = settings().masterServerAddress.addressNetworkOrder;
  EXPECT_EQ(master.toString(), "198.51.100.4:23017");
  const auto shown = lines(wizard->messages);
  EXPECT_EQ(shown[shown.size() - 2], "Connection test was successful.");
  EXPECT_EQ(shown.back(), "Done.");
  press(wizard->nextButton);
  EXPECT_NE(dynamic_cast<SpeedTestScreen*>(top()), nullptr);
  EXPECT_TRUE(settings().bFullScreenSetting) << "back to the player's choice";
}

// Any other reply shows its lines and clears the master server; a failure shows its text and
// the two advice lines; both let the player go on. Already windowed, the first Next tests.
TEST_F(NetworkSetupTest, WizardShowsOtherRepliesAndFailuresAndClearsTheMasterServer) {
  const struct {
    int status;
    const char* body;
    std::vector<std::string> tail;
  } cases[] = {
      {200, "Service closed\r\nfor \x1E{ff0000}now", {"Connection test was successful.", "Service closed", "for {ff0000}now", "Done."}},
      {200, "", {"Starting...", "Connection test was successful.", "Done."}},
      {500, "x",
       {"Failed with HTTP status code 500", "Please check your internet connection and try again.",
        "You can continue, but some network features will be unavailable."}},
  };
  for (const auto& c : cases) {
    FakeHttpServer server(c.status, c.body);
    useService(server.host());
    settings().bFullScreenSetting = false;
    settings().masterServerAddress = SocketAddress4{NET_AF_INET, 0x1111, 0x2222, {}};
    NetworkWizardScreen* wizard = openWizard();
    EXPECT_TRUE(wizard->desktopCheckBox->bDontRender);
    EXPECT_TRUE(wizard->desktopCheckBox->bDisabled);
    press(wizard->nextButton);
    ASSERT_NE(wizard->upload, nullptr) << c.body;
    waitForResult(wizard);
    const auto shown = lines(wizard->messages);
    ASSERT_GE(shown.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(shown.end() - long(c.tail.size()), shown.end()), c.tail) << c.body;
    EXPECT_EQ(settings().masterServerAddress.portNetworkOrder, 0);
    EXPECT_EQ(settings().masterServerAddress.addressNetworkOrder, 0u);
    wizard->bDone = true;
    frame(*manager);
    EXPECT_EQ(top(), &screen);
  }
}

// A hostile service: an address ended as lines are ends the test as an address does; a reply
// too long (a huge body, a header without end, a megabyte of line breaks) or a reset connection
// ends it with what happened, the master server cleared, and the player may go on.
TEST_F(NetworkSetupTest, WizardTakesWhatAServiceSendsOnlyWithinBounds) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const auto failed = [](const char* why) {
    return std::vector<std::string>{why, "Please check your internet connection and try again.",
                                    "You can continue, but some network features will be unavailable."};
  };
  const struct {
    const char* what;
    std::string reply;
    size_t fillBytes;
    std::string fill;
    RawHttpServer::End end;
    std::vector<std::string> tail;
    uint16_t masterPort;
  } cases[] = {
      {"an address and CR LF", ok + "Content-Length: 15\r\n\r\n1.2.3.4:23017\r\n", 0, "", RawHttpServer::End::Close,
       {"Connection test was successful.", "Done."}, 23017},
      {"a DEL in a line", ok + "Content-Length: 6\r\n\r\nsh\x7Fut\r\n", 0, "", RawHttpServer::End::Close,
       {"Connection test was successful.", "shut", "Done."}, 0},
      {"a body without end", ok + "\r\n", 64 << 20, "x", RawHttpServer::End::Close,
       failed("Reply too long (over 65536 bytes)"), 0},
      {"a megabyte of line breaks", ok + "\r\n", 1 << 20, "\r\n", RawHttpServer::End::Close,
       failed("Reply too long (over 65536 bytes)"), 0},
      {"a 2 MB header", ok + "X-Pad: ", 2 << 20, "a", RawHttpServer::End::Close,
       failed("Reply header too long (over 16384 bytes)"), 0},
      {"a reset", "", 0, "", RawHttpServer::End::Reset, failed("Could not read the reply (error 00000038)"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawHttpServer server(c.reply, c.fillBytes, c.fill, c.end);
    useService(server.host());
    settings().bFullScreenSetting = false;
    settings().masterServerAddress = SocketAddress4{NET_AF_INET, 0x1111, 0x2222, {}};
    NetworkWizardScreen* wizard = openWizard();
    press(wizard->nextButton);
    ASSERT_NE(wizard->upload, nullptr);
    waitForResult(wizard);
    EXPECT_EQ(server.answered(), 1);
    const auto shown = lines(wizard->messages);
    ASSERT_GE(shown.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(shown.end() - long(c.tail.size()), shown.end()), c.tail);
    NetAddress master;
    master.port = settings().masterServerAddress.portNetworkOrder;
    master.address = settings().masterServerAddress.addressNetworkOrder;
    EXPECT_EQ(master.getPort(), c.masterPort);
    EXPECT_EQ(master.getIPv4(), c.masterPort ? 0x01020304u : 0u);
    wizard->bDone = true;
    frame(*manager);
  }
}

// Cancel while the request runs closes the wizard at once; the request goes on with the keeper.
TEST_F(NetworkSetupTest, CancelDuringTheRequestNeitherWaitsNorFreesIt) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd, 2);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  useService("127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
  NetworkWizardScreen* wizard = openWizard();
  press(wizard->nextButton);
  ASSERT_NE(wizard->upload, nullptr);
  const auto before = std::chrono::steady_clock::now();
  wizard->bDone = true;
  frame(*manager);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
  EXPECT_EQ(top(), &screen);
  EXPECT_EQ(UploadKeeper::collect(), 1u);
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  for (int c; (c = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) ::close(c);
  size_t left = 1;
  for (int i = 0; i < 3000 && left; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    left = UploadKeeper::collect();
  }
  EXPECT_EQ(left, 0u);
}

// Help opens the help screen over the wizard, which is there again after it.
TEST_F(NetworkSetupTest, WizardHelpOpensTheHelpScreen) {
  useService("help.test:8080");
  NetworkWizardScreen* wizard = openWizard();
  ASSERT_FALSE(wizard->helpButton->bDisabled);
  press(wizard->helpButton);
  frame(*manager);
  ASSERT_NE(top(), wizard);
  // The help screen's links, the on-line one on the service the settings name.
  std::vector<std::string> urls;
  for (ChildIterator it(top()); !it.bEnd; it.advance())
    if (auto* link = dynamic_cast<LinkButton*>(static_cast<OxaBase*>(it.current))) urls.push_back(link->url);
  EXPECT_EQ(urls, (std::vector<std::string>{"readme.htm", onlineHelpUrl("help.test:8080")}));
  delete top();
  EXPECT_EQ(top(), wizard);
}

// Three seconds of frames at a steady rate; the mean of 20.0 passes, 19.9 fails with three
// verdict lines and Next left disabled; the verdict comes on the first frame past 3 s.
TEST_F(NetworkSetupTest, SpeedTestVerdict) {
  const struct {
    double fps;
    bool pass;
  } cases[] = {{20.0, true}, {19.9, false}, {100000.0, true}};
  for (const auto& c : cases) {
    auto* test = new SpeedTestScreen();
    Context::attachTo(test, manager);
    engine->fps = c.fps;
    int frames = 0;
    while (test->state == SpeedTestScreen::MEASURING && frames < 100) {
      frame(*manager, 0.25);
      ++frames;
    }
    EXPECT_EQ(frames, 13) << "12 frames reach 3.0 s exactly, the 13th passes it";
    EXPECT_TRUE(test->progressBar->bDontRender);
    EXPECT_EQ(test->frameCount, 13);
    const auto shown = lines(test->messages);
    ASSERT_EQ(shown.size(), c.pass ? 4u : 6u) << c.fps;
    EXPECT_EQ(shown[2], formatString("Average frames per second: %.1lf", c.fps));
    if (c.pass) {
      EXPECT_EQ(shown[3], "Success.");
    } else {
      EXPECT_EQ(shown[3], "Your computer isn't fast enough to support network games.");
      EXPECT_EQ(shown[4], "You need at least 20 frames per second.");
      EXPECT_EQ(shown[5], "Failed.");
    }
    EXPECT_EQ(test->nextButton->bDisabled, !c.pass);
    press(test->nextButton);
    EXPECT_EQ(dynamic_cast<NetConfigScreen*>(top()) != nullptr, c.pass) << c.fps;
    top()->bDone = true;
    frame(*manager);
    ASSERT_EQ(top(), &screen);
  }
  EXPECT_EQ(SpeedTestScreen::average(0.0f, 0), 0.0);
  EXPECT_FALSE(SpeedTestScreen::passes(SpeedTestScreen::average(0.0f, 0)));
}

// The connection type caps the players: 2, 3, 4, 4; opening the screen starts at the cap of the
// stored type; stepping the type past dial-up and back to cable moves the count with it.
TEST_F(NetworkSetupTest, ConnectionTypeCapsThePlayers) {
  const int caps[] = {2, 3, 4, 4};
  for (int type = 0; type < 4; ++type) EXPECT_EQ(NetConfigScreen::playerCap(type), caps[type]) << type;
  EXPECT_EQ(NetConfigScreen::playerCap(7), 2);
  settings().connectionType = 2;
  settings().maxPlayers = 3;
  auto* config = new NetConfigScreen();
  Context::attachTo(config, manager);
  frame(*manager);
  EXPECT_EQ(settings().maxPlayers, 4);
  ListSelector* type = config->connectionItem;
  const float left = type->position.x + 24 - 128, right = type->position.x + 128 - 24;
  clickAt(config, left, type->position.y);
  clickAt(config, left, type->position.y);
  EXPECT_EQ(settings().connectionType, 0);
  EXPECT_EQ(settings().maxPlayers, 2);
  EXPECT_EQ(config->maxPlayersItem->maxValue, 2);
  OptionSelector* players = config->maxPlayersItem;
  clickAt(config, players->position.x + 128 - 24, players->position.y);
  EXPECT_EQ(settings().maxPlayers, 2) << "held at the cap";
  clickAt(config, right, type->position.y);
  EXPECT_EQ(settings().maxPlayers, 3);
  clickAt(config, right, type->position.y);
  EXPECT_EQ(settings().maxPlayers, 4);
  press(config->nextButton);
  EXPECT_NE(dynamic_cast<CountryPickerScreen*>(top()), nullptr);
}

// Finish stays disabled while no position is set; a click on the map sets it where the pin
// then stands, a click off the map changes nothing, and Finish marks the set-up done.
TEST_F(NetworkSetupTest, PickerFinishWaitsForALocation) {
  settings().worldMapLocation = Vector3(0, 0, -1);
  settings().bNetworkConfigured = false;
  auto* picker = new CountryPickerScreen();
  Context::attachTo(picker, manager);
  frame(*manager);
  frame(*manager);
  EXPECT_TRUE(picker->finishButton->bDisabled);
  clickAt(picker, 0, 0);  // the map's centre: longitude 0, latitude 0 is "none" again
  EXPECT_TRUE(picker->finishButton->bDisabled);
  clickAt(picker, 300, 250);  // above the map
  EXPECT_EQ(settings().worldMapLocation, Vector3(0, 0, -1));
  EXPECT_TRUE(picker->bShowPointer);
  EXPECT_TRUE(picker->crosshair->bDontRender) << "off the map the pointer is drawn, not the crosshair";
  pointAt(picker, 90, 45);
  frame(*manager);
  EXPECT_FALSE(picker->bShowPointer);
  EXPECT_FALSE(picker->crosshair->bDontRender);
  clickAt(picker, 90, 45);  // a quarter of the way east, a quarter of the way north
  const Vector3 v = settings().worldMapLocation;
  EXPECT_NEAR(v.y, std::sin(3.1415927f / 4), 1e-3);
  EXPECT_NEAR(picker->worldMap->pin->position.x, 90, 0.5);
  EXPECT_NEAR(picker->worldMap->pin->position.y, 45, 0.5);
  EXPECT_FALSE(picker->finishButton->bDisabled);
  EXPECT_TRUE(CountryPickerScreen::locationSet(Vector3(0.0142f, 0, -0.9999f)));
  EXPECT_FALSE(CountryPickerScreen::locationSet(Vector3(0.001f, 0, -0.99999f)));
  press(picker->finishButton);
  EXPECT_TRUE(settings().bNetworkConfigured);
  EXPECT_EQ(top(), &screen);
}

namespace {
struct ZeroClock : NetClock {
  double now() const override { return 0.0; }
};
}  // namespace

// The UDP probe binds the game's port at the settings' bind address; when another program holds
// it the wizard logs a warning and the HTTP test still runs to its result.
TEST_F(NetworkSetupTest, ProbeOnATakenPortWarnsAndTheTestGoesOn) {
  ZeroClock clock;
  OxaNetwork network(clock, false);
  engine->pOxaNetwork = &network;
  engine->pSettings->setString("OxaNetwork", "bindAddress", "127.0.0.1");
  NetConnection holder(network, NetAddress::of(NetAddress::LOCALHOST, NetworkWizardScreen::PROBE_PORT));
  FakeHttpServer server(200, "ok");
  useService(server.host());
  NetworkWizardScreen* wizard = openWizard();
  press(wizard->nextButton);
  waitForResult(wizard);
  EXPECT_TRUE(logHas("WARNING: NetworkWizardScreen::startTest(): UDP port 23016 could not be opened")) << log();
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(wizard->messages->lines.back(), "Done.");
  wizard->bDone = true;
  frame(*manager);
  engine->pOxaNetwork = nullptr;
}
