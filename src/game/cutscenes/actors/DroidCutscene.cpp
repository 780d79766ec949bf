/*
 * Moves a droid and its separate flame sprite as one: tick works out the droid's place from the
 * anchor, then hands place and colour to the flame. Both phases wrap within 0..1 and start at
 * random, so droids made together do not move in step.
 */
#include "game/cutscenes/actors/DroidCutscene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"

DroidCutscene::DroidCutscene() : engineFrames(oxa->pResourceManager->get<Texture>("droidEngine")) {
  enginePhase = gameRandomFraction();
  bobPhase = gameRandomFraction();
  setSkin(oxa->pResourceManager->get<Skin>("droidCutscene:0"));
  setScaleXY(1);
  engine.setScaleXY(1);
}

DroidCutscene::~DroidCutscene() = default;

void DroidCutscene::tick(double, double dt) {
  bobPhase = std::fmod(bobPhase + float(dt), 1.0f);
  // The offset runs from 0 at phase 0 to -6 at phase 0.5, times bobScale.
  const float y = anchor.y + (3.0f * std::cos(2.0f * std::numbers::pi_v<float> * bobPhase) - 3.0f) * bobScale;
  setPosition(anchor.x, y, anchor.z);
  enginePhase = std::fmod(enginePhase + 2.0f * float(dt), 1.0f);
  const int n = int(engineFrames->skins.size());
  const int index = std::min(int(std::trunc(float(n) * enginePhase)), n - 1);
  // An empty frame slot leaves the previous flame picture showing.
  if (Skin* flame = engineFrames->skins[size_t(index)]) engine.pSkin = flame;
  engine.position = position;
  engine.updateXform();
  engine.color = color;
}

void DroidCutscene::render() {
  Renderable::render();
  engine.render();
}
