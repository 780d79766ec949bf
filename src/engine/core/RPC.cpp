#include "engine/core/RPC.h"

#include <memory>
#include <optional>

#include "engine/core/ErrorManager.h"
#include "engine/core/LogWarning.h"
#include "engine/core/OneSidedBlock.h"
#include "engine/core/OxaBase.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/core/TextUtils.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_ROOT_CLASS(RPC, makeRegisteredMessage<RPC>)

void RPC::serializeArgs(Packet* packet) {
  packet->doPointer2(target);
  if (!packet->bWriting) receivedTargetUID = packet->lastObjectUID;
}

bool RPC::executeRemotely(RPC* message) {
  RemoteCallRole* role = THEROLE;
  OXA_ASSERT(role != nullptr);
  const bool bServer = role->isServer();
  if (!message->bClientMayCall && !bServer && message->bOnServer && !role->bExecutesOnServer) {
    const char* targetClass = message->target ? message->target->getRuntimeClass()->name.c_str() : "NULL";
    OXA_ERROR(formatString("Can't call '%s::%s' client-side.", targetClass,
                           message->getRuntimeClass()->name.c_str()));
  }
  // Server code the clients do not run themselves: the call must reach them.
  if (bServer && message->bOnClient && !role->bExecutesOnClient) return true;
  // Client code the server does not run: the request must reach the server.
  if (message->bClientMayCall && !bServer && message->bOnServer && !role->bExecutesOnServer) return true;
  return false;
}

void RPC::saveRoleFlags(RPC* message) {
  RemoteCallRole* role = THEROLE;
  message->bSavedExecutesOnServer = role->bExecutesOnServer;
  message->bSavedExecutesOnClient = role->bExecutesOnClient;
  role->bExecutesOnServer = message->bOnServer;
  role->bExecutesOnClient = message->bOnClient;
}

void RPC::invoke(RPC* message) {
  RemoteCallRole* role = THEROLE;
  OXA_ASSERT(role != nullptr);
  const bool bServer = role->isServer();
  if (!((bServer && message->bOnServer) || (!bServer && message->bOnClient))) return;
  saveRoleFlags(message);
  // Restored however execute is left, so nested calls always find the outer values again.
  struct Restore {
    RemoteCallRole* role;
    RPC* message;
    ~Restore() {
      role->bExecutesOnServer = message->bSavedExecutesOnServer;
      role->bExecutesOnClient = message->bSavedExecutesOnClient;
    }
  } restore{role, message};
  // The generator's guard: a body that only one side runs is a one-sided block; one that
  // travelled runs in step on every peer, whatever blocks the call was made in.
  // Release builds mark nothing, and a spawn runs hundreds of thousands of calls.
  std::optional<OneSidedBlock> oneSided;
  std::optional<EveryPeerBlock> everyPeer;
  if constexpr (ONE_SIDED_GUARD) {
    if (!(message->bOnServer && message->bOnClient))
      oneSided.emplace(bServer ? OneSidedBlock::SERVER : OneSidedBlock::CLIENT,
                       message->getRuntimeClass()->name.c_str(), std::source_location::current());
    else if (message->bTravelled)
      everyPeer.emplace();
  }
  message->execute();
}

void RPC::call(RPC& message) {
  message.bTravelled = executeRemotely(&message);
  if (message.bTravelled) THEROLE->queueRPC(&message);
  invoke(&message);
}

bool RPC::receive(Packet* packet, bool bFromClient) {
  RuntimeClass* messageClass = nullptr;
  packet->doClassID(messageClass);
  if (!packet->ok()) return false;
  std::unique_ptr<RPC> message(messageClass->createMessage());
  if (!message) {
    packet->fail(formatString("class '%s' is not a remote call", messageClass->name.c_str()));
    return false;
  }
  message->serializeArgs(packet);
  if (!packet->ok()) return false;
  if (bFromClient && THEROLE->isServer() && !message->bClientMayCall) {
    logWarning("RPC::receive", "dropped '%s' from a client that may not call it.", messageClass->name.c_str());
    return true;
  }
  // Only the server runs a client's request: an honest server never sends one.
  if (!bFromClient && !THEROLE->isServer() && !message->bOnClient) {
    logWarning("RPC::receive", "dropped '%s' from the server, which only the server runs.", messageClass->name.c_str());
    return true;
  }
  if (!message->target) {
    logWarning("RPC::receive", "skipped '%s' for object %u, which is not here.", messageClass->name.c_str(),
            message->receivedTargetUID);
    return true;
  }
  message->bTravelled = true;
  invoke(message.get());
  return true;
}
