/*
 * Gives the shared chicken figure one concrete form: a table of pictures, colours and radii goes
 * to the base at construction, and the constructor adds the damage kinds and drops. Construction
 * and state copies run in the base, which receives the hit points and a label from here.
 */
#include "game/bosses/infinichick/BossInfinichick.h"

#include "engine/core/RemoteCall.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossInfinichick, Enemy, makeRegisteredObject<BossInfinichick>)

// Registered for the construction, which comes through the enemy's construct: the same body,
// reached through the virtual operation.
OXA_REMOTE_CALL(BossInfinichickConstructRPC, &BossInfinichick::local_construct, CallKind::Replicated)

const ChickBossLook BossInfinichick::LOOK = {
    .bodyScale = 1.5f,
    .body = "infinichickBody:0",
    .bodyTint = nullptr,
    .limbs = {"infinichickLimbs:0", "infinichickLimbs:1", "infinichickLimbs:2"},
    .head = "infinichickHead",
    .apron = "ironchefApron",
    .apronColour = 0xFF80FF00,
    .bodyRadius = 60.0f,
    .sideRadius = 35.0f,
    .facingMode = 2,
    .bSqueaks = false,
    .pluckLow = -0.25f,
    .pluckHigh = -0.1f,
    .fireEmitters = 10,
    .fireColours = {0xFF00FF00, 0xFF00FF00},
    .ringColours = {0xFFFF00FF, 0xFFCC00FF, 0xFF8000FF},
    .flareRate = 0.25,
    .cryLow = 0.0f,
    .cryHigh = 0.0f,
    .deathFeatherStyle = 1,
};

BossInfinichick::BossInfinichick() : ChickBossFigure(LOOK) {
  weakKinds = CRAZY_BEAM_KIND;
  resistantKinds = PLASMA_AND_NEUTRON_KIND;
  // A power-up, two foods and ten small foods.
  static constexpr struct {
    int kind;
    int count;
  } DROPS[] = {{DROP_POWERUP, 1}, {9, 1}, {10, 1}, {15, 10}};
  // The kind indexes both arrays directly, so it must lie within them; kind 15, for example, ends
  // with chance 1 and count 10.
  for (const auto& d : DROPS) {
    dropChance[static_cast<size_t>(d.kind)] = 1.0f;
    dropCount[static_cast<size_t>(d.kind)] = d.count;
  }
}

// BossInfinichickA::local_start runs this body directly, so a twin gets the same hit points.
void BossInfinichick::local_construct() { constructFigure(HIT_POINTS); }

void BossInfinichick::serializeState(Packet* packet) { serializeFigure(packet, "BossInfinichick::serializeState"); }
