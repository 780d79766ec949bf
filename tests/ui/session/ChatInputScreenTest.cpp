#include "ui/session/ChatInputScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowedSession.h"
#include "engine/core/ChildIterator.h"
#include "engine/media/Quad.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "game/SessionHarness.h"
#include "game/session/MyRootObject.h"
#include "platform/input/DirectInputKeys.h"
#include "ui/widgets/EditBox.h"
#include "ui/widgets/GameButton.h"

using gametest::SessionHarness;

namespace {

// A networked session of Ann (and Bob) in a window, with the frames the line cuts its bar and
// box from. Only Ann's machine has the chat line; every client's message list shows the relayed
// lines. The harness's clients share one keyboard, so Bob's machine sees Ann's keys as his own:
// a test of what those keys do alone has Ann alone.
class ChatSession : public uitest::WindowedSession {
 public:
  explicit ChatSession(bool withBob = true) {
    h.join("Ann");
    if (withBob) h.join("Bob");
    h.screens[0]->entry.makeChatInput = ChatInputScreen::make;
  }

  MyRootObject* annRoot() { return h.rootOf(*h.clients[0]); }
  ChatInputScreen* line() { return dynamic_cast<ChatInputScreen*>(annRoot()->chatInput); }
  // Keys going down together in one frame and up together in the next.
  void release(const std::vector<int>& keys) {
    for (int k : keys) {
      h.input->previousKeyState[k] = 0;
      h.input->keyState[k] = 0x80;
    }
    h.frame();
    for (int k : keys) {
      h.input->previousKeyState[k] = 0x80;
      h.input->keyState[k] = 0;
    }
    h.frame();
    for (int k : keys) h.input->previousKeyState[k] = 0;
  }
  void openLine() {
    release({h.state->settings.chatKey});
    ASSERT_TRUE(h.input->keyState[h.state->settings.chatKey] == 0);
  }
  void type(const std::vector<int>& keys) {
    for (int k : keys) h.press(k);
  }
  // The chat lines every client shows, one list per client.
  std::vector<std::vector<std::string>> shown() {
    std::vector<std::vector<std::string>> all;
    for (size_t i = 0; i < h.clients.size(); ++i) {
      std::vector<std::string> lines;
      for (const std::string& l : h.messagesOf(i))
        if (l.find(": ") != std::string::npos) lines.push_back(l);
      all.push_back(lines);
    }
    return all;
  }
};

}  // namespace

// The line is a bar centred on the bottom edge with the lit edit box above it: caption "Send
// chat message:", half the screen wide, taking keys wherever the pointer is.
TEST(ChatEntryOpen, BarAndLitBoxAlongTheBottom) {
  ChatSession s;
  s.openLine();
  ChatInputScreen* line = s.line();
  ASSERT_NE(line, nullptr);
  std::vector<OxaBase*> children;
  for (ChildIterator it(line); !it.bEnd; it.advance()) children.push_back(static_cast<OxaBase*>(it.current));
  ASSERT_EQ(children.size(), 2u);
  auto* bar = dynamic_cast<GameButton*>(children[0]);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->position.y, -300.0f);
  EXPECT_EQ(bar->caption, "");
  ASSERT_EQ(children[1], line->editBox);
  EXPECT_EQ(line->editBox->caption, "Send chat message:");
  EXPECT_EQ(line->editBox->position.x, 75.0f);
  EXPECT_EQ(line->editBox->position.y, -270.0f);
  EXPECT_TRUE(line->editBox->bHighlighted) << "lit without the pointer over it";
  EXPECT_EQ(line->message[0], 0);
  EXPECT_EQ(s.h.divergence(), "");
}

// Return sends on its release, not its press: the typed line reaches every client as the
// player's, and the line closes in the frame it sends.
TEST(ChatEntrySend, ReleasedReturnSendsTheTypedLine) {
  ChatSession s;
  s.openLine();
  s.type({DIK_H, DIK_I});
  ASSERT_NE(s.line(), nullptr);
  EXPECT_STREQ(s.line()->message, "hi");
  s.h.input->keyState[DIK_RETURN] = 0x80;
  s.h.input->previousKeyState[DIK_RETURN] = 0x80;
  s.h.frames(5);
  EXPECT_NE(s.line(), nullptr) << "held, not released";
  s.release({DIK_RETURN});
  EXPECT_EQ(s.line(), nullptr);
  s.h.frames(3);
  for (const auto& lines : s.shown()) EXPECT_EQ(lines, (std::vector<std::string>{"Ann: hi"}));
  EXPECT_EQ(s.h.divergence(), "");
}

// What each way of closing sends: Return with an empty line nothing, Escape nothing, Escape
// and Return released together the line. The keys typed into the line do not reach the game:
// its Escape opens no pause.
TEST(ChatEntryClose, EmptyReturnAndEscapeSendNothing) {
  const struct {
    const char* name;
    std::vector<int> typed;
    std::vector<int> released;
    bool sent;
  } cases[] = {
      {"empty Return", {}, {DIK_RETURN}, false},
      {"Escape", {DIK_H, DIK_I}, {DIK_ESCAPE}, false},
      {"Escape and Return", {DIK_H, DIK_I}, {DIK_ESCAPE, DIK_RETURN}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChatSession s(false);
    s.openLine();
    s.type(c.typed);
    s.release(c.released);
    EXPECT_EQ(s.line(), nullptr) << "closed";
    s.h.frames(3);
    const std::vector<std::string> expected = c.sent ? std::vector<std::string>{"Ann: hi"} : std::vector<std::string>{};
    for (const auto& lines : s.shown()) EXPECT_EQ(lines, expected);
    EXPECT_EQ(s.h.root()->getContextOverlay(), nullptr) << "Escape in the line pauses nothing";
    EXPECT_EQ(s.h.divergence(), "");
  }
}

// No more than 25 characters go into the line, and only the edit box's printable set.
TEST(ChatEntryLimits, TwentyFiveCharactersAtMost) {
  ChatSession s;
  s.openLine();
  std::vector<int> keys(30, DIK_A);
  keys.push_back(DIK_TAB);
  s.type(keys);
  ASSERT_NE(s.line(), nullptr);
  EXPECT_EQ(std::string(s.line()->message), std::string(25, 'a'));
  s.release({DIK_RETURN});
  s.h.frames(3);
  for (const auto& lines : s.shown()) EXPECT_EQ(lines, (std::vector<std::string>{"Ann: " + std::string(25, 'a')}));
  EXPECT_EQ(s.h.divergence(), "");
}

// The chat key opens the line only in the networked game types.
TEST(ChatEntryOpen, OnlyInNetworkedGames) {
  const struct {
    int gameType;
    bool opens;
  } cases[] = {{NetRole::GAME_LOCAL, false},
               {NetRole::GAME_LOCAL2, false},
               {NetRole::GAME_LAN, true},
               {NetRole::GAME_INTERNET, true}};
  ChatSession s;
  for (const auto& c : cases) {
    s.h.clients[0]->gameType = c.gameType;
    s.openLine();
    EXPECT_EQ(s.line() != nullptr, c.opens) << c.gameType;
    s.release({DIK_ESCAPE});
    EXPECT_EQ(s.line(), nullptr);
  }
  s.h.clients[0]->gameType = NetRole::GAME_LAN;
  EXPECT_EQ(s.h.divergence(), "");
}
