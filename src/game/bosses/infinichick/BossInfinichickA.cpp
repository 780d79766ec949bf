/*
 * Runs a twin's fight as a stage timeline. The start call fixes the side and asks for the first
 * stage; from then on the tick drives the timeline, whose entries either queue movers or have the
 * server send an attack that fires bolts on each peer. The spiral and the volleys share one round
 * counter, which is back at zero before either begins. State copies are checked in locals before
 * they reach the members.
 */
#include "game/bosses/infinichick/BossInfinichickA.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/bosses/superchick/SuperchickCharge.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/projectiles/BulletBolt.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossInfinichickA, BossInfinichick, makeRegisteredObject<BossInfinichickA>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
constexpr float SPEED = 200.0f;
constexpr int32_t EASING = 5;
constexpr float BOLT_SPEED = 256.0f;
}  // namespace

OXA_REMOTE_CALL(BossInfinichickAStartRPC, &BossInfinichickA::local_start, CallKind::Replicated,
                arg::Int<"side", 0, 1>)
// The server's angles lie within a turn either way.
OXA_REMOTE_CALL(BossInfinichickASetShotAngleRPC, &BossInfinichickA::local_setShotAngle, CallKind::Replicated,
                arg::Float<"angle", -6.2831855f, 6.2831855f>)
// Registered for the twin's attacks, which come through the enemy's: the same body, reached
// through the virtual operation.
OXA_REMOTE_CALL(BossInfinichickAAttackRPC, &BossInfinichickA::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind", BossInfinichickA::CHARGE, BossInfinichickA::TWIN_SHOT>)

// The drop and the lap, then the spiral; after it, for ever, a curve, the charge and the volleys.
const Stage<BossInfinichickA> BossInfinichickA::STAGES[] = {
    {BETWEEN_ROUNDS, "between rounds"},
    {ENTERING, "drop and lap", &BossInfinichickA::dropAndLap, SPIRAL, 0.0, &BossInfinichickA::isMoverSequenceIdle},
    {SPIRAL, "twin shots", &BossInfinichickA::fireTwinShot},
    {CURVING, "curving", &BossInfinichickA::flyCurve, CHARGING, 0.0, &BossInfinichickA::isMoverSequenceIdle},
    {CHARGING, "charge", &BossInfinichickA::charge, FIRING_VOLLEYS, 1.0},
    {FIRING_VOLLEYS, "bolt volleys", &BossInfinichickA::fireVolley},
};

BossInfinichickA::BossInfinichickA() : stages(this, STAGES) { basePoints = POINTS; }

void BossInfinichickA::start(BossInfinichickA* boss, int32_t newSide) { BossInfinichickAStartRPC::send(boss, newSide); }

void BossInfinichickA::setShotAngle(BossInfinichickA* boss, float angle) {
  BossInfinichickASetShotAngleRPC::send(boss, angle);
}

// Each shot also fires the opposite way, so counter 8 at a plain half turn would retrace the line
// of counter 0; the extra PI/16 puts it between counters 0 and 1. The largest result, for counter
// 15, is 31/16 PI, still inside the range the angle call accepts.
float BossInfinichickA::twinShotAngle(int32_t counter, int32_t forSide) {
  float a = static_cast<float>(counter) * PI / 8.0f;
  if (counter >= TWIN_SHOTS / 2) a += PI / 16.0f;
  return forSide == 1 ? -a : a;
}

void BossInfinichickA::local_start(int32_t newSide) {
  // A twin is started once: a second start would make its spheres again.
  if (side != -1) {
    logWarning("BossInfinichickA::start", "the twin has its side %d already; side %d refused.", side, newSide);
    return;
  }
  BossInfinichick::local_construct();
  // Must be set before the stage is entered, because dropAndLap places the path by it: a side
  // still at -1 would give x = -1.125 w, outside the field.
  side = newSide;
  stages.go(ENTERING);
}

void BossInfinichickA::local_setShotAngle(float angle) { shotAngle = angle; }

void BossInfinichickA::tick(double t, double dt) {
  stages.frame(dt, [&] { BossInfinichick::tick(t, dt); });
}

void BossInfinichickA::local_onStateChange() { stages.enter(); }

void BossInfinichickA::dropAndLap() {
  const EdgeRect field = askedField();
  const float w = field.right - field.left;
  const float h = field.top - field.bottom;
  // In a field 1600 wide, side 0 gets x = -600 and side 1 gets x = 600.
  const float x = -0.375f * w + 0.75f * w * static_cast<float>(side);
  const float s = side != 0 ? 1.0f : -1.0f;
  auto path = [] {
    auto* p = spawn<MoverPath>(nullptr, [](MoverPath* m) { MoverProgress::setSpeed(m, SPEED, false); });
    MoverProgress::setEasing(p, EASING);
    return p;
  };
  // From half a field height above the top edge straight down to the centre line.
  MoverPath* drop = path();
  MoverPath::addPoint(drop, x, h, 0.0f, -0.5f * h);
  MoverPath::addPoint(drop, x, 0.0f, 0.0f, -0.5f * h);
  MoverSequence::addMover(getMoverSequence(), drop);
  // One lap of the closed path through its own point and its mirror point.
  MoverPath* lap = path();
  // The handle is +500 at the left point and -500 at the right one whichever twin flies, so both
  // circle the same way and stay on opposite sides. Changing the sign for one twin alone would
  // break that.
  MoverPath::addPoint(lap, x, 0.0f, 0.0f, -500.0f * s);
  MoverPath::addPoint(lap, -x, 0.0f, 0.0f, 500.0f * s);
  MoverPath::closePath(lap);
  MoverSequence::addMover(getMoverSequence(), lap);
}

// The server's position travels with the attack, so the bolts start from the same point on each
// peer even where the local figure has drifted a little.
void BossInfinichickA::serverAttack(int32_t kind) {
  ServerOnlyBlock only;
  if (only.runs()) Enemy::attack(this, position, kind);
}

void BossInfinichickA::fireTwinShot() {
  {
    // The angle travels before the shot that uses it.
    ServerOnlyBlock only;
    if (only.runs()) setShotAngle(this, twinShotAngle(attackCounter, side));
  }
  serverAttack(TWIN_SHOT);
  // Comes last because it raises the counter from which the angle above was computed: the first
  // shot must use 0, the sixteenth 15.
  nextRound(SPIRAL, TWIN_SHOTS, 0.1, 1.0);
}

void BossInfinichickA::charge() { serverAttack(CHARGE); }

void BossInfinichickA::fireVolley() {
  serverAttack(BOLT_VOLLEY);
  nextRound(FIRING_VOLLEYS, VOLLEYS, 0.25, 0.5);
}

// Counts the round just fired. With 16 rounds the counter goes from 0 up to 15, and the sixteenth
// call resets it instead of storing 16 for the next stage. serializeState relies on this when it
// refuses a count of 16.
void BossInfinichickA::nextRound(int32_t stage, int32_t rounds, double interval, double pause) {
  if (++attackCounter < rounds) {
    stages.goAfresh(stage, interval);
  } else {
    attackCounter = 0;
    stages.go(CURVING, pause);
  }
}

void BossInfinichickA::local_attack(Vector3 at, int32_t kind) {
  switch (kind) {
    case CHARGE:
      SuperchickCharge::charge(*this, CHARGE_GREEN);
      break;
    case BOLT_VOLLEY:
      volley(at);
      break;
    case TWIN_SHOT:
      twinShot(at);
      break;
    default:
      // The server sends only the kinds above: another came from a peer.
      logWarning("BossInfinichickA::attack", "attack kind %d refused; nothing is fired.", kind);
      break;
  }
}

void BossInfinichickA::volley(Vector3 at) {
  const float r = 50.0f * bodyScale;
  for (int i = 0; i < 4; ++i) {
    // One draw sets both the muzzle and the heading, so the bolt flies straight outward. Each peer
    // must make these four draws in the same order; an extra or skipped draw on one peer would
    // turn its later bolts elsewhere.
    const float a = netRole()->random.getF(TWO_PI);
    spawn<BulletBolt2b>(enemy_services::enemyShotLayer(), [&](BulletBolt2b* bolt) {
      BulletBolt::launch(bolt, at + Vector3(r * std::cos(a), r * std::sin(a), 0.0f), a, BOLT_SPEED);
    });
  }
  GameObject::playSoundRandomPitch(findSound("zap4"), at, -0.5f, -0.5f);
}

void BossInfinichickA::twinShot(Vector3 at) {
  const float r = 100.0f * bodyScale;
  // The angle comes from the preceding setShotAngle call, so nothing is drawn from the shared
  // generator here. At a body scale of 1.5 the two bolts start 150 from the centre, on opposite
  // sides.
  for (const float a : {shotAngle, shotAngle + PI}) {
    spawn<BulletBolt1b>(enemy_services::enemyShotLayer(), [&](BulletBolt1b* bolt) {
      BulletBolt::launch(bolt, at + Vector3(r * std::cos(a), r * std::sin(a), 0.0f), a, BOLT_SPEED);
    });
  }
  GameObject::playSoundRandomPitch(findSound("zap4"), at, -0.5f, -0.5f);
}

// The locals carry the members out when writing and hold the incoming values when reading; the
// second function stores them. The order count, angle, side is the packet layout, so writer and
// reader must change together.
void BossInfinichickA::serializeState(Packet* packet) {
  int32_t count = attackCounter;
  float angle = shotAngle;
  int32_t which = side;
  const char* where = "BossInfinichickA::serializeState";
  serializeStaged(
      packet, stages, where,
      [&](Packet* p) {
        p->doInt(count);
        p->doRaw(angle);
        p->doInt(which);
        if (p->bWriting) return true;
        if (count < 0 || count >= TWIN_SHOTS) {
          logWarning(where, "counter %d refused.", count);
          return false;
        }
        // The finite test is needed beside the range test, since a NaN compares false with any
        // limit and would pass.
        if (!std::isfinite(angle) || std::abs(angle) > TWO_PI) {
          logWarning(where, "shot angle %g refused.", double(angle));
          return false;
        }
        // Here -1 is valid, unlike in the start call: it is the side of a twin that has not been
        // started.
        if (which < -1 || which > 1) {
          logWarning(where, "side %d refused.", which);
          return false;
        }
        return true;
      },
      [&] {
        attackCounter = count;
        shotAngle = angle;
        side = which;
      });
}
