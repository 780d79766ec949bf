/*
 * Gives a fragment a random picture, tilt and spin at birth, then moves it by velocity and spin
 * each tick. The velocity starts at zero, so it turns in place until one is set.
 */
#include "game/cutscenes/scenery/EggCityFragments.h"

#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Texture.h"

EggCityFragments::EggCityFragments() {
  constexpr float PI = std::numbers::pi_v<float>;
  spin = gameRandomFraction() * PI / 4.0f - PI / 8.0f;
  const Texture* frags = oxa->pResourceManager->get<Texture>("eggCityFrags");
  // The modulo needs a set with at least one picture.
  setSkin(frags->skins[gameRandom() % frags->skins.size()]);
  rotation.z = gameRandomFraction() * 2.0f * PI;
  updateXform();
}

EggCityFragments::~EggCityFragments() = default;

void EggCityFragments::tick(double, double dt) {
  position = position + velocity * float(dt);
  updateXform();
  rotation.z += spin * float(dt);
  updateXform();
}
