/*
 * Runs a bouncing key with a corona behind it. A key has no type, so its look and points are fixed
 * in the constructor and its packets add only the velocity to the base state. Collection is split:
 * the profile gains a key only on the collecting player's own client, while the bonus and the
 * statistics are handled outside the client-only blocks.
 */
#include "game/pickups/CollectibleKey.h"

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CollectibleKey, Collectible, makeRegisteredObject<CollectibleKey>)

OXA_REMOTE_CALL(CollectibleKeySpawnRPC, &CollectibleKey::local_spawn, CallKind::Replicated, arg::Point<"at">)
BVM_COLLECT_CALL(CollectibleKey)
BVM_SET_MOTION_CALL(CollectibleKey)

CollectibleKey::CollectibleKey() {
  pAnimFrames = findFrames("key");
  if (pAnimFrames && !pAnimFrames->skins.empty()) setSkin(pAnimFrames->skins[0]);
  animPhase = gameRandomFraction();
  corona.setSkin(findSkin("godcorona2:0"));
  corona.setScaleXY(0.4f);
  corona.color = 0xffffffa0;
  basePoints = 11111;
}

void CollectibleKey::spawn(CollectibleKey* item, Vector3 at) { CollectibleKeySpawnRPC::send(item, at); }

void CollectibleKey::local_spawn(Vector3 at) {
  burstFrom(at);
  enemy_services::addStat(enemy_services::KEYS_SPAWNED);
}

void CollectibleKey::local_collect(HitSphere* collector) {
  Collectible::local_collect(collector);
  OxaBase* player = collectorPlayer(collector);
  {
    ClientOnlyBlock only;
    // Without the ownership test, each client would add a key to its own profile whenever another
    // player collected one.
    if (only.runs() && enemy_services::isOwnPlayerInGame(player)) enemy_services::addProfileKey();
  }
  // The profile count is read after the key was added above, so on the collector's own machine the
  // bonus includes this key.
  enemy_services::giveBonus(player, 12, enemy_services::profileKeys());
  {
    ClientOnlyBlock only;
    if (only.runs())
      if (Sound* s = findSound("keyCollect")) playSoundGlobal(s);
  }
  enemy_services::addStat(enemy_services::KEYS_COLLECTED);
}

void CollectibleKey::tick(double t, double dt) {
  Collectible::tick(t, dt);
  corona.tick(t, dt);
  // The phase is kept from 0 up to but not including 1, so 0.95 plus 0.1 ends at 0.05; a long
  // frame just loops more often.
  animPhase += static_cast<float>(dt);
  while (animPhase >= 1.0f) animPhase -= 1.0f;
  while (animPhase < 0.0f) animPhase += 1.0f;
  if (pAnimFrames && !pAnimFrames->skins.empty())
    setSkin(pAnimFrames->skins[frameOfPhase(animPhase, static_cast<int>(pAnimFrames->skins.size()))]);
  bounceTick(dt, gravity);
}

void CollectibleKey::render() {
  // The corona is a separate renderable and does not follow the key by itself, so it is placed
  // here, then drawn first to lie behind.
  corona.position = position;
  corona.updateXform();
  if (corona.pSkin) corona.render();
  GameObject::render();
}

void CollectibleKey::serializeState(Packet* packet) {
  Collectible::serializeState(packet);
  doVelocity(packet);
}
