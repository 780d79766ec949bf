#include "engine/media/Starfield.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Skin.h"
#include "engine/media/VertexBuffer.h"

namespace {
const char* const STYLE_SKINS[] = {"starfield:0", "starfieldRed:0", "starfieldGreen:0", "starfieldCyan:0"};

// A session without resources (a headless test of the game's rules) gets a field without a
// picture; with resources, a missing picture is the resource manager's fatal error.
Skin* findSkin(const char* name) {
  return oxa && oxa->pResourceManager ? oxa->pResourceManager->get<Skin>(name) : nullptr;
}

// Untextured geometry takes colour and alpha from its vertices; a white object drawn before
// may have left stage 0 selecting the texture alone. The alpha pass keeps its own states.
void selectVertexColours() {
  OxaGraphics* g = oxa->pOxaGraphics;
  if (g->bAlphaPass) return;
  g->dxDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  g->dxDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

// Into [0, size); fmod keeps huge steps exact and bounded in time.
float wrapInto(float x, float size) {
  x = std::fmod(x, size);
  if (x < 0.0f) x += size;
  if (x >= size) x -= size;  // a tiny negative rounds up to size itself
  return x;
}
}  // namespace

Starfield::DetailSource Starfield::detailSource = nullptr;

Starfield::Starfield(bool hyperspace) : bHyperspace(hyperspace) {
  bSkipVisibility = true;
  direction.setValue(PI_F32 / 2);
  setStyle(0);
}

void Starfield::setStyle(int32_t s) {
  style = s;
  if (bHyperspace) setSkin(findSkin("starfieldHyperspace:0"));
  else if (s >= 0 && s < 4) setSkin(findSkin(STYLE_SKINS[s]));
}

void Starfield::tick(double t, double dt) {
  speed.tick(t, dt);
  direction.tick(t, dt);
  const float a = direction.value, v = speed.value;
  offset.x = float(offset.x + std::cos(a) * v * dt);
  offset.y = float(offset.y + std::sin(a) * v * dt);
  if (pSkin && pSkin->width > 0.0f) offset.x = wrapInto(offset.x, pSkin->width);
  if (pSkin && pSkin->height > 0.0f) offset.y = wrapInto(offset.y, pSkin->height);
}

void Starfield::render() {
  const OxaGraphics* g = oxa->pOxaGraphics;
  if (g->bAlphaPass || (color >> 24) == 0 || bDontRender || !pSkin) return;
  if (bHyperspace && detailSource && detailSource() <= 0) return;
  const Context* context = oxa->pCurrentContext;
  OXA_ASSERT(context && context->camera);
  const ViewRect view = context->camera->getViewRect(0.0f);

  // In the frame of a Right Shift + F9 screenshot the backdrop is plain black.
  const OxaInput* input = oxa->pOxaInput;
  if (input && input->isKeyPressed(DIK_F9) && (input->keyState[DIK_RSHIFT] & 0x80)) {
    const float rect[4] = {view.left, view.top, view.right, view.bottom};
    selectVertexColours();
    drawFilledRect(rect, 0xFF000000);
    return;
  }

  const float w = pSkin->width * scale.x, h = pSkin->height * scale.y;
  // A tile of no size would never get across the view.
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  int ix = int(view.left / w), iy = int(view.bottom / h);
  if (view.left < 0.0f) --ix;
  if (view.bottom < 0.0f) --iy;
  // A tile is drawn around its position, so the last row and column that reach into the
  // view may stand up to a whole tile beyond its top and right edges.
  for (float y = float(iy) * h - offset.y; y - h < view.top; y += h)
    for (float x = float(ix) * w - offset.x; x - w < view.right; x += w) {
      setPosition(x, y, 0.0f);
      Renderable::render();
    }
}
