#include "game/waves/WaveSpawn.h"

#include "game/enemies/Chick.h"
#include "game/enemies/EnemyAnchor.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverAlongNetPath.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverRemove.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameController.h"
#include "game/waves/WaveScript.h"

namespace wavescript {

namespace {
void place(OxaBase* layer, OxaBase* object) {
  if (layer) OxaBase::netAddChild(layer, object);
}
}  // namespace

NetBezierPath* sharedPath(GameController* gc, int32_t style, float scrollSpeed, float headingOffset) {
  auto* path = registered<NetBezierPath>();
  NetBezierPath::setup(path, style, scrollSpeed, headingOffset);
  announce(path);
  place(gc->lowerEnemyLayer, path);
  return path;
}

EnemyAnchor* anchor(GameController* gc) {
  auto* a = registered<EnemyAnchor>();
  Enemy::construct(a);
  announce(a);
  place(gc->enemyLayer, a);
  return a;
}

EnemyGroupTimedQueue* timedQueue(OxaBase* layer, double firstDelay, double intervalMin, double intervalMax) {
  auto* queue = registered<EnemyGroupTimedQueue>();
  EnemyGroupTimedQueue::construct(queue, firstDelay, intervalMin, intervalMax);
  announce(queue);
  place(layer, queue);
  return queue;
}

EnemyGroupCappedQueue* cappedQueue(OxaBase* layer, int32_t maxActive) {
  auto* queue = registered<EnemyGroupCappedQueue>();
  EnemyGroupCappedQueue::construct(queue, maxActive);
  announce(queue);
  place(layer, queue);
  return queue;
}

Viruvor* chicken(OxaBase* layer, int32_t bodySkin, int32_t skinIndex, int32_t eyeMode) {
  auto* c = registered<Viruvor>();
  Viruvor::construct(c);
  announce(c);
  Viruvor::setSkinStyle(c, bodySkin, skinIndex);
  Viruvor::setMode(c, eyeMode);
  place(layer, c);
  return c;
}

Chick* chick(OxaBase* layer) {
  auto* c = registered<Chick>();
  Chick::construct(c);
  announce(c);
  place(layer, c);
  return c;
}

MoverWait* waitFor(MoverSequence* sequence, double seconds) {
  auto* wait = registered<MoverWait>();
  MoverWait::setDuration(wait, seconds);
  announce(wait);
  MoverSequence::addMover(sequence, wait);
  return wait;
}

MoverAlongNetPath* alongPath(MoverSequence* sequence, NetBezierPath* path, float from, float to, int32_t easing,
                             float rate) {
  auto* trip = registered<MoverAlongNetPath>();
  MoverAlongNetPath::setParams(trip, path, from, to, easing, rate);
  announce(trip);
  MoverSequence::addMover(sequence, trip);
  return trip;
}

MoverLinear* straightOn(MoverSequence* sequence, float vx, float vy, bool bRemoveOutside) {
  auto* line = registered<MoverLinear>();
  MoverLinear::setVelocity(line, vx, vy, bRemoveOutside);
  announce(line);
  MoverSequence::addMover(sequence, line);
  return line;
}

void removal(MoverSequence* sequence) { MoverSequence::addMover(sequence, registered<MoverRemove>()); }

}  // namespace wavescript
