/*
 * Carries one object pointer to the peers and, when executed, takes that object out of the role's
 * registry and deletes it.
 */
#include "engine/core/NetDeleteRPC.h"

#include "engine/core/OxaBase.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"

OXA_IMPLEMENT_HIDDEN_CLASS(NetDeleteRPC, RPC, makeRegisteredMessage<NetDeleteRPC>)

void NetDeleteRPC::serializeArgs(Packet* packet) {
  RPC::serializeArgs(packet);
  packet->doPointer2(object);
}

void NetDeleteRPC::describeArgs(PropertyContainer* container) {
  container->add(new PropertyPointer("", 0, &object, OxaBase::staticRuntimeClass()));
}

void NetDeleteRPC::execute() {
  if (!object) return;
  // Comes before the delete, because OxaBase's destructor reports an error for an object whose
  // objectUID is still positive.
  THEROLE->unregisterObject(object);
  delete object;
}
