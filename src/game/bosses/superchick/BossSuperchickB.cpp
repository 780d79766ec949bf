/*
 * The stage table steers the fight, and local_onStateChange runs the entry operation of the stage
 * reached. Aiming draws spreadAngle, and the server then sends the warning and, a stage later, the
 * arcs through Enemy::attack. Both arrive in local_attack, which hands them to SuperchickArcCross,
 * and that reads the directions back through armAngle. So spreadAngle must be drawn before the
 * warning goes out and stay as it is until the arcs have started.
 */
#include "game/bosses/superchick/BossSuperchickB.h"

#include <cmath>
#include <numbers>

#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/bosses/superchick/SuperchickArcCross.h"
#include "game/core/GameRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossSuperchickB, BossSuperchick, makeRegisteredObject<BossSuperchickB>)

// The construct travels as its own; the attacks come through the enemy's, which reach the same
// body through the virtual operation.
OXA_REMOTE_CALL(BossSuperchickBConstructRPC, &BossSuperchickB::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossSuperchickBAttackRPC, &BossSuperchickB::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind", BossSuperchickB::WARNING_CROSS, BossSuperchickB::ARC_CROSS>)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
}  // namespace

// The fight: the entry, then the cross after it and after every curve.
const Stage<BossSuperchickB> BossSuperchickB::STAGES[] = {
    {BEFORE_ENTRY, "before the entry"},
    {ENTERING, "entering", nullptr, AIMING, 0.0, &BossSuperchickB::isMoverSequenceIdle},
    {AIMING, "aiming", &BossSuperchickB::aim, FIRING_ARCS, 1.0},
    {FIRING_ARCS, "arc cross", &BossSuperchickB::fireArcs, CURVING, 3.0},
    {CURVING, "curving", &BossSuperchickB::flyCurve, AIMING, 0.0, &BossSuperchickB::isMoverSequenceIdle},
};

BossSuperchickB::BossSuperchickB() : stages(this, STAGES) {
  initialHitPoints = HIT_POINTS;
  basePoints = POINTS;
}

void BossSuperchickB::construct(BossSuperchickB* boss) { BossSuperchickBConstructRPC::send(boss); }

void BossSuperchickB::local_construct() {
  BossSuperchick::local_construct();
  // Added before the stage is entered, because the entering stage waits for an idle mover
  // sequence: with nothing queued yet, that cue could come at once.
  addEntryPath(1.0f);
  stages.go(ENTERING);
}

// The arms lie a quarter turn apart and the sum is not wrapped: with spreadAngle 6, arm 3 gives
// about 10.71.
float BossSuperchickB::armAngle(int arm) const { return spreadAngle + static_cast<float>(arm) * PI / 2.0f; }

void BossSuperchickB::tick(double t, double dt) {
  stages.frame(dt, [&] { BossSuperchick::tick(t, dt); });
}

void BossSuperchickB::local_onStateChange() { stages.enter(); }

void BossSuperchickB::aim() {
  // Drawn outside the server block: a peer that skipped the draw would lose step with the shared
  // generator for everything drawn after it.
  spreadAngle = netRole()->random.getF(TWO_PI);
  ServerOnlyBlock only;
  if (only.runs()) Enemy::attack(this, position, WARNING_CROSS);
}

// Draws nothing new, so the arcs start on the lines that aim had warned of.
void BossSuperchickB::fireArcs() {
  ServerOnlyBlock only;
  if (only.runs()) Enemy::attack(this, position, ARC_CROSS);
}

void BossSuperchickB::local_attack(Vector3 at, int32_t kind) {
  switch (kind) {
    case WARNING_CROSS:
      SuperchickArcCross::warn(*this, at);
      break;
    case ARC_CROSS:
      SuperchickArcCross::fire(*this, at);
      break;
    default:
      // The server sends only the kinds above: another came from a peer.
      logWarning("BossSuperchickB::attack", "attack kind %d refused; nothing is fired.", kind);
      break;
  }
}

void BossSuperchickB::serializeState(Packet* packet) {
  // A spare for reading: a refused angle makes serializeStaged fail the packet, and the stage, the
  // bob phase and spreadAngle keep their old values.
  float angle = spreadAngle;
  serializeStaged(
      packet, stages, "BossSuperchickB::serializeState",
      [&](Packet* p) {
        doSharedHalfFloat(p, angle);
        // The writer aims its coming arcs by the rounded angle too, as its clients will.
        if (p->bWriting) spreadAngle = angle;
        if (p->bWriting || (std::isfinite(angle) && angle >= 0.0f && angle <= TWO_PI)) return true;
        logWarning("BossSuperchickB::serializeState", "spread angle %g refused.", double(angle));
        return false;
      },
      [&] { spreadAngle = angle; });
}
