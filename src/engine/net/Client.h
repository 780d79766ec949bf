#pragma once
// The view of one player: knows one server address and sends CONNECT to it once a second
// until the server's node exists, runs the post-spawn pass once after its first message (the
// server's full state), turns a lost server into a quit reason and offers the emergency exit
// (Ctrl+Alt+X).
#include <string>

#include "engine/net/NetAddress.h"
#include "engine/net/NetRole.h"

class Client : public NetRole {
 public:
  Client(OxaNetwork& network, const std::string& identification, const std::string& playerName, int gameType,
         double version, double stepPeriod);
  ~Client() override;

  void start(const NetAddress& server);
  // t is the creator's clock: CONNECT goes out when it has passed nextConnectTime.
  void tick(double t, double dt) override;
  void onConnect(Node* node) override;
  void onDisconnect(Node* node) override;
  void processMessage(Packet* message) override;
  void onFailure(const std::string&) override {}

  NetAddress serverAddress;
  double nextConnectTime = 0.0;
  bool bFirstMessage = true;
};
