/*
 * Holds vertices in a system array and in a device buffer of the same size, and draws ranges from
 * the device buffer. Callers fill pVertices and then call update, which copies the whole array
 * across; draw takes its geometry from that copy but reads the texture factor and the full-alpha
 * test from the array. Because of this, with bTFACTORSupport an unforced colour change only has to
 * touch vertex 0. Bits of oxa->debugLevel make a textured draw call itself for overlays, and the
 * free functions at the end build a short-lived buffer for one shape.
 */
#include "engine/media/VertexBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ErrorManager.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/DXFailure.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"

OXA_IMPLEMENT_CLASS(VertexBuffer, OxaBase, makeRegisteredObject<VertexBuffer>)

VertexBuffer::VertexBuffer(int count) { setSize(count); }

VertexBuffer::~VertexBuffer() {
  if (dxVBuffer) dxVBuffer->Release();
  delete[] pVertices;
}

void VertexBuffer::setSize(int count) {
  // vertices starts at 0, so a buffer built with count 0 returns here with both pointers null;
  // update and draw return early for such a buffer.
  if (count == vertices) return;
  if (dxVBuffer) dxVBuffer->Release();
  dxVBuffer = nullptr;
  delete[] pVertices;
  pVertices = nullptr;
  vertices = count;
  if (count > 0) {
    pVertices = new Vertex[size_t(count)];
    createDXobject();
  }
}

// The new device buffer has no defined contents, so update must run before the first draw from it.
// Direct3D restores a managed buffer itself after a device reset.
void VertexBuffer::createDXobject() {
  if (dxVBuffer) dxVBuffer->Release();
  dxVBuffer = nullptr;
  HRESULT r = oxa->pOxaGraphics->dxDevice->CreateVertexBuffer(UINT(vertices) * sizeof(Vertex), D3DUSAGE_WRITEONLY,
                                                              D3DFVF_OXAVERTEX, D3DPOOL_MANAGED, &dxVBuffer);
  if (FAILED(r))
    OXA_DX_FAILURE(r, "oxa->pOxaGraphics->dxDevice->CreateVertexBuffer( vertices*sizeof(Vertex), D3DUSAGE_WRITEONLY, "
                      "D3DFVF_OXAVERTEX, D3DPOOL_MANAGED, &dxVBuffer )");
}

void VertexBuffer::update() {
  if (vertices <= 0) return;
  BYTE* data = nullptr;
  // Offset 0 and size 0 lock the whole buffer, which matches the copy of the whole array below.
  if (FAILED(dxVBuffer->Lock(0, 0, &data, D3DLOCK_DISCARD))) return;
  std::memcpy(data, pVertices, size_t(vertices) * sizeof(Vertex));
  dxVBuffer->Unlock();
  ++oxa->statVBufferWrites;
}

void VertexBuffer::draw(Texture* texture, int type, int first, int count) {
  if (vertices <= 0) return;
  // With 10 vertices, first 4 and count -1 draw the last 6.
  if (count < 0) count = vertices - first;
  oxa->statVertices += count;
  OxaGraphics* g = oxa->pOxaGraphics;
  IDirect3DDevice8* device = g->dxDevice;
  // The states this draw changes, with the values they go back to after it.
  DWORD blendBefore = 0, alphaTestBefore = 0, colourOpBefore = 0, alphaOpBefore = 0;
  bool blendingOff = false, alphaTestOff = false, vertexColours = false;
  if (!texture) {
    device->SetTexture(0, nullptr);
    // Untextured geometry takes colour and alpha from its vertices: the stage may select the
    // texture alone (as a white object leaves it), which without a texture reads plain white.
    // The screenshot's alpha pass keeps its own states.
    if (!g->bAlphaPass) {
      // Saved before they are overwritten, since these values are written back after the primitive
      // is drawn.
      device->GetTextureStageState(0, D3DTSS_COLOROP, &colourOpBefore);
      device->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOpBefore);
      device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      vertexColours = true;
    }
  } else {
    texture->select();
    if (!texture->bAlpha) {
      // Blending an opaque picture changes nothing but the cost.
      device->GetRenderState(D3DRS_ALPHABLENDENABLE, &blendBefore);
      device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
      blendingOff = true;
      // Drawn in full alpha, every fragment passes the alpha test; in part, the test still hides
      // what the colour's alpha of 0 would hide.
      if (!g->bAlphaPass && drawsInFullAlpha(first, count)) {
        device->GetRenderState(D3DRS_ALPHATESTENABLE, &alphaTestBefore);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        alphaTestOff = true;
      }
    }
  }
  // The texture factor carries one colour for the whole draw: the first vertex's.
  if (g->bTFACTORSupport && !g->bAlphaPass) device->SetRenderState(D3DRS_TEXTUREFACTOR, pVertices[0].color);
  struct Kind {
    D3DPRIMITIVETYPE type;
    int primitives;
  };
  Kind kind;
  // Turns a vertex count into the primitive count Direct3D wants: 6 vertices make 6 points, 3
  // separate lines, 5 joined lines, 2 separate triangles, or 4 triangles as a strip or fan.
  switch (type) {
    case 0: kind = {D3DPT_POINTLIST, count}; break;
    case 1: kind = {D3DPT_LINELIST, count / 2}; break;
    case 2: kind = {D3DPT_LINESTRIP, count - 1}; break;
    case 3: kind = {D3DPT_TRIANGLELIST, count / 3}; break;
    case 4: kind = {D3DPT_TRIANGLESTRIP, count - 2}; break;
    case 5: kind = {D3DPT_TRIANGLEFAN, count - 2}; break;
    default: OXA_ERROR(formatString("Unknown primitive type %d", type));
  }
  device->SetStreamSource(0, dxVBuffer, sizeof(Vertex));
  // A range too short for one primitive gives 0 or less, such as a strip of 1 vertex giving -1,
  // which as a UINT would become a huge count.
  if (kind.primitives >= 1) device->DrawPrimitive(kind.type, UINT(first), UINT(kind.primitives));
  if (vertexColours) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, colourOpBefore);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOpBefore);
  }
  // The debug overlays below draw without a texture, so they return here and the recursion stops
  // after one level.
  if (!texture) return;
  if (blendingOff) device->SetRenderState(D3DRS_ALPHABLENDENABLE, blendBefore);
  if (alphaTestOff) device->SetRenderState(D3DRS_ALPHATESTENABLE, alphaTestBefore);
  // Bit 64 lays a white strip of about a quarter alpha (0x40 of 0xFF) over the range. The colour
  // is forced so that it reaches every vertex and the device copy.
  if (oxa->debugLevel & 64) {
    setColor(0x40FFFFFF, true);
    draw(nullptr, 4, first, count);
    setColor(0xFFFFFFFF, true);
  }
  // Bit 8 joins the range's vertices by lines in their stored order.
  if (oxa->debugLevel & 8) draw(nullptr, 2, first, count);
}

// Reads the states as they are now, so the answer holds only until one of them changes. When
// modulating, either argument may be the texture, because alpha 0 times anything is 0.
bool VertexBuffer::transparentTexelsUnseen() {
  IDirect3DDevice8* device = oxa->pOxaGraphics->dxDevice;
  DWORD op = 0, arg1 = 0, arg2 = 0;
  device->GetTextureStageState(0, D3DTSS_ALPHAOP, &op);
  device->GetTextureStageState(0, D3DTSS_ALPHAARG1, &arg1);
  device->GetTextureStageState(0, D3DTSS_ALPHAARG2, &arg2);
  // An argument with a modifier (the complement, say) is no longer the texture's alpha.
  const bool fromTexture = op == D3DTOP_MODULATE || op == D3DTOP_MODULATE2X
                               ? arg1 == D3DTA_TEXTURE || arg2 == D3DTA_TEXTURE
                               : (op == D3DTOP_SELECTARG1 && arg1 == D3DTA_TEXTURE) ||
                                     (op == D3DTOP_SELECTARG2 && arg2 == D3DTA_TEXTURE);
  if (!fromTexture) return false;
  DWORD test = 0, func = 0, ref = 0;
  device->GetRenderState(D3DRS_ALPHATESTENABLE, &test);
  device->GetRenderState(D3DRS_ALPHAFUNC, &func);
  device->GetRenderState(D3DRS_ALPHAREF, &ref);
  // These are the comparisons that alpha 0 fails: 0 >= 1 is false and drops the texel, while 0 >=
  // 0 passes it. The reference counts by its low byte.
  if (test && (func == D3DCMP_GREATER || func == D3DCMP_NEVER || (func == D3DCMP_GREATEREQUAL && (ref & 0xFF) > 0) ||
               (func == D3DCMP_EQUAL && (ref & 0xFF) > 0) || (func == D3DCMP_NOTEQUAL && (ref & 0xFF) == 0)))
    return true;
  DWORD blend = 0, source = 0, dest = 0;
  device->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  device->GetRenderState(D3DRS_SRCBLEND, &source);
  device->GetRenderState(D3DRS_DESTBLEND, &dest);
  // With source alpha 0 the source adds nothing, and the picture beneath is multiplied by 1 - 0 or
  // by ONE, so it stays as it was.
  return blend && source == D3DBLEND_SRCALPHA && (dest == D3DBLEND_INVSRCALPHA || dest == D3DBLEND_ONE);
}

bool VertexBuffer::drawsInFullAlpha(int first, int count) const {
  // The texture factor carries the first vertex's colour for the whole draw.
  if (oxa->pOxaGraphics->bTFACTORSupport) return pVertices[0].color >> 24 == 0xFF;
  // The range is clamped to the array, so no index outside it is read; an empty range counts as
  // full alpha.
  for (int i = std::max(first, 0); i < std::min(first + count, vertices); ++i)
    if (pVertices[i].color >> 24 != 0xFF) return false;
  return true;
}

void VertexBuffer::setColor(uint32_t color, bool bForce) {
  if (vertices == 0) return;
  if (!bForce) {
    // draw hands vertex 0's colour to the device as the texture factor, so no upload is needed and
    // the other vertices keep their old colours.
    if (oxa->pOxaGraphics->bTFACTORSupport) {
      pVertices[0].color = color;
      return;
    }
    // Vertex 0 stands for the whole array here. After giving single vertices colours of their own,
    // pass bForce to be sure that all are rewritten.
    if (pVertices[0].color == color) return;
  }
  for (int i = 0; i < vertices; ++i) pVertices[i].color = color;
  update();
  pVertices[0].color = color;
}

namespace {
void drawTemporary(const float (*corners)[2], int count, uint32_t color, int type) {
  VertexBuffer buffer(count);
  for (int i = 0; i < count; ++i) buffer.pVertices[i] = Vertex{corners[i][0], corners[i][1], 0, color, 0, 0};
  buffer.update();
  // Without this, the world transform left by an earlier draw would move the corners, which are
  // already in world coordinates.
  oxa->pOxaGraphics->resetWorldTransform();
  buffer.draw(nullptr, type, 0, type == 4 ? 4 : -1);
}
}  // namespace

void drawFilledRect(const float r[4], uint32_t color) {
  // Strip order, not around the edge: 0, 0, 10, 5 gives (0,0), (10,0), (0,5), (10,5), two
  // triangles sharing a diagonal.
  const float corners[4][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[0], r[3]}, {r[2], r[3]}};
  drawTemporary(corners, 4, color, 4);
}

void drawRectOutline(const float r[4], uint32_t color) {
  // The first corner comes again at the end, so the five points give four lines and close the
  // outline.
  const float corners[5][2] = {{r[0], r[1]}, {r[2], r[1]}, {r[2], r[3]}, {r[0], r[3]}, {r[0], r[1]}};
  drawTemporary(corners, 5, color, 2);
}
