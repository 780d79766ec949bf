/*
 * Builds trains of enemies that follow one another along a single shared Bezier path. The start
 * step runs the base start, then puts up the warning and the variant's remark; the create step
 * lays the path and fills a capped queue with droid groups. Which member is which, how long it
 * waits and where the path runs come from static helpers that depend on their arguments alone.
 * Once created, a member is driven by its own mover sequence, which holds its place, its wait, the
 * path and the removal in that order.
 */
#include "game/waves/droids/WaveDroidsPath.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Droid.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupDroids.h"
#include "game/enemies/FoodBubble.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveDroidsPath, Wave, makeRegisteredObject<WaveDroidsPath>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveDroidsPathStartWaveRPC, &WaveDroidsPath::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveDroidsPathCreateWaveRPC, &WaveDroidsPath::local_createWave, CallKind::Replicated)

namespace {
// Curve evaluation, no scrolling, no heading offset.
constexpr int32_t PATH_STYLE = 0;
constexpr int32_t LINEAR = 0;
// The droids keep upright.
constexpr int32_t DROID_FACING = 0;
// Below the field, out of sight, until the member's wait is over.
const Vector3 WAITING_PLACE(0.0f, -2048.0f, 0.0f);
// The path starts and ends a little below the bottom edge.
constexpr float BELOW = 0.5f * 1.15f * 1.1f;
}  // namespace

WaveDroidsPath::WaveDroidsPath() {
  titleText = tid::WAVEDROIDSPATH;
  bKillBonus = true;
}

// The head is tested before the tail, and whatever is neither is a bubble. In variant 0 both ends
// are drones; variant 1 changes the tail and variant 2 the head, so no variant has two zappers.
WaveDroidsPath::Kind WaveDroidsPath::kindOf(int32_t variant, int j) {
  if (j == 0) return variant == 2 ? Kind::Zapper : Kind::Drone;
  if (j == MEMBERS - 1) return variant == 1 ? Kind::Zapper : Kind::Drone;
  return Kind::Bubble;
}

// The additions pile up for the tail, which takes both extra quarters. Members 0, 1, 22 and 23
// wait 0.25, 0.75, 6.0 and 6.5 seconds: neighbours are a quarter second apart, except for half a
// second behind the head and before the tail.
double WaveDroidsPath::waitOf(int j) {
  double d = 0.25 * j + 0.25;
  if (j >= 1) d += 0.25;
  if (j == MEMBERS - 1) d += 0.25;
  return d;
}

// The side multiplies x alone, so the mirrored path keeps its heights and its handles. BELOW is
// 0.6325 of the full height measured from the middle: with h = 1000 the ends lie at y = -632.5,
// while the bottom edge is at -500.
std::array<WaveDroidsPath::PathPoint, WaveDroidsPath::POINTS> WaveDroidsPath::pathOf(float w, float h, int s) {
  const float side = float(s);
  return {{
      {Vector3(0.0f, -BELOW * h, 0.0f), Vector3(0.0f, 400.0f, 0.0f)},
      {Vector3(0.4f * w * side, 0.0f, 0.0f), Vector3(0.0f, 200.0f, 0.0f)},
      {Vector3(0.0f, 0.25f * h, 0.0f), Vector3(0.0f, -300.0f, 0.0f)},
      {Vector3(-0.4f * w * side, 0.0f, 0.0f), Vector3(0.0f, -300.0f, 0.0f)},
      {Vector3(-0.4f * w * side, -BELOW * h, 0.0f), Vector3(0.0f, -1.0f, 0.0f)},
  }};
}

Vector3 WaveDroidsPath::dangerZoneCentre() const {
  return Vector3(0.0f, -0.8f * 0.5f * float(GameField::LOGICAL_HEIGHT) * zoom, 0.0f);
}

void WaveDroidsPath::local_startWave() {
  // The base start runs first; the ring and the remarks are added on top of it.
  Wave::local_startWave();
  const Vector3 centre = dangerZoneCentre();
  Wave::showWarningStrip(this, centre.x, centre.y, centre.z, DANGER_ZONE_RADIUS, false);
  if (variant == 0) GameField::davePlayerSay(tid::BUBBLEGALAXY4, "", 0.0);
  if (variant == 1) GameField::davePlayerSay(tid::BUBBLEGALAXY8, "", 0.0);
}

void WaveDroidsPath::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // The bounds are read afresh for every use.
  auto size = [gc] {
    const EdgeRect field = gc->getPlayfieldBounds();
    return Vector3(field.right - field.left, field.top - field.bottom, 0.0f);
  };
  // One path object serves all the members of both trains, so its points are added once, ahead of
  // the loops. Adding them per member would lengthen the path for everyone.
  NetBezierPath* path = wavescript::sharedPath(gc, PATH_STYLE, 0.0f, 0.0f);
  for (const PathPoint& p : pathOf(size().x, size().y, sideOf(variant)))
    NetBezierPath::addPoint(path, p.at.x, p.at.y, p.handle.x, p.handle.y);
  // One train in play at a time.
  EnemyGroupCappedQueue* queue = wavescript::cappedQueue(gc->enemyLayer, 1);
  for (int i = 0; i < TRAINS; ++i) {
    auto* train =
        spawn<EnemyGroupDroids>(nullptr, [](EnemyGroupDroids* g) { EnemyGroupDroids::construct(g, KILL_LIMIT); });
    EnemyGroupCappedQueue::addMember(queue, train);
    for (int j = 0; j < MEMBERS; ++j) {
      Enemy* member = nullptr;
      const Kind kind = kindOf(variant, j);
      if (kind == Kind::Bubble) {
        member = spawn<FoodBubble>(nullptr,
                                   [](FoodBubble* o) { FoodBubble::construct(o, FoodBubble::pickRandomFoodType()); });
      } else {
        Droid* droid = nullptr;
        if (kind == Kind::Zapper)
          droid = spawn<DroidZapper>(nullptr, [](DroidZapper* o) { Droid::construct(o); });
        else
          droid = spawn<DroidDrone>(nullptr, [](DroidDrone* o) { Droid::construct(o); });
        // Set for droids alone, while the type is still known; the bubbles keep the facing mode
        // they were built with.
        MoverSequence::setFacingMode(droid->getMoverSequence(), DROID_FACING);
        member = droid;
      }
      EnemyGroup::addMember(train, member);
      MoverSequence* sequence = member->getMoverSequence();
      // The order of these steps is the order of the flight. The wait has to come before the path,
      // since it is what spaces the train out: all members share the same waiting place and the
      // same rate.
      MoverSequence::placeAt(sequence, WAITING_PLACE, 0.0f, nullptr);
      wavescript::waitFor(sequence, waitOf(j));
      wavescript::alongPath(sequence, path, 0.0f, 1.0f, LINEAR, PATH_RATE);
      // A member that finishes the path leaves below the field without dying.
      wavescript::removal(sequence);
    }
  }
}
