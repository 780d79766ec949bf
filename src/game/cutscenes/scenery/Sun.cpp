#include "game/cutscenes/scenery/Sun.h"

#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"

Sun::CoronaMaker Sun::coronaMaker = nullptr;

Sun::Sun(float x, float y, float z, float aScale, uint32_t colour, Skin* coronaSkin, float coronaScale,
         uint32_t coronaColour) {
  if (coronaMaker) {
    corona.reset(coronaMaker(coronaSkin, 0.0f, 1.0));
  } else {
    corona = std::make_unique<Renderable>();
    corona->setSkin(coronaSkin);
  }
  setSkin(oxa->pResourceManager->get<Skin>("sun:0"));
  scale.x = scale.y = aScale;
  setPosition(x, y, z);
  color = colour;
  corona->color = coronaColour;
  corona->setScaleXY(coronaScale);
  corona->setPosition(x, y, z);
}

Sun::~Sun() = default;

void Sun::tick(double t, double dt) { corona->tick(t, dt); }

void Sun::render() {
  corona->render();
  Renderable::render();
}
