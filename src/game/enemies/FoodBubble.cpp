/*
 * Carries a food item inside a bubble that follows its mover sequence and wobbles when hit. The
 * food type is the one value its own code sends; netPostReplicate derives the skin, the drop and
 * the scale from it, so the type must be set before that runs. Each tick moves the bubble first,
 * then squashes it by the wobble and places the food inside it.
 */
#include "game/enemies/FoodBubble.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/LogWarning.h"
#include "engine/core/RemoteCall.h"
#include "engine/core/RemoteCallRole.h"
#include "engine/media/Skin.h"
#include "engine/net/NetRandom.h"
#include "engine/net/NetRole.h"
#include "engine/net/Packet.h"
#include "game/core/GameResources.h"
#include "game/core/GameRole.h"
#include "game/core/HitSphere.h"
#include "game/enemies/Bubble.h"
#include "game/movers/MoverSequence.h"
#include "game/pickups/CollectibleFood.h"
#include "platform/d3dx/D3DX8Math.h"

OXA_IMPLEMENT_HIDDEN_CLASS(FoodBubble, Enemy, makeRegisteredObject<FoodBubble>)

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr int32_t DROP_KIND_OF_TYPE[FoodBubble::FOOD_TYPES] = {16, 2, 5, 11, 12, 13, 14, 10, 9, 8};
const char* const FOOD_SKINS[FoodBubble::FOOD_TYPES] = {"food:0", "food:1", "food:2", "food:3", "food:4",
                                                        "food:5", "food:6", "food:7", "food:8", "food:9"};

}  // namespace

OXA_REMOTE_CALL(FoodBubbleConstructRPC, static_cast<void (FoodBubble::*)(int32_t)>(&FoodBubble::local_construct),
                CallKind::Replicated, arg::IntIf<"food type", &CollectibleFood::isFoodType>)
// The bubble's own copy of the enemy's harmless hit; in play the enemy's travels, reaching the
// same body through the virtual operation.
OXA_REMOTE_CALL(FoodBubbleOnHitNoDamageRPC, &FoodBubble::local_onHitNoDamage, CallKind::Replicated,
                arg::Object<GameObject, "attacker">, arg::Point<"at">)

FoodBubble::FoodBubble() {
  // A random starting phase keeps bubbles from bobbing in step. It moves only the food's picture,
  // so peers need not agree on it.
  bobPhase = gameRandomFraction() * TWO_PI;
  foodSprite.bSkipVisibility = true;
  setSkin(findSkin("bubble:0"));
  updateXform();
}

void FoodBubble::construct(FoodBubble* bubble, int32_t type) { FoodBubbleConstructRPC::send(bubble, type); }

int32_t FoodBubble::foodTypeOfDraw(int32_t r) {
  for (int32_t i = 0; i < FOOD_TYPES; ++i) {
    // A draw of 105 leaves 5 after type 0's weight of 100, then -5 after type 1's weight of 10, so
    // it gives type 1.
    r -= WEIGHTS[static_cast<size_t>(i)];
    if (r <= 0) return i;
  }
  return 0;
}

int32_t FoodBubble::pickRandomFoodType() {
  // This advances the shared generator, so a call made on one peer alone would put its later draws
  // out of step with the others.
  return foodTypeOfDraw(static_cast<int32_t>(netRole()->random.getI(WEIGHT_SUM)));
}

int32_t FoodBubble::dropKindOf(int32_t type) {
  // The range test guards the table: NO_TYPE, the value before construction, would index one past
  // its end.
  return CollectibleFood::isFoodType(type) ? DROP_KIND_OF_TYPE[type] : -1;
}

float FoodBubble::scaleOf(float foodWidth, float foodHeight, float bubbleHeight) {
  // Food of 40 by 60 in a bubble skin 120 high gives 1.5 * 60 / 120 = 0.75.
  return bubbleHeight > 0.0f ? 1.5f * std::max(foodWidth, foodHeight) / bubbleHeight : 0.0f;
}

void FoodBubble::local_construct(int32_t type) {
  Enemy::local_construct();
  foodType = type;
  // One hit point that does not weigh in the wave's damage share.
  Enemy::setHitPoints(this, 1, 0);
  HitSphere* sphere = HitSphere::create(this, 0.0f, 0.0f, SPHERE_RADIUS);
  HitSphere::setParam(sphere, 0.0f);
}

void FoodBubble::netPostReplicate() {
  Enemy::netPostReplicate();
  // Both tables below are indexed by the type, so a bubble that never got a valid one stops here,
  // without food, drop or new scale.
  if (!Collectible::checkType(CollectibleFood::isFoodType(foodType), "FoodBubble::netPostReplicate")) return;
  Skin* food = findSkin(FOOD_SKINS[foodType]);
  foodSprite.setSkin(food);
  const auto kind = static_cast<size_t>(DROP_KIND_OF_TYPE[foodType]);
  // Chance 1 and count 1 make the drop certain and single.
  dropChance[kind] = 1.0f;
  dropCount[kind] = 1;
  bubbleScale = scaleOf(food ? food->width : 0.0f, food ? food->height : 0.0f, pSkin ? pSkin->height : 0.0f);
  setScaleXY(bubbleScale);
  updateXform();
}

void FoodBubble::tick(double t, double dt) {
  MoverSequence* sequence = getMoverSequence();
  // The sequence has to advance before its position is copied, or the bubble would trail it by a
  // frame.
  if (sequence) sequence->tick(t, dt);
  wobble.tick(t, dt);
  if (sequence) position = sequence->position;
  updateXform();
  applySquash();
  {
    ClientOnlyBlock only;
    if (only.runs()) {
      // The height follows the absolute time, not summed steps, so it stays within BOB_HEIGHT of
      // the centre; one bob takes about 1.57 s.
      foodSprite.position =
          position + Vector3(0.0f, BOB_HEIGHT * std::cos(BOB_RATE * static_cast<float>(t) + bobPhase), 0.0f);
      foodSprite.updateXform();
    }
  }
  Enemy::tick(t, dt);
}

void FoodBubble::applySquash() {
  ClientOnlyBlock only;
  if (!only.runs()) return;
  const float k = Bubble::squashOf(wobble.value);
  D3DXMATRIX squash;
  // Width and height change inversely, which keeps the area: a k of 1.25 makes the picture 0.8 as
  // high.
  D3DXMatrixScaling(&squash, k, 1.0f / k, 1.0f);
  setPreXform(&squash);
}

void FoodBubble::render() {
  // The food is drawn first so that the bubble's skin lies over it.
  foodSprite.render();
  Enemy::render();
}

void FoodBubble::local_onHitNoDamage(GameObject*, Vector3 at) {
  // The wobble jumps to full and then settles towards 0, so a new hit restarts it instead of
  // adding to it. This runs on every peer; only the sound is the client's.
  wobble.setValue(1.0f);
  wobble.setTarget(0.0f, 0.0f);
  ClientOnlyBlock only;
  if (only.runs()) GameObject::playSoundRandomPitch(findSound("bubbleGlop"), at, 0.0f, 1.0f);
}

void FoodBubble::serializeState(Packet* packet) {
  Enemy::serializeState(packet);
  int32_t type = foodType;
  packet->doInt(type);
  if (packet->bWriting || !packet->ok()) return;
  // A bad type does not fail the packet: its integer has been read, so what follows still lines
  // up, and the bubble keeps the type it had.
  if (CollectibleFood::isFoodType(type))
    foodType = type;
  else
    logWarning("FoodBubble::serializeState", "food type %d is outside 0-9; it is ignored.", type);
}
