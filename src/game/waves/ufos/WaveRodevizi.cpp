/*
 * Moves the invaders on two levels. The formation's sequence blends onto a shared scrolling path,
 * rides it, drops and is removed, while the invaders sit in slots in its frame. In the later
 * variants an invader's own looping sequence takes it out of that frame for a dive and back into
 * it. The timings are fixed by grid position and variant.
 */
#include "game/waves/ufos/WaveRodevizi.h"

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/Invader.h"
#include "game/movers/MoverFixed.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/MoverWait.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveRodevizi, Wave, makeRegisteredObject<WaveRodevizi>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveRodeviziCreateWaveRPC, &WaveRodevizi::local_createWave, CallKind::Replicated)

namespace {
constexpr int32_t FACING_NONE = 0;

// A fixed pose in field coordinates (or in the parent's frame), blended in at the rate when
// that is above 0.
MoverFixed* holdAt(MoverSequence* sequence, float x, float y, float blendRate, double seconds, OxaBase* parent) {
  auto* pose = spawn<MoverFixed>(nullptr, [&](MoverFixed* o) { MoverFixed::setPosition(o, x, y, 0.0f); });
  if (blendRate > 0.0f) Mover::setBlendIn(pose, WaveRodevizi::BLEND_LINEAR, blendRate);
  if (parent) Mover::setParent(pose, parent);
  Mover::setLifetime(pose, seconds);
  MoverSequence::addMover(sequence, pose);
  return pose;
}
}  // namespace

WaveRodevizi::WaveRodevizi() {
  titleText = tid::WAVERODEVIZI;
  bKillBonus = true;
}

// Four corners make one cycle that descends two steps. For n = 6, k is 1 and the corner is 2,
// giving x = 100 and y = y0 - 100 - 50.
Vector3 WaveRodevizi::marchPoint(int n, float y0) {
  const int k = n / 4;
  const int corner = n % 4;
  const float half = SWEEP_WIDTH / 2.0f;
  const float x = corner == 0 || corner == 3 ? -half : half;
  const float y = y0 - 2.0f * STEP_DOWN * float(k) - (corner >= 2 ? STEP_DOWN : 0.0f);
  return Vector3(x, y, 0.0f);
}

// Columns stand 100 units apart from -250 to 250, rows 60 apart from 0 down to -240. Without the
// float casts, integer division would collapse all but the last column and row onto the first.
Vector3 WaveRodevizi::slotOf(int i, int j) {
  return Vector3(float(i) / float(COLUMNS - 1) * 500.0f - 250.0f, float(j) / float(ROWS - 1) * -240.0f, 0.0f);
}

void WaveRodevizi::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float h = (field.top - field.bottom) * 0.5f;
  const auto y0 = static_cast<float>(h * 0.8);
  const auto below = static_cast<float>(-1.15 * h);
  const auto above = static_cast<float>(1.15 * h);

  NetBezierPath* march = wavescript::sharedPath(gc, PATH_STRAIGHT, MARCH_SCROLL, 0.0f);
  for (int n = 0; n < 2 * SWEEPS; ++n) {
    const Vector3 p = marchPoint(n, y0);
    NetBezierPath::addPoint(march, p.x, p.y, 0.0f, 0.0f);
  }

  // The formation waits a whole field above the centre, out of sight, and blends onto the path.
  EnemyGroup* formation = wavescript::group(gc->enemyLayer);
  MoverSequence* formationSequence = formation->getMoverSequence();
  MoverSequence::setFacingMode(formationSequence, FACING_NONE);
  const Vector3 start = marchPoint(0, y0);
  MoverSequence::placeAt(formationSequence, Vector3(start.x, field.top - field.bottom, 0.0f), 0.0f, nullptr);
  auto* ride =
      spawn<MoverNetPathPoint>(nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, march, 0.0f); });
  Mover::setBlendIn(ride, BLEND_LINEAR, 1.0f);
  Mover::setLifetime(ride, marchSeconds());
  MoverSequence::addMover(formationSequence, ride);
  // The last corner, n = 15, is on the left like the first, so start.x makes this drop vertical.
  // The slots hang at or below the formation's origin, so the top row clears the edge too.
  holdAt(formationSequence, start.x, below, 1.0f, DROP_SECONDS, nullptr);
  wavescript::removal(formationSequence);

  const double t = diveSecondsOf(variant);
  for (int i = 0; i < COLUMNS; ++i) {
    for (int j = 0; j < ROWS; ++j) {
      const Vector3 slot = slotOf(i, j);
      const int32_t kind = kindOf(variant, j);
      auto* invader = spawn<Invader>(nullptr, [&](Invader* o) { Invader::construct(o, kind); });
      EnemyGroup::addMember(formation, invader);
      MoverSequence* sequence = invader->getMoverSequence();
      MoverSequence::placeAt(sequence, slot, 0.0f, formation);
      if (t <= 0.0) continue;
      // The placed slot plays once; hold, dive, wrap and return then repeat for its life.
      MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
      // Holds run from 3 s to 32 s in steps of one second, row after row, so the first dives come
      // one at a time. A cycle lasts the hold plus 2 t + 0.1 s, which differs by invader, so that
      // order does not last.
      auto* hold = spawn<MoverWait>(nullptr, [&](MoverWait* o) { MoverWait::setDuration(o, holdSecondsOf(i, j)); });
      Mover::setParent(hold, formation);
      MoverSequence::addMover(sequence, hold);
      // A blend at 1 / t completes just as the pose's life of t seconds ends: t = 4 gives 0.25.
      const auto rate = static_cast<float>(1.0 / t);
      // Without a parent the dive aims at a field position, wherever the march has got to. The
      // wrap has no blend, so it jumps to the top, and the return is parented to find the slot
      // where the formation has carried it.
      holdAt(sequence, slot.x, below, rate, t, nullptr);
      holdAt(sequence, slot.x, above, 0.0f, WRAP_SECONDS, nullptr);
      holdAt(sequence, slot.x, slot.y, rate, t, formation);
    }
  }
}
