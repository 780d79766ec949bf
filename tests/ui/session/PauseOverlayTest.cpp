#include "ui/session/PauseOverlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ChildIterator.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "WindowedSession.h"
#include "game/SessionHarness.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "platform/input/DirectInputKeys.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/MenuButton.h"

using gametest::SessionHarness;

namespace {

// A session of two networked players in a window.
class PauseSession : public uitest::WindowedSession {
 public:
  PauseSession() {
    h.join("Pilot1");
    h.join("Pilot2");
  }
  PauseOverlay* overlayOf(NetRole& role) { return dynamic_cast<PauseOverlay*>(h.rootOf(role)->getContextOverlay()); }
  // Frames until the overlay is this old on the clients.
  void ageTo(double seconds) {
    while (overlayOf(*h.clients[0]) && overlayOf(*h.clients[0])->timeInState < seconds) h.frame();
  }
};

}  // namespace

// Escape or Pause typed by a player puts the same pause screen on every peer: the lit panel
// titled "Paused", "Resume game" above and "Quit game" below, in that order.
TEST(PauseOverlayOpen, EscapeOrPauseOpensItOnEveryPeer) {
  for (int key : {DIK_ESCAPE, DIK_PAUSE}) {
    SCOPED_TRACE(key);
    PauseSession s;
    s.h.press(DIK_F1);
    s.h.frames(3);
    EXPECT_EQ(s.overlayOf(*s.h.server), nullptr) << "another key opens nothing";
    s.h.press(key);
    s.h.frames(3);
    PauseOverlay* overlay = s.overlayOf(*s.h.server);
    ASSERT_NE(overlay, nullptr);
    for (NetRole* role : s.roles()) {
      PauseOverlay* copy = s.overlayOf(*role);
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->objectUID, overlay->objectUID);
      std::vector<OxaBase*> children;
      for (ChildIterator it(copy); !it.bEnd; it.advance()) children.push_back(static_cast<OxaBase*>(it.current));
      ASSERT_EQ(children.size(), 3u);
      auto* panel = dynamic_cast<GameButton*>(children[0]);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->caption, "Paused");
      EXPECT_EQ(children[1], copy->resumeButton);
      EXPECT_EQ(children[2], copy->quitButton);
      EXPECT_EQ(copy->resumeButton->caption, "Resume game");
      EXPECT_EQ(copy->resumeButton->hint, "Continue playing");
      EXPECT_EQ(copy->resumeButton->position.y, 25.0f);
      EXPECT_EQ(copy->quitButton->caption, "Quit game");
      EXPECT_EQ(copy->quitButton->hint, "Leave current game (your progress is saved)");
      EXPECT_EQ(copy->quitButton->position.y, -25.0f);
    }
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// "Resume game" in the first 0.75 s is dropped; after that one client's click closes the
// screen on every peer at the next network step.
TEST(PauseOverlayButtons, ResumeAfterTheGateClosesItForEveryone) {
  PauseSession s;
  s.h.press(DIK_ESCAPE);
  s.h.frames(2);
  ASSERT_NE(s.overlayOf(*s.h.clients[1]), nullptr);
  s.ageTo(0.5);
  s.overlayOf(*s.h.clients[1])->resumeButton->bClicked = true;
  s.h.frames(10);
  ASSERT_NE(s.overlayOf(*s.h.server), nullptr) << "a click at 0.5 s is dropped";
  EXPECT_FALSE(s.overlayOf(*s.h.clients[1])->resumeButton->bClicked) << "read once";
  s.ageTo(1.0);
  s.overlayOf(*s.h.clients[1])->resumeButton->bClicked = true;
  s.h.frames(3);
  for (NetRole* role : s.roles()) EXPECT_EQ(s.overlayOf(*role), nullptr);
  EXPECT_EQ(s.h.clients[1]->quitReason, NetRole::QUIT_NONE);
  EXPECT_EQ(s.h.divergence(), "");
}

// "Quit game" at 0.5 s does nothing; at 1.0 s it ends the session on the machine that
// clicked, and only there.
TEST(PauseOverlayButtons, QuitAfterTheGateEndsTheSessionHere) {
  PauseSession s;
  s.h.press(DIK_PAUSE);
  s.h.frames(2);
  s.ageTo(0.5);
  s.overlayOf(*s.h.clients[0])->quitButton->bClicked = true;
  s.h.frame();
  EXPECT_EQ(s.h.clients[0]->quitReason, NetRole::QUIT_NONE);
  s.ageTo(1.0);
  s.overlayOf(*s.h.clients[0])->quitButton->bClicked = true;
  s.h.frame();
  EXPECT_EQ(s.h.clients[0]->quitReason, NetRole::QUIT_USERQUIT);
  EXPECT_EQ(s.h.clients[1]->quitReason, NetRole::QUIT_NONE);
  EXPECT_NE(s.overlayOf(*s.h.clients[1]), nullptr) << "quitting is no resume";
  EXPECT_EQ(s.h.divergence(), "");
}

// No pointers in games on one computer; in networked games every other player's; in a played
// back session everyone's, one's own included.
TEST(PauseOverlayPointers, WhosePointersAreShown) {
  const struct {
    int gameType;
    bool own, other;
  } cases[] = {{NetRole::GAME_LOCAL, false, false},
               {NetRole::GAME_LOCAL2, false, false},
               {NetRole::GAME_LAN, false, true},
               {NetRole::GAME_INTERNET, false, true},
               {NetRole::GAME_PLAYBACK, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(PauseOverlay::showsPointerOf(c.gameType, 7, 7), c.own) << c.gameType;
    EXPECT_EQ(PauseOverlay::showsPointerOf(c.gameType, 7, 8), c.other) << c.gameType;
  }
}
