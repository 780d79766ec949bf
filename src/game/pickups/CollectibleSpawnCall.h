#pragma once
// The spawn call of the pick-ups that come in types (coins, gifts, food): the type and where
// the pick-up falls in, read on every peer. A client refuses a server's type that the
// pick-up's table lacks with a "WARNING: " line and keeps the pick-up's own; the spawn still
// runs, so the peers' shared draws stay in step.
#include <cstdint>

#include "engine/core/Vector3.h"
#include "engine/core/LogWarning.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

class CollectibleTypedSpawnRPC : public RPC {
 public:
  CollectibleTypedSpawnRPC(OxaBase* t, int32_t ty, Vector3 a) : RPC(true, true, false, t), type(ty), at(a) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    p->doInt(type);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
  }
  void describeArgs(PropertyContainer* c) override {
    addIntProperty(c, "", &type);
    addVector2Property(c, "", &at.x);
  }

 protected:
  // The type to spawn with; range names the table's types in the warning ("0-9").
  int32_t checkedType(bool bKnown, int32_t own, const char* function, const char* kind, const char* range) const {
    if (bKnown || THEROLE->isServer()) return type;
    logWarning(function, "%s type %d is outside %s; it is ignored.", kind, type, range);
    return own;
  }

  int32_t type;
  Vector3 at;
};
