#pragma once
// The arguments the shots' launch calls share, as each shot's class declares its call with
// them, in this order: the firer's record, the point (its z never sent), the heading and the
// speed, each read the same way on every peer.
//   energy bolts, droppings, invader shots:               At, Heading, Speed
//   ion, neutron and fork bullets, the flamethrower:      Owner, At, Heading
//   fast, swarm, flu-glop and rocket bullets:             Owner, At, Heading, Speed
//   super missile and mine, the weapons' outlets:         Owner, At, ...
#include "engine/core/RemoteCall.h"
#include "game/session/PlayerInfo.h"

namespace launch_arg {

using Owner = arg::Object<PlayerInfo, "owner">;
using At = arg::Point<"at">;
using Heading = arg::SharedHalf<"heading">;
using Speed = arg::SharedHalf<"speed">;

}  // namespace launch_arg
