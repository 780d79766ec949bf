/*
 * Drops an atom that raises the collector's weapon, optionally reserved for one player. The
 * reservation is set at spawn and then steers the rest: it turns on the glow and keeps the item
 * out of both the spawn and the collection statistics. The server's fall and the packet's velocity
 * move it; frames and glow are updated on clients only.
 */
#include "game/pickups/CollectiblePowerup.h"

#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/GameRole.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CollectiblePowerup, Collectible, makeRegisteredObject<CollectiblePowerup>)

OXA_REMOTE_CALL(CollectiblePowerupSpawnRPC, &CollectiblePowerup::local_spawn, CallKind::Replicated, arg::Point<"at">,
                arg::Object<OxaBase, "player">)
BVM_COLLECT_CALL(CollectiblePowerup)

CollectiblePowerup::CollectiblePowerup() {
  pAnimFrames = findFrames("atom");
  if (pAnimFrames && !pAnimFrames->skins.empty()) setSkin(pAnimFrames->skins[0]);
  animPhase = gameRandomFraction();
  glow.setSkin(findSkin("circleBlur:1"));
}

void CollectiblePowerup::spawn(CollectiblePowerup* item, Vector3 at, OxaBase* player) {
  CollectiblePowerupSpawnRPC::send(item, at, player);
}

void CollectiblePowerup::local_spawn(Vector3 at, OxaBase* player) {
  position = at;
  updateXform();
  Collectible::reserveFor(this, player);
  // A draw of 30 gives a y velocity of -80; the fixed 50 keeps a low draw from leaving the item
  // hanging in the air.
  velocity = Vector3(0.0f, -(50.0f + netRole()->random.getF(50.0f)), 0.0f);
  if (!player) enemy_services::addStat(enemy_services::POWERUPS_SPAWNED);
}

void CollectiblePowerup::local_collect(HitSphere* collector) {
  Collectible::local_collect(collector);
  OxaBase* player = collectorPlayer(collector);
  enemy_services::raiseWeapon(player);
  if (Sound* s = findSound("powerupWeaponSound")) GameObject::playSoundRandomPitch(s, position, 0.0f, 0.0f);
  // Mirrors the test in local_spawn, so an unreserved item counts once as spawned and once as
  // collected, and the two totals stay comparable.
  if (!reservedFor.get()) enemy_services::addStat(enemy_services::POWERUPS_COLLECTED);
}

void CollectiblePowerup::tick(double t, double dt) {
  Collectible::tick(t, dt);
  fallTick(dt);
  ClientOnlyBlock only;
  if (!only.runs() || !pAnimFrames) return;
  // The phase wraps at 1, so the frames repeat once a second whatever their number.
  animPhase = static_cast<float>(std::fmod(animPhase + dt, 1.0));
  const int count = static_cast<int>(pAnimFrames->skins.size());
  if (count > 0) setSkin(pAnimFrames->skins[frameOfPhase(animPhase, count - 1)]);
  // This runs after fallTick, so the glow takes the position of the current frame. Its colour is
  // fetched again on each tick and so follows a change of the player's colour.
  if (OxaBase* player = reservedFor.get()) {
    glow.color = enemy_services::playerColor(player);
    glow.position = position;
    glow.updateXform();
  }
}

// The glow is drawn before the atom so that it lies behind it.
void CollectiblePowerup::render() {
  if (reservedFor.get()) glow.render();
  GameObject::render();
}

void CollectiblePowerup::serializeState(Packet* packet) {
  Collectible::serializeState(packet);
  doVelocity(packet);
}
