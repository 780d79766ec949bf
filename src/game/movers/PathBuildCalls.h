#pragma once
// The bodies of the two calls that build an owner's Bezier path point by point on every peer,
// one pair for every owner of a path; each owner declares its own calls with them, a point and
// its tangent as the arguments. A peer cannot grow a path beyond its segment bound (it would
// eat every client's memory), and a close of a path without a segment is ignored.
#include "engine/core/Vector3.h"
#include "game/movers/BezierPath.h"

template <class Owner>
void pathAddPoint(Owner* owner, Vector3 point, Vector3 tangent) {
  if (owner->path.segmentCount() < BezierPath::MAX_SEGMENTS)
    owner->local_addPoint(point.x, point.y, tangent.x, tangent.y);
}

template <class Owner, void (Owner::*Close)()>
void pathClose(Owner* owner) {
  if (owner->path.firstSegment()) (owner->*Close)();
}
