/*
 * Runs the player's side of a session on top of the network client, adding an overlay and the
 * hooks the session's screens use. The constructor fills one SessionScreen with the message
 * viewer, the spiral wipe's fader, the pointer layer and the chat input factory, then enters it;
 * the destructor leaves it again. Connection changes and failures become lines in the viewer, and
 * failures also go to the session manager when there is one.
 */
#include "ui/session/GameClient.h"

#include "engine/core/Context.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"
#include "engine/media/MessageViewer.h"
#include "engine/net/Node.h"
#include "platform/input/DirectInputKeys.h"
#include "text/TextId.h"
#include "ui/UiState.h"
#include "ui/session/ChatInputScreen.h"
#include "ui/session/ContextNetManager.h"
#include "ui/session/GameServer.h"
#include "ui/widgets/ContextManager.h"
#include "ui/widgets/SpiralWipe.h"

GameClient::GameClient(OxaNetwork& network, const std::string& identification, const std::string& playerName, int type,
                       double ver)
    : Client(network, identification, playerName, type, ver, GameServer::stepPeriodFor(type)) {
  overlay = new Context();
  viewer = new MessageViewer();
  viewer->maxLines = VIEWER_LINES;
  viewer->fadeDelay = VIEWER_DISPLAY_TIME;
  viewer->bHidden = true;
  BasicLink::append(viewer, overlay);
  screen.messages = viewer;
  // The session's overlays fade under the screen host's cover: the story screens open from it
  // and the game shows again when they are over.
  if (SpiralWipe* wipe = uiState && uiState->pContextManager ? uiState->pContextManager->spiralWipe : nullptr) {
    // The screen holds the addresses of the wipe's own fields, not copies, so the wipe must
    // outlive this client's time on the screen.
    screen.faderLevel = &wipe->value;
    screen.faderTarget = &wipe->target;
  }
  if (uiState && uiState->pContextManager) screen.pointerLayer = uiState->pContextManager->pointerLayer;
  screen.makeChatInput = ChatInputScreen::make;
  SessionScreen::enter(this, &screen);
}

GameClient::~GameClient() {
  // Leave before deleting the overlay: the screen still points at the viewer, which the overlay
  // owns and frees with itself.
  SessionScreen::leave(this, &screen);
  delete overlay;
  overlay = nullptr;
  viewer = nullptr;
}

void GameClient::tick(double t, double frameTime) {
  Client::tick(t, frameTime);
  // Ticked after the base, so lines added while it runs are already in the viewer for this frame's
  // overlay tick.
  overlay->tickRoot(t, frameTime);
}

void GameClient::render() {
  if (oxa && !oxa->bDebugLocked && oxa->pOxaInput && (oxa->pOxaInput->keyState[DIK_F2] & 0x80)) return;
  NetRole::render();
  if (bSilent) return;
  if (root) dumpStats(statsPosition.x, statsPosition.y, statsPosition.z, oxa ? oxa->pFontGDI : nullptr);
  overlay->renderRoot();
}

void GameClient::onConnect(Node* node) {
  Client::onConnect(node);
  viewer->addMessage(formatString(getText(tid::CONNECTEDTO).c_str(), node->address.toString().c_str()));
}

void GameClient::onDisconnect(Node* node) {
  Client::onDisconnect(node);
  viewer->addMessage(formatString(getText(tid::DISCONNECTEDFROM).c_str(), node->address.toString().c_str()));
}

void GameClient::onFailure(const std::string& text) {
  viewer->addMessage(text);
  if (ContextNetManager* m = uiState ? uiState->pNetManager : nullptr) m->reportFailure("CLIENT", text);
}

// The master server is no game peer, so its datagrams are taken out before the host's protocol
// handling sees them.
void GameClient::serviceInPacket(Packet* datagram) {
  if (!routeMasterServerPacket(datagram)) NetHost::serviceInPacket(datagram);
}
