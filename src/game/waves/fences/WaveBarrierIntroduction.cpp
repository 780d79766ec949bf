/*
 * Builds curved walls of barrier blocks and one chicken that comes in after them. The static
 * helpers give a block's angle and resting place on arcs around a point above the field; the
 * create step turns these into a two-point flight per block and feeds the blocks to one timed
 * queue per ring. The chicken goes into the innermost ring's queue after its blocks, so its entry
 * depends on the order in which that queue is filled.
 */
#include "game/waves/fences/WaveBarrierIntroduction.h"

#include <cmath>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveBarrierIntroduction, Wave, makeRegisteredObject<WaveBarrierIntroduction>)
// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveBarrierIntroductionCreateWaveRPC, &WaveBarrierIntroduction::local_createWave,
                CallKind::Replicated)

namespace {
constexpr float DOWN = 4.712389f;       // 3 pi / 2
constexpr float HALF_SPAN = 0.4712389f;  // 0.15 pi, ring 0's
// Half spans are 27, 24.75 and 22.5 degrees for rings 0, 1 and 2.
constexpr float SPAN_STEP = 0.039269909f;  // pi / 80 less for each inner ring
constexpr float HEADING_DOWN = -1.5707964f;
constexpr float CHICKEN_SPEED = 200.0f;
constexpr int32_t CHICKEN_SKIN = 8;
}  // namespace

WaveBarrierIntroduction::WaveBarrierIntroduction() {
  titleText = tid::WAVEBARRIERINTRODUCTION;
  bKillBonus = true;
}

// The index is mapped onto -1 to 1, so the first and last blocks sit exactly on the ends of the
// arc. In ring 0, block 0 lies at about 4.241 and block 9 at about 5.184. Flipping the sign for
// ring 1 reverses the laying order and leaves the places unchanged. Rings have 10, 9 and 8 blocks,
// so n - 1 is never zero.
float WaveBarrierIntroduction::blockAngle(int ring, int i) {
  const int n = blocksOf(ring);
  float s = 2.0f * float(i) / float(n - 1) - 1.0f;
  if (ring == 1) s = -s;
  const float halfSpan = HALF_SPAN - float(ring) * SPAN_STEP;
  return DOWN + s * halfSpan;
}

// The arc's centre is at (0, 2h), above the top edge, and the walls hang down from it. With h =
// 500 their lowest points are at y = -250, -200 and -150 for rings 0, 1 and 2.
Vector3 WaveBarrierIntroduction::blockPlace(int ring, int i, float h) {
  const float a = blockAngle(ring, i);
  const float r = ringRadius(ring, h);
  return {r * std::cos(a), 2.0f * h + r * std::sin(a), 0.0f};
}

void WaveBarrierIntroduction::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  auto halfHeight = [gc] { return gc->getPlayfieldHeight() * 0.5f; };
  EnemyGroupTimedQueue* rings[RINGS] = {};
  for (int k = 0; k < RINGS; ++k) {
    // The 0.1 * k offset sets the rings apart: 0, 0.1 and 0.2 against a release interval of 0.3.
    rings[k] = wavescript::timedQueue(gc->enemyLayer, 0.1 * k, RELEASE_INTERVAL, RELEASE_INTERVAL);
    for (int i = 0; i < blocksOf(k); ++i) {
      const float a = blockAngle(k, i);
      auto* block =
          spawn<BarrierE>(nullptr, [](BarrierE* b) { BarrierE::construct(b, nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
      Enemy::setOptional(block);
      MoverSequence* sequence = block->getMoverSequence();
      MoverSequence::setFacingMode(sequence, MoverSequence::FACING_HEADING);
      auto* flight = spawn<MoverPath>(nullptr, [](MoverPath* p) { MoverProgress::setSpeed(p, FLIGHT_RATE, true); });
      const float h = halfHeight();
      const Vector3 place = blockPlace(k, i, h);
      MoverPath::addPoint(flight, 0.0f, START_HEIGHT * h, 0.0f, -HANDLE);
      // The end handle points along the radius, away from the arc's centre. As the block faces its
      // heading, it comes to rest turned to suit its place in the curve.
      MoverPath::addPoint(flight, place.x, place.y, HANDLE * std::cos(a), HANDLE * std::sin(a));
      MoverSequence::addMover(sequence, flight);
      EnemyGroupTimedQueue::addMember(rings[k], block);
    }
  }
  // The chicken waits behind the inner ring's blocks.
  auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* c) { Viruvor::construct(c); });
  // Added after the loops on purpose: placed earlier, the chicken would be ahead of blocks in the
  // same queue.
  EnemyGroupTimedQueue::addMember(rings[RINGS - 1], chicken);
  Viruvor::setMode(chicken, Viruvor::EYES_AROUND);
  Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, CHICKEN_SKIN);
  MoverSequence* sequence = chicken->getMoverSequence();
  MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
  MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
  // It starts from the same point above the field as the blocks.
  MoverSequence::placeAt(sequence, Vector3(0.0f, START_HEIGHT * halfHeight(), 0.0f), HEADING_DOWN,
                         nullptr);
  auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* m) {
    MoverRandomCurve::setup(m, CHICKEN_SPEED, false, -0.8f, 0.8f, 0.8f, 0.0f, HANDLE);
  });
  MoverSequence::addMover(sequence, roam);
}
