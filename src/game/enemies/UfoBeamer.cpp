/*
 * Turns the two attack kinds into a warning line and then a beam, both pointing straight down from
 * the attack point. The warning is a picture that only clients build, while the beam is spawned on
 * every peer. Nothing here links the two or times the gap between them: each comes from its own
 * local_attack call.
 */
#include "game/enemies/UfoBeamer.h"

#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Quad.h"
#include "game/beams/WarningBeam.h"
#include "game/beams/WarningBeamQuad.h"
#include "game/core/GameResources.h"
#include "game/core/Spawn.h"
#include "game/projectiles/BulletTaper.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(UfoBeamer, Ufo, makeRegisteredObject<UfoBeamer>)

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t WARNING_BLUE = 0xff0080ff;
constexpr float WARNING_SCROLL = -0.25f;
constexpr int32_t ALONG = 4;
// The logical screen height: the warning's length, whatever the zoom.
constexpr float SCREEN_HEIGHT = float(GameField::LOGICAL_HEIGHT);
constexpr int DROP_COIN = 6;

}  // namespace

BVM_UFO_CALLS(UfoBeamer)

UfoBeamer::UfoBeamer() : Ufo({{"ufoPilot:0", "ufoPilot:1"}, POINTS, 0x04, false}) {
  dropChance[DROP_COIN] = 1.0f;
  dropCount[DROP_COIN] = 1;
}

WarningBeam* UfoBeamer::makeWarningBeam(Vector3 at, float zoom) {
  // The cast gives null both for a missing skin and for one that is not a Quad, so either case
  // ends without a line.
  auto* source = dynamic_cast<Quad*>(findSkin("warningBeam:0"));
  // The line builds vertices: a peer without a graphics device draws none.
  if (!source || !hasGraphicsDevice()) return nullptr;
  auto* beam = new WarningBeam(source, WARNING_SCROLL);
  beam->target.setTarget(this);
  beam->bRemoveWithTarget = true;
  beam->getQuad()->setLength(SCREEN_HEIGHT);
  beam->getQuad()->setAlignment(ALONG);
  beam->position = at;
  beam->rotation.z = -PI / 2.0f;
  beam->setScaleXY(zoom);
  beam->lifetime = 1.0;
  // The colour is written alpha first: ff is opaque, then red 00, green 80 and blue ff.
  beam->color = WARNING_BLUE;
  return beam;
}

void UfoBeamer::local_attack(Vector3 at, int32_t kind) {
  if (kind == ATTACK_WARN) {
    ClientOnlyBlock only;
    if (!only.runs()) return;
    OxaBase* layer = enemy_services::warningLayer();
    if (!layer) return;
    if (WarningBeam* beam = makeWarningBeam(at, enemy_services::zoom())) BasicLink::append(beam, layer);
    return;
  }
  // Kinds other than the warning and the shot do nothing.
  if (kind != ATTACK_FIRE) return;
  // Every peer alike: the beam lives half a second, hurting only while fully open.
  spawn<BulletTaperBlue>(enemy_services::enemyShotLayer(), [&](BulletTaperBlue* beam) {
    BulletTaper::launch(beam, this, at, -PI / 2.0f, PI / 16.0f, 2.0, 0.25);
  });
}
