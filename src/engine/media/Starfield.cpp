#include "engine/media/Starfield.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/OxaInput.h"
#include "engine/core/ResourceManager.h"
#include "engine/media/Camera.h"
#include "engine/media/MosaicSkin.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "engine/media/Skin.h"
#include "engine/media/VertexBuffer.h"

namespace {
const char* const STYLE_SKINS[] = {"starfield:0", "starfieldRed:0", "starfieldGreen:0", "starfieldCyan:0"};

// A session without resources (a headless test of the game's rules) gets a field without a
// picture; with resources, a missing picture is the resource manager's fatal error.
Skin* findSkin(const char* name) {
  return oxa && oxa->pResourceManager ? oxa->pResourceManager->get<Skin>(name) : nullptr;
}

// The parts of rectangle p (left, top, right, bottom, y upward) outside rectangle c, appended.
void subtract(const ViewRect& p, const ViewRect& c, std::vector<ViewRect>& out) {
  if (c.left >= p.right || c.right <= p.left || c.bottom >= p.top || c.top <= p.bottom) {
    out.push_back(p);
    return;
  }
  if (c.top < p.top) out.push_back(ViewRect{p.left, p.top, p.right, c.top});
  if (c.bottom > p.bottom) out.push_back(ViewRect{p.left, c.bottom, p.right, p.bottom});
  const float top = std::min(p.top, c.top), bottom = std::max(p.bottom, c.bottom);
  if (c.left > p.left) out.push_back(ViewRect{p.left, top, c.left, bottom});
  if (c.right < p.right) out.push_back(ViewRect{c.right, top, p.right, bottom});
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
  const std::vector<ViewRect> screen = std::exchange(screenCovers, {});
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
    drawFilledRect(rect, 0xFF000000);
    return;
  }

  // The covers at depth 0; a rolled view turns them off the tiles' axes.
  std::vector<ViewRect> covers;
  if (context->camera->roll == 0.0f)
    for (const ViewRect& c : screen) {
      const Vector3 a = context->camera->screenToWorld(c.left, c.bottom, 0.0f);
      const Vector3 b = context->camera->screenToWorld(c.right, c.top, 0.0f);
      if (a.x < b.x && a.y < b.y) covers.push_back(ViewRect{a.x, b.y, b.x, a.y});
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
      if (covers.empty() || !renderAround(covers)) Renderable::render();
    }
}

bool Starfield::renderAround(const std::vector<ViewRect>& covers) {
  // The tile's own coordinates of the covers: its transform only scales and moves.
  const D3DXMATRIX& m = xform;
  if (m._12 != 0.0f || m._21 != 0.0f || m._11 == 0.0f || m._22 == 0.0f) return false;
  std::vector<ViewRect> local;
  for (const ViewRect& c : covers) {
    const float x1 = (c.left - m._41) / m._11, x2 = (c.right - m._41) / m._11;
    const float y1 = (c.top - m._42) / m._22, y2 = (c.bottom - m._42) / m._22;
    local.push_back(ViewRect{std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)});
  }
  // The parts of the picture: one for a quad, a mosaic's tiles; four vertices each (top left,
  // top right, bottom left, bottom right), as their skin draws them.
  std::vector<Texture*> textures;
  if (auto* mosaic = dynamic_cast<MosaicSkin*>(pSkin))
    for (int k = 0; k < mosaic->count; ++k) textures.push_back(mosaic->parts[size_t(k)]->getTexture());
  else if (auto* quad = dynamic_cast<Quad*>(pSkin))
    textures.push_back(quad->getTexture());
  if (textures.empty() || pSkin->vertexBuffer.vertices < 4 * int(textures.size())) return false;

  std::vector<std::vector<ViewRect>> pieces(textures.size());
  bool cut = false;
  size_t total = 0;
  for (size_t k = 0; k < textures.size(); ++k) {
    const Vertex* v = pSkin->vertexBuffer.pVertices + 4 * k;
    pieces[k] = {ViewRect{v[0].x, v[0].y, v[3].x, v[3].y}};
    for (const ViewRect& c : local) {
      std::vector<ViewRect> rest;
      for (const ViewRect& p : pieces[k]) subtract(p, c, rest);
      pieces[k] = std::move(rest);
    }
    cut = cut || pieces[k].size() != 1 || pieces[k][0].left != v[0].x || pieces[k][0].top != v[0].y ||
          pieces[k][0].right != v[3].x || pieces[k][0].bottom != v[3].y;
    total += pieces[k].size();
  }
  if (!cut) return false;

  // Each piece as two triangles with the part's own texel mapping, wound as the strip's first.
  if (cutTile.vertices < int(6 * total)) cutTile.setSize(int(6 * total));
  Vertex* out = cutTile.pVertices;
  for (size_t k = 0; k < textures.size(); ++k) {
    const Vertex* v = pSkin->vertexBuffer.pVertices + 4 * k;
    auto at = [&](float x, float y) {
      const float across = (x - v[0].x) / (v[3].x - v[0].x), down = (v[0].y - y) / (v[0].y - v[3].y);
      return Vertex{x, y, 0, color, v[0].u + across * (v[3].u - v[0].u), v[0].v + down * (v[3].v - v[0].v)};
    };
    for (const ViewRect& p : pieces[k]) {
      const Vertex tl = at(p.left, p.top), tr = at(p.right, p.top), bl = at(p.left, p.bottom), br = at(p.right, p.bottom);
      for (const Vertex& corner : {tl, tr, bl, bl, tr, br}) *out++ = corner;
    }
  }
  cutTile.update();
  applyColorStates();
  oxa->pOxaGraphics->dxDevice->SetTransform(D3DTS_WORLD, &xform);
  int first = 0;
  for (size_t k = 0; k < textures.size(); ++k) {
    const int count = 6 * int(pieces[k].size());
    if (count > 0) cutTile.draw(textures[k], 3, first, count);
    first += count;
  }
  return true;
}
