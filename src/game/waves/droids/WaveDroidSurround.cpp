#include "game/waves/droids/WaveDroidSurround.h"

#include "engine/core/RemoteCall.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Droid.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/EnemyGroupDroids.h"
#include "game/enemies/FoodBubble.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveDroidSurround, Wave, makeRegisteredObject<WaveDroidSurround>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveDroidSurroundStartWaveRPC, &WaveDroidSurround::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveDroidSurroundCreateWaveRPC, &WaveDroidSurround::local_createWave, CallKind::Replicated)

namespace {
// The droids keep upright.
constexpr int32_t DROID_FACING = 0;
// Below the field, out of sight, until the member's wait is over.
const Vector3 WAITING_PLACE(0.0f, -2048.0f, 0.0f);
// The ellipse every path circles, as a share of the half sizes, and the fixed handle length.
constexpr float ELLIPSE = 0.8f;
constexpr float HANDLE = 200.0f;
// How far beyond the field's edges a path starts and ends, across and up.
constexpr float BEYOND = 1.1f;
constexpr float BEYOND_X = 1.1f;
constexpr float BEYOND_Y = 1.15f;
// The ellipse's four extremes counter-clockwise from the bottom, with the way on through them;
// path p meets it at extreme p and goes once round.
struct Extreme {
  float x, y, dx, dy;
};
constexpr Extreme EXTREMES[WaveDroidSurround::PATHS] = {
    {0.0f, -1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, -1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f, -1.0f}};
}  // namespace

WaveDroidSurround::WaveDroidSurround() {
  titleText = tid::WAVEDROIDSURROUND;
  bKillBonus = true;
}

float WaveDroidSurround::waitOf(int k, int n, float s) {
  float d = s * float(k + 1);
  if (k >= 1) d += s;
  if (k == n - 1) d += s;
  return d;
}

WaveDroidSurround::PathPoint WaveDroidSurround::pointOf(int p, int i, float hw, float hh) {
  if (i <= 0 || i >= PATH_POINTS - 1) {
    // In from beyond the edge behind the meeting point, or out beyond the one ahead of it; the
    // way in has a unit handle.
    const Extreme& e = EXTREMES[p];
    const float side = i <= 0 ? -1.0f : 1.0f;
    const float x = e.dx != 0.0f ? side * e.dx * BEYOND_X * BEYOND * hw : e.x * (ELLIPSE * hw);
    const float y = e.dy != 0.0f ? side * e.dy * BEYOND_Y * BEYOND * hh : e.y * (ELLIPSE * hh);
    const float length = i <= 0 ? 1.0f : HANDLE;
    return {Vector3(x, y, 0.0f), Vector3(e.dx * length, e.dy * length, 0.0f)};
  }
  const Extreme& e = EXTREMES[(p + i - 1) % PATHS];
  return {Vector3(e.x * (ELLIPSE * hw), e.y * (ELLIPSE * hh), 0.0f), Vector3(e.dx * HANDLE, e.dy * HANDLE, 0.0f)};
}

void WaveDroidSurround::local_startWave() {
  Wave::local_startWave();
  Wave::showWarningStrip(this, 0.0f, 0.0f, 0.0f, SAFE_ZONE_RADIUS, true);
  if (variant == 0) GameField::davePlayerSay(tid::BUBBLEGALAXY2, "", 0.0);
  if (variant == 1) GameField::davePlayerSay(tid::BUBBLEGALAXY7, "", 0.0);
}

void WaveDroidSurround::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  NetBezierPath* paths[PATHS];
  for (int p = 0; p < PATHS; ++p) {
    paths[p] = wavescript::sharedPath(gc, PATH_STYLE, 0.0f, 0.0f);
    for (int i = 0; i < PATH_POINTS; ++i) {
      const PathPoint point = pointOf(p, i, hw, hh);
      NetBezierPath::addPoint(paths[p], point.at.x, point.at.y, point.handle.x, point.handle.y);
    }
  }
  // One member of the queue at a time: a train in wave 91, a group of trains in wave 96.
  EnemyGroupCappedQueue* queue = wavescript::cappedQueue(gc->enemyLayer, 1);
  const int n = membersOf(variant);
  const float s = spacingOf(variant);
  for (int o = 0; o < groupsOf(variant); ++o) {
    EnemyGroup* group = nullptr;
    if (variant == 1) {
      group = wavescript::group(nullptr);
      EnemyGroupCappedQueue::addMember(queue, group);
    }
    for (int j = 0; j < trainsOf(variant); ++j) {
      auto* train =
          spawn<EnemyGroupDroids>(nullptr, [](EnemyGroupDroids* g) { EnemyGroupDroids::construct(g, BURST_AFTER); });
      if (group)
        EnemyGroup::addMember(group, train);
      else
        EnemyGroupCappedQueue::addMember(queue, train);
      for (int k = 0; k < n; ++k) {
        Enemy* member = nullptr;
        if (isDroid(k, n)) {
          auto* droid = spawn<DroidDrone>(nullptr, [](DroidDrone* d) { Droid::construct(d); });
          MoverSequence::setFacingMode(droid->getMoverSequence(), DROID_FACING);
          member = droid;
        } else {
          member = spawn<FoodBubble>(nullptr,
                                     [](FoodBubble* b) { FoodBubble::construct(b, FoodBubble::pickRandomFoodType()); });
        }
        EnemyGroup::addMember(train, member);
        MoverSequence* sequence = member->getMoverSequence();
        MoverSequence::placeAt(sequence, WAITING_PLACE, 0.0f, nullptr);
        wavescript::waitFor(sequence, waitOf(k, n, s));
        wavescript::alongPath(sequence, paths[j], 0.0f, 1.0f, PATH_EASING, PATH_RATE);
        // A member that finishes its trip leaves off the field without dying.
        wavescript::removal(sequence);
      }
    }
  }
}
