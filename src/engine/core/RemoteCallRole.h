#pragma once
// What the remote-call layer needs of a network role: server or client, the two executing
// flags, the outgoing queue, the object registry, the session's root object and the
// replicated random generator. The network role derives from it and makes itself THEROLE
// while it ticks and renders; tests use small roles of their own. As a PacketObjectResolver
// it is also where packets being read find objects by id.
#include <cstdint>
#include <optional>
#include <source_location>

#include "engine/core/OneSidedBlock.h"
#include "engine/net/Packet.h"

class NetRole;
class RPC;
class RootObject;

// A scope guard's saved flag and whether this peer skips the guarded block.
struct CallGuard {
  bool bSaved = false;
  bool bSkip = true;
};

class RemoteCallRole : public PacketObjectResolver {
 public:
  ~RemoteCallRole() override = default;

  virtual bool isServer() const = 0;
  // Appends the call to the outgoing messages; keeps nothing of the message.
  virtual void queueRPC(RPC* message) = 0;
  // Takes the object out of the registry and sets its objectUID to -1.
  virtual void unregisterObject(OxaBase* object) = 0;
  // Restarts the replicated generator from the seed.
  virtual void seedRandom(uint32_t seed) = 0;
  // The network role this is, or null (the tests' small roles): the objects ask on every
  // spawn and call, and a cross-cast searched the whole hierarchy each time.
  virtual NetRole* asNetRole() { return nullptr; }

  // A block that only the server runs: on the server, calls inside it are treated as code
  // the clients do not run (so they travel to them). Clients skip it.
  void serverCallGuardBegin(CallGuard& guard);
  void serverCallGuardEnd(CallGuard& guard);
  // A block that only clients run: client requests inside it travel to the server. The
  // server skips it.
  void clientCallGuardBegin(CallGuard& guard);
  void clientCallGuardEnd(CallGuard& guard);

  // True while the running code runs on the server's behalf, and on the clients'.
  bool bExecutesOnServer = false;
  bool bExecutesOnClient = false;
  int32_t nextObjectUID = 1;
  RootObject* pRootObject = nullptr;
  // The innermost one-sided block the running code is in (debug and test builds), or null.
  const OneSidedBlock* oneSided = nullptr;
};

// The current role: set by a role for the duration of its tick and render, null otherwise.
// Every remote call goes through it.
extern RemoteCallRole* THEROLE;

// The guarded blocks as scopes, restoring the flag however the block is left:
//   { ServerOnlyBlock only; if (only.runs()) { ... } }
// Where a block runs, it is also marked one-sided for the replicated generator's guard.
class ServerOnlyBlock {
 public:
  explicit ServerOnlyBlock(std::source_location where = std::source_location::current()) : role(THEROLE) {
    role->serverCallGuardBegin(guard);
    if (runs()) mark.emplace(OneSidedBlock::SERVER, "", where);
  }
  ~ServerOnlyBlock() { role->serverCallGuardEnd(guard); }
  ServerOnlyBlock(const ServerOnlyBlock&) = delete;
  ServerOnlyBlock& operator=(const ServerOnlyBlock&) = delete;
  bool runs() const { return !guard.bSkip; }

 private:
  RemoteCallRole* role;
  CallGuard guard;
  std::optional<OneSidedBlock> mark;
};

class ClientOnlyBlock {
 public:
  explicit ClientOnlyBlock(std::source_location where = std::source_location::current()) : role(THEROLE) {
    role->clientCallGuardBegin(guard);
    if (runs()) mark.emplace(OneSidedBlock::CLIENT, "", where);
  }
  ~ClientOnlyBlock() { role->clientCallGuardEnd(guard); }
  ClientOnlyBlock(const ClientOnlyBlock&) = delete;
  ClientOnlyBlock& operator=(const ClientOnlyBlock&) = delete;
  bool runs() const { return !guard.bSkip; }

 private:
  RemoteCallRole* role;
  CallGuard guard;
  std::optional<OneSidedBlock> mark;
};
