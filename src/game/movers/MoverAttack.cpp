#include "game/movers/MoverAttack.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/movers/MoverOwner.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverAttack, Mover, makeRegisteredObject<MoverAttack>)

class MoverAttackSetAttackKindRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit MoverAttackSetAttackKindRPC(OxaBase* t = nullptr, int32_t k = 0) : RPC(true, true, false, t), kind(k) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(kind);
  }
  void describeArgs(PropertyContainer* c) override { addIntProperty(c, "", &kind); }
  void execute() override {
    if (auto* m = dynamic_cast<MoverAttack*>(target)) m->local_setAttackKind(kind);
  }
  int32_t kind;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverAttackSetAttackKindRPC, RPC, makeRegisteredMessage<MoverAttackSetAttackKindRPC>)

void MoverAttack::setAttackKind(MoverAttack* mover, int32_t kind) {
  MoverAttackSetAttackKindRPC m(mover, kind);
  RPC::call(m);
}

void MoverAttack::local_setAttackKind(int32_t kind) { attackKind = kind; }

void MoverAttack::local_begin(Vector3 pos, float rot, OxaBase*) {
  local_place(pos, rot);
  ServerOnlyBlock only;
  if (!only.runs()) return;
  if (MoverOwner* host = getMoverOwner()) host->attack(position, attackKind);
}

void MoverAttack::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  packet->doInt(attackKind);
}
