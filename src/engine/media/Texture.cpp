#include "engine/media/Texture.h"

#include <cstring>

#include "engine/core/Oxa.h"
#include "engine/media/DXFailure.h"
#include "engine/media/OxaGraphics.h"
#include "platform/d3dx/D3DX8Tex.h"

OXA_IMPLEMENT_CLASS(Texture, OxaBase, makeRegisteredObject<Texture>)

Texture::Texture(int w, int h) { createEmptyTexture(w, h, 0); }

Texture::~Texture() {
  if (dxTexture) dxTexture->Release();
}

void Texture::createEmptyTexture(int w, int h, int) {
  requestedWidth = w;
  requestedHeight = h;
  HRESULT r = D3DXCreateTexture(oxa->pOxaGraphics->dxDevice, UINT(w), UINT(h), 1, 0, D3DFMT_A8R8G8B8,
                                D3DPOOL_MANAGED, &dxTexture);
  if (FAILED(r))
    OXA_DX_FAILURE(r, "D3DXCreateTexture(oxa->pOxaGraphics->dxDevice, realWidth, realHeight, 1, 0, "
                      "D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &dxTexture)");
  dxTexture->GetLevelDesc(0, &desc);
  realWidth = int32_t(desc.Width);
  realHeight = int32_t(desc.Height);
  width = realWidth * scaleFactor;
  height = realHeight * scaleFactor;
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(dxTexture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) {
    std::memset(locked.pBits, 0, size_t(locked.Pitch) * desc.Height);
    dxTexture->UnlockRect(0);
  }
}

void Texture::select() {
  if (oxa->frameCount != lastUsedFrame) {
    lastUsedFrame = oxa->frameCount;
    ++oxa->statTexturesUsed;
    oxa->statTexels += realWidth * realHeight;
  }
  oxa->pOxaGraphics->dxDevice->SetTexture(0, dxTexture);
}
