/*
 * Turns a call's kind into the routing flags of RPC, and fails the packet when an argument read
 * from it is refused.
 */
#include "engine/core/RemoteCall.h"

#include "engine/core/RuntimeClass.h"
#include "engine/net/Node.h"
#include "engine/net/Packet.h"

DeclaredCallBase::DeclaredCallBase(CallKind kind, OxaBase* aTarget)
    : RPC(remotecall::onServer(kind), remotecall::onClient(kind), remotecall::clientMayCall(kind), aTarget) {}

const char* DeclaredCallBase::callName() const { return getRuntimeClass()->cppName.c_str(); }

void DeclaredCallBase::refuse(Packet* p, const char* field, const std::string& value) {
  logWarning((std::string(callName()) + "::serializeArgs").c_str(), "%s %s refused.", field, value.c_str());
  p->fail(std::string(field) + " out of range");
}

void arg::Sender::io(Packet* p, Value& v) {
  // Nothing touches the packet's bytes; bFromPeer tells a missing sender, stored as node 0, from a
  // real one.
  if (!p->bWriting) v = {p->sender ? p->sender->UID : 0, p->sender != nullptr};
}
