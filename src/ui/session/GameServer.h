#pragma once
// The game's server role: makes the session root, keeps the session manager's master-server
// heartbeat in step with joins and leaves, invites more players after a leave in an Internet
// game, reports failures on the manager's screen, and hands master-server datagrams that land
// on its socket to the manager instead of the datagram protocol.
#include <string>

#include "engine/net/Server.h"

class GameServer : public Server {
 public:
  GameServer(OxaNetwork& network, const std::string& identification, const std::string& playerName, int gameType,
             double version, int maxConnections);
  ~GameServer() override;

  // Every frame in games on one computer, at most twenty steps a second otherwise.
  static double stepPeriodFor(int gameType);

  // The authoritative tree only as a debug view (debug lock open, F3 held).
  void render() override;
  void onConnect(Node* node) override;
  void onDisconnect(Node* node) override;
  void onFailure(const std::string& text) override;
  void serviceInPacket(Packet* datagram) override;
  OxaBase* createRootObject() override;

 private:
  // "Inviting more players..." on every client.
  void inviteMorePlayers();
};

// Both roles: a datagram from the master server's address and port goes to the session
// manager (dropped when there is none); true when it was taken.
bool routeMasterServerPacket(Packet* datagram);
