/*
 * Drives the fight by a stage table whose entries send attacks. The timeline enters a stage, the
 * entry calls serverAttack, and the server's message comes back to every peer as local_attack,
 * which hands the work to the matching attack class. Volleys and eggs repeat by re-entering their
 * own stage, counted by the one attackCounter they share. When an attack is over the boss flies
 * another curve, and pickAttack chooses again from where it stopped.
 */
#include "game/bosses/superchick/BossSuperchickA.h"

#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/bosses/superchick/SuperchickBeam.h"
#include "game/bosses/superchick/SuperchickCharge.h"
#include "game/bosses/superchick/SuperchickEggRain.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossSuperchickA, BossSuperchick, makeRegisteredObject<BossSuperchickA>)

// The construct travels as its own; the attacks come through the enemy's, which reach the same
// body through the virtual operation.
OXA_REMOTE_CALL(BossSuperchickAConstructRPC, &BossSuperchickA::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossSuperchickAAttackRPC, &BossSuperchickA::local_attack, CallKind::Replicated, arg::Point<"at">,
                arg::Int<"attack kind", BossSuperchickA::WARNING, BossSuperchickA::EGG>)

// The fight: the entry, then the beam; after every curve the attack picked by where it stops.
const Stage<BossSuperchickA> BossSuperchickA::STAGES[] = {
    {BETWEEN_ROUNDS, "between rounds"},
    {ENTERING, "entering", nullptr, WARNING_OF_BEAM, 0.0, &BossSuperchickA::isMoverSequenceIdle},
    {CURVING, "curving", &BossSuperchickA::flyCurve, stage::NONE, 0.0, &BossSuperchickA::isMoverSequenceIdle,
     &BossSuperchickA::pickAttack},
    {WARNING_OF_BEAM, "beam warning", &BossSuperchickA::warnOfBeam, FIRING_BEAM, 1.0},
    {FIRING_BEAM, "beam", &BossSuperchickA::fireBeam, CURVING, 3.0},
    {CHARGING, "charge", &BossSuperchickA::charge, FIRING_VOLLEYS, 1.0},
    {FIRING_VOLLEYS, "bolt volleys", &BossSuperchickA::fireVolley},
    {RAINING_EGGS, "egg rain", &BossSuperchickA::dropEgg},
};

BossSuperchickA::BossSuperchickA() : stages(this, STAGES) {
  initialHitPoints = HIT_POINTS;
  basePoints = POINTS;
}

void BossSuperchickA::construct(BossSuperchickA* boss) { BossSuperchickAConstructRPC::send(boss); }

void BossSuperchickA::local_construct() {
  BossSuperchick::local_construct();
  // The path must be queued before the stage starts, because ENTERING ends when the mover sequence
  // is idle.
  addEntryPath(1.5f);
  stages.go(ENTERING);
}

// Above the centre a draw of 9 gives the beam, as 9 % 3 is 0, and a draw of 7 gives the eggs. At y
// = 0 or below the draw has no effect.
int32_t BossSuperchickA::nextAttackState(float y, uint32_t draw) {
  if (y <= 0.0f) return CHARGING;
  return draw % 3 == 0 ? WARNING_OF_BEAM : RAINING_EGGS;
}

int32_t BossSuperchickA::pickAttack() { return nextAttackState(position.y, gameRandom()); }

void BossSuperchickA::tick(double t, double dt) {
  stages.frame(dt, [&] { BossSuperchick::tick(t, dt); });
}

void BossSuperchickA::local_onStateChange() { stages.enter(); }

// Stage entries run on every peer; the guard lets the server alone send, so one entry leads to one
// attack.
void BossSuperchickA::serverAttack(int32_t kind) {
  ServerOnlyBlock only;
  if (only.runs()) Enemy::attack(this, position, kind);
}

void BossSuperchickA::warnOfBeam() { serverAttack(WARNING); }
void BossSuperchickA::fireBeam() { serverAttack(TAPER_BEAM); }
void BossSuperchickA::charge() { serverAttack(CHARGE); }

void BossSuperchickA::fireVolley() {
  serverAttack(BOLT_VOLLEY);
  nextRound(FIRING_VOLLEYS, VOLLEYS, 0.25);
}

void BossSuperchickA::dropEgg() {
  serverAttack(EGG);
  nextRound(RAINING_EGGS, EGGS, 0.05);
}

// With 5 volleys the first four calls bring the counter to 1 to 4 and restart the stage after the
// interval; the fifth resets it and goes to the curve. The reset matters because the other
// repeated attack counts from the same field.
void BossSuperchickA::nextRound(int32_t stage, int32_t rounds, double interval) {
  if (++attackCounter < rounds) {
    stages.goAfresh(stage, interval);
  } else {
    attackCounter = 0;
    stages.go(CURVING, 0.5);
  }
}

void BossSuperchickA::local_attack(Vector3 at, int32_t kind) {
  switch (kind) {
    case WARNING:
      SuperchickBeam::warn(*this, at);
      break;
    case TAPER_BEAM:
      SuperchickBeam::fire(*this, at);
      break;
    case CHARGE:
      SuperchickCharge::charge(*this);
      break;
    case BOLT_VOLLEY:
      SuperchickCharge::volley(*this, at);
      break;
    case EGG:
      SuperchickEggRain::drop(*this, at);
      break;
    default:
      // The server sends only the kinds above: another came from a peer.
      logWarning("BossSuperchickA::attack", "attack kind %d refused; nothing is fired.", kind);
      break;
  }
}

void BossSuperchickA::serializeState(Packet* packet) {
  // EGGS is the larger of the two round counts, so as the counter's limit it covers the volleys as
  // well.
  serializeStaged(packet, stages, &attackCounter, EGGS, "BossSuperchickA::serializeState");
}
