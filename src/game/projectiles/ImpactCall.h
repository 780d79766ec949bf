#pragma once
// The hit call of Bullet::impact, in the form that the classes with a hit effect of their own
// also register under their own names: the sphere and the point (its z never sent), run on the
// target's local_impact, whose override makes the effect. Only the swarm bullet's tick sends
// its own copy; the others' hits travel as the base's call, which reaches the same override,
// and a copy read from a peer runs just as the base's does.
//
//   OXA_IMPACT_CALL(BulletNeutronImpactRPC, BulletNeutron)
#include "engine/core/RemoteCall.h"
#include "game/core/CallTarget.h"
#include "game/core/HitSphere.h"

namespace impact_call {

using Sphere = arg::Object<HitSphere, "sphere">;
using At = arg::Point<"at">;

// A hit needs its sphere: a call that names none is dropped with a warning naming the call.
template <class B, FieldName Call>
void run(B* bullet, HitSphere* sphere, Vector3 at) {
  if (callTarget<HitSphere>(sphere, Call.text)) bullet->local_impact(sphere, at);
}

}  // namespace impact_call

#define OXA_IMPACT_CALL(Name, Class)                                                                        \
  OXA_REMOTE_CALL(Name, impact_call::run<Class, #Name "::execute">, CallKind::Replicated, impact_call::Sphere, \
                  impact_call::At)
