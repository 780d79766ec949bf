#include "ui/widgets/SpiralWipe.h"

#include <cmath>

#include "engine/core/Oxa.h"
#include "engine/media/OxaGraphics.h"
#include "game/app/GameState.h"

SpiralWipe::SpiralWipe() {
  bSkipVisibility = true;
  // Each turn's radius grows a little faster than the last; 32-bit floats throughout, so the
  // bands of neighbouring turns meet exactly.
  float r = 1.0f, s = 1.0f;
  for (int i = 0; i < STEPS; ++i) {
    r = r + s;
    radii[i] = r;
    s = s * 1.004f;
    const float a = float(i) / float(STEPS) * 37.699112f;
    cosines[i] = std::cos(a);
    sines[i] = std::sin(a);
  }
}

void SpiralWipe::tick(double, double dt) {
  if (value < target) {
    value = float(value + dt);
    if (value > target) value = target;
  } else if (value > target) {
    value = float(value - dt);
    if (value < target) value = target;
  }
}

void SpiralWipe::buildStrips() {
  strips.setSize(3 * STRIP_VERTICES);
  Vertex* solid = strips.pVertices;
  Vertex* inner = solid + STRIP_VERTICES;
  Vertex* outer = inner + STRIP_VERTICES;
  const float v2 = value * value;
  const int n = int(v2 * float(STEPS));
  const float widthFactor = v2 * v2 * 0.5f;
  for (int i = 0; i < STEPS; ++i) {
    const float c = cosines[i], s = sines[i];
    const float p = i < STEPS_PER_TURN ? 0.0f : radii[i - STEPS_PER_TURN];
    const float gap = radii[i] - p;
    const float m = (p + radii[i]) / 2;
    // Full width up to 56 steps before the spiral's current end, narrowing to nothing there.
    float fall = float(i - (n - 56)) / 56.0f;
    fall = fall < 0.0f ? 0.0f : (fall > 1.0f ? 1.0f : fall);
    const float h = (1.0f - fall) * gap * widthFactor;
    const float lo = m - h, hi = m + h, softIn = m - 1.5f * h, softOut = m + 1.5f * h;
    solid[2 * i] = Vertex{lo * c, lo * s, 0, 0xFF000000, 0, 0};
    solid[2 * i + 1] = Vertex{hi * c, hi * s, 0, 0xFF000000, 0, 0};
    inner[2 * i] = Vertex{softIn * c, softIn * s, 0, 0x00000000, 0, 0};
    inner[2 * i + 1] = Vertex{lo * c, lo * s, 0, 0xFF000000, 0, 0};
    outer[2 * i] = Vertex{hi * c, hi * s, 0, 0xFF000000, 0, 0};
    outer[2 * i + 1] = Vertex{softOut * c, softOut * s, 0, 0x00000000, 0, 0};
  }
  strips.update();
}

void SpiralWipe::render() {
  if (value == 0.0f || bDontRender) return;
  Renderable::render();
  buildStrips();
  OxaGraphics* g = oxa->pOxaGraphics;
  // The band itself is opaque and needs no blending; only its soft edges do.
  g->dxDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
  strips.draw(nullptr, 4, 0, STRIP_VERTICES);
  g->dxDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  if (gameState->settings.detail >= 1 && !g->bBrokenAlphaOp) {
    strips.draw(nullptr, 4, STRIP_VERTICES, STRIP_VERTICES);
    strips.draw(nullptr, 4, 2 * STRIP_VERTICES, STRIP_VERTICES);
  }
}
