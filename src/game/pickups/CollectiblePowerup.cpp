#include "game/pickups/CollectiblePowerup.h"

#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/PropertyContainer.h"
#include "engine/core/RPC.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "engine/net/SharedHalfFloat.h"
#include "game/core/CallTarget.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CollectiblePowerup, Collectible, makeRegisteredObject<CollectiblePowerup>)

class CollectiblePowerupSpawnRPC : public RPC {
  OXA_DECLARE_CLASS()
  explicit CollectiblePowerupSpawnRPC(OxaBase* t = nullptr, Vector3 a = {0, 0, 0}, OxaBase* p = nullptr)
      : RPC(true, true, false, t), at(a), player(p) {}
  void serializeArgs(Packet* p) override {
    RPC::serializeArgs(p);
    doSharedHalfFloat(p, at.x);
    doSharedHalfFloat(p, at.y);
    at.z = 0.0f;
    p->doPointer2(player);
  }
  void describeArgs(PropertyContainer* c) override {
    addVector2Property(c, "", &at.x);
    addPointerProperty(c, "", &player);
  }
  void execute() override {
    if (auto* item = callTarget<CollectiblePowerup>(target, "CollectiblePowerup::spawn")) item->local_spawn(at, player);
  }
  Vector3 at;
  OxaBase* player;
};
OXA_IMPLEMENT_HIDDEN_CLASS(CollectiblePowerupSpawnRPC, RPC, makeRegisteredMessage<CollectiblePowerupSpawnRPC>)

CollectiblePowerup::CollectiblePowerup() {
  pAnimFrames = findFrames("atom");
  if (pAnimFrames && !pAnimFrames->skins.empty()) setSkin(pAnimFrames->skins[0]);
  animPhase = gameRandomFraction();
  glow.setSkin(findSkin("circleBlur:1"));
}

void CollectiblePowerup::spawn(CollectiblePowerup* item, Vector3 at, OxaBase* player) {
  CollectiblePowerupSpawnRPC m(item, at, player);
  RPC::call(m);
}

void CollectiblePowerup::local_spawn(Vector3 at, OxaBase* player) {
  position = at;
  updateXform();
  Collectible::reserveFor(this, player);
  velocity = Vector3(0.0f, -(50.0f + static_cast<NetRole*>(THEROLE)->random.getF(50.0f)), 0.0f);
  if (!player) enemy_services::addStat(enemy_services::POWERUPS_SPAWNED);
}

void CollectiblePowerup::local_collect(HitSphere* collector) {
  Collectible::local_collect(collector);
  OxaBase* player = collectorPlayer(collector);
  enemy_services::raiseWeapon(player);
  if (Sound* s = findSound("powerupWeaponSound")) GameObject::playSoundRandomPitch(s, position, 0.0f, 0.0f);
  if (!reservedFor.get()) enemy_services::addStat(enemy_services::POWERUPS_COLLECTED);
}

void CollectiblePowerup::tick(double t, double dt) {
  Collectible::tick(t, dt);
  fallTick(dt);
  ClientOnlyBlock only;
  if (!only.runs() || !pAnimFrames) return;
  animPhase = static_cast<float>(std::fmod(animPhase + dt, 1.0));
  const int count = static_cast<int>(pAnimFrames->skins.size());
  if (count > 0) setSkin(pAnimFrames->skins[frameOfPhase(animPhase, count - 1)]);
  if (OxaBase* player = reservedFor.get()) {
    glow.color = enemy_services::playerColor(player);
    glow.position = position;
    glow.updateXform();
  }
}

void CollectiblePowerup::render() {
  if (reservedFor.get()) glow.render();
  GameObject::render();
}

void CollectiblePowerup::serializeState(Packet* packet) {
  Collectible::serializeState(packet);
  doVelocity(packet);
}
