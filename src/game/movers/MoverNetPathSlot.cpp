#include "game/movers/MoverNetPathSlot.h"

#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/net/Packet.h"
#include "game/movers/NetBezierPath.h"
#include "engine/net/SharedHalfFloat.h"

OXA_IMPLEMENT_HIDDEN_CLASS(MoverNetPathSlot, MoverNetPathPoint, makeRegisteredObject<MoverNetPathSlot>)

class MoverNetPathSlotSetupRPC : public RPC {
  OXA_DECLARE_CLASS()
  MoverNetPathSlotSetupRPC(OxaBase* t = nullptr, OxaBase* p = nullptr, float b = 0, float s = 0)
      : RPC(true, true, false, t), path(p), base(b), spacing(s) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doPointer2(path);
    doSharedHalfFloat(p, base);
    doSharedHalfFloat(p, spacing);
  }
  void describeArgs(PropertyContainer* c) override {
    addPointerProperty(c, "", &path);
    addFloatProperty(c, "", &base);
    addFloatProperty(c, "", &spacing);
  }
  void execute() override {
    if (auto* m = dynamic_cast<MoverNetPathSlot*>(target)) m->local_setup(dynamic_cast<NetBezierPath*>(path), base, spacing);
  }
  OxaBase* path;
  float base, spacing;
};
OXA_IMPLEMENT_HIDDEN_CLASS(MoverNetPathSlotSetupRPC, RPC, makeRegisteredMessage<MoverNetPathSlotSetupRPC>)

void MoverNetPathSlot::setup(MoverNetPathSlot* mover, NetBezierPath* path, float baseT, float spacing) {
  MoverNetPathSlotSetupRPC m(mover, path, baseT, spacing);
  RPC::call(m);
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
      if (!c->bDeleted && !c->bHidden) ++before;
    }
    if (bFound) index = before;
  }
  t = spacing * static_cast<float>(index) + baseT;
}

void MoverNetPathSlot::serializeState(Packet* packet) {
  Mover::serializeState(packet);
  OxaBase* path = netPath.get();
  packet->doPointer2(path);
  packet->doHalfFloat(t);
  packet->doHalfFloat(baseT);
  packet->doHalfFloat(spacing);
  if (!packet->bWriting) netPath.setTarget(dynamic_cast<NetBezierPath*>(path));
}
