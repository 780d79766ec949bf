#include "RoleTestObjects.h"

#include "engine/core/NetRandomSeedRPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"

namespace roletest {

// Replicated classes register under hidden names, as the game's do.
#define ROLETEST_HIDDEN_CLASS(Name, Id, Parent)                                                           \
  RuntimeClass oxaClass_##Name(RuntimeClass::hiddenName(Id), Id, makeRegisteredObject<Name>, Parent::staticRuntimeClass()); \
  OXA_IMPLEMENT_RECORD_FUNCTIONS(Name)
ROLETEST_HIDDEN_CLASS(TestRoot, 0x7e570001u, RootObject)
ROLETEST_HIDDEN_CLASS(Thing, 0x7e570002u, OxaBase)
OXA_IMPLEMENT_UNLISTED_CLASS(GrowRPC, RPC, makeRegisteredMessage<GrowRPC>)
OXA_IMPLEMENT_UNLISTED_CLASS(AskRPC, RPC, makeRegisteredMessage<AskRPC>)

void TestRoot::serializeState(Packet* p) {
  p->doInt(THEROLE->nextObjectUID);
  RootObject::serializeState(p);
}

void TestRoot::server_playerConnected(Node*) { NetRandomSeedRPC::send(this, NetRandomSeedRPC::drawSeed()); }

void Thing::serializeState(Packet* p) {
  p->doInt(value);
  OxaBase::serializeState(p);
}

void GrowRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doInt(value);
}

void GrowRPC::execute() {
  auto* role = static_cast<NetRole*>(THEROLE);
  Thing* thing = dynamic_cast<Thing*>(target);
  if (!thing) return;  // a damaged message may name any object
  thing->value = value;
  Thing* child = new Thing();
  child->value = static_cast<int32_t>(role->random.getI(1000));
  role->registerObject(child);
  target->addChild(child);
}

void AskRPC::serializeArgs(Packet* p) {
  RPC::serializeArgs(p);
  p->doInt(value);
}

void AskRPC::execute() {
  // Runs on the server only: the clients learn the result from a replicated call.
  if (Thing* thing = dynamic_cast<Thing*>(target)) GrowRPC::send(thing, thing->value + value);
}

}  // namespace roletest
