/*
 * Lays out one Bezier path per train, then fills one timed queue per train with shells that follow
 * the path of the same index. The static helpers turn a train or shell index, the variant and the
 * field's half extents into path points, scales and contents, and fill loads a shell before its
 * movers are added. Once out of its queue, a shell repeats its own two-step sequence of one lap
 * and one rest. The variant decides the turning direction, the lap rate and whether the shells
 * carry anything.
 */
#include "game/waves/classic/WaveCyclone.h"

#include <algorithm>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/enemies/ViruvorRicochet.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveCyclone, Wave, makeRegisteredObject<WaveCyclone>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveCycloneCreateWaveRPC, &WaveCyclone::local_createWave, CallKind::Replicated)

namespace {
constexpr int32_t PATH_CURVED = 0;
constexpr int32_t EASING_LINEAR = 0;
// Each finished mover is queued again: lap, rest, lap, ...
constexpr int32_t LOOP_FOREVER = 1;

using Occupant = WaveCyclone::Occupant;

// The occupant of its kind, held by the shell until it breaks and roaming from there.
void fill(EggShell* shell, Occupant kind) {
  // Null only for None, which returns before the pointer is used below; a new kind needs a case
  // that sets it.
  Enemy* occupant = nullptr;
  switch (kind) {
    case Occupant::None:
      return;
    case Occupant::Chick:
      occupant = wavescript::chick(nullptr);
      break;
    case Occupant::Chicken:
      occupant = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, WaveCyclone::CHICKEN_FRAME, Viruvor::EYES_ON_PLAYER);
      break;
    case Occupant::Ricochet: {
      auto* ricochet = spawn<ViruvorRicochet>(nullptr, [](ViruvorRicochet* o) { Viruvor::construct(o); });
      Viruvor::setMode(ricochet, Viruvor::EYES_ON_PLAYER);
      Viruvor::setSkinStyle(ricochet, Viruvor::SKIN_METAL, WaveCyclone::RICOCHET_FRAME);
      occupant = ricochet;
      break;
    }
  }
  MoverSequence* sequence = occupant->getMoverSequence();
  MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
  // Held outside the tree until the shell breaks.
  EggShell::setContents(shell, occupant);
  MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
  auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* o) {
    MoverRandomCurve::setup(o, WaveCyclone::ROAM_SPEED, false, -0.8f, 0.8f, 0.8f, -0.5f, WaveCyclone::ROAM_HANDLE);
  });
  MoverSequence::addMover(sequence, roam);
}
}  // namespace

WaveCyclone::WaveCyclone() { titleText = tid::WAVECYCLONE; }

// Points scale with the field, but handle lengths are fixed units. With s = 1, train 0 enters at
// (-hw, 1.15 hh), passes (0.5 hw, 0) and tops out at (0, 0.5 hh) with handles of 400 and 100;
// train 7 enters at (0, 1.15 hh), passes (hw, 0) and tops out at (0, hh) with handles of 100 and
// 200. A negative s flips x throughout, and with it the turning direction.
WaveCyclone::Whirl WaveCyclone::whirlOf(int n, float s, float hw, float hh) {
  const float t = float(n) / float(TRAINS - 1);
  const float a = 0.5f + 0.5f * t;
  const float h = 400.0f - 300.0f * t;
  const float g = 100.0f + 100.0f * t;
  const Vector3 entry(-s * (1.0f - t) * hw, ENTRY_HEIGHT * hh, 0.0f);
  const Vector3 side(s * a * hw, 0.0f, 0.0f);
  // Down from above the top edge to the far side, round under and over the top back to that
  // side, and out again, leaving straight up.
  return Whirl{{entry, side, Vector3(0.0f, a * hh, 0.0f), side, entry},
               {Vector3(0.0f, -h, 0.0f), Vector3(0.0f, -g, 0.0f), Vector3(s * g, 0.0f, 0.0f), Vector3(0.0f, -g, 0.0f),
                Vector3(0.0f, h, 0.0f)}};
}

float WaveCyclone::baseScaleOf(int m) { return 0.9f - 0.4f * float(m) / float(TRAINS - 1); }

WaveCyclone::Occupant WaveCyclone::occupantOf(int k, int32_t variant) {
  // Stricter than mirrorOf and lapRateOf, which treat every non-zero variant alike: a variant of 2
  // would fly mirrored and slow, but with empty shells.
  if (variant != 1) return Occupant::None;
  // Integer division groups the shells by three; the clamp takes shell 9, where 9 / 3 is 3, into
  // the last group with 6 to 8.
  switch (std::min(k / 3, 2)) {
    case 0: return Occupant::Chick;
    case 1: return Occupant::Chicken;
    default: return Occupant::Ricochet;
  }
}

void WaveCyclone::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  const float s = mirrorOf(variant);
  const EdgeRect field = gc->getPlayfieldBounds();
  const float hw = (field.right - field.left) * 0.5f, hh = (field.top - field.bottom) * 0.5f;

  NetBezierPath* paths[TRAINS];
  for (int n = 0; n < TRAINS; ++n) {
    paths[n] = wavescript::sharedPath(gc, PATH_CURVED, 0.0f, 0.0f);
    const Whirl w = whirlOf(n, s, hw, hh);
    for (int i = 0; i < WHIRL_POINTS; ++i)
      NetBezierPath::addPoint(paths[n], w.point[i].x, w.point[i].y, w.handle[i].x, w.handle[i].y);
  }

  for (int m = 0; m < TRAINS; ++m) {
    // Train 7 starts at 5.25 s, and its tenth shell follows nine intervals later, at 7.5 s.
    EnemyGroupTimedQueue* queue =
        wavescript::timedQueue(gc->enemyLayer, TRAIN_SPACING * m, SHELL_SPACING, SHELL_SPACING);
    const float b = baseScaleOf(m);
    for (int k = 0; k < SHELLS_PER_TRAIN; ++k) {
      // One draw per shell, train by train: train 0 gets scales from 0.9 to 1.0, train 7 from 0.5
      // to 0.6.
      const float c = b + random.getF(SCALE_RANGE);
      auto* shell = spawn<EggShellAlt>(nullptr, [&](EggShellAlt* o) { EggShell::construct(o, c, 0); });
      EnemyGroupTimedQueue::addMember(queue, shell);
      MoverSequence* sequence = shell->getMoverSequence();
      MoverSequence::setLoopMode(sequence, LOOP_FOREVER);
      fill(shell, occupantOf(k, variant));
      // The path ends on the point where it began, above the top edge, so the rest is spent out of
      // view and the next lap starts without a jump. A full cycle takes 4 + 5 = 9 s in the first
      // form and 8 + 5 = 13 s in the other.
      wavescript::alongPath(sequence, paths[m], 0.0f, 1.0f, EASING_LINEAR, lapRateOf(variant));
      wavescript::waitFor(sequence, REST_SECONDS);
    }
  }
}
