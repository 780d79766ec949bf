#include "game/bosses/bigchick/BossChick.h"

#include "engine/core/RemoteCall.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossChick, Enemy, makeRegisteredObject<BossChick>)

namespace {
// The figure's own hit and death, for the big chick's messages.
void hitBody(BossChick* boss, GameObject* attacker, Vector3 at, bool killed) { boss->local_onHit(attacker, at, killed); }
void dieBody(BossChick* boss, GameObject* killer) { boss->local_die(killer); }
}  // namespace

// The big chick's own messages. Only the construct travels as its own: hits and deaths come
// through the enemy's, which reach the same bodies through the virtual operations.
OXA_REMOTE_CALL(BossChickConstructRPC, &BossChick::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossChickOnHitRPC, &hitBody, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bit<"killed">)
OXA_REMOTE_CALL(BossChickDieRPC, &dieBody, CallKind::Replicated, arg::Object<GameObject, "killer">)

const ChickBossLook BossChick::LOOK = {
    .bodyScale = 1.0f,
    .body = "bosschickBody:0",
    .bodyTint = "bosschickBody:1",
    .limbs = {"bosschickLimbs:0", "bosschickLimbs:1", "bosschickLimbs:2"},
    .head = "bosschickHead",
    .apron = nullptr,
    .apronColour = 0xFFFFFFFF,
    .bodyRadius = 56.0f,
    .sideRadius = 32.0f,
    .facingMode = 1,
    .bSqueaks = false,
    .pluckLow = -0.25f,
    .pluckHigh = -0.1f,
    .fireEmitters = 6,
    .fireColours = {0xFFFF00FF, 0xFF8000FF},
    .ringColours = {0xFFFF00FF, 0xFFCC00FF, 0xFF8000FF},
    .flareRate = 4.0,
    .cryLow = 0.0f,
    .cryHigh = 0.0f,
    .deathFeatherStyle = 1,
};

BossChick::BossChick() : ChickBossFigure(LOOK) {
  basePoints = POINTS;
  weakKinds = WEAK_KINDS;
  resistantKinds = 0;
  attackIntervalMin = ATTACK_PAUSE_MIN;
  attackIntervalMax = ATTACK_PAUSE_MAX;
  firstAttackDelay = FIRST_ATTACK;
  dropChance[DROP_POWERUP] = 1.0f;
  dropCount[DROP_POWERUP] = 1;
  dropChance[FOOD_KIND] = 1.0f;
  dropCount[FOOD_KIND] = FOOD_ITEMS;
}

void BossChick::construct(BossChick* boss) { BossChickConstructRPC::send(boss); }

void BossChick::local_construct() { constructFigure(HIT_POINTS); }

void BossChick::serializeState(Packet* packet) { serializeFigure(packet, "BossChick::serializeState"); }
