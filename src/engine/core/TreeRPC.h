#pragma once
// The engine's remote calls on the object tree: destroying, adding and removing children,
// the post-replication and post-spawn hooks, setting a state and going to a state after a
// delay. Each runs on every peer (the server, or code every peer runs, starts them); targets
// and children travel as network ids, so they must be registered objects.
//
// The stubs are OxaBase::netDestroyChildren, netAddChild, netRemoveChild,
// netCallPostReplicate, netCallPostSpawn, netSetState and netGotoState.
#include <cstdint>

#include "engine/core/RPC.h"

class RPCDestroyChildren : public RPC {
  OXA_DECLARE_CLASS()
  explicit RPCDestroyChildren(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override;
};

class RPCAddChild : public RPC {
  OXA_DECLARE_CLASS()
  explicit RPCAddChild(OxaBase* t = nullptr, OxaBase* c = nullptr) : RPC(true, true, false, t), child(c) {}
  void serializeArgs(Packet* packet) override;
  void describeArgs(PropertyContainer* container) override;
  // A child that this peer does not have, or that would make the tree a loop, is refused.
  void execute() override;
  OxaBase* child = nullptr;
};

class RPCRemoveChild : public RPC {
  OXA_DECLARE_CLASS()
  explicit RPCRemoveChild(OxaBase* t = nullptr, OxaBase* c = nullptr) : RPC(true, true, false, t), child(c) {}
  void serializeArgs(Packet* packet) override;
  void describeArgs(PropertyContainer* container) override;
  // Only a child of the target is unlinked; it is not destroyed.
  void execute() override;
  OxaBase* child = nullptr;
};

class RPCPostReplicate : public RPC {
  OXA_DECLARE_CLASS()
  explicit RPCPostReplicate(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override;
};

class RPCPostSpawn : public RPC {
  OXA_DECLARE_CLASS()
  explicit RPCPostSpawn(OxaBase* t = nullptr) : RPC(true, true, false, t) {}
  void execute() override;
};

class RPCSetState : public RPC {
  OXA_DECLARE_CLASS()
  explicit RPCSetState(OxaBase* t = nullptr, int32_t s = 0) : RPC(true, true, false, t), state(s) {}
  void serializeArgs(Packet* packet) override;
  void describeArgs(PropertyContainer* container) override;
  // The state number only: no transition, no onStateChange.
  void execute() override;
  int32_t state = 0;
};

class RPCGotoState : public RPC {
  OXA_DECLARE_CLASS()
  RPCGotoState(OxaBase* t = nullptr, int32_t s = 0, double d = 0.0) : RPC(true, true, false, t), state(s), delay(d) {}
  // The delay travels as a half float; the sender keeps its float value.
  void serializeArgs(Packet* packet) override;
  void describeArgs(PropertyContainer* container) override;
  void execute() override;
  int32_t state = 0;
  double delay = 0.0;
};

// The replicated transition: at once on every peer for delay 0; otherwise the server times
// it and clients only mark it pending until the server announces the new state.
void gotoStateOnEveryPeer(OxaBase* target, int32_t state, double delay);
