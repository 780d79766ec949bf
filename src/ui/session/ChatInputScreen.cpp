/*
 * Collects one chat line and ends itself on a key release. The edit box is ticked first and works
 * on message, and tickContents() then reads that buffer to send or drop the line.
 */
#include "ui/session/ChatInputScreen.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "game/session/MyRootObject.h"
#include "game/session/PlayerInfo.h"
#include "platform/input/DirectInputKeys.h"
#include "text/TextIdsInGame.h"
#include "ui/widgets/EditBox.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/WidgetResources.h"

namespace {
// The line's layout is in the virtual screen's units.
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

// True in the one frame where the key's 0x80 bit was set before and is clear now; without input it
// is false.
bool released(const OxaInput* input, int key) {
  return input && (input->previousKeyState[key] & 0x80) && !(input->keyState[key] & 0x80);
}
}  // namespace

ChatInputScreen::ChatInputScreen() {
  // The backing bar: centred on the bottom edge, so its upper half shows.
  addChild(new GameButton(0, -SCREEN_H / 2, 0, "", SCREEN_W - 100, 140, false));
  editBox = new EditBox(75, 30 - SCREEN_H / 2, 0, widgets::text(tid::SENDCHATMESSAGE), "", message, MESSAGE_LIMIT);
  editBox->setWidth(SCREEN_W / 2);
  editBox->bForceHighlight = true;
  addChild(editBox);
}

ChatInputScreen::~ChatInputScreen() = default;

Context* ChatInputScreen::make() { return new ChatInputScreen(); }

void ChatInputScreen::tickContents(double t, double dt) {
  OxaBase::tick(t, dt);
  const OxaInput* input = oxa ? oxa->pOxaInput : nullptr;
  if (released(input, DIK_RETURN)) {
    MyRootObject* root = MyRootObject::current();
    PlayerInfo* player = root ? root->findLocalPlayerInfo() : nullptr;
    // An empty line or a missing local player sends nothing, but the line closes all the same.
    if (message[0] != 0 && player) PlayerInfo::sendChatMessage(player, message);
    bDone = true;
  }
  if (released(input, DIK_ESCAPE)) bDone = true;
}
