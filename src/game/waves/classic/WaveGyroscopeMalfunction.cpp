/*
 * Handles two separate jobs: filling a capped queue with chickens, and turning the view at
 * intervals. local_createWave places the chickens on a rectangle slightly larger than the field
 * and gives them one looping curve mover, with the entry headings drawn from the net generator.
 * tick counts play time on the server and hands the controller a freshly drawn angle. The two meet
 * in nothing but the controller they both look up.
 */
#include "game/waves/classic/WaveGyroscopeMalfunction.h"

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "game/core/GameMath.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/enemies/EnemyGroupCappedQueue.h"
#include "game/enemies/Viruvor.h"
#include "game/movers/MoverRandomCurve.h"
#include "game/movers/MoverSequence.h"
#include "game/session/GameField.h"
#include "game/waves/WaveSpawn.h"
#include "text/TextId.h"

OXA_IMPLEMENT_HIDDEN_CLASS(WaveGyroscopeMalfunction, Wave, makeRegisteredObject<WaveGyroscopeMalfunction>)

// The class's own lifecycle messages; the stubs send the base's, which run the same bodies.
OXA_REMOTE_CALL(WaveGyroscopeMalfunctionStartWaveRPC, &WaveGyroscopeMalfunction::local_startWave,
                CallKind::Replicated)
OXA_REMOTE_CALL(WaveGyroscopeMalfunctionCreateWaveRPC, &WaveGyroscopeMalfunction::local_createWave,
                CallKind::Replicated)

namespace {
constexpr float PI = 3.1415927410125732f;
constexpr float TWO_PI = 6.28319f;
constexpr double TURN_SCALE = 6.2831854820251465 / 65536.0;
}  // namespace

WaveGyroscopeMalfunction::WaveGyroscopeMalfunction() { titleText = tid::WAVEGYROSCOPEMALFUNCTION; }

// Spreads 65536 steps over one turn, so a draw of 16384 gives a quarter turn, about 1.5708, and
// the largest draw, 65535, stays just short of a full one.
float WaveGyroscopeMalfunction::turnAngle(uint32_t draw) { return float(double(draw) * TURN_SCALE); }

Vector3 WaveGyroscopeMalfunction::dangerZoneCentre() const {
  return Vector3(0.0f, -0.8f * 0.5f * float(GameField::LOGICAL_HEIGHT) * zoom, 0.0f);
}

void WaveGyroscopeMalfunction::tick(double t, double dt) {
  Wave::tick(t, dt);
  ServerOnlyBlock serverPart;
  if (!serverPart.runs()) return;
  gyroTimer += dt;
  if (gyroTimer < gyroPeriod) return;
  // Cleared before the controller is looked up, so a missing controller costs this turn and the
  // next try comes a full period later.
  gyroTimer = 0.0;
  // The local generator: the angle travels with the call, so no other peer draws it.
  const float angle = turnAngle(gameRandom());
  if (GameField* gc = controller()) GameField::setRotation(gc, angle, TURN_RATE);
}

void WaveGyroscopeMalfunction::local_startWave() {
  Wave::local_startWave();
  const Vector3 centre = dangerZoneCentre();
  Wave::showWarningStrip(this, centre.x, centre.y, centre.z, DANGER_ZONE_RADIUS, false);
}

void WaveGyroscopeMalfunction::local_createWave() {
  GameField* gc = controller();
  if (!gc) return;
  NetRandom& random = netRole()->random;
  GameField::davePlayerSay(tid::BUBBLEGYROSCOPEMALFUNCTION, "", 0.0);
  EnemyGroupCappedQueue* queue = wavescript::cappedQueue(gc->enemyLayer, MAX_ACTIVE);

  const float margin = MARGIN * zoom;
  const EdgeRect field = gc->getPlayfieldBounds();
  // The y axis points up, so the margin is added to the top and taken from the bottom.
  const EdgeRect entry{field.left - margin, field.top + margin, field.right + margin, field.bottom - margin};
  for (int k = 0; k < CHICKENS; ++k) {
    // The heading; the chicken enters on the opposite side, toward the middle.
    const float heading = random.getF(TWO_PI);
    // A heading of pi/2, straight up, gives an entry angle of 3 pi/2, on the bottom side of the
    // enlarged rectangle.
    const Vector3 from = projectToRectEdge(&entry, 0.0f, 0.0f, 0.0f, heading + PI);
    Viruvor* chicken = wavescript::chicken(nullptr, Viruvor::SKIN_STRIPES, -k, Viruvor::EYES_ON_PLAYER);
    EnemyGroupCappedQueue::addMember(queue, chicken);
    MoverSequence* sequence = chicken->getMoverSequence();
    MoverSequence::setFacingMode(sequence, MoverSequence::FACING_BANK);
    // The placement is the start and stays out of the repeat, so the one curve mover added below
    // lasts the chicken's whole life.
    MoverSequence::setLoopMode(sequence, MoverSequence::LOOP_AFTER_START);
    MoverSequence::placeAt(sequence, from, heading, nullptr);
    auto* roam = spawn<MoverRandomCurve>(nullptr, [](MoverRandomCurve* o) {
      MoverRandomCurve::setup(o, CURVE_SPEED, false, -CURVE_REACH, CURVE_REACH, CURVE_REACH, -CURVE_REACH,
                              CURVE_TANGENT);
    });
    MoverSequence::addMover(sequence, roam);
  }
}
