/*
 * Carries changes of the object tree and of object states to the peers as messages. Each OxaBase
 * stub builds one message and hands it to RPC::call; serializeArgs moves the arguments through the
 * packet, and execute applies them to target. Adding and removing check the tree first and skip
 * with a warning when the request does not fit. Transitions end in gotoStateOnEveryPeer, where
 * server and client take different parts.
 */
#include "engine/core/TreeRPC.h"

#include "engine/core/LogWarning.h"
#include "engine/core/OxaBase.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/PropertyDouble.h"
#include "engine/core/PropertyInt.h"
#include "engine/core/PropertyPointer.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(RPCDestroyChildren, RPC, makeRegisteredMessage<RPCDestroyChildren>)
OXA_IMPLEMENT_HIDDEN_CLASS(RPCAddChild, RPC, makeRegisteredMessage<RPCAddChild>)
OXA_IMPLEMENT_HIDDEN_CLASS(RPCRemoveChild, RPC, makeRegisteredMessage<RPCRemoveChild>)
OXA_IMPLEMENT_HIDDEN_CLASS(RPCPostReplicate, RPC, makeRegisteredMessage<RPCPostReplicate>)
OXA_IMPLEMENT_HIDDEN_CLASS(RPCPostSpawn, RPC, makeRegisteredMessage<RPCPostSpawn>)
OXA_IMPLEMENT_HIDDEN_CLASS(RPCSetState, RPC, makeRegisteredMessage<RPCSetState>)
OXA_IMPLEMENT_HIDDEN_CLASS(RPCGotoState, RPC, makeRegisteredMessage<RPCGotoState>)

namespace {
template <class M, class... Args>
void callOnEveryPeer(Args... args) {
  // The message lives on this stack frame, so it is gone once the stub returns.
  M message(args...);
  RPC::call(message);
}
}  // namespace

void OxaBase::netDestroyChildren(OxaBase* target) { callOnEveryPeer<RPCDestroyChildren>(target); }
void OxaBase::netAddChild(OxaBase* parent, OxaBase* child) { callOnEveryPeer<RPCAddChild>(parent, child); }
void OxaBase::netRemoveChild(OxaBase* parent, OxaBase* child) { callOnEveryPeer<RPCRemoveChild>(parent, child); }
void OxaBase::netCallPostReplicate(OxaBase* target) { callOnEveryPeer<RPCPostReplicate>(target); }
void OxaBase::netCallPostSpawn(OxaBase* target) { callOnEveryPeer<RPCPostSpawn>(target); }
void OxaBase::netSetState(OxaBase* target, int32_t state) { callOnEveryPeer<RPCSetState>(target, state); }
void OxaBase::netGotoState(OxaBase* target, int32_t state, double delay) {
  callOnEveryPeer<RPCGotoState>(target, state, delay);
}

void RPCDestroyChildren::execute() { target->destroyChildren(); }

// One function serves both writing and reading, so the order of calls here is the wire order: the
// base's arguments, then child.
void RPCAddChild::serializeArgs(Packet* packet) {
  RPC::serializeArgs(packet);
  packet->doPointer2(child);
}

void RPCAddChild::describeArgs(PropertyContainer* container) {
  container->add(new PropertyPointer("", 0, &child, OxaBase::staticRuntimeClass()));
}

void RPCAddChild::execute() {
  if (!child) {
    logWarning("RPCAddChild::execute", "skipped: the child is not here.");
    return;
  }
  // A child placed under itself or under one of its own descendants would make a loop.
  for (BasicLink* a = target; a; a = a->owner)
    if (a == child) {
      // With root over arm over hand, adding root under hand walks hand, arm, root and ends here.
      logWarning("RPCAddChild::execute", "skipped: object %d cannot go below itself.", child->objectUID);
      return;
    }
  // A link has one next and one owner, so it must leave its old list before it joins another.
  if (child->owner) BasicLink::remove(child, child->owner);
  target->addChild(child);
}

void RPCRemoveChild::serializeArgs(Packet* packet) {
  RPC::serializeArgs(packet);
  packet->doPointer2(child);
}

void RPCRemoveChild::describeArgs(PropertyContainer* container) {
  container->add(new PropertyPointer("", 0, &child, OxaBase::staticRuntimeClass()));
}

void RPCRemoveChild::execute() {
  // The owner is compared on execution: a child that has moved elsewhere meanwhile stays there.
  if (!child || child->owner != target) {
    logWarning("RPCRemoveChild::execute", "skipped: not a child of object %d.", target->objectUID);
    return;
  }
  target->removeChild(child);
}

void RPCPostReplicate::execute() { target->netPostReplicate(); }

void RPCPostSpawn::execute() { target->netPostSpawn(); }

void RPCSetState::serializeArgs(Packet* packet) {
  RPC::serializeArgs(packet);
  packet->doInt(state);
}

void RPCSetState::describeArgs(PropertyContainer* container) { container->add(new PropertyInt("", 0, &state)); }

void RPCSetState::execute() { target->state = state; }

void RPCGotoState::serializeArgs(Packet* packet) {
  RPC::serializeArgs(packet);
  packet->doInt(state);
  float f = static_cast<float>(delay);
  delay = f;
  packet->doHalfFloat(f);
  // Only the reader takes its delay from the packet; the sender's was already set above.
  if (!packet->bWriting) delay = f;
}

void RPCGotoState::describeArgs(PropertyContainer* container) {
  container->add(new PropertyInt("", 0, &state));
  container->add(new PropertyDouble("", 0, &delay));
}

void RPCGotoState::execute() { gotoStateOnEveryPeer(target, state, delay); }

void gotoStateOnEveryPeer(OxaBase* target, int32_t s, double d) {
  if (d == 0.0) {
    // stateGoto is the state last asked for, so a repeated request does not run onStateChange
    // twice.
    if (target->stateGoto == s) return;
    target->stateGoto = s;
    target->stateLeft = 0.0;
    target->state = s;
    target->timeInState = 0.0;
    // Called last, with all four fields settled, so a hook that starts another transition is not
    // overwritten.
    target->onStateChange();
    return;
  }
  {
    ServerOnlyBlock serverPart;
    if (serverPart.runs() && target->stateGoto != s) {
      target->stateLeft = d;
      target->stateGoto = s;
      // A negative delay switches the server at once, while clients still only mark the state as
      // pending.
      if (d < 0.0) {
        target->timeInState = 0.0;
        target->state = s;
        target->onStateChange();
      }
    }
  }
  ClientOnlyBlock clientPart;
  // Where both parts run, the server part has already set stateGoto, so this test keeps its
  // stateLeft from being replaced.
  if (clientPart.runs() && target->stateGoto != s) {
    target->stateGoto = s;
    target->stateLeft = 999999.0;
  }
}
