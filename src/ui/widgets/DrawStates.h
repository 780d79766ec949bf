#pragma once
// Render-state helpers for the overlay's untextured geometry.
#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"

// Untextured geometry takes colour and alpha from its vertices: both operations of stage 0
// modulate, as in the global render state. A white object drawn before may have left them
// selecting the texture alone, which without a texture is plain white. The screenshot's
// alpha pass keeps its own states.
inline void selectVertexColours() {
  OxaGraphics* g = oxa->pOxaGraphics;
  if (g->bAlphaPass) return;
  g->dxDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  g->dxDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}
