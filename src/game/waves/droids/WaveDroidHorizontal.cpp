/*
 * Fills a timed queue with trains, each a group of droids and food bubbles that share one path
 * shape but start on it at different times. Every member gets its own sequence: parked below the
 * field, a wait that depends on its place in the train, the flight across, then removal. The side,
 * heights and size are settled once per train before its members are built, which keeps them all
 * in one line. The droid count of the variant decides which members are droids, where the gaps
 * fall and when the train bursts.
 */
#include "game/waves/droids/WaveDroidHorizontal.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Droid.h"
#include "game/enemies/EnemyGroupDroids.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/FoodBubble.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/ufos/WaveEnemyCrossing.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveDroidHorizontal, Wave, makeRegisteredObject<WaveDroidHorizontal>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveDroidHorizontalStartWaveRPC, &WaveDroidHorizontal::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveDroidHorizontalCreateWaveRPC, &WaveDroidHorizontal::local_createWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveDroidHorizontalEndWaveRPC, &WaveDroidHorizontal::local_endWave, CallKind::Replicated)

namespace {
// The droids keep upright.
constexpr int32_t DROID_FACING = 0;
// Below the field, out of sight, until the member's wait is over.
const Vector3 WAITING_PLACE(0.0f, -2048.0f, 0.0f);
}  // namespace

WaveDroidHorizontal::WaveDroidHorizontal() {
  titleText = tid::WAVEDROIDHORIZONTAL;
  bKillBonus = true;
}

// With two droids and n 5 the waits are 0.5, 1.5, 2.0, 2.5 and 3.5 s; at SPEED 80 a half-second
// step becomes a gap of 40 units and a full second one of 80. With one droid the last wait is 3.0.
// The tail test must match the one in isDroid, or the wider gap would open in front of the wrong
// member.
double WaveDroidHorizontal::waitOf(int j, int n, int32_t droids) {
  double d = 0.5 * j + 0.5;
  if (j >= 1) d += 0.5;
  if (droids > 1 && j == n - 1) d += 0.5;
  return d;
}

void WaveDroidHorizontal::local_startWave() {
  Wave::local_startWave();
  if (variant == 0) GameField::davePlayerSay(tid::BUBBLEGALAXY1, "", 0.0);
  if (variant == 1) GameField::davePlayerSay(tid::BUBBLEGALAXY6, "", 0.0);
}

void WaveDroidHorizontal::local_endWave() {
  Wave::local_endWave();
  if (variant == 0) GameField::davePlayerSay(tid::BUBBLECANDY, "", 0.0);
}

void WaveDroidHorizontal::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const float width = gc->getPlayfieldWidth();
  const float height = gc->getPlayfieldHeight();
  NetRandom& random = netRole()->random;
  // One number with two uses: it is the burst threshold handed to each train and the input to
  // isDroid and waitOf, so the three stay in step.
  const int32_t droids = droidsOf(variant);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, TRAIN_INTERVAL, TRAIN_INTERVAL);
  for (int i = 0; i < TRAINS; ++i) {
    const int s = WaveEnemyCrossing::sideOf(i);
    auto* train =
        spawn<EnemyGroupDroids>(nullptr, [&](EnemyGroupDroids* g) { EnemyGroupDroids::construct(g, droids); });
    EnemyGroupTimedQueue::addMember(queue, train);
    // Drawn in every variant, so the draws keep one order.
    const float x0 = random.getF(0.8f * width) - 0.4f * width;
    const float y0 = WaveEnemyCrossing::heightOf(random.getF(WaveEnemyCrossing::bandOf(height)), height);
    const float y1 = WaveEnemyCrossing::exitHeight(y0, height, [&](float band) { return random.getF(band); });
    // The draw gives 0 to 6, so n is 3 to 9 and a train with two droids still has at least one
    // bubble between them.
    const int n = int(random.getI(SIZE_RANGE)) + SMALLEST;
    for (int j = 0; j < n; ++j) {
      Enemy* member = nullptr;
      if (isDroid(j, n, droids)) {
        auto* droid = spawn<DroidDrone>(nullptr, [](DroidDrone* o) { Droid::construct(o); });
        MoverSequence::setFacingMode(droid->getMoverSequence(), DROID_FACING);
        member = droid;
      } else {
        member = spawn<FoodBubble>(nullptr,
                                   [](FoodBubble* o) { FoodBubble::construct(o, FoodBubble::pickRandomFoodType()); });
      }
      EnemyGroup::addMember(train, member);
      MoverSequence* sequence = member->getMoverSequence();
      MoverSequence::placeAt(sequence, WAITING_PLACE, 0.0f, nullptr);
      // All members start from the same spot and fly the same points at the same speed, so this
      // wait alone spreads them out into a train.
      wavescript::waitFor(sequence, waitOf(j, n, droids));
      auto* path = spawn<MoverPath>(nullptr, [](MoverPath* o) { MoverProgress::setSpeed(o, SPEED, false); });
      MoverPath::setPathStyle(path, PATH_STYLE);
      const WaveEnemyCrossing::Path lane = WaveEnemyCrossing::pathOf(s, x0, y0, y1, width);
      if (variant == 0) {
        // Straight across at the entry height.
        const float handle = float(s) * STRAIGHT_HANDLE;
        // Both ends take y0, and the handles point along the direction of travel through the sign
        // of s, so the curve stays level. Of the lane only the x of its first and last points is
        // used here.
        MoverPath::addPoint(path, lane.points[0].x, y0, handle, 0.0f);
        MoverPath::addPoint(path, lane.points[3].x, y0, handle, 0.0f);
      } else {
        for (const Vector3& p : lane.points) MoverPath::addPoint(path, p.x, p.y, float(s) * LANE_HANDLE, 0.0f);
      }
      MoverSequence::addMover(sequence, path);
      // A member that crosses leaves beyond the far edge without dying.
      wavescript::removal(sequence);
    }
  }
}
