/*
 * Moves a coin in a straight line at the drift it was spawned with, spinning it on clients. Peers
 * integrate the motion themselves, while the server alone decides when the coin leaves the game.
 * Points, scale, reward and frame animation come from the static functions of the bouncing coin,
 * whose values lie one below the types used here.
 */
#include "game/pickups/CollectibleFloatingCoin.h"

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Texture.h"
#include "engine/net/Packet.h"
#include "game/pickups/CollectibleCoin.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"
#include "game/core/GameRules.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CollectibleFloatingCoin, Collectible, makeRegisteredObject<CollectibleFloatingCoin>)

namespace {

constexpr float PI = 3.14159265358979f;

}  // namespace

OXA_REMOTE_CALL(CollectibleFloatingCoinSpawnRPC, &CollectibleFloatingCoin::local_spawn, CallKind::Replicated,
                arg::IntIf<"coin type", &CollectibleFloatingCoin::isFloatingCoinType>, arg::Point<"at">,
                arg::Point<"drift">)
BVM_COLLECT_CALL(CollectibleFloatingCoin)

CollectibleFloatingCoin::CollectibleFloatingCoin() {
  pAnimFrames = findFrames("coin");
  if (pAnimFrames && !pAnimFrames->skins.empty()) setSkin(pAnimFrames->skins[0]);
  animPhase = gameRandomFraction();
}

void CollectibleFloatingCoin::spawn(CollectibleFloatingCoin* item, int32_t type, Vector3 at, Vector3 drift) {
  CollectibleFloatingCoinSpawnRPC::send(item, type, at, drift);
}

// No burst here: position and velocity come straight from the call's arguments, and only the
// starting angle is random.
void CollectibleFloatingCoin::local_spawn(int32_t type, Vector3 at, Vector3 drift) {
  coinType = type;
  position = at;
  updateXform();
  velocity = drift;
  rotation.z = 2.0f * PI * gameRandomFraction();
  updateXform();
  enemy_services::addStat(enemy_services::COINS_SPAWNED);
}

void CollectibleFloatingCoin::netPostReplicate() {
  if (!checkType(isFloatingCoinType(coinType), "CollectibleFloatingCoin::netPostReplicate")) return;
  // Types count from 1 and the coin's values from 0: type 1 asks for value 0 and gets 100 points,
  // type 3 asks for value 2 and gets 10000.
  basePoints = CollectibleCoin::pointsOf(coinType - 1);
  if (coinType < 3) setScaleXY(CollectibleCoin::scaleOf(coinType - 1));
  color = 0xfffad156;
}

void CollectibleFloatingCoin::local_collect(HitSphere* collector) {
  Collectible::local_collect(collector);
  CollectibleCoin::collectCoin(this, collector);
}

void CollectibleFloatingCoin::tick(double t, double dt) {
  Collectible::tick(t, dt);
  const auto d = static_cast<float>(dt);
  position = Vector3(position.x + velocity.x * d, position.y + velocity.y * d, position.z + velocity.z * d);
  updateXform();
  {
    ServerOnlyBlock only;
    if (only.runs()) {
      GameRules* rules = GameRules::current();
      // Visibility is refreshed after the move, so the test below judges this frame's position.
      refreshVisibility();
      if (rules && !bVisible) {
        const EdgeRect f = rules->getPlayfieldRect();
        // Being out of view is not enough: the coin must also not be heading back in. One beyond
        // the right edge with x velocity -20 stays and can drift into view; with 0 or +20 it is
        // removed.
        if ((position.x > f.right && velocity.x >= 0.0f) || (position.x < f.left && velocity.x <= 0.0f) ||
            (position.y > f.top && velocity.y >= 0.0f) || (position.y < f.bottom && velocity.y <= 0.0f))
          bDeleted = true;
      }
      // Only the server counts the lifetime down, so a client's copy keeps its initial value and
      // never expires by itself.
      lifetime -= dt;
      if (lifetime < 0.0) bDeleted = true;
    }
  }
  CollectibleCoin::animate(this, pAnimFrames, animPhase, dt);
  ClientOnlyBlock only;
  if (only.runs()) {
    // The angle is in radians, so 2 per second makes a full turn in about 3.14 seconds.
    rotation.z += 2.0f * d;
    updateXform();
  }
}

void CollectibleFloatingCoin::serializeState(Packet* packet) {
  Collectible::serializeState(packet);
  // The type passes through a local so that a refused one keeps the old coinType; type and
  // velocity must be read in the order they were written.
  int32_t type = coinType;
  packet->doInt(type);
  doVelocity(packet);
  if (packet->bWriting) return;
  if (isFloatingCoinType(type))
    coinType = type;
  else
    logWarning("CollectibleFloatingCoin::serializeState", "coin type %d is outside 1-3; it is ignored.", type);
}
