/*
 * Builds rows of barriers that fall through the field, each row with one weak link where a
 * chicken, bare or in a shell, takes the place of a barrier. A row is a group with a mover
 * sequence of its own, and its members are placed relative to it, so moving the row moves them
 * all. The static helpers give a slot's place, lean and kind from the slot index, a random phase
 * and the weak link's slot. The create step draws the last two once per row and hands the rows to
 * a timed queue.
 */
#include "game/waves/fences/WaveDescendingBarriers.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/BarrierC.h"
#include "game/enemies/BarrierD.h"
#include "game/enemies/BarrierE.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverIdle.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveDescendingBarriers, Wave, makeRegisteredObject<WaveDescendingBarriers>)
// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveDescendingBarriersCreateWaveRPC, &WaveDescendingBarriers::local_createWave,
                CallKind::Replicated)

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float HALF_PI = 1.5707964f;
constexpr int32_t UPRIGHT = 0;
// The row falls at one speed: a linear blend from its start over the fall.
constexpr int32_t BLEND_LINEAR = 1;
constexpr float FALL_BLEND_RATE = 0.1f;
// The row swings 25 units up and 25 down, 50 in all.
constexpr float WAVE_HEIGHT = 25.0f;
// In radians: the steepest lean is about 14 degrees.
constexpr float TILT = 0.25f;
constexpr float EDGE_INSET = 50.0f;
// The hatched chicken's roaming: random curves at 100 units a second, handles 200 long.
constexpr float ROAM_SPEED = 100.0f;
constexpr float ROAM_HANDLE = 200.0f;

// A barrier of the kind on the row at its slot, unlinked, without an effect overlay; the angle
// offset takes back the quarter turn a barrier adds, so it leans by its slot's tilt alone.
template <class Kind>
Enemy* barrier(float tilt, Vector3 place, EnemyGroup* row) {
  auto* b = spawn<Kind>(nullptr, [](Kind* o) {
    Kind::construct(o, nullptr, WaveDescendingBarriers::BARRIER_HIT_POINT_FACTOR, 1.0f, 0.0f, -HALF_PI);
  });
  // Passing the row as the last argument makes the place an offset from the row rather than a
  // point on the field. The barrier is not yet a member here; the caller adds it.
  MoverSequence::placeAt(b->getMoverSequence(), place, tilt, row);
  return b;
}
}  // namespace

WaveDescendingBarriers::WaveDescendingBarriers() {
  titleText = tid::WAVEDESCENDINGBARRIERS;
  bKillBonus = true;
}

// Kinds depend on the distance to the weak link, the same on both sides. With the weak link at 4,
// slots 3 and 5 are BarrierE, 2 and 6 BarrierD, and those further out BarrierC.
WaveDescendingBarriers::Block WaveDescendingBarriers::blockAt(int slot, int weakLink) {
  switch (std::abs(weakLink - slot)) {
    case 0:
      return Block::WeakLink;
    case 1:
      return Block::BarrierE;
    case 2:
      return Block::BarrierD;
    default:
      return Block::BarrierC;
  }
}

// t runs from 0 at the left end to 1 at the right, so BLOCKS has to be above 1. With hw = 400, x
// goes from -350 to 350. The row spans one full cosine period, which puts both ends at the same
// height: with phi = 0 they are at +25 and the middle is at -25.
Vector3 WaveDescendingBarriers::slotPlace(int i, float phi, float hw) {
  const float t = float(i) / float(BLOCKS - 1);
  const float angle = TWO_PI * t + phi;
  return {(EDGE_INSET - hw) + (2.0f * hw - 2.0f * EDGE_INSET) * t, WAVE_HEIGHT * std::cos(angle), 0.0f};
}

// The sign follows the slope of the cosine in slotPlace, so barriers lean along the wave. At t =
// 0.25 with phi = 0 the curve is falling and the tilt is -0.25; at crests and troughs it is 0.
// Both functions need the same phi.
float WaveDescendingBarriers::slotTilt(int i, float phi) {
  const float t = float(i) / float(BLOCKS - 1);
  return -TILT * std::sin(TWO_PI * t + phi);
}

// Spreads the frames over the row and drops the fraction: the middle, t = 0.5, gives 24. The value
// 48 belongs to the last slot, which is never the weak link.
int32_t WaveDescendingBarriers::bodyFrameOf(int i) { return int32_t(48.0f * (float(i) / float(BLOCKS - 1))); }

void WaveDescendingBarriers::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  // The field's half width and height, read for each place.
  auto halfWidth = [gc] { return gc->getPlayfieldWidth() * 0.5f; };
  auto halfHeight = [gc] { return gc->getPlayfieldHeight() * 0.5f; };
  NetRandom& random = netRole()->random;
  // Only the first use's weak link is a bare chicken; every later variant's is the shelled one.
  const bool bShelled = variant != 0;

  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);
  for (int r = 0; r < ROWS; ++r) {
    auto* row = spawn<EnemyGroup>(nullptr, [](EnemyGroup* g) { Enemy::construct(g); });
    EnemyGroupTimedQueue::addMember(queue, row);
    MoverSequence* rowSequence = row->getMoverSequence();
    MoverSequence::setFacingMode(rowSequence, MoverSequence::FACING_HEADING);
    MoverSequence::placeAt(rowSequence, Vector3(0.0f, START_HEIGHT * halfHeight(), 0.0f), 0.0f, nullptr);
    // The end height is fixed when the wave is created, not while the row falls.
    const float endY = END_HEIGHT * halfHeight();
    // The target does not move; the fall comes from blending from the row's start towards it.
    auto* fall = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, 0.0f, endY, 0.0f); });
    Mover::setBlendIn(fall, BLEND_LINEAR, FALL_BLEND_RATE);
    // The lifetime ends the fall and gives the next mover in the sequence its turn, so the mover
    // added below has to stay behind this one.
    Mover::setLifetime(fall, FALL_SECONDS);
    MoverSequence::addMover(rowSequence, fall);
    // Registered only: the removal has no construction call and is not announced.
    auto* leave = new MoverIdle();
    netRole()->registerObject(leave);
    MoverSequence::addMover(rowSequence, leave);

    // The draw covers 0 to BLOCKS - 3 and the added 1 shifts it to 1 to BLOCKS - 2. Neither end of
    // the row can be the weak link, so it has a barrier on both sides.
    const int weakLink = int(random.getI(BLOCKS - 2)) + 1;
    // One phase per row, shared by places and tilts; a draw per slot would break up the wave.
    const float phi = random.getF(TWO_PI);
    for (int i = 0; i < BLOCKS; ++i) {
      const Vector3 place = slotPlace(i, phi, halfWidth());
      const float tilt = slotTilt(i, phi);
      Enemy* member = nullptr;
      switch (blockAt(i, weakLink)) {
        case Block::WeakLink:
          if (!bShelled) {
            auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
            Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
            Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, bodyFrameOf(i));
            MoverSequence::setFacingMode(chicken->getMoverSequence(), UPRIGHT);
            // The chicken takes its slot's place but not its tilt, and falls with the row as one
            // of its members.
            MoverSequence::placeAt(chicken->getMoverSequence(), place, 0.0f, row);
            member = chicken;
          } else {
            auto* shell = spawn<EggShellAlt>(nullptr, [](EggShellAlt* o) { EggShell::construct(o, SHELL_SCALE, 0); });
            MoverSequence::placeAt(shell->getMoverSequence(), place, 0.0f, row);
            auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* o) { Viruvor::construct(o); });
            // The shell is what joins the row. The chicken is handed over as its contents, so it
            // gets no place of its own here and is not added to the row.
            EggShell::setContents(shell, chicken);
            Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, bodyFrameOf(i));
            Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
            MoverSequence* hatchling = chicken->getMoverSequence();
            MoverSequence::setFacingMode(hatchling, MoverSequence::FACING_BANK);
            MoverSequence::setLoopMode(hatchling, MoverSequence::LOOP_AFTER_START);
            auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* o) {
              MoverRandomCurve::setup(o, ROAM_SPEED, false, -0.8f, 0.8f, 0.8f, -0.5f, ROAM_HANDLE);
            });
            // The roaming goes into the chicken's own sequence, so its flight is separate from the
            // row's fall.
            MoverSequence::addMover(hatchling, roam);
            member = shell;
          }
          break;
        case Block::BarrierE:
          member = barrier<BarrierE>(tilt, place, row);
          break;
        case Block::BarrierD:
          member = barrier<BarrierD>(tilt, place, row);
          break;
        case Block::BarrierC:
          member = barrier<BarrierC>(tilt, place, row);
          break;
      }
      // Shared by all kinds, so each case above has to set member. A new Block value needs a case
      // of its own, or a null pointer would arrive here.
      EnemyGroup::addMember(row, member);
    }
  }
}
