#pragma once
// The root of one game session's object tree. The server role makes it when it starts
// serving; it holds the player list and the game controller, turns connecting and leaving
// network nodes into players, finds players for the rest of the game, carries the context
// overlay (the screen that replaces the game for a while) and shows system messages on the
// clients. While no real player is in the list nothing below it runs; while an overlay is up
// only the players tick.
#include <cstdint>
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/core/RootObject.h"
#include "platform/input/DirectInputKeys.h"

class Context;
class GameController;
class NetRole;
class PlayerInfo;
class SkippableOverlay;
class SnapshotPacket;

class MyRootObject : public RootObject {
  OXA_DECLARE_CLASS()
  static constexpr int32_t PLAYER_ID_COUNT = 16;
  static constexpr int SYSTEM_MESSAGE_LIMIT = 256;
  // Typed by a player while debugging is unlocked on the server: the comment screen.
  static constexpr int32_t COMMENT_KEY = DIK_F4;

  MyRootObject();
  ~MyRootObject() override;

  void tick(double t, double dt) override;
  void render() override;
  void serializeState(Packet* packet) override;
  void addPropertiesTo(PropertyContainer* container) override;

  // Server: the player list and the game controller, on every peer.
  void start() override;
  void server_playerConnected(Node* node) override;
  void server_playerDisconnected(Node* node) override;

  void local_setContextOverlay(SkippableOverlay* overlay);
  void local_clearContextOverlay();
  void server_skipOverlay(int32_t overlayId);
  void local_addSystemMessage(const std::string& text, bool beep);

  // Remote calls: the first two run everywhere, skipOverlay is a client's request to the
  // server, addSystemMessage runs on the clients.
  static void setContextOverlay(MyRootObject* root, SkippableOverlay* overlay);
  static void clearContextOverlay(MyRootObject* root);
  static void skipOverlay(MyRootObject* root, int32_t overlayId);
  static void addSystemMessage(MyRootObject* root, const std::string& text, bool beep);

  // Queries; every one walks the player list in joining order.
  int32_t countPlayers() const;
  PlayerInfo* findPlayerInfoByNode(uint32_t nodeId) const;
  PlayerInfo* findLocalPlayerInfo() const;
  PlayerInfo* findDavePlayerInfo() const;
  // From the replicated generator: for code that runs on every peer, which all pick the same.
  PlayerInfo* findRandomPlayerInfo() const;
  // From the local generator: for code that runs on one side only.
  PlayerInfo* findRandomPlayerInfo_local() const;
  int32_t getAvailablePlayerID() const;

  SkippableOverlay* getContextOverlay() const;
  bool isChatOpen() const { return chatInput != nullptr; }

  // The session root of the current role, or null.
  static MyRootObject* current();
  // The second client role of a game for two players on one computer: its own keys, no
  // overlay drawn, no positional sound.
  static bool isSecondLocalPlayer(const NetRole* role);

  OxaBase* playerInfoList = nullptr;
  GameController* gameController = nullptr;
  ObjectRef contextOverlay;
  // This client's chat line; local, never replicated.
  Context* chatInput = nullptr;

 protected:
  // The steps of start, in this order; the third only in a game on one machine.
  void startPlayerList();
  void startGameController();
  // A game on one machine continues the current profile's savegame, the wave's before the
  // planet's. A savegame that does not read exactly is refused with a warning and given up;
  // the game then starts afresh.
  void continueSavedGame();

 private:
  void printConsole(const char* function, const std::string& text) const;
  // The controller's block, then a placeholder player's; true when the savegame was taken.
  bool continueFrom(int32_t type, SnapshotPacket& packet);
  void tickChatKey();
};
