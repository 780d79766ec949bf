/*
 * Picks its path parameter from the owner's place in its parent's child list, once, at the begin;
 * the inherited update then reads the path there. Siblings that go later do not shift it, and t is
 * part of the state, so a reader needs no count of its own.
 */
#include "game/movers/MoverNetPathSlot.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/Packet.h"
#include "game/movers/NetBezierPath.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverNetPathSlot, MoverNetPathPoint, makeRegisteredObject<MoverNetPathSlot>)

OXA_REMOTE_CALL(MoverNetPathSlotSetupRPC, &MoverNetPathSlot::local_setup, CallKind::Replicated,
                arg::Object<NetBezierPath, "path">, arg::SharedHalf<"base">, arg::SharedHalf<"spacing">)

void MoverNetPathSlot::setup(MoverNetPathSlot* mover, NetBezierPath* path, float baseT, float spacing) {
  MoverNetPathSlotSetupRPC::send(mover, path, baseT, spacing);
}

void MoverNetPathSlot::local_setup(NetBezierPath* path, float aBaseT, float aSpacing) {
  t = 0.0f;
  netPath.setTarget(path);
  baseT = aBaseT;
  spacing = aSpacing;
}

void MoverNetPathSlot::local_begin(Vector3, float, OxaBase*) {
  int index = 0;
  OxaBase* owner = getOwner();
  OxaBase* row = owner ? owner->getParent() : nullptr;
  // An owner the child walk passes over (deleted or hidden) is not among the row.
  if (row && !owner->bDeleted && !owner->bHidden) {
    int before = 0;
    bool bFound = false;
    for (auto* c = row->getFirstChild(); c; c = static_cast<OxaBase*>(c->next)) {
      if (c == owner) {
        bFound = true;
        break;
      }
      // The owner test comes first, so the owner does not count itself.
      if (!c->bDeleted && !c->bHidden) ++before;
    }
    if (bFound) index = before;
  }
  // With baseT 0.1, spacing 0.2 and two counted siblings ahead, t is 0.5; without an owner or a
  // row the index stays 0 and t is baseT.
  t = spacing * static_cast<float>(index) + baseT;
}

void MoverNetPathSlot::serializeState(Packet* packet) {
  // Calls Mover's version, not the direct base's, and handles path and t itself, so a field added
  // to MoverNetPathPoint's state must be added here too.
  Mover::serializeState(packet);
  OxaBase* path = netPath.get();
  packet->doPointer2(path);
  packet->doHalfFloat(t);
  packet->doHalfFloat(baseT);
  packet->doHalfFloat(spacing);
  if (!packet->bWriting) netPath.setTarget(dynamic_cast<NetBezierPath*>(path));
}
