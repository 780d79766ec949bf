/*
 * Builds the parts of a formation that hangs on a moving anchor. A caller makes the anchor and
 * sets it swaying, lays lines, then queues slot movers in each member's own sequence. Those movers
 * refer to both a line and the anchor, so these two must exist first. No state is kept here
 * between calls.
 */
#include "game/waves/classic/VendingAnchor.h"

#include "game/core/Spawn.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/movers/MoverNetPathSlot.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/waves/WaveSpawn.h"

EnemyAnchor* VendingAnchor::make(GameField* gc, int32_t facingMode, int32_t loopMode) {
  EnemyAnchor* anchor = wavescript::anchor(gc);
  MoverSequence::setFacingMode(anchor->getMoverSequence(), facingMode);
  MoverSequence::setLoopMode(anchor->getMoverSequence(), loopMode);
  return anchor;
}

MoverPath* VendingAnchor::sway(EnemyAnchor* anchor, float radius, int32_t blendStyle, float blendRate) {
  auto* path = spawn<MoverPath>(nullptr, [](MoverPath* p) { MoverProgress::setSpeed(p, SWAY_RATE, true); });
  // Both ends leave downwards, so the closed path crosses itself at the middle.
  MoverPath::addPoint(path, radius, 0.0f, 0.0f, -radius);
  MoverPath::addPoint(path, -radius, 0.0f, 0.0f, -radius);
  MoverPath::closePath(path);
  if (blendStyle != 0) Mover::setBlendIn(path, blendStyle, blendRate);
  MoverSequence::addMover(anchor->getMoverSequence(), path);
  return path;
}

NetBezierPath* VendingAnchor::line(GameField* gc, Vector3 from, Vector3 to, Vector3 handle,
                                   float headingOffset) {
  NetBezierPath* path = wavescript::sharedPath(gc, LINE_STYLE, 0.0f, headingOffset);
  NetBezierPath::addPoint(path, from.x, from.y, handle.x, handle.y);
  NetBezierPath::addPoint(path, to.x, to.y, handle.x, handle.y);
  return path;
}

void VendingAnchor::slots(MoverSequence* sequence, NetBezierPath* line, EnemyAnchor* anchor, float spacing,
                          float blendRate, double lifetime) {
  // Two identical movers are queued because a slot is counted when a mover begins, so each
  // handover forces a recount. The sequence's loop mode is left to the caller: without one that
  // repeats the pair, the recounting ends after twice `lifetime`.
  for (int n = 0; n < 2; ++n) {
    auto* slot = spawn<MoverNetPathSlot>(
        nullptr, [&](MoverNetPathSlot* m) { MoverNetPathSlot::setup(m, line, 0.0f, spacing); });
    Mover::setBlendIn(slot, GLIDE_BLEND, blendRate);
    Mover::setLifetime(slot, lifetime);
    Mover::setParent(slot, anchor);
    MoverSequence::addMover(sequence, slot);
  }
}
