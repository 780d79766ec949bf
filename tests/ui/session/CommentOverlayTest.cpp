#include "ui/session/CommentOverlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../../engine/core/LoopbackHttpServer.h"
#include "WindowedSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/core/HttpUpload.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/UploadKeeper.h"
#include "engine/core/UserDataPath.h"
#include "engine/media/SpriteDrawable.h"
#include "game/app/GameState.h"
#include "game/effects/ChildGroup.h"
#include "game/session/ControllerHud.h"
#include "game/session/GameController.h"
#include "game/session/MyRootObject.h"
#include "platform/input/DirectInputKeys.h"
#include "ui/session/CommentUpload.h"
#include "ui/session/ContextNetManager.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"

using httptest::FakeHttpServer;
using httptest::OneShotHttpServer;

namespace {

int childCount(OxaBase* parent) {
  int n = 0;
  for (ChildIterator it(parent); !it.bEnd; it.advance()) ++n;
  return n;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two networked players in a window with a game controller at a wave; debugging unlocked
// unless the test locks it again.
class CommentSession : public uitest::WindowedSession {
 public:
  explicit CommentSession(int players = 2) {
    h.env.engine->bDebugLocked = false;
    h.state->pFontLarge = h.state->pFontMedium = h.state->pFontSmall = h.font.get();
    h.font->lineHeight = 16;
    for (int i = 0; i < players; ++i) h.join("Pilot" + std::to_string(i + 1));
    gc = h.startController();
    // The planet's intro is not what these tests look at: the game plays on without it.
    if (h.root()->getContextOverlay()) h.asServer([&] { MyRootObject::clearContextOverlay(h.root()); });
    h.frames(3);
  }
  ~CommentSession() {
    // No request of this test is left to the next.
    for (int i = 0; i < 300 && UploadKeeper::instance().count() > 0; ++i) {
      UploadKeeper::instance().deliver(nullptr);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  CommentOverlay* overlayOf(NetRole& role) {
    return dynamic_cast<CommentOverlay*>(h.rootOf(role)->getContextOverlay());
  }
  CommentOverlay* client(size_t i = 0) { return overlayOf(*h.clients[i]); }
  GameController* clientController(size_t i = 0) { return h.rootOf(*h.clients[i])->gameController; }
  void open() {
    h.press(DIK_F4);
    h.frames(3);
  }
  void typeKeys(const std::vector<int>& keys) {
    for (int k : keys) h.press(k);
  }
  // The text the pieces show, line by line (one string per line, in order from the top).
  static std::vector<std::string> shownLines(CommentOverlay* o) {
    std::vector<std::string> lines;
    float lastY = 0;
    for (ChildIterator it(o->textPieces); !it.bEnd; it.advance()) {
      auto* piece = static_cast<SpriteDrawable*>(it.current);
      if (lines.empty() || piece->position.y != lastY) lines.emplace_back();
      lines.back() += piece->text;
      lastY = piece->position.y;
    }
    return lines;
  }
  void ageTo(double seconds) {
    for (int i = 0; i < 400 && client() && client()->timeInState < seconds; ++i) h.frame();
  }
  // Frames (and real time for the request's worker) until the keeper has delivered everything.
  bool runUntilDelivered() {
    for (int i = 0; i < 300; ++i) {
      h.frame();
      if (UploadKeeper::instance().count() == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The peers hold the same objects and their generators stand at the same draw. The states
  // are left out: a context overlay (the pause screen's as well) stops the controller's state
  // clock one frame apart on the server and the clients, which the clients' parked state
  // changes allow for.
  std::string agreement() {
    for (size_t i = 0; i < h.clients.size(); ++i) {
      const std::string d = h.firstDivergence(*h.clients[i], false);
      if (!d.empty()) return "client " + std::to_string(i + 1) + ": " + d;
    }
    return "";
  }
  void pointAt(const std::string& host) { h.env.engine->pSettings->setString("OxaNetwork", "webServiceHost", host); }

  GameController* gc = nullptr;
};

}  // namespace

// With debugging unlocked F4 typed by a player puts the same comment screen on every peer,
// its panel, text area and two buttons in order; locked, F4 opens nothing. The open screen
// and the typing change nothing the peers agree on.
TEST(CommentOverlayOpen, F4OpensItOnlyWithDebuggingUnlocked) {
  {
    CommentSession s;
    s.h.env.engine->bDebugLocked = true;
    s.open();
    for (NetRole* role : s.roles()) EXPECT_EQ(s.h.rootOf(*role)->getContextOverlay(), nullptr);
  }
  CommentSession s;
  s.open();
  CommentOverlay* server = s.overlayOf(*s.h.server);
  ASSERT_NE(server, nullptr);
  for (NetRole* role : s.roles()) {
    CommentOverlay* copy = s.overlayOf(*role);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->objectUID, server->objectUID);
    std::vector<OxaBase*> children;
    for (ChildIterator it(copy); !it.bEnd; it.advance()) children.push_back(static_cast<OxaBase*>(it.current));
    ASSERT_EQ(children.size(), 4u);
    auto* panel = dynamic_cast<GameButton*>(children[0]);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->caption, "Type in your comment here:");
    EXPECT_EQ(panel->position.y, 150.0f);
    EXPECT_EQ(children[1], copy->textPieces);
    EXPECT_EQ(childCount(copy->textPieces), 0) << "no comment area before the first character";
    EXPECT_EQ(children[2], copy->sendButton);
    EXPECT_EQ(children[3], copy->cancelButton);
    EXPECT_EQ(copy->sendButton->caption, "Send comment");
    EXPECT_EQ(copy->cancelButton->caption, "\x02 Cancel");
    EXPECT_EQ(copy->sendButton->position.x, -150.0f);
    EXPECT_EQ(copy->cancelButton->position.x, 150.0f);
  }
  s.typeKeys({DIK_A, DIK_B, DIK_BACK});
  s.h.frames(2);
  EXPECT_EQ(s.client(0)->comment, "a");
  EXPECT_EQ(s.client(1)->comment, "a") << "each client types its own keys";
  EXPECT_EQ(s.agreement(), "");
}

// Accepted: the space, "!" to "_" and "a" to "}": 93 bytes; the backquote, the tilde, DEL,
// the control bytes and everything above 0x7E are refused.
TEST(CommentOverlayTyping, AcceptedBytes) {
  int accepted = 0;
  for (int b = 0; b < 256; ++b) accepted += CommentOverlay::accepts(static_cast<char>(b)) ? 1 : 0;
  EXPECT_EQ(accepted, 93);
  const struct {
    int byte;
    bool ok;
  } cases[] = {{0x20, true},  {0x21, true},  {0x27, true},  {0x5F, true},  {0x60, false}, {0x61, true},
               {0x7C, true},  {0x7D, true},  {0x7E, false}, {0x7F, false}, {0x1F, false}, {0x1E, false},
               {0x08, false}, {0x00, false}, {0x80, false}, {0xFF, false}};
  for (const auto& c : cases) EXPECT_EQ(CommentOverlay::accepts(static_cast<char>(c.byte)), c.ok) << c.byte;
}

// Typed keys edit the comment and its shown line (the comment and the cursor); what is
// refused and a backspace on nothing change nothing.
TEST(CommentOverlayTyping, KeysEditTheShownComment) {
  const struct {
    const char* name;
    std::vector<int> keys;
    const char* comment;
    std::vector<std::string> shown;  // empty: no comment area yet
  } cases[] = {
      {"a, b, backspace", {DIK_A, DIK_B, DIK_BACK}, "a", {"a_"}},
      {"backspace on nothing", {DIK_BACK}, "", {}},
      {"backquote refused", {DIK_GRAVE}, "", {}},
      {"tilde refused", {DIK_LSHIFT, DIK_GRAVE}, "", {}},
      {"space accepted", {DIK_A, DIK_SPACE, DIK_B}, "a b", {"a b_"}},
      {"shifted", {DIK_LSHIFT, DIK_1}, "!", {"!_"}},
  };
  CommentSession s(1);
  s.open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CommentOverlay* o = s.client();
    ASSERT_NE(o, nullptr);
    o->comment.clear();
    o->textPieces->destroyChildren();
    for (int k : c.keys) {
      if (k == DIK_LSHIFT) {
        s.h.input->keyState[DIK_LSHIFT] = s.h.input->previousKeyState[DIK_LSHIFT] = 0x80;
        continue;
      }
      s.h.press(k);
    }
    s.h.input->keyState[DIK_LSHIFT] = s.h.input->previousKeyState[DIK_LSHIFT] = 0;
    EXPECT_EQ(o->comment, c.comment);
    EXPECT_EQ(CommentSession::shownLines(o), c.shown);
  }
}

// A comment wider than three quarters of the screen goes on in a second line one font line
// lower, both starting at the left edge of that width.
TEST(CommentOverlayTyping, LongCommentWraps) {
  CommentSession s(1);
  s.open();
  CommentOverlay* o = s.client();
  ASSERT_NE(o, nullptr);
  // 150 symbols of five pixels: wider than 600.
  for (int i = 0; i < 30; ++i) o->comment += "abcd ";
  o->relayout();
  const std::vector<std::string> lines = CommentSession::shownLines(o);
  ASSERT_EQ(lines.size(), 2u);
  std::vector<float> ys;
  for (ChildIterator it(o->textPieces); !it.bEnd; it.advance()) {
    auto* piece = static_cast<SpriteDrawable*>(it.current);
    if (ys.empty() || ys.back() != piece->position.y) {
      ys.push_back(piece->position.y);
      EXPECT_EQ(piece->position.x, -300.0f);
    }
    EXPECT_EQ(piece->layoutFlags, 2);
    EXPECT_EQ(piece->color, 0xFFFFFFFFu);
  }
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_EQ(ys[0], 250.0f);
  EXPECT_EQ(ys[1], 250.0f - 16.0f);
  EXPECT_EQ(lines[0] + " " + lines[1], o->comment + "_") << "the break takes the space";
}

// On wave 12 "Send comment" writes the screenshot under its name in the data folder and posts
// the form to the web service; over plain HTTP (the fake service on 127.0.0.1) the id and the
// recording go without content, and a missing recording sends an empty part. The player is
// thanked once the service has taken it, and the screen closes for everyone.
TEST(CommentOverlaySend, OnWave12PostsTheFormAndThanks) {
  OneShotHttpServer service(200, "stored\r\n");
  CommentSession s;
  s.pointAt("http://" + service.host());
  std::remove(ContextNetManager::netLogFileName().c_str());
  s.h.asServer([&] { GameController::setWave(s.gc, 12); });
  s.h.frames(2);
  s.open();
  s.typeKeys({DIK_H, DIK_I});
  s.ageTo(1.0);
  s.client(0)->sendButton->bClicked = true;
  s.h.frame();
  const std::string shot = getUserDataPath(false) + "W012.BVM.4.05int.betacomment.jpg";
  const std::string jpg = fileText(shot);
  ASSERT_GT(jpg.size(), 2u) << shot;
  EXPECT_EQ(jpg.substr(0, 2), "\xFF\xD8") << "a JPEG";
  ASSERT_TRUE(s.runUntilDelivered());
  const std::string expected = std::string("\r\n--") + HttpUpload::BOUNDARY +
                               "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n" + "\r\n--" +
                               HttpUpload::BOUNDARY +
                               "\r\nContent-Disposition: form-data; name=\"screenshot\"; "
                               "filename=\"W012.BVM.4.05int.betacomment.jpg\"\r\nContent-Type: "
                               "application/octet-stream\r\n\r\n" + jpg + "\r\n--" + HttpUpload::BOUNDARY +
                               "\r\nContent-Disposition: form-data; name=\"netTraffic\"; "
                               "filename=\"W012.BVM.4.05int.net\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                               "\r\n--" + HttpUpload::BOUNDARY + "--\r\n";
  EXPECT_EQ(service.request.rfind("POST /bvm/betacommentupload.php HTTP/1.1\r\n", 0), 0u) << service.request;
  EXPECT_EQ(service.body(), expected);
  // Only the machine that sent it hears of it.
  EXPECT_EQ(childCount(s.clientController(0)->hud->messenger(3)), int(std::string("Thank you!").size()));
  EXPECT_EQ(childCount(s.clientController(1)->hud->messenger(3)), 0);
  s.h.frames(5);
  for (NetRole* role : s.roles()) EXPECT_EQ(s.overlayOf(*role), nullptr) << "closed for everyone";
  EXPECT_EQ(s.agreement(), "");
}

// The web service setting as the network test takes it, a host without a scheme: a service that
// offers no HTTPS is reached over plain HTTP as the network test reaches it, and takes the three
// fields, the id and the recording without content.
TEST(CommentOverlaySend, ABareHostIsReachedAsTheNetworkTestReachesIt) {
  FakeHttpServer service(200, "stored\r\n");
  CommentSession s(1);
  s.pointAt(service.host());
  s.open();
  s.ageTo(1.0);
  s.client()->sendButton->bClicked = true;
  ASSERT_TRUE(s.runUntilDelivered());
  EXPECT_EQ(childCount(s.clientController()->hud->messenger(3)), int(std::string("Thank you!").size()));
  EXPECT_EQ(service.refused(), 1) << "HTTPS asked for first";
  const auto requests = service.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].rfind("POST /bvm/betacommentupload.php HTTP/1.1\r\n", 0), 0u) << requests[0];
  for (const char* field : {"\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n\r\n--",
                            "name=\"screenshot\"; filename=\"W000.BVM.4.05int.betacomment.jpg\"",
                            "name=\"netTraffic\"; filename=\"W000.BVM.4.05int.net\"\r\nContent-Type: "
                            "application/octet-stream\r\n\r\n\r\n--"})
    EXPECT_NE(requests[0].find(field), std::string::npos) << field;
  EXPECT_EQ(s.agreement(), "");
}

// A service that fails gets no thanks: the player reads why it was not sent.
TEST(CommentOverlaySend, FailureIsReportedNotThanked) {
  OneShotHttpServer service(503, "busy");
  CommentSession s(1);
  s.pointAt("http://" + service.host());
  s.open();
  s.ageTo(1.0);
  s.client()->sendButton->bClicked = true;
  ASSERT_TRUE(s.runUntilDelivered());
  EXPECT_EQ(childCount(s.clientController()->hud->messenger(3)),
            int(std::string("Comment not sent: Failed with HTTP status code 503").size()));
  EXPECT_NE(s.h.env.log().find("WARNING: "), std::string::npos);
  EXPECT_EQ(s.agreement(), "");
}

// Cancel closes the screen for everyone and sends nothing; the game goes on at the same wave.
TEST(CommentOverlaySend, CancelSendsNothing) {
  OneShotHttpServer service(200, "");
  CommentSession s;
  s.pointAt("http://" + service.host());
  s.open();
  s.typeKeys({DIK_X});
  s.ageTo(1.0);
  s.client(1)->cancelButton->bClicked = true;
  s.h.frames(5);
  for (NetRole* role : s.roles()) EXPECT_EQ(s.overlayOf(*role), nullptr);
  EXPECT_EQ(UploadKeeper::instance().count(), 0u);
  EXPECT_TRUE(service.request.empty());
  EXPECT_EQ(s.agreement(), "");
}

// The screen closes and the game ends while the request still runs: nothing waits for it, it
// is not freed under its worker, and its outcome only reaches the log.
TEST(CommentOverlaySend, GameEndsWhileTheRequestRuns) {
  OneShotHttpServer service(200, "late", true);
  {
    CommentSession s(1);
    s.pointAt("http://" + service.host());
    s.open();
    s.ageTo(1.0);
    s.client()->sendButton->bClicked = true;
    const auto before = std::chrono::steady_clock::now();
    s.h.frames(10);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_EQ(s.client(), nullptr) << "closed while the request runs";
    EXPECT_EQ(UploadKeeper::instance().count(), 1u);
    s.h.endSession();
    EXPECT_EQ(UploadKeeper::instance().count(), 1u) << "the request outlives the game";
    service.release();
  }
  for (int i = 0; i < 300 && UploadKeeper::instance().count() > 0; ++i) {
    UploadKeeper::instance().deliver(nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(UploadKeeper::instance().count(), 0u);
  EXPECT_NE(service.request.find("betacommentupload.php"), std::string::npos);
}
