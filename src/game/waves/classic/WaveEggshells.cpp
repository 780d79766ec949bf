/*
 * Sends a stream of loaded shells across the field on parallel straight courses. One drift angle
 * is drawn for the whole wave; each shell then draws its kind, scale, speed and sideways offset,
 * in that order. The offset is taken on a line through the centre at right angles to the drift,
 * and startOf moves the point back upstream to the edge of an enlarged field. Each shell also
 * receives a passenger whose roaming mover is set up in advance.
 */
#include "game/waves/classic/WaveEggshells.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/RemoteCall.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/Chick.h"
#include "game/enemies/EggShell.h"
#include "game/enemies/EnemyGroupTimedQueue.h"
#include "game/enemies/UfoZapper.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverLinear.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveEggshells, Wave, makeRegisteredObject<WaveEggshells>)

// The class's own script message; the stub sends the base's, which runs the same body.
OXA_REMOTE_CALL(WaveEggshellsCreateWaveRPC, &WaveEggshells::local_createWave, CallKind::Replicated)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// The width of the entry line is measured along this turn from the way the shells come from.
constexpr float LINE_TURN = 2.0f;
}  // namespace

// Scale and speed rise together, and the ranges of neighbouring kinds do not overlap: scales run
// 0.5 to 0.6, 0.7 to 0.8 and 0.9 to 1.0. kindOf returns an index into this table, so its clamp
// must match the number of rows.
const WaveEggshells::Kind WaveEggshells::KINDS[3] = {
    {1, 0.5f, 0.1f, 50.0f, 15.0f, Passenger::Chick, MoverSequence::FACING_BANK},
    {2, 0.7f, 0.1f, 65.0f, 15.0f, Passenger::Chicken, MoverSequence::FACING_BANK},
    {3, 0.9f, 0.1f, 80.0f, 20.0f, Passenger::Zapper, 2},
};

WaveEggshells::WaveEggshells() { titleText = tid::WAVEEGGSHELLS; }

// Squaring favours the small kind: a draw below about 0.577 gives kind 0, below about 0.816 kind
// 1, the rest kind 2. So 0.5 gives 0, 0.7 gives 1 and 0.9 gives 2; the clamp catches a draw of
// exactly 1.
int WaveEggshells::kindOf(float r1) { return std::min(int(3.0f * r1 * r1), 2); }

// With u0 from 0 to half pi, the drift stays within 45 degrees either side of the direction
// opposite to view.
float WaveEggshells::driftOf(float u0, float view) { return view + PI + (u0 - PI / 4.0f); }

bool WaveEggshells::isInside(Vector3 s, const EdgeRect& grown) {
  return grown.left <= s.x && s.x < grown.right && grown.bottom < s.y && s.y <= grown.top;
}

// A point already outside is kept as it is; one inside goes back against the drift, so the shell
// later passes through the point it was moved from.
Vector3 WaveEggshells::startOf(Vector3 s, float drift, const EdgeRect& grown) {
  if (!isInside(s, grown)) return s;
  return projectToRectEdge(&grown, s.x, s.y, s.z, drift + PI);
}

void WaveEggshells::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  const float drift = driftOf(random.getF(PI / 2.0f), viewAngle);
  EnemyGroupTimedQueue* queue = wavescript::timedQueue(gc->enemyLayer, 0.0, RELEASE_INTERVAL, RELEASE_INTERVAL);

  const float m = zoom * MARGIN;
  const EdgeRect field = gc->getPlayfieldBounds();
  // The braces take left, top, right, bottom; y grows upward, hence plus m at the top and minus m
  // at the bottom.
  const EdgeRect grown{field.left - m, field.top + m, field.right + m, field.bottom - m};
  const Vector3 p = projectToRectEdge(&field, 0.0f, 0.0f, 0.0f, drift + PI + LINE_TURN);
  // The ray starts at the origin, so the length of p is the distance from there to the edge, and
  // doubling it spans both sides.
  const float width = 2.0f * p.length();
  const float across = drift + PI / 2.0f;
  const float cosA = std::cos(drift), sinA = std::sin(drift);
  const float cosB = std::cos(across), sinB = std::sin(across);

  for (int left = SHELLS; left > 0; --left) {
    const Kind& kind = KINDS[kindOf(random.getF(1.0f))];
    const float scale = kind.scale + random.getF(kind.scaleRange);
    const float speed = kind.speed + random.getF(kind.speedRange);
    const float o = random.getF(width) - width / 2.0f;
    // With a drift of pi the line runs along y: an offset of 120 gives (0, -120), which moves to
    // the right edge of the grown field at the same height, and the shell flies left from there.
    const Vector3 start = startOf(Vector3(o * cosB, o * sinB, 0.0f), drift, grown);

    auto* shell = spawn<EggShell>(nullptr, [&](EggShell* s) { EggShell::construct(s, scale, kind.sizeClass); });
    EnemyGroupTimedQueue::addMember(queue, shell);
    MoverSequence::placeAt(shell->getMoverSequence(), start, drift, nullptr);
    wavescript::straightOn(shell->getMoverSequence(), speed * cosA, speed * sinA, true);

    // Every row of KINDS names one of the three cases, so this is set before it is used below; a
    // new passenger needs a case here.
    Enemy* passenger = nullptr;
    switch (kind.passenger) {
      case Passenger::Chick:
        passenger = wavescript::chick(nullptr);
        break;
      case Passenger::Chicken: {
        auto* chicken = spawn<Viruvor>(nullptr, [](Viruvor* c) { Viruvor::construct(c); });
        Viruvor::setMode(chicken, Viruvor::EYES_ON_PLAYER);
        Viruvor::setSkinStyle(chicken, Viruvor::SKIN_STRIPES, CHICKEN_SKIN_VARIANT);
        passenger = chicken;
        break;
      }
      case Passenger::Zapper:
        passenger = spawn<UfoZapper>(nullptr, [](UfoZapper* u) { UfoZapper::construct(u); });
        break;
    }
    MoverSequence* sequence = passenger->getMoverSequence();
    MoverSequence::setFacingMode(sequence, kind.facing);
    // Held outside the tree until the shell breaks.
    EggShell::setContents(shell, passenger);
    MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
    auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* c) {
      MoverRandomCurve::setup(c, CURVE_SPEED, false, -0.8f, 0.8f, 0.8f, -0.5f, CURVE_TANGENT);
    });
    MoverSequence::addMover(sequence, roam);
  }
}
