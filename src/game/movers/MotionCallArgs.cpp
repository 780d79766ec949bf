/*
 * Writes and describes the shared argument groups field by field. Serialize runs for both
 * directions, so its order is the wire format, and describe lists the fields in the same order.
 */
#include "game/movers/MotionCallArgs.h"

#include "engine/core/PropertyContainer.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"

void PoseArgs::serialize(Packet* p) {
  // Only x and y travel, so z is cleared to match on both ends.
  pos.z = 0.0f;
  doSharedHalfFloat(p, pos.x);
  doSharedHalfFloat(p, pos.y);
  doSharedHalfFloat(p, rot);
  p->doPointer2(parentObject);
}

void PoseArgs::describe(PropertyContainer* c) {
  addFloatProperty(c, "", &pos.x);
  addFloatProperty(c, "", &pos.y);
  addFloatProperty(c, "", &rot);
  addPointerProperty(c, "", &parentObject);
}

void PathPointArgs::serialize(Packet* p) {
  for (float* v : {&x, &y, &tx, &ty}) doSharedHalfFloat(p, *v);
}

void PathPointArgs::describe(PropertyContainer* c) {
  for (float* v : {&x, &y, &tx, &ty}) addFloatProperty(c, "", v);
}
