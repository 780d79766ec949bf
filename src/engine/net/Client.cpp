/*
 * Runs the player's end of a connection on top of NetRole. start stores the address that tick then
 * sends CONNECT to while no node exists, so it has to come first; the other handlers react to the
 * connection's events and record in quitReason why the game should end.
 */
#include "engine/net/Client.h"

#include "engine/core/ErrorManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/TextUtils.h"

Client::Client(OxaNetwork& net, const std::string& ident, const std::string& player, int type, double ver,
               double period)
    : NetRole(net, type, ident, player, false, ver, period) {
  maxConnections = 1;
}

Client::~Client() { logLine("Client::~Client", "%s", "CLIENT stop"); }

void Client::start(const NetAddress& server) {
  if (!connection) ::fatalAssertion("connection!=NULL", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  serverAddress = server;
  printConsole(formatString("%s %s |   %s", "     C ", "Client::start",
                            formatString("Connecting to %s", server.toString().c_str()).c_str()));
}

void Client::tick(double t, double frameTime) {
  NetRole::tick(t, frameTime);
  // nextConnectTime starts at 0, so the first tick with t above 0 sends at once; a send at 5.2
  // allows the next after 6.2.
  if (nextConnectTime < t && gameType != GAME_PLAYBACK && nodes.empty()) {
    sendConnect(serverAddress);
    nextConnectTime = t + 1.0;
  }
  if (OxaInput* input = oxa ? oxa->pOxaInput : nullptr) {
    auto held = [input](int key) { return (input->keyState[key] & 0x80) != 0; };
    const bool bCtrl = held(DIK_LCONTROL) || held(DIK_RCONTROL);
    const bool bAlt = held(DIK_LMENU) || held(DIK_RMENU);
    if (bCtrl && bAlt && input->isKeyPressed(DIK_X)) quitReason = QUIT_EMERGENCY;
  }
}

// Adds over eleven days, so losing the node later does not start the CONNECTs again.
void Client::onConnect(Node*) { nextConnectTime += 999999.0; }

// A server that goes away after the game has ended (or after the player quit) is no news.
void Client::onDisconnect(Node*) {
  if (quitReason == QUIT_NONE) quitReason = QUIT_DISCONNECTED;
}

void Client::processMessage(Packet* message) {
  // The base class goes first, so the post-spawn pass sees what the first message brought.
  NetRole::processMessage(message);
  if (bFirstMessage) {
    makeCurrent();
    postSpawnAll();
    bFirstMessage = false;
  }
}
