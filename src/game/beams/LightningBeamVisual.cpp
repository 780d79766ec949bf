/*
 * Feeds a single ElectricityArcSkin, made in random mode by the constructor, then moved by tick
 * and resized by setLength.
 */
#include "game/beams/LightningBeamVisual.h"

#include "engine/core/GameRandom.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "game/beams/ElectricityArcSkin.h"

LightningBeamVisual::LightningBeamVisual() {
  bSkipVisibility = true;
  bOwnsSkin = true;
  arc = new ElectricityArcSkin(7, ElectricityArcSkin::MODE_RANDOM);
  arc->attachSource(oxa->pResourceManager->get<Quad>("lightning:0"));
  arc->setLength(256, 1.0f, 0);
  arc->pinch = 0.5f;
  setSkin(arc);
}

void LightningBeamVisual::tick(double t, double dt) {
  // While hidden, the arc is not advanced and no random number is drawn.
  if (!bDontRender) {
    arc->uScroll = gameRandomFraction();
    arc->tick(t, dt);
  }
  OxaBase::tick(t, dt);
}

// Unlike the bow, the noisy flag changes nothing here.
void LightningBeamVisual::setLength(float length, float bow, bool) {
  arc->thicknessScale = thicknessForLength(length);
  arc->setLength(length, 1.0f, bow);
  arc->setAlignment(4);
  updateXform();
}
