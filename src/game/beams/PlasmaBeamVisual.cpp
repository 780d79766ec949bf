/*
 * Keeps one wave-mode arc skin and switches its texture between two sheets: tick slides and
 * advances the arc, setLength resizes it and picks the sheet.
 */
#include "game/beams/PlasmaBeamVisual.h"

#include <cmath>

#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Texture.h"
#include "game/beams/ElectricityArcSkin.h"

PlasmaBeamVisual::PlasmaBeamVisual() {
  bSkipVisibility = true;
  bOwnsSkin = true;
  smoothFrames = oxa->pResourceManager->get<Texture>("plasmaSmooth");
  noiseFrames = oxa->pResourceManager->get<Texture>("plasmaNoise");
  OXA_ASSERT(!smoothFrames->skins.empty() && !noiseFrames->skins.empty());
  arc = new ElectricityArcSkin(16, ElectricityArcSkin::MODE_WAVE);
  arc->attachSource(static_cast<Quad*>(smoothFrames->skins[0]));
  arc->setLength(256, 1.0f, 0);
  arc->pinch = 0.5f;
  setSkin(arc);
}

void PlasmaBeamVisual::tick(double t, double dt) {
  if (!bDontRender) {
    // The fraction keeps the float offset small however large t grows: at t = 10.3 it is -0.6.
    arc->uScroll = -static_cast<float>(std::fmod(2 * t, 1.0));
    arc->tick(t, dt);
  }
  OxaBase::tick(t, dt);
}

// The bow is dropped and the arc gets 0 in its place.
void PlasmaBeamVisual::setLength(float length, float, bool noisy) {
  arc->thicknessScale = thicknessForLength(length);
  arc->setLength(length, 1.0f, 0);
  arc->pTexture = noisy ? noiseFrames : smoothFrames;
  arc->setAlignment(4);
  updateXform();
}
