/*
 * Draws a sun disc over a corona it owns, and chooses how coronas are made for other scenery too.
 */
#include "game/cutscenes/scenery/Sun.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"

Sun::CoronaMaker Sun::coronaMaker = nullptr;

// The result is a new object that the caller must own. The maker is read at this call, so
// installing one later leaves existing coronas as they are.
Renderable* Sun::makeCorona(Skin* skin, float rotationSpeed, double animationSpeed) {
  if (coronaMaker) return coronaMaker(skin, rotationSpeed, animationSpeed);
  auto* plain = new Renderable();
  plain->setSkin(skin);
  return plain;
}

Sun::Sun(float x, float y, float z, float aScale, uint32_t colour, Skin* coronaSkin, float coronaScale,
         uint32_t coronaColour) {
  corona.reset(makeCorona(coronaSkin, 0.0f, 1.0));
  setSkin(oxa->pResourceManager->get<Skin>("sun:0"));
  scale.x = scale.y = aScale;
  setPosition(x, y, z);
  color = colour;
  corona->color = coronaColour;
  corona->setScaleXY(coronaScale);
  // The corona is placed only here, so moving the sun later must move it too.
  corona->setPosition(x, y, z);
}

Sun::~Sun() = default;

void Sun::tick(double t, double dt) { corona->tick(t, dt); }

void Sun::render() {
  corona->render();
  Renderable::render();
}
