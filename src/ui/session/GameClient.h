#pragma once
// The game's client role, the player's view of a session: a small overlay with a hidden message
// viewer that logs the connection changes and the game's system messages, the failures reported
// on the session manager's screen, and master-server datagrams passed to the manager.
#include <string>

#include "engine/core/Vector3.h"
#include "engine/net/Client.h"
#include "game/session/SessionScreen.h"

class Context;
class MessageViewer;

class GameClient : public Client {
 public:
  static constexpr uint32_t VIEWER_LINES = 4;
  static constexpr double VIEWER_DISPLAY_TIME = 4.0;

  GameClient(OxaNetwork& network, const std::string& identification, const std::string& playerName, int gameType,
             double version);
  ~GameClient() override;

  void tick(double t, double dt) override;
  // Nothing while the debug lock is open and F2 held; else the tree, then (unless silent) the
  // statistics and the overlay.
  void render() override;
  void onConnect(Node* node) override;
  void onDisconnect(Node* node) override;
  void onFailure(const std::string& text) override;
  void serviceInPacket(Packet* datagram) override;

  MessageViewer* viewer = nullptr;  // owned through overlay
  Vector3 statsPosition{0.0f, 280.0f, 0.0f};
  Context* overlay = nullptr;  // owned
  // What the session shows through this role: its system and chat lines go to viewer, its
  // overlays fade under the screen host's spiral wipe.
  SessionScreen screen;
};
