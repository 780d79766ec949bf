// Back-buffer copies and screenshot files.
#include <algorithm>
#include <cstring>

#include "engine/core/Context.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "platform/d3dx/D3DX8Tex.h"

// The caller owns the returned image and must delete it. It is returned even when the copy fails,
// so only pOk tells whether it holds the screen.
MemoryImageFile* OxaGraphics::grabBackBuffer(bool* pOk) {
  if (pOk) *pOk = false;
  auto* image = new MemoryImageFile(screenWidth, screenHeight);
  if (!dxDevice) return image;
  IDirect3DSurface8* back = nullptr;
  IDirect3DSurface8* copy = nullptr;
  // The chain stops at the first failure and leaves later pointers null, which the releases below
  // rely on. The copy has a fixed 32-bit format, so each pixel read from it is four bytes.
  bool ok = SUCCEEDED(dxDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) &&
            SUCCEEDED(dxDevice->CreateImageSurface(UINT(screenWidth), UINT(screenHeight), D3DFMT_A8R8G8B8, &copy)) &&
            SUCCEEDED(D3DXLoadSurfaceFromSurface(copy, nullptr, nullptr, back, nullptr, nullptr, D3DX_FILTER_NONE, 0));
  if (back) back->Release();
  D3DLOCKED_RECT locked;
  if (ok && SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    // Copied row by row because the surface's pitch may be larger than the width times four.
    for (int y = 0; y < screenHeight; ++y)
      std::memcpy(image->pImageData + size_t(y) * size_t(screenWidth),
                  static_cast<const BYTE*>(locked.pBits) + ptrdiff_t(y) * locked.Pitch, size_t(screenWidth) * 4);
    copy->UnlockRect();
    if (pOk) *pOk = true;
  }
  if (copy) copy->Release();
  return image;
}

// The extension is matched in lower case and anywhere in the name, .tga first; a name with none of
// the three writes no file.
void OxaGraphics::saveScreenshot(const std::string& fileName, Context* root) {
  if (!dxD3D || !dxDevice) return;
  MemoryImageFile* image = grabBackBuffer(nullptr);
  if (fileName.find(".tga") != std::string::npos) {
    // The alpha channel is the scene's coverage: everything drawn again, white, over black.
    bAlphaPass = true;
    // The colours were grabbed above, before this second drawing replaces the back buffer. The
    // states are set again after each change of bAlphaPass, so normal drawing resumes afterwards.
    setGlobalRenderState();
    clear(0xFF000000);
    dxDevice->BeginScene();
    if (root) root->renderRoot();
    dxDevice->EndScene();
    bAlphaPass = false;
    setGlobalRenderState();
    MemoryImageFile* mask = grabBackBuffer(nullptr);
    size_t count = size_t(screenWidth) * size_t(screenHeight);
    for (size_t i = 0; i < count; ++i) {
      UColor p = image->pImageData[i];
      // The mask is white over black, so its red channel serves as the coverage.
      uint32_t a = (mask->pImageData[i] >> 16) & 0xFF;
      p = (p & 0x00FFFFFF) | (a << 24);
      if (a > 0 && a < 255) {
        // Undo the blend over black: colour / coverage, in single precision as the mask is.
        float r = 1.0f / (float(a) / 255.0f);
        // With coverage 128 a channel of 64 becomes 64 * 255 / 128 = 127.5, stored as 127. A
        // channel of 200 would reach 398 and is held at 255, so that it can't spill into its
        // neighbour.
        for (int shift = 0; shift < 24; shift += 8) {
          float c = float((p >> shift) & 0xFF) * r;
          uint32_t v = std::min(255u, uint32_t(c));
          p = (p & ~(0xFFu << shift)) | (v << shift);
        }
      }
      image->pImageData[i] = p;
    }
    delete mask;
    image->saveTGA(fileName);
  } else if (fileName.find(".bmp") != std::string::npos) {
    image->saveBMP(fileName);
  } else if (fileName.find(".jpg") != std::string::npos) {
    image->saveJPG(fileName, 60);
  }
  delete image;
}
