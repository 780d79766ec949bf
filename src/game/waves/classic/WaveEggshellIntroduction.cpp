/*
 * Builds two closed, scrolling Bezier rings and hangs twelve enemies on each at equal path
 * fractions. The enemies do not steer round the ring themselves: each follows a fixed fraction of
 * a path, and the path's own scroll carries it along. local_createWave makes both rings first,
 * because every enemy's mover needs its ring's path. There is no release queue here, so all
 * twenty-four enter the enemy layer at once and the blend-in alone shapes their arrival.
 */
#include "game/waves/classic/WaveEggshellIntroduction.h"

#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShellAlt.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverNetPathPoint.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/movers/NetBezierPath.h"
#include "game/session/GameField.h"
#include "game/waves/WaveStarts.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveEggshellIntroduction, Wave, makeRegisteredObject<WaveEggshellIntroduction>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveEggshellIntroductionStartWaveRPC, &WaveEggshellIntroduction::local_startWave, CallKind::Replicated)
OXA_REMOTE_CALL(WaveEggshellIntroductionCreateWaveRPC, &WaveEggshellIntroduction::local_createWave,
                CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float UPRIGHT = 1.5707964f;
constexpr int32_t BLEND_SINE = 6;
// Must stay the inverse of FLY_IN_SECONDS: 0.2 a second for 5 s is exactly one full blend,
// finished as the mover's lifetime runs out.
constexpr float BLEND_RATE = 0.2f;  // the fly-in's 5 seconds
}  // namespace

// Both rings are laid out counter-clockwise, so only the sign of the scroll speed sets the turn.
// On a field 1000 high the inner ring's points alternate between 450 and 315 from the centre, the
// outer ring's between 550 and 440; 0.05 lengths a second makes a turn in 20 s.
const WaveEggshellIntroduction::Ring WaveEggshellIntroduction::RING_OF[RINGS] = {
    {0.9f, 0.7f, 0.05f},   // inner, counter-clockwise
    {1.1f, 0.8f, -0.05f},  // outer, clockwise
};

WaveEggshellIntroduction::WaveEggshellIntroduction() { titleText = tid::WAVEEGGSHELLINTRODUCTION; }

float WaveEggshellIntroduction::pointRadius(const Ring& ring, int i, float height) {
  const float f = i % 2 == 0 ? 1.0f : ring.oddFactor;
  return height * 0.5f * ring.radius * f;
}

Vector3 WaveEggshellIntroduction::startPoint(int i, float width, float height) {
  const float u = float(i) / float(PLACES);
  const float theta = 2.0f * PI * (u + 0.125f);
  return {1.5f * (width / 2.0f) * std::cos(theta), 1.5f * (height / 2.0f) * std::sin(theta), 0.0f};
}

// The banner and the safe zone in the middle of the rings.
void WaveEggshellIntroduction::local_startWave() { WaveStarts::startWaveWithWarningStrip(this); }

// Reads the controller without a null check, so call it only after the caller has made that check.
// The radius depends on the height alone, which keeps the ring's shape the same on a wider field.
NetBezierPath* WaveEggshellIntroduction::makeRing(const Ring& ring, float height) {
  GameField* gc = controller();
  auto* path = spawn<NetBezierPath>(gc->lowerEnemyLayer,
                                    [&](NetBezierPath* o) { NetBezierPath::setup(o, 0, ring.scrollSpeed, 0.0f); });
  // Ten points with alternating radii give five lobes. The count must stay even, or two points of
  // equal radius would meet where the path closes.
  for (int i = 0; i < RING_POINTS; ++i) {
    const float a = 2.0f * PI * float(i) / float(RING_POINTS);
    const float r = pointRadius(ring, i, height);
    // A counter-clockwise tangent a third of the radius long.
    NetBezierPath::addPoint(path, r * std::cos(a), r * std::sin(a), (r / 3.0f) * std::cos(a + PI / 2.0f),
                            (r / 3.0f) * std::sin(a + PI / 2.0f));
  }
  NetBezierPath::close(path);
  return path;
}

void WaveEggshellIntroduction::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  const EdgeRect field = gc->getPlayfieldBounds();
  const float width = field.right - field.left;
  const float height = field.top - field.bottom;

  NetBezierPath* paths[RINGS];
  for (int k = 0; k < RINGS; ++k) paths[k] = makeRing(RING_OF[k], height);

  for (int k = 0; k < RINGS; ++k) {
    for (int i = 0; i < PLACES; ++i) {
      Enemy* e = nullptr;
      if (isShell(k, i)) {
        auto* shell = spawn<EggShellAlt>(nullptr, [&](EggShellAlt* o) { EggShell::construct(o, SHELL_SCALE, 0); });
        auto* chick = spawn<Chick>(nullptr, [&](Chick* o) { Chick::construct(o); });
        // The chick is handed to its shell and never added to the layer here; only the shell goes
        // through netAddChild below.
        EggShell::setContents(shell, chick);
        MoverSequence* hatchling = chick->getMoverSequence();
        MoverSequence::setFacingMode(hatchling, MoverSequence::FACING_BANK);
        MoverSequence::setLoopMode(hatchling, MoverSequence::LOOP_AFTER_START);
        auto* roam = spawn<MoverRandomCurve>(nullptr, [&](MoverRandomCurve* o) {
          MoverRandomCurve::setup(o, 100.0f, false, -0.8f, 0.8f, 0.8f, -0.5f, 200.0f);
        });
        MoverSequence::addMover(hatchling, roam);
        e = shell;
      } else {
        auto* chicken = spawn<Viruvor>(nullptr, [&](Viruvor* o) { Viruvor::construct(o); });
        MoverSequence::setFacingMode(chicken->getMoverSequence(), MoverSequence::FACING_BANK);
        Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, chickenVariant(k, i));
        Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
        e = chicken;
      }
      OxaBase::netAddChild(gc->enemyLayer, e);
      // Gives the blend its point of departure. Place i of both rings starts from the same spot,
      // and since isShell alternates with the ring, each spot sends out one shell and one chicken.
      MoverSequence::placeAt(e->getMoverSequence(), startPoint(i, width, height), UPRIGHT, nullptr);
      auto* place = spawn<MoverNetPathPoint>(
          nullptr, [&](MoverNetPathPoint* o) { MoverNetPathPoint::setParams(o, paths[k], float(i) / float(PLACES)); });
      Mover::setBlendIn(place, BLEND_SINE, BLEND_RATE);
      Mover::setLifetime(place, FLY_IN_SECONDS);
      MoverSequence::addMover(e->getMoverSequence(), place);
    }
  }
}
