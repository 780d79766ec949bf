/*
 * Sets up the sprite's look once, at construction; no per-frame code here.
 */
#include "game/bosses/eggcannon/BossEggCannonPart.h"

#include "game/core/GameResources.h"

OXA_IMPLEMENT_HIDDEN_CLASS(BossEggCannonPart, Renderable, makeRegisteredObject<BossEggCannonPart>)

BossEggCannonPart::BossEggCannonPart() {
  setSkin(findSkin("bossEggCannon:0"));
  scale.x = SCALE;
  scale.y = SCALE;
  // Comes last so that the transform takes in the scale set above.
  updateXform();
}

BossEggCannonPart::~BossEggCannonPart() = default;
