/*
 * Ripples a planet's grid skin each tick while its glow and shards run as children. The base tick
 * and render handle the children, and the planet itself is drawn last.
 */
#include "game/cutscenes/scenery/SupernovaPlanet.h"

#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Quad.h"
#include "game/quads/GridSkin.h"
#include "game/cutscenes/scenery/LightShard.h"
#include "game/cutscenes/scenery/Sun.h"

SupernovaPlanet::SupernovaPlanet(float x, float y, float z) {
  pSkin = new GridSkin(oxa->pResourceManager->get<Quad>("supernovaPlanet:0"), 8, 8);
  bOwnsSkin = true;
  setPosition(x, y, z);
  // The same wobbling glow as a sun's, turning four times as fast.
  Skin* glow = oxa->pResourceManager->get<Skin>("godcorona2:0");
  corona = Sun::makeCorona(glow, 0.0f, 4.0);
  corona->setPosition(x, y, z);
  corona->setScaleXY(2);
  corona->color = 0xFFFF4000;
  // Put at the head of the list, so the glow is drawn before the other children.
  BasicLink::insertBefore(corona, firstChild, this);
}

SupernovaPlanet::~SupernovaPlanet() = default;

void SupernovaPlanet::tick(double t, double dt) {
  constexpr float PI = std::numbers::pi_v<float>;
  // The cast is unchecked: pSkin must stay the grid skin made in the constructor.
  static_cast<GridSkin*>(pSkin)->deform(4.0 * t, 2.0f, 4.0f * PI, 2.0f * PI);
  OxaBase::tick(t, dt);
}

void SupernovaPlanet::render() {
  OxaBase::render();
  Renderable::render();
}

void SupernovaPlanet::spawnPiece(float size) {
  // At rate 1 a shard lasts about a second and then marks itself deleted, so the planet keeps no
  // record of it.
  auto* shard = new LightShard(Vector3(0, 0, 0), size, 1.0);
  shard->color = 0xFFFF8000;
  shard->rotation.z = gameRandomFraction() * 2.0f * std::numbers::pi_v<float>;
  shard->updateXform();
  shard->setPosition(position.x, position.y, position.z);
  addChild(shard);
}
