#pragma once
// Replicated test objects shared by the role tests: a root that carries the server's next
// object id in its state (as the game's root does), a thing with a value, and remote calls
// of the three kinds.
#include <cstdint>

#include "engine/core/RPC.h"
#include "engine/core/RootObject.h"
#include "engine/net/Packet.h"

namespace roletest {

class TestRoot : public RootObject {
  OXA_DECLARE_CLASS()
  void serializeState(Packet* p) override;
  void netPostSpawn() override { ++postSpawns; }
  // As the game's root does: every join reseeds every peer's replicated generator.
  void server_playerConnected(Node* node) override;
  int postSpawns = 0;
};

class Thing : public OxaBase {
  OXA_DECLARE_CLASS()
  void serializeState(Packet* p) override;
  void netPostReplicate() override { ++postReplicates; }
  void netPostSpawn() override { ++postSpawns; }
  int32_t value = 0;
  int postReplicates = 0;
  int postSpawns = 0;
};

// Every peer: sets a thing's value and makes a child thing whose value is a replicated draw.
class GrowRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit GrowRPC(OxaBase* t = nullptr, int32_t v = 0) : RPC(true, true, false, t), value(v) {}
  void serializeArgs(Packet* p) override;
  void execute() override;
  static void send(Thing* t, int32_t v) {
    GrowRPC m(t, v);
    RPC::call(m);
  }
  int32_t value;
};

// A client's request the server runs: adds to a thing's value (and the server replicates it).
class AskRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit AskRPC(OxaBase* t = nullptr, int32_t v = 0) : RPC(true, false, true, t), value(v) {}
  void serializeArgs(Packet* p) override;
  void execute() override;
  int32_t value;
};

}  // namespace roletest
