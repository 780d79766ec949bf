#pragma once
// What the barrier kinds' calls share. The construct calls have one argument list, checked
// where it is read (a factor below 0, a scale of nothing or an arc beyond a whole turn is
// refused), and one body that reaches the kind's own construction; the kinds' copies of the
// enemy's hit, death and vanishing have the enemy's forms. Each kind, and the base, declares
// its own calls with BVM_BARRIER_CALLS.
#include "engine/core/RemoteCall.h"
#include "game/enemies/Barrier.h"
#include "game/enemies/EnemyKindCall.h"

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

// The kind's calls, in the kind's source file: its construct call (the base's is sent by no
// one), and its copies of the enemy's hit, death and vanishing, which in play travel as the
// enemy's and reach the same bodies through the virtual operations.
#define BVM_BARRIER_CALLS(Kind)                                                                                     \
  OXA_REMOTE_CALL(Kind##ConstructRPC, &barriercall::construct<Kind>, CallKind::Replicated, barriercall::Linked,     \
                  barriercall::HitPointFactor, barriercall::Scale, barriercall::ArcAngle, barriercall::AngleOffset) \
  OXA_REMOTE_CALL(Kind##OnHitRPC, &enemycall::onHit<Kind>, CallKind::Replicated,                                    \
                  arg::Object<GameObject, "attacker">, arg::Point<"at">, arg::Bit<"killed">)                        \
  OXA_REMOTE_CALL(Kind##DieRPC, &enemycall::die<Kind>, CallKind::Replicated, arg::Object<GameObject, "killer">)     \
  OXA_REMOTE_CALL(Kind##VanishRPC, &enemycall::vanish<Kind>, CallKind::Replicated)
