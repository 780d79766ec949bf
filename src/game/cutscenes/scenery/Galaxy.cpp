/*
 * Holds the galaxy picture as its first child and adds glints after it, so they are drawn over it.
 * The base tick runs first, so a new glint takes its first step on the following tick.
 */
#include "game/cutscenes/scenery/Galaxy.h"

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/Renderable.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Skin.h"
#include "game/cutscenes/scenery/GalaxyGlint.h"

Galaxy::Galaxy() {
  auto* picture = new Renderable();
  picture->setSkin(oxa->pResourceManager->get<Skin>("galaxy:0"));
  picture->updateXform();
  BasicLink::append(picture, this);
}

Galaxy::~Galaxy() = default;

void Galaxy::tick(double t, double dt) {
  OxaBase::tick(t, dt);
  if (!(nextGlintTime < t)) return;
  if (nextGlintTime != 0.0) {
    // Anywhere within one and a half screens of the centre; the logical screen, whatever the
    // display mode.
    const float W = oxa->pOxaGraphics ? float(oxa->pOxaGraphics->virtualWidth) : 800.0f;
    const float H = oxa->pOxaGraphics ? float(oxa->pOxaGraphics->virtualHeight) : 600.0f;
    const float r1 = gameRandomFraction();
    const float r2 = gameRandomFraction();
    // On an 800 wide screen x falls within -1200 to 1200.
    BasicLink::append(new GalaxyGlint(0.5f * W * (6.0f * r2 - 3.0f), 0.5f * H * (6.0f * r1 - 3.0f), 0.0f), this);
  }
  // Counted from now, not from the missed time, so a long pause brings one glint rather than a
  // burst.
  nextGlintTime = t + 0.1 + 0.4 * double(gameRandomFraction());
}
