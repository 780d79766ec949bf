/*
 * Runs a bouncing coin from spawn to collection. The spawn call stores the type and starts the
 * burst; netPostReplicate turns that type into points, scale and colour, so it has to run after a
 * type has arrived. State packets carry the type and the velocity to copies on other peers. The
 * value lookups, the reward and the animation are static because the floating coin uses them too.
 */
#include "game/pickups/CollectibleCoin.h"

#include <cmath>

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CollectibleCoin, Collectible, makeRegisteredObject<CollectibleCoin>)

namespace {

constexpr int32_t COIN_POINTS[3] = {100, 1000, 10000};
constexpr float COIN_SCALES[3] = {0.6f, 0.8f, 1.0f};
constexpr uint32_t COIN_COLOR = 0xfffad156;

}  // namespace

OXA_REMOTE_CALL(CollectibleCoinSpawnRPC, &CollectibleCoin::local_spawn, CallKind::Replicated,
                arg::IntIf<"coin type", &CollectibleCoin::isCoinType>, arg::Point<"at">)
BVM_COLLECT_CALL(CollectibleCoin)
BVM_SET_MOTION_CALL(CollectibleCoin)

CollectibleCoin::CollectibleCoin() {
  pAnimFrames = findFrames("coin");
  if (pAnimFrames && !pAnimFrames->skins.empty()) setSkin(pAnimFrames->skins[0]);
  animPhase = gameRandomFraction();
}

// A value outside 0 to 2 gives 0 points here and scale 1 in scaleOf, so callers may pass an
// unchecked one: 1 gives 1000 points, 3 gives 0.
int32_t CollectibleCoin::pointsOf(int32_t value) { return isCoinType(value) ? COIN_POINTS[value] : 0; }
float CollectibleCoin::scaleOf(int32_t value) { return isCoinType(value) ? COIN_SCALES[value] : 1.0f; }

void CollectibleCoin::spawn(CollectibleCoin* item, int32_t type, Vector3 at) {
  CollectibleCoinSpawnRPC::send(item, type, at);
}

void CollectibleCoin::local_spawn(int32_t type, Vector3 at) {
  coinType = type;
  burstFrom(at);
  enemy_services::addStat(enemy_services::COINS_SPAWNED);
}

// The check must precede the table lookups: coinType starts at 3, past the end of both arrays,
// until a spawn or a packet sets it.
void CollectibleCoin::netPostReplicate() {
  if (!checkType(isCoinType(coinType), "CollectibleCoin::netPostReplicate")) return;
  basePoints = COIN_POINTS[coinType];
  // Type 2 has scale 1.0, so its scale is left as it is.
  if (coinType < 2) setScaleXY(COIN_SCALES[coinType]);
  color = COIN_COLOR;
}

void CollectibleCoin::collectCoin(Collectible* coin, HitSphere*) {
  if (Sound* s = findSound("coinSound")) GameObject::playSoundRandomPitch(s, coin->position, 0.0f, 0.3f);
  enemy_services::addStat(enemy_services::COINS_COLLECTED);
}

void CollectibleCoin::local_collect(HitSphere* collector) {
  Collectible::local_collect(collector);
  collectCoin(this, collector);
}

void CollectibleCoin::animate(Renderable* coin, Texture* frames, float& phase, double dt) {
  ClientOnlyBlock only;
  if (!only.runs() || !frames || frames->skins.empty()) return;
  // Whole seconds are dropped, so a cycle lasts one second: 0.95 plus 0.1 becomes 0.05.
  phase = static_cast<float>(std::fmod(phase + dt, 1.0));
  coin->setSkin(frames->skins[frameOfPhase(phase, static_cast<int>(frames->skins.size()) - 1)]);
}

void CollectibleCoin::tick(double t, double dt) {
  Collectible::tick(t, dt);
  bounceTick(dt, gravity);
  animate(this, pAnimFrames, animPhase, dt);
}

void CollectibleCoin::serializeState(Packet* packet) {
  Collectible::serializeState(packet);
  // Reading goes through a local, so a refused type leaves coinType unchanged. The velocity is
  // read before the type is judged, so a bad type still consumes the same data.
  int32_t type = coinType;
  packet->doInt(type);
  doVelocity(packet);
  if (packet->bWriting) return;
  if (isCoinType(type))
    coinType = type;
  else
    logWarning("CollectibleCoin::serializeState", "coin type %d is outside 0-2; it is ignored.", type);
}
