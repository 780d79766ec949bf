/*
 * Keeps a random food picture and the bubble around it at one place. The constructor sizes the
 * bubble to the food, and each tick bobs the food from its anchor and then copies the result to
 * the bubble.
 */
#include "game/cutscenes/actors/FoodBubbleSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"

FoodBubbleSprite::FoodBubbleSprite() : bobPhase(gameRandomFraction()) {
  const Texture* food = oxa->pResourceManager->get<Texture>("food");
  setSkin(food->skins[gameRandom() % food->skins.size()]);
  Skin* bubbleSkin = oxa->pResourceManager->get<Skin>("bubble:0");
  bubble.setSkin(bubbleSkin);
  // Reads pSkin, so the food's skin must be set first. A 40 by 30 food and a bubble 120 high give
  // scale 0.5, a bubble 60 high.
  bubble.setScaleXY(1.5f * std::max(pSkin->width, pSkin->height) / bubbleSkin->height);
}

FoodBubbleSprite::~FoodBubbleSprite() = default;

void FoodBubbleSprite::tick(double, double dt) {
  bobPhase = std::fmod(bobPhase + float(dt), 1.0f);
  setPosition(anchor.x, anchor.y + 3.0f * std::cos(2.0f * std::numbers::pi_v<float> * bobPhase) - 3.0f, anchor.z);
  bubble.position = position;
  bubble.updateXform();
}

void FoodBubbleSprite::render() {
  Renderable::render();
  bubble.render();
}
