/*
 * Supplies what the superchick fights share: the look table handed to ChickBossFigure, the drops,
 * the entry path and the beam used as a warning. Construction and state copying are passed on to
 * the figure, with the hit points taken from a field that a derived class fills in. The two
 * helpers at the end are for derived classes and their attacks to call.
 */
#include "game/bosses/superchick/BossSuperchick.h"

#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"
#include "game/core/Spawn.h"
#include "game/movers/MoverPath.h"
#include "game/movers/MoverSequence.h"
#include "game/session/EnemyServices.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossSuperchick, Enemy, makeRegisteredObject<BossSuperchick>)

const ChickBossLook BossSuperchick::LOOK = {
    .bodyScale = 2.0f,
    .body = "superchickBody:0",
    .bodyTint = nullptr,
    .limbs = {"superchickLimbs:0", "superchickLimbs:1", "superchickLimbs:2"},
    .head = "superchickHead",
    .apron = "ironchefApron",
    .apronColour = 0xFFFF0000,
    .bodyRadius = 60.0f,
    .sideRadius = 35.0f,
    .facingMode = 2,
    .bSqueaks = true,
    .pluckLow = -0.5f,
    .pluckHigh = -0.25f,
    .fireEmitters = 10,
    .fireColours = {0xFFFF4000, 0xFFCC0000},
    .ringColours = {0xFFFF4000, 0xFFFF0000, 0xFF800000},
    .flareRate = 0.25,
    .cryLow = -0.4f,
    .cryHigh = -0.4f,
    .deathFeatherStyle = 0,
};

namespace {
constexpr int32_t EASING = 5;
}  // namespace

BossSuperchick::BossSuperchick() : ChickBossFigure(LOOK) {
  weakKinds = 4;
  // The kind is used directly as the index into both arrays, so it must stay within their size. A
  // chance of 1 makes every drop certain, for example five of kind 15.
  static constexpr struct {
    int kind;
    int count;
  } DROPS[] = {{DROP_GIFT, 1}, {8, 1}, {9, 1}, {10, 1}, {15, 5}, {16, 10}};
  for (const auto& d : DROPS) {
    dropChance[static_cast<size_t>(d.kind)] = 1.0f;
    dropCount[static_cast<size_t>(d.kind)] = d.count;
  }
}

// initialHitPoints is 0 in this class, so a derived constructor must set it before this runs.
void BossSuperchick::local_construct() { constructFigure(initialHitPoints); }

void BossSuperchick::serializeState(Packet* packet) { serializeFigure(packet, "BossSuperchick::serializeState"); }

void BossSuperchick::addEntryPath(float startHeights) {
  auto* path = spawn<MoverPath>(nullptr, [](MoverPath* p) { MoverProgress::setSpeed(p, 200.0f, false); });
  MoverProgress::setEasing(path, EASING);
  const EdgeRect field = askedField();
  const float h = field.top - field.bottom;
  // With a field 800 high and startHeights 1.5 the path runs from y 1200 down to y 200.
  MoverPath::addPoint(path, 0.0f, startHeights * h, 0.0f, -200.0f);
  MoverPath::addPoint(path, 0.0f, 0.25f * h, 0.0f, -200.0f);
  MoverSequence::addMover(getMoverSequence(), path);
}

void BossSuperchick::addWarningBeam(OxaBase* layer, Quad* source, Vector3 at, float length, float angle,
                                    uint32_t colour) {
  auto* beam = new WarningBeam(source, -0.25f);
  beam->target.setTarget(this);
  beam->bRemoveWithTarget = true;
  beam->getQuad()->setLength(length);
  beam->getQuad()->setAlignment(4);
  beam->position = at;
  beam->rotation.z = angle;
  beam->setScaleXY(enemy_services::zoom());
  beam->lifetime = 1.0;
  beam->color = colour;
  // The beam joins the layer last, when its target, length and lifetime are already set.
  BasicLink::append(beam, layer);
}
