#pragma once
// The authority of a session: creates the session's root object when it starts and sends
// every newly accepted peer the complete current object state as its first message. The
// game's server supplies the root object.
#include <string>

#include "engine/net/NetRole.h"

class Server : public NetRole {
 public:
  Server(OxaNetwork& network, const std::string& identification, const std::string& playerName, int gameType,
         int maxConnections, double version, double stepPeriod);
  ~Server() override;

  // Starts serving on the connection the creator has stored: root object made, registered
  // under id 1 and started.
  void start();
  void onConnect(Node* node) override;
  void onDisconnect(Node* node) override;
  virtual OxaBase* createRootObject() = 0;
};
