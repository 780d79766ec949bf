#pragma once
// One side of a networked session, server or client: the registry of replicated objects by
// network id, the outgoing command stream of the current network step (SPAWNOBJ, SPAWNNAMED,
// COPYOBJ, RPC), the processing of received messages, the executing flags of the remote
// calls, the fixed-rate network step, the replicated random generator, playback and
// recording of sessions, and the quit reason.
//
// The whole replicated tree hangs below the role (the root object, id 1, is its child), so
// the role ticks and renders it and is the current role (THEROLE) while it does.
//
// Every received message is hostile: a command that does not decode, names a class that
// cannot be spawned, an id that is not here or one that disagrees with ours is refused with
// a "WARNING: " line. The server then drops the sender, a client ends its session with the
// quit reason of a lost connection. Inconsistencies of the program's own making stay fatal.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/OxaBase.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetHost.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetStatsBucket.h"
#include "engine/net/ObjectRegistry.h"
#include "engine/net/Packet.h"

class FileStream;
class FontGDI;
class NetPlayback;

class NetRole : public OxaBase, public NetHost, public RemoteCallRole {
 public:
  enum Command { SPAWNOBJ = 0, SPAWNNAMED = 1, COPYOBJ = 2, RPC_CALL = 3 };
  enum GameType { GAME_LOCAL = 0, GAME_LOCAL2 = 1, GAME_LAN = 2, GAME_INTERNET = 3, GAME_PLAYBACK = 4 };
  enum QuitReason {
    QUIT_NONE = 0,
    QUIT_USERQUIT = 1,
    QUIT_DISCONNECTED = 2,
    QUIT_GAMEOVER = 3,
    QUIT_PLAYBACKFINISHED = 4,
    QUIT_EMERGENCY = 7
  };
  static constexpr int RPCCOUNT = 1024;

  NetRole(OxaNetwork& network, int gameType, const std::string& identification, const std::string& playerName,
          bool bServer, double version, double stepPeriod);
  ~NetRole() override;

  // RemoteCallRole
  bool isServer() const override { return bServer; }
  bool isClient() const { return !bServer; }
  void queueRPC(RPC* message) override;
  void unregisterObject(OxaBase* object) override;
  void seedRandom(uint32_t seed) override { random.seed(seed); }
  NetRole* asNetRole() override { return this; }
  // The current role (THEROLE) as a network role, or null (none, or a test's small role).
  static NetRole* current() { return THEROLE ? THEROLE->asNetRole() : nullptr; }
  // Null when no object has the id (a received id is outside data).
  OxaBase* findObject(uint32_t uid) override;

  // uid 0 hands out the next id; 1 makes the object the session's root and the role's child.
  void registerObject(OxaBase* object, int32_t uid = 0);
  // The 2-bit code into p (the outgoing packet when null), counted in the traffic statistics.
  void writeCommand(Packet* p, int command);
  void spawnOnClients(OxaBase* object);
  // SPAWNNAMED for every registered object in ascending id order, then COPYOBJ for each.
  void writeFullState(Packet* p);
  void postSpawnAll();

  void flushOutgoing() override;
  void processMessage(Packet* message) override;
  // Reads and runs one command; false when the message must be refused from here on (the
  // reason is already logged).
  virtual bool processCommand(Packet* message, int command);

  void tick(double t, double dt) override;
  void render() override;

  // Replays a recording instead of listening to the network.
  void startPlayback(const std::string& file);
  // Appends every processed message to the file; the recording header goes first, written
  // with the first message. False (with a warning) when the file cannot be written.
  bool startRecording(const std::string& file);
  std::string getQuitText() const;

  // The debug statistics display as text lines, shown while debugLevel bit 9 is set.
  std::vector<std::string> statsLines() const;
  // Draws the lines with the debug font (from the pixel position x, y) and the traffic
  // graphs, only while bit 9 of the engine's debugLevel is set. Changes nothing.
  virtual void dumpStats(float x, float y, float z, FontGDI* font);

  // Makes this role the current one (THEROLE and the network service's role), or none.
  void makeCurrent();
  static void clearCurrent();

  OxaBase* root = nullptr;
  NetRandom random;
  bool bSilent = false;
  int32_t quitReason = QUIT_NONE;
  ObjectRegistry objectMap;
  std::unique_ptr<FileStream> recorder;
  std::unique_ptr<NetPlayback> netPlayback;
  Packet outgoing{Packet::FLAG_NETWORK, -1};
  // The commands written into outgoing since it was last sent, by command code.
  std::array<uint32_t, NetStatsBucket::COMMAND_CODES> outgoingCommandCounts{};
  bool bStepThisFrame = false;
  int32_t stepCount = 0;
  double time = 0.0;
  double dt = 0.0;
  double nextStepTime = 0.0;
  double stepPeriod = 0.0;
  std::array<int32_t, RPCCOUNT> rpcCount{};
  std::array<int32_t, RPCCOUNT> rpcCountLast{};
  // Messages refused so far (tests and the statistics display read it).
  uint32_t refusedMessages = 0;
  bool bRecorderHeaderPending = false;

 protected:
  // A refused message: the server drops the sending client, a client gives up its session.
  void refuseMessage(Packet* message, const char* function, const std::string& why);

 private:
  bool readSpawn(Packet* message, bool bNamed);
  bool readCopy(Packet* message);
  // A received class that the role can make: an object class with a factory.
  bool spawnableClass(RuntimeClass* c, Packet* message, const char* function);

  // Objects this role made from received commands; the ones still outside the tree at the
  // end are the role's to delete.
  std::unordered_set<OxaBase*> spawnedHere;
};
