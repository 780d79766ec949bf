#pragma once
// What the barrier kinds' construct calls share: one argument list, checked where it is read
// (a factor below 0, a scale of nothing or an arc beyond a whole turn is refused), and one
// body that reaches the kind's own construction. Each kind declares its own call with it.
#include "engine/core/RemoteCall.h"
#include "game/enemies/Barrier.h"

namespace barriercall {

template <class Kind>
void construct(Kind* barrier, GameObject* linked, float hpScale, float scale, float arcAngle, float angleOffset) {
  barrier->local_construct(linked, hpScale, scale, arcAngle, angleOffset);
}

using Linked = arg::Object<GameObject, "linked object">;
using HitPointFactor = arg::SharedHalf<"hit-point factor", 0.0f>;
using Scale = arg::SharedHalf<"scale", Barrier::SMALLEST_SCALE>;
using ArcAngle = arg::SharedHalf<"arc angle", -Barrier::LARGEST_ARC, Barrier::LARGEST_ARC>;
using AngleOffset = arg::SharedHalf<"angle offset">;

}  // namespace barriercall

// The kind's construct call, in the kind's source file.
#define BVM_BARRIER_CONSTRUCT_CALL(Name, Kind)                                                            \
  OXA_REMOTE_CALL(Name, &barriercall::construct<Kind>, CallKind::Replicated, barriercall::Linked,         \
                  barriercall::HitPointFactor, barriercall::Scale, barriercall::ArcAngle, barriercall::AngleOffset)
