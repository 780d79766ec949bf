/*
 * Fires one attack from the pose it is given. Placing comes first because the attack reads
 * position; the mover is placed on clients too, but only the server gets past the ServerOnlyBlock
 * test to the owner.
 */
#include "game/movers/MoverAttack.h"

#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/movers/MoverOwner.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverAttack, Mover, makeRegisteredObject<MoverAttack>)

OXA_REMOTE_CALL(MoverAttackSetAttackKindRPC, &MoverAttack::local_setAttackKind, CallKind::Replicated,
                arg::Int<"attack kind">)

void MoverAttack::setAttackKind(MoverAttack* mover, int32_t kind) { MoverAttackSetAttackKindRPC::send(mover, kind); }

void MoverAttack::local_setAttackKind(int32_t kind) { attackKind = kind; }

void MoverAttack::local_begin(Vector3 pos, float rot, OxaBase*) {
  local_place(pos, rot);
  ServerOnlyBlock only;
  if (!only.runs()) return;
  // Without a MoverOwner the mover just holds its pose.
  if (MoverOwner* host = getMoverOwner()) host->attack(position, attackKind);
}

void MoverAttack::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  packet->doInt(attackKind);
}
