/*
 * Spawns one barrier straight into the enemy layer and ties each member of the queued rows to it
 * with a pulsing fence. The barrier comes first because every fence takes it as its second end.
 * Members and barrier move alike: a starting point used once, then a random curve that repeats. A
 * member's place j in its row decides its class, its fence's inset and when that fence first
 * switches on.
 */
#include "game/waves/fences/WaveFenceBarrier.h"

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierA.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Fence.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveFenceBarrier, Wave, makeRegisteredObject<WaveFenceBarrier>)
// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveFenceBarrierStartWaveRPC, &WaveFenceBarrier::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveFenceBarrierCreateWaveRPC, &WaveFenceBarrier::local_createWave, CallKind::Replicated)

namespace {
// Holders stand still and upright: they only keep a member and its fence together.
constexpr int32_t FACING_NONE = 0;
// The members lean half as far as the freed passengers do.
constexpr int32_t FACING_LEAN = 2;

// Appends to the end of the sequence, so a starting point has to be placed before this is called.
MoverRandomCurve* wander(MoverSequence* sequence, float x1, float y1, float x2, float y2) {
  auto* curve = spawn<MoverRandomCurve>(nullptr, [&](MoverRandomCurve* c) {
    MoverRandomCurve::setup(c, WaveFenceBarrier::CURVE_SPEED, false, x1, y1, x2, y2, WaveFenceBarrier::CURVE_TANGENT);
  });
  MoverSequence::addMover(sequence, curve);
  return curve;
}
}  // namespace

WaveFenceBarrier::WaveFenceBarrier() {
  titleText = tid::WAVEFENCEBARRIER;
  bKillBonus = true;
}

// The first places are the same in every row, so longer rows only add stronger kinds at the end: 3
// members are all chicks, 5 add two chickens, 7 add a third chicken and one shell, and 9 have
// three shells.
WaveFenceBarrier::Kind WaveFenceBarrier::kindOf(int j) {
  if (j < 3) return Kind::Chick;
  return j < 6 ? Kind::Chicken : Kind::Shell;
}

float WaveFenceBarrier::fenceInsetOf(int j) {
  switch (kindOf(j)) {
    case Kind::Chick:
      return 25.0f;
    case Kind::Chicken:
      return 35.0f;
    case Kind::Shell:
      break;
  }
  return 50.0f;
}

// The height is measured from the centre: for a field 1000 high, y is 690 while the top edge lies
// at 500. A draw of -0.9 on a width of 1600 gives x = -720.
Vector3 WaveFenceBarrier::entryOf(float u, float width, float height) {
  return Vector3(u * width / 2.0f, 0.5f * 1.15f * 1.2f * height, 0.0f);
}

Vector3 WaveFenceBarrier::barrierStartOf(float height) { return Vector3(0.0f, -0.5f * 1.15f * height, 0.0f); }

// Uses the logical screen height and the zoom, not the playfield bounds that place the barrier
// itself.
Vector3 WaveFenceBarrier::dangerZoneCentre() const {
  return Vector3(0.0f, -0.4f * float(GameField::LOGICAL_HEIGHT) * zoom, 0.0f);
}

void WaveFenceBarrier::local_startWave() {
  Wave::local_startWave();
  const Vector3 centre = dangerZoneCentre();
  Wave::showWarningStrip(this, centre.x, centre.y, centre.z, DANGER_ZONE_RADIUS, false);
}

void WaveFenceBarrier::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  // Reads the bounds afresh at each call and returns width and height in x and y.
  auto size = [gc] {
    const EdgeRect field = gc->getPlayfieldBounds();
    return Vector3(field.right - field.left, field.top - field.bottom, 0.0f);
  };
  // A cap of one keeps the next row back until the current one is gone.
  EnemyGroupCappedQueue* queue = wavescript::cappedQueue(gc->enemyLayer, 1);

  auto* barrier = spawn<BarrierA>(gc->enemyLayer, [](BarrierA* b) { BarrierA::construct(b, nullptr, 1.0f, 1.0f, 0.0f, 0.0f); });
  MoverSequence* barrierPath = barrier->getMoverSequence();
  // The loop leaves out the first mover, so the barrier does not jump back to its starting point
  // below the field on each round.
  MoverSequence::setLoopMode(barrierPath, MoverSequence::LOOP_AFTER_START);
  Enemy::setOptional(barrier);
  MoverSequence::placeAt(barrierPath, barrierStartOf(size().y), 0.0f, nullptr);
  wander(barrierPath, -0.5f, -0.7f, 0.5f, -0.8f);

  for (int row = 0; row < ROWS; ++row) {
    auto* group = spawn<EnemyGroup>(nullptr, [](EnemyGroup* g) { Enemy::construct(g); });
    EnemyGroupCappedQueue::addMember(queue, group);
    for (int j = 0; j < membersInRow(row); ++j) {
      auto* holder = spawn<EnemyGroup>(nullptr, [](EnemyGroup* g) { Enemy::construct(g); });
      EnemyGroup::addMember(group, holder);
      MoverSequence::setFacingMode(holder->getMoverSequence(), FACING_NONE);

      Enemy* member = nullptr;
      switch (kindOf(j)) {
        case Kind::Chick:
          member = wavescript::chick(nullptr);
          break;
        case Kind::Chicken:
          member = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, j, Viruvor::EYES_ON_PLAYER);
          break;
        case Kind::Shell: {
          auto* shell = spawn<EggShellAlt>(nullptr, [](EggShellAlt* s) { EggShell::construct(s, SHELL_SCALE, 0); });
          auto* passenger = spawn<Viruvor>(nullptr, [](Viruvor* c) { Viruvor::construct(c); });
          // Held outside the tree until the shell breaks.
          EggShell::setContents(shell, passenger);
          Viruvor::setSkinStyle(passenger, Viruvor::SKIN_STRIPES, j + PASSENGER_SKIN_OFFSET);
          Viruvor::setMode(passenger, Viruvor::EYES_ON_PLAYER);
          // The passenger's movement is set up now, though it flies only once freed. It gets a
          // curve but no entry point, unlike the members.
          MoverSequence* freed = passenger->getMoverSequence();
          MoverSequence::setFacingMode(freed, MoverSequence::FACING_BANK);
          MoverSequence::setLoopMode(freed, MoverSequence::LOOP_AFTER_START);
          wander(freed, -0.8f, 0.8f, 0.8f, -0.5f);
          // From here on the shell is the member: the entry point, the curve and the fence below
          // are its own, not the passenger's.
          member = shell;
          break;
        }
      }
      EnemyGroup::addMember(holder, member);
      MoverSequence* sequence = member->getMoverSequence();
      MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
      MoverSequence::setFacingMode(sequence, FACING_LEAN);
      const float u = random.getF(1.8f) - 0.9f;
      const Vector3 field = size();
      MoverSequence::placeAt(sequence, entryOf(u, field.x, field.y), 0.0f, nullptr);
      wander(sequence, -0.8f, 0.9f, 0.8f, 0.5f);
      // A child of the row, not a member: the row lasts until its fences have died too.
      spawn<Fence>(group, [&](Fence* f) {
        // The first switch-on runs from 2.0 s for j = 0 to 6.0 s for j = 8. With a period of 1 + 3
        // = 4 s, the ninth fence is therefore in step with the first again.
        Fence::construct(f, member, barrier, fenceInsetOf(j), 1.0f, FENCE_ON, FENCE_OFF, firstOnOf(j));
      });
    }
  }
}
