#pragma once
// The base of every remote-call message. A networked operation's stub builds its message on
// the stack and hands it to RPC::call: executeRemotely decides whether it travels to the
// other peers, invoke runs it here when this peer is one it runs on. The body that execute
// runs carries the prefix local_.
//
// Kinds in use (bOnServer, bOnClient, bClientMayCall):
//   replicated      true,  true,  false  every peer runs it
//   client effect   false, true,  false  the server sends it, clients run it
//   client request  true,  false, true   a client sends it, the server runs it
#include <cstdint>

#include "engine/core/RuntimeClass.h"

class OxaBase;
class Packet;
class PropertyContainer;

class RPC {
  OXA_DECLARE_ROOT_CLASS()
  RPC() = default;
  RPC(bool onServer, bool onClient, bool clientMayCall, OxaBase* aTarget)
      : bOnServer(onServer), bOnClient(onClient), bClientMayCall(clientMayCall), target(aTarget) {}
  virtual ~RPC() = default;

  // target, then the arguments, in either direction. The base carries target only; a
  // message class calls it first and then handles its own arguments.
  virtual void serializeArgs(Packet* packet);
  // One nameless property per argument, in the order of serializeArgs.
  virtual void describeArgs(PropertyContainer* container) { (void)container; }
  // Runs the call here, as a rule the target's local_ body.
  virtual void execute() {}

  // True when the message must be handed to the role for the peers. A client that starts a
  // call it may not start is a fatal error of the program.
  static bool executeRemotely(RPC* message);
  // Runs execute when this peer is one the call runs on, with the role's executing flags
  // set from the message for the duration.
  static void invoke(RPC* message);
  static void saveRoleFlags(RPC* message);
  // The stub's steps: queue when it must travel, then invoke.
  static void call(RPC& message);
  // A call that arrived from a peer: its class, target and arguments are read from the
  // packet, then it is invoked and released. A call this peer must not run (a message from a
  // client that clients may not send, a client's request from the server, or one whose target
  // this peer does not know) is skipped with a "WARNING: " log line. False when the packet
  // does not hold a valid call: the caller then stops reading it.
  static bool receive(Packet* packet, bool bFromClient);

  bool bOnServer = true;
  bool bOnClient = true;
  bool bClientMayCall = false;
  OxaBase* target = nullptr;
  bool bSavedExecutesOnServer = false;
  bool bSavedExecutesOnClient = false;
  // The target's object id as read from a peer, for the warning when it is not known here.
  uint32_t receivedTargetUID = 0;
  // The call travelled to the peers or arrived from one, rather than running only where it
  // was made (a call inside a body, which each peer makes for itself).
  bool bTravelled = false;
};
