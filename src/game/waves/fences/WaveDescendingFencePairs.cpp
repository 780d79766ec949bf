/*
 * Builds every row up front and leaves the timing to a queue that lets the rows out one by one.
 * For each row it draws a chain of columns, gives each chicken a path from its own column to the
 * next one's, then strings fences between neighbours. The column draws are fractions of the half
 * width and become world units only when the path points are set.
 */
#include "game/waves/fences/WaveDescendingFencePairs.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveDescendingFencePairs, Wave, makeRegisteredObject<WaveDescendingFencePairs>)
// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveDescendingFencePairsStartWaveRPC, &WaveDescendingFencePairs::local_startWave,
                CallKind::Replicated)
OXA_REMOTE_CALL(WaveDescendingFencePairsCreateWaveRPC, &WaveDescendingFencePairs::local_createWave,
                CallKind::Replicated)

namespace {
constexpr float ENTRY_HEIGHT = 1.2f;  // of the half height, above and below the field
}  // namespace

WaveDescendingFencePairs::WaveDescendingFencePairs() {
  titleText = tid::WAVEDESCENDINGFENCEPAIRS;
  bKillBonus = true;
}

void WaveDescendingFencePairs::local_startWave() { WaveStarts::startWaveZoomVariant1(this); }

// Draws until the column is far enough from the previous one. The loop ends quickly because a
// large part of the range stays open: after 0.0 the band between -0.4 and 0.4 is refused, which
// leaves 1.0 of the 1.8. A gap near the size of the range could make it spin for ever.
float WaveDescendingFencePairs::nextColumn(float previous) {
  NetRandom& random = netRole()->random;
  float x = 0.0f;
  do {
    x = random.getF(COLUMN_RANGE) - COLUMN_RANGE / 2.0f;
  } while (std::abs(x - previous) < COLUMN_GAP);
  return x;
}

void WaveDescendingFencePairs::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f;
  const float hh = (field.top - field.bottom) * 0.5f;
  NetRandom& random = netRole()->random;
  const bool bArmoured = variant != 0;
  const int n = chickensInRow(variant);

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, 1.0, 2.0);
  for (int r = 0; r < ROWS; ++r) {
    auto* row = spawn<EnemyGroup>(nullptr, [](EnemyGroup* g) { Enemy::construct(g); });
    EnemyGroupTimedQueue::addMember(queue, row);
    float x[MAX_ROW] = {};
    x[0] = random.getF(COLUMN_RANGE) - COLUMN_RANGE / 2.0f;
    // Only neighbours in the chain keep the gap, as only they share a fence. The first and third
    // of three may nearly coincide: 0.0, 0.5, 0.05 is a valid row.
    for (int i = 1; i < n; ++i) x[i] = nextColumn(x[i - 1]);
    Viruvor* chickens[MAX_ROW] = {};
    for (int i = 0; i < n; ++i) {
      const float speed = random.getF(150.0f) + 50.0f;
      Viruvor* chicken = bArmoured ? spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* c) { Viruvor::construct(c); })
                                   : spawn<Viruvor>(nullptr, [](Viruvor* c) { Viruvor::construct(c); });
      Viruvor::setSkinStyle(chicken, bArmoured ? Viruvor::SKIN_METAL : Viruvor::SKIN_STRIPES, SKIN_FRAME);
      Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
      EnemyGroup::addMember(row, chicken);
      MoverSequence* sequence = chicken->getMoverSequence();
      auto* fall = spawn<MoverPath>(nullptr, [&](MoverPath* p) { MoverProgress::setSpeed(p, speed, false); });
      // The index wraps, so two chickens swap columns and cross on the way down, while three go 0
      // to 1, 1 to 2 and 2 to 0.
      const float to = x[(i + 1) % n];
      // Both handles point straight down, so the chicken enters and leaves vertically and does its
      // sideways swing in between.
      MoverPath::addPoint(fall, x[i] * hw, ENTRY_HEIGHT * hh, 0.0f, -hh);
      MoverPath::addPoint(fall, to * hw, -ENTRY_HEIGHT * hh, 0.0f, -hh);
      MoverSequence::addMover(sequence, fall);
      wavescript::waitFor(sequence, HOLD_BELOW);
      // Registered only: the removal has no construction call and is not announced.
      auto* leave = new MoverIdle();
      netRole()->registerObject(leave);
      MoverSequence::addMover(sequence, leave);
      chickens[i] = chicken;
    }
    // Runs after the chicken loop because a fence needs both its ends to exist; n chickens give n
    // - 1 fences.
    for (int k = 1; k < n; ++k) {
      auto* fence = spawn<Fence>(nullptr, [&](Fence* f) {
        Fence::construct(f, chickens[k - 1], chickens[k], FENCE_INSET, 1.0f, FENCE_ON, FENCE_OFF, 0.0);
      });
      EnemyGroup::addMember(row, fence);
    }
  }
}
