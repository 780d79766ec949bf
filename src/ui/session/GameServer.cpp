/*
 * Runs the hosting side of a session: it creates the root object and lets joins and leaves
 * reschedule the manager's master-server heartbeat. The manager is looked up through uiState at
 * each event and may be absent, in which case those steps are skipped. Incoming datagrams are
 * sorted by sender before the game protocol handles them, with a routine the client role shares.
 */
#include "ui/session/GameServer.h"

#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "game/session/MyRootObject.h"
#include "engine/net/OxaNetwork.h"
#include "engine/net/Packet.h"
#include "platform/input/DirectInputKeys.h"
#include "text/Language.h"
#include "ui/UiState.h"
#include "ui/session/ContextNetManager.h"

GameServer::GameServer(OxaNetwork& network, const std::string& identification, const std::string& playerName,
                       int type, double ver, int maxConn)
    : Server(network, identification, playerName, type, maxConn, ver, stepPeriodFor(type)) {}

GameServer::~GameServer() = default;

// A period in seconds, which GameClient also passes to its base so that both roles step alike:
// 0.05 gives 20 steps a second, 0.001 up to 1000.
double GameServer::stepPeriodFor(int type) { return type == GAME_LOCAL || type == GAME_LOCAL2 ? 0.001 : 0.05; }

void GameServer::render() {
  if (!oxa || oxa->bDebugLocked || !oxa->pOxaInput) return;
  if ((oxa->pOxaInput->keyState[DIK_F3] & 0x80) == 0) return;
  NetRole::render();
  if (root) dumpStats(-390.0f, 280.0f, 0.0f, oxa->pFontGDI);
}

void GameServer::onConnect(Node* node) {
  Server::onConnect(node);
  if (ContextNetManager* m = uiState ? uiState->pNetManager : nullptr) m->nextHeartbeatTime = m->runningTime() + 1.0;
}

void GameServer::onDisconnect(Node* node) {
  Server::onDisconnect(node);
  ContextNetManager* m = uiState ? uiState->pNetManager : nullptr;
  if (!m || gameType != GAME_INTERNET) return;
  // Replaces the scheduled time: a leave at running time 42 sets the heartbeat to 43, and another
  // at 42.5 moves it to 43.5.
  m->nextHeartbeatTime = m->runningTime() + 1.0;
  inviteMorePlayers();
}

void GameServer::onFailure(const std::string& text) {
  if (ContextNetManager* m = uiState ? uiState->pNetManager : nullptr) m->reportFailure("SERVER", text);
}

void GameServer::serviceInPacket(Packet* datagram) {
  if (!routeMasterServerPacket(datagram)) NetHost::serviceInPacket(datagram);
}

OxaBase* GameServer::createRootObject() { return new MyRootObject(); }

void GameServer::inviteMorePlayers() {
  auto* session = dynamic_cast<MyRootObject*>(pRootObject);
  // Without a MyRootObject as root there is no session to carry the message, so nothing is sent.
  if (!session) return;
  makeCurrent();
  MyRootObject::addSystemMessage(session, getText(tid::INVITINGPLAYERS), false);
}

bool routeMasterServerPacket(Packet* datagram) {
  ContextNetManager* m = uiState ? uiState->pNetManager : nullptr;
  const NetAddress master = ContextNetManager::masterServerAddress();
  if (!datagram->address.sameIPv4AndPort(master)) return false;
  if (m) m->onInGameMasterServerPacket(datagram);
  return true;
}
