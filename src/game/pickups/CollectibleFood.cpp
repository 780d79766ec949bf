/*
 * Handles bouncing food whose type selects a row of units and points plus a skin. The spawn call
 * only stores the type and starts the burst; netPostReplicate fills in the skin, units and points,
 * which collection then hands to the player. Type and velocity travel in state packets, but the
 * spin stays local to each peer.
 */
#include "game/pickups/CollectibleFood.h"

#include "engine/core/GameRandom.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/net/Packet.h"
#include "game/session/EnemyServices.h"
#include "game/core/GameResources.h"
#include "game/core/HitSphere.h"

OXA_IMPLEMENT_HIDDEN_CLASS(CollectibleFood, Collectible, makeRegisteredObject<CollectibleFood>)

namespace {

constexpr float PI = 3.14159265358979f;

struct FoodRow {
  int32_t value, points;
};
// Indexed by food type, like the skins below, so both arrays must keep the ten rows isFoodType
// admits. Units and points are independent: type 1 feeds 10 units for 1000 points, type 9 feeds 5
// for 12800.
constexpr FoodRow FOOD[10] = {{1, 100},  {10, 1000}, {3, 1000}, {1, 200},  {1, 400},
                              {1, 800}, {2, 1600},  {3, 3200}, {4, 6400}, {5, 12800}};
const char* const FOOD_SKINS[10] = {"food:0", "food:1", "food:2", "food:3", "food:4",
                                    "food:5", "food:6", "food:7", "food:8", "food:9"};

}  // namespace

OXA_REMOTE_CALL(CollectibleFoodSpawnRPC, &CollectibleFood::local_spawn, CallKind::Replicated,
                arg::IntIf<"food type", &CollectibleFood::isFoodType>, arg::Point<"at">)
BVM_COLLECT_CALL(CollectibleFood)
BVM_SET_MOTION_CALL(CollectibleFood)

CollectibleFood::CollectibleFood() {
  // Gives a spin in either direction: a fraction of 0 yields -2 PI, 0.5 no spin and 0.75 PI
  // radians per second.
  spinSpeed = 4.0f * PI * gameRandomFraction() - 2.0f * PI;
  spinAngle = 2.0f * PI * gameRandomFraction();
}

int32_t CollectibleFood::valueOf(int32_t type) { return isFoodType(type) ? FOOD[type].value : 0; }
int32_t CollectibleFood::pointsOf(int32_t type) { return isFoodType(type) ? FOOD[type].points : 0; }

void CollectibleFood::spawn(CollectibleFood* item, int32_t type, Vector3 at) {
  CollectibleFoodSpawnRPC::send(item, type, at);
}

void CollectibleFood::local_spawn(int32_t type, Vector3 at) {
  foodType = type;
  burstFrom(at);
}

void CollectibleFood::netPostReplicate() {
  if (!checkType(isFoodType(foodType), "CollectibleFood::netPostReplicate")) return;
  setSkin(findSkin(FOOD_SKINS[foodType]));
  foodValue = FOOD[foodType].value;
  basePoints = FOOD[foodType].points;
  // Counted here rather than in local_spawn because foodValue is known only now; the flag stops a
  // repeated call from adding the units again.
  if (!bCounted) enemy_services::addStat(enemy_services::FOOD_SPAWNED, foodValue);
  bCounted = true;
}

// Uses the foodValue set by netPostReplicate, which is 0 before that. Type 9 also gives a bonus on
// top of its units and points.
void CollectibleFood::local_collect(HitSphere* collector) {
  Collectible::local_collect(collector);
  OxaBase* player = collectorPlayer(collector);
  enemy_services::addFood(player, foodValue);
  if (foodType == 9) enemy_services::giveBonus(player, 8, 0);
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      // Types 1 and 9 share one fixed sound, 6 to 8 draw from the large group, and 0 and 2 to 5
      // from the small group.
      Sound* s = foodType == 1 || foodType == 9 ? findSound("eatHuge")
                 : foodType >= 6 && foodType <= 8 ? pickFromGroup("eatLarges")
                                                  : pickFromGroup("eatSmalls");
      if (s) GameObject::playSoundRandomPitch(s, collector->position, 0.0f, 0.1f);
    }
  }
  enemy_services::addStat(enemy_services::FOOD_COLLECTED, foodValue);
}

void CollectibleFood::tick(double t, double dt) {
  Collectible::tick(t, dt);
  spinAngle += spinSpeed * static_cast<float>(dt);
  // The rotation is set from spinAngle, not added to, so whatever a packet left in it cannot build
  // up.
  rotation = Vector3(0.0f, 0.0f, spinAngle);
  bounceTick(dt, gravity);
}

void CollectibleFood::serializeState(Packet* packet) {
  // The spin is each peer's own look: it travels as no turn, and a copy keeps its own.
  const float spin = rotation.z;
  if (packet->bWriting) rotation.z = 0.0f;
  Collectible::serializeState(packet);
  // Needed in both directions: after writing it undoes the zero, after reading it discards the
  // received turn. The transform is then rebuilt to match.
  rotation.z = spin;
  updateXform();
  int32_t type = foodType;
  packet->doInt(type);
  doVelocity(packet);
  if (packet->bWriting) return;
  if (isFoodType(type))
    foodType = type;
  else
    logWarning("CollectibleFood::serializeState", "food type %d is outside 0-9; it is ignored.", type);
}
