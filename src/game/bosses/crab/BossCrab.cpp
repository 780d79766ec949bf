/*
 * Runs the crab's body: five picture layers over one hit sphere, with the arms carried along as
 * children. The damage stage ties the fight together: applyDamageStageSkin picks the panel
 * pictures by it, and onDamageStageChanged has the server spawn a drop and the clients show the
 * break. The drops and the clearing of shots stand outside the client-only blocks, which hold the
 * break and death effects. The break stages, glass offsets and kinds of drop are all keyed by the
 * same stage number and must be changed together.
 */
#include "game/bosses/crab/BossCrab.h"

#include <cstdio>
#include <numbers>

#include "engine/core/BasicLink.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/Spawn.h"
#include "game/effects/Effects.h"
#include "game/effects/ParticleBurst.h"
#include "game/pickups/CollectibleGift.h"
#include "game/pickups/CollectiblePowerup.h"
#include "game/session/EnemyServices.h"
#include "game/session/GameField.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossCrab, EnemyGroupDamageStage, makeRegisteredObject<BossCrab>)

// The crab's own copies of the enemy's messages; in play the enemy's travel, reaching the same
// bodies through the virtual operations.
OXA_REMOTE_CALL(BossCrabConstructRPC, &BossCrab::local_construct, CallKind::Replicated)
OXA_REMOTE_CALL(BossCrabOnHitRPC, &BossCrab::local_onHit, CallKind::Replicated, arg::Object<GameObject, "attacker">,
                arg::Point<"at">, arg::Bool<"killed">)
OXA_REMOTE_CALL(BossCrabDieRPC, &BossCrab::local_die, CallKind::Replicated, arg::Object<GameObject, "killer">)

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr uint32_t DEBUG_LOOK = 0x100;

void shakeHere(float strength, float seconds) {
  if (GameField* gc = GameField::current()) gc->shakeView(strength, seconds);
}
}  // namespace

BossCrab::BossCrab() {
  classprop_numDamageStages = STAGES;
  bCountsInStatistics = true;
  bRemoveWhenEmpty = false;
  dropChance[DROP_POWERUP] = 1.0f;
  dropCount[DROP_POWERUP] = 1;
  // Layer 0 does not change with damage, so it takes its skin once, here; applyDamageStageSkin
  // starts at layer 1.
  bodyLayers[0].setSkin(findSkin("bossCrabBody:0"));
  bodyLayers[0].updateXform();
  // Replaces only the alpha byte: 0xFFFFFFFF becomes 0x40FFFFFF, about a quarter opaque.
  if (oxa && (oxa->debugLevel & DEBUG_LOOK)) bodyLayers[0].color = (bodyLayers[0].color & 0x00FFFFFFu) | 0x40000000u;
}

// The engine loop fades out over a quarter second as it goes.
BossCrab::~BossCrab() = default;

// An intact panel shows the frame of its own number and a broken one the frame four higher. Layer
// 3 breaks at stage 1, so it shows 3 at stage 0 and 7 from stage 1 on. Layer 0 and numbers out of
// range give frame 0.
int BossCrab::layerFrame(int layer, int32_t stage) {
  // Panel 3 breaks at stage 1, panel 2 at 2, panel 1 at 3, panel 4 at 4.
  static constexpr int32_t BREAKS_AT[LAYERS] = {0, 3, 2, 1, 4};
  if (layer <= 0 || layer >= LAYERS) return 0;
  return stage >= BREAKS_AT[layer] ? layer + 4 : layer;
}

// The table goes by stage, not by layer: entry 0 belongs to stage 1, when panel 3 breaks. Stages
// outside 1 to 4 give no offset, which keeps the index within the table.
Vector3 BossCrab::breakOffset(int32_t stage) {
  static const Vector3 OFFSETS[] = {{-90, 65, 0}, {70, 80, 0}, {-70, 80, 0}, {90, 65, 0}};
  return stage >= 1 && stage <= 4 ? OFFSETS[stage - 1] : Vector3(0, 0, 0);
}

void BossCrab::local_construct() {
  Enemy::local_construct();
  HitSphere::create(this, 0.0f, 20.0f, 100.0f);
}

void BossCrab::netPostReplicate() {
  EnemyGroupDamageStage::netPostReplicate();
  engineSound.start(findSound("engineCrab"), position.x, position.y, position.z, 1.0f, 1.0);
}

void BossCrab::applyDamageStageSkin() {
  char name[32];
  for (int layer = 1; layer < LAYERS; ++layer) {
    std::snprintf(name, sizeof name, "bossCrabBody:%d", layerFrame(layer, damageStage));
    Renderable& r = bodyLayers[static_cast<size_t>(layer)];
    Skin* skin = findSkin(name);
    // Going up one stage changes one panel's frame; layers that keep their skin are skipped.
    if (skin == r.pSkin) continue;
    r.setSkin(skin);
    r.updateXform();
  }
}

void BossCrab::tick(double t, double dt) {
  // The arms follow the body one tick later: they take its pose from before this move. Every
  // live arm does, drawn or not: one that a client's last draw found outside the view (as all
  // are while the crab waits above the field) would otherwise never come into it.
  const D3DXMATRIX before = xform;
  for (BasicLink* l = firstChild; l; l = l->next)
    if (auto* arm = dynamic_cast<Renderable*>(l); arm && !arm->bDeleted) arm->setPostXform(&before);
  EnemyGroup::tick(t, dt);
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Unlike the arms, the picture layers take the pose from after the move, so the armour stays
  // with the body.
  for (Renderable& layer : bodyLayers) layer.setPostXform(&xform);
  engineSound.updatePan(position.x, position.y, position.z);
}

void BossCrab::render() {
  Enemy::render();
  for (Renderable& layer : bodyLayers) layer.render();
}

void BossCrab::local_onHit(GameObject* attacker, Vector3 at, bool killed) {
  EnemyGroupDamageStage::local_onHit(attacker, at, killed);
  // A killing hit makes no ricochet; showDeath plays its own sound.
  if (killed) return;
  ClientOnlyBlock only;
  if (only.runs()) playSoundRandomPitch(pickFromGroup("ricochets"), at, -0.25f, 0.25f);
}

void BossCrab::onDamageStageChanged() {
  {
    // The inner scope ends the server-only block before the client-only one below begins. Stages 2
    // and 4 drop a gift, 1 and 3 a power-up.
    ServerOnlyBlock only;
    if (only.runs()) {
      OxaBase* layer = enemy_services::collectibleLayer();
      if (dropsGift(damageStage)) {
        const int32_t type = Enemy::pickGiftType(false);
        spawn<CollectibleGift>(layer, [&](CollectibleGift* g) { CollectibleGift::spawn(g, type, position); });
      } else {
        spawn<CollectiblePowerup>(layer, [&](CollectiblePowerup* p) { CollectiblePowerup::spawn(p, position, nullptr); });
      }
    }
  }
  ClientOnlyBlock only;
  if (!only.runs()) return;
  // Without high detail the glass and its sound are left out, but the view still shakes.
  if (enemy_services::isHighDetail()) showBreak();
  shakeHere(0.025f, 1.0f);
}

void BossCrab::showBreak() {
  if (damageStage > 4) ::fatalAssertion("damageStage<=4", __PRETTY_FUNCTION__, __FILE__, __LINE__);
  // The offset is added unturned: a crab at (0, 150) breaking at stage 2 throws its glass from
  // (70, 230).
  const Vector3 p = position + breakOffset(damageStage);
  enemy_services::intoEffects(ParticleBurst::ParticleBurstGlint(20, p.x, p.y, p.z, 50.0f, 100.0f, PI / 2.0f, PI, 0xFF40FF00, 1.0));
  enemy_services::intoEffects(Effects::spawnDebris(20, 7, p.x, p.y, p.z, PI / 2.0f, PI, 100.0f, 300.0f, 0.5f, 1.0f, false, 1.0, 0.0));
  playSoundRandomPitch(findSound("glassShatterHeavy"), position, -0.25f, 0.25f);
}

void BossCrab::local_die(GameObject* killer) {
  Enemy::local_die(killer);
  // Every shot of the enemies goes with the crab, the thrown birds and beams included.
  if (OxaBase* shots = enemy_services::enemyShotLayer()) OxaBase::netDestroyChildren(shots);
  ClientOnlyBlock only;
  if (only.runs()) showDeath();
}

// The smoke trail and debris need high detail; the sparks, explosion, sound and shake do not. The
// shake is 0.12 for 2.5 s, against 0.025 for 1 s when a panel breaks.
void BossCrab::showDeath() {
  const Vector3 q = position;
  if (enemy_services::isHighDetail()) {
    enemy_services::intoEffects(Effects::spawnSmokeTrail(findFrames("debrisPanel"), 7, q.x, q.y, q.z, PI / 2.0f, 3.0f * PI / 2.0f,
                                         300.0f, 600.0f, 0.75f, 1.5f, 0, 0.5, 0.25));
    enemy_services::intoEffects(Effects::spawnDebris(20, 6, q.x, q.y, q.z, PI / 2.0f, 3.0f * PI / 2.0f, 200.0f, 400.0f, 1.0f, 1.25f,
                                     false, 0.5, 0.0));
  }
  enemy_services::intoEffects(Effects::spawnSparks(20, findSkin("sparkB:0"), q.x, q.y, q.z, 0.0f, 2.0f * PI, 400.0f, 800.0f, 1.0f,
                                   1.0f, 1.0));
  enemy_services::intoEffects(ParticleBurst::createExplosion(10, q.x, q.y, q.z, 20.0f, 200.0f, 0.0f, 2.0f * PI, 3.0f, 4.0f,
                                             0xFFFFFFFF, 0.3, 0.6));
  playSoundRandomPitch(findSound("explosionGlass"), q, -0.1f, 0.1f);
  shakeHere(0.12f, 2.5f);
}
