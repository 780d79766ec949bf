/*
 * Spawns the objects that wave scripts are built from, applies their settings, and hands them to a
 * layer, a holder or a mover sequence. The construction call goes to spawn as a callback; settings
 * with calls of their own follow on the returned object, before it is placed or queued. Ids are
 * given out in call order, so the order of spawns inside a helper is part of what the peers must
 * share. Creatures, groups, queues and paths go through place, while movers are appended to the
 * sequence they are given and take their turn in that order.
 */
#include "game/waves/WaveSpawn.h"

#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Bubble.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverAttack.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverSpin.h"
#include "game/movers/MoverToPoint.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameController.h"

namespace wavescript {

namespace {
// A null layer is a valid argument and leaves the object without a parent, for the caller to add
// to a group or queue.
void place(OxaBase* layer, OxaBase* object) {
  if (layer) OxaBase::netAddChild(layer, object);
}
}  // namespace

NetBezierPath* sharedPath(GameController* gc, int32_t style, float scrollSpeed, float headingOffset) {
  auto* path = spawn<NetBezierPath>(
      nullptr, [&](NetBezierPath* o) { NetBezierPath::setup(o, style, scrollSpeed, headingOffset); });
  place(gc->lowerEnemyLayer, path);
  return path;
}

EnemyAnchor* anchor(GameController* gc) {
  auto* a = spawn<EnemyAnchor>(nullptr, [&](EnemyAnchor* o) { Enemy::construct(o); });
  place(gc->enemyLayer, a);
  return a;
}

EnemyGroupTimedQueue* timedQueue(OxaBase* layer, double firstDelay, double intervalMin, double intervalMax) {
  auto* queue = spawn<EnemyGroupTimedQueue>(nullptr, [&](EnemyGroupTimedQueue* o) {
    EnemyGroupTimedQueue::construct(o, firstDelay, intervalMin, intervalMax);
  });
  place(layer, queue);
  return queue;
}

EnemyGroupCappedQueue* cappedQueue(OxaBase* layer, int32_t maxActive) {
  auto* queue = spawn<EnemyGroupCappedQueue>(
      nullptr, [&](EnemyGroupCappedQueue* o) { EnemyGroupCappedQueue::construct(o, maxActive); });
  place(layer, queue);
  return queue;
}

Viruvor* chicken(OxaBase* layer, int32_t bodySkin, int32_t skinIndex, int32_t eyeMode) {
  auto* c = spawn<Viruvor>(nullptr, [&](Viruvor* o) { Viruvor::construct(o); });
  // The looks are set between the spawn and the placing, so the chicken has its skin and eyes by
  // the time it enters the layer.
  Viruvor::setSkinStyle(c, bodySkin, skinIndex);
  Viruvor::setMode(c, eyeMode);
  place(layer, c);
  return c;
}

Chick* chick(OxaBase* layer) {
  auto* c = spawn<Chick>(nullptr, [&](Chick* o) { Chick::construct(o); });
  place(layer, c);
  return c;
}

EnemyGroup* group(OxaBase* layer) {
  auto* g = spawn<EnemyGroup>(nullptr, [](EnemyGroup* o) { Enemy::construct(o); });
  place(layer, g);
  return g;
}

// The new group gets no layer because joining the holder takes its place. The spin mover sits in
// the new group's own sequence but has the holder as its parent, so the group turns on the
// holder's spot while the holder gets no spin. Whatever should be carried round must be placed
// against the returned group, not the holder. At 0.5 rad/s a turn takes about 12.6 s.
EnemyGroup* hub(EnemyGroup* holder, float spinSpeed) {
  EnemyGroup* g = group(nullptr);
  EnemyGroup::addMember(holder, g);
  auto* spin = spawn<MoverSpin>(nullptr, [&](MoverSpin* o) { MoverSpin::setSpinSpeed(o, spinSpeed); });
  Mover::setParent(spin, holder);
  MoverSequence::addMover(g->getMoverSequence(), spin);
  return g;
}

Bubble* bubble(OxaBase* parent, OxaBase* pinnedTo, GameObject* host, GameObject* companion, float radius,
               double firstPop, double shownTime, double poppedTime) {
  auto* b = spawn<Bubble>(nullptr, [&](Bubble* o) {
    Bubble::construct(o, host, companion, radius, firstPop, shownTime, poppedTime);
  });
  // The zero offset is measured from pinnedTo, which keeps the bubble centred on it. The parent
  // only receives a child here: addMember is not called, so a parent group does not gain a member.
  MoverSequence::placeAt(b->getMoverSequence(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, pinnedTo);
  place(parent, b);
  return b;
}

MoverWait* waitFor(MoverSequence* sequence, double seconds) {
  auto* wait = spawn<MoverWait>(nullptr, [&](MoverWait* o) { MoverWait::setDuration(o, seconds); });
  MoverSequence::addMover(sequence, wait);
  return wait;
}

MoverAlongNetPath* alongPath(MoverSequence* sequence, NetBezierPath* path, float from, float to, int32_t easing,
                             float rate) {
  auto* trip = spawn<MoverAlongNetPath>(
      nullptr, [&](MoverAlongNetPath* o) { MoverAlongNetPath::setParams(o, path, from, to, easing, rate); });
  MoverSequence::addMover(sequence, trip);
  return trip;
}

MoverLinear* straightOn(MoverSequence* sequence, float vx, float vy, bool bRemoveOutside) {
  auto* line =
      spawn<MoverLinear>(nullptr, [&](MoverLinear* o) { MoverLinear::setVelocity(o, vx, vy, bRemoveOutside); });
  MoverSequence::addMover(sequence, line);
  return line;
}

// Registered only: a removal has no construction call and is not announced.
MoverToPoint* glideTo(MoverSequence* sequence, float speed, float x, float y, int32_t easing) {
  auto* leg = spawn<MoverToPoint>(nullptr, [&](MoverToPoint* m) { MoverToPoint::setTarget(m, speed, false, x, y); });
  // Easing is not part of setTarget, so it is given separately, before the leg joins the sequence.
  MoverProgress::setEasing(leg, easing);
  MoverSequence::addMover(sequence, leg);
  return leg;
}

MoverAttack* attackFor(MoverSequence* sequence, int32_t kind, double seconds) {
  auto* step = spawn<MoverAttack>(nullptr, [&](MoverAttack* m) { MoverAttack::setAttackKind(m, kind); });
  // setAttackKind takes the kind alone; this call is what limits the step to the given seconds.
  Mover::setLifetime(step, seconds);
  MoverSequence::addMover(sequence, step);
  return step;
}

void removal(MoverSequence* sequence) {
  // Made with plain new because spawn would also announce it. Registering still uses up an id, so
  // this must run at the same point of the script on every peer, or the ids of later objects would
  // differ.
  auto* remove = new MoverIdle();
  netRole()->registerObject(remove);
  MoverSequence::addMover(sequence, remove);
}

}  // namespace wavescript
