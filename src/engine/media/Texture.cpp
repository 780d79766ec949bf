/*
 * Turns an image file into a device texture and the frames cut from it. The file constructor gets
 * a decoded image, dithers it if the display calls for that, creates the device texture and then
 * goes one of three ways by its real size: copy the image whole, halve it until it fits, or cut it
 * into a mosaic. Frames are checked against requestedWidth and requestedHeight, the size asked
 * for, while copies and clears are bounded by realWidth and realHeight. createEmptyTexture sets
 * both pairs, so it has to run before frames are loaded or texels written.
 */
#include "engine/media/Texture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/ErrorManager.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileStream.h"
#include "engine/core/Logger.h"
#include "engine/core/MemoryFile.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/media/DXFailure.h"
#include "engine/media/DecodeAhead.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Quad.h"
#include "platform/d3dx/D3DX8Tex.h"

OXA_IMPLEMENT_CLASS(Texture, OxaBase, makeRegisteredObject<Texture>)

namespace {
constexpr int PRELOAD_HEADER = 20;
constexpr int PRELOAD_RECORD = 24;

// Least significant byte first, whatever the machine's own byte order, matching appendInt32: bytes
// 2, 1, 0, 0 give 258.
int32_t readInt32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
void appendInt32(std::vector<uint8_t>* out, int32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(uint8_t(uint32_t(v) >> (8 * i)));
}
}  // namespace

// The other constructors all delegate here, directly or through one another, so pSubTextures
// exists before any of their own work begins.
Texture::Texture() {
  pSubTextures = new OxaBase();
  addChild(pSubTextures);
}

Texture::Texture(int w, int h, int flags) : Texture() {
  createEmptyTexture(w, h, flags & TEXTURE_LARGE);
  Quad* quad = new Quad();
  quad->pTexture = this;
  // Rect lists bottom before right, hence the height before the width. The frame covers the size
  // asked for, even when the device made the texture larger.
  quad->setTextureRect(Rect{0, 0, requestedHeight, requestedWidth});
  skins.push_back(quad);
}

Texture::Texture(std::string fileName, int flags) : Texture(std::move(fileName), flags, false) {}

Texture::Texture(std::string fileName, int flags, bool bInParts) : Texture() {
  sourceName = fileName;
  logLine("Texture::Texture", "Loading texture '%s'...", fileName.c_str());
  // Decoded on a worker while the loading did other work, when the loading handed it in.
  MemoryImageFile* image = DecodeAhead::takeImage(fileName).release();
  // A null from DecodeAhead means nothing was ready, so the image is decoded here. From now on
  // this constructor must see to its release: through destroy at the end, or by giving it to the
  // pending mosaic.
  if (!image) image = new MemoryImageFile(fileName, false);
  if (oxa->pOxaGraphics->colorBits <= 16 && !(flags & TEXTURE_NODITHER)) {
    if (oxa->ditherDepth == 15) image->ditherTo15Bit();
    else if (oxa->ditherDepth == 12) image->ditherTo12Bit();
  }
  // Settled before loadSkins, because writePreload stores it in the header, and before the
  // outlines, which are fitted only for blended textures.
  bAlpha = image->bHasAlpha || (flags & TEXTURE_ALPHA);
  createEmptyTexture(image->width, image->height, flags);
  if (realWidth >= image->width && realHeight >= image->height) {
    loadSkins(fileName + ".ini");
    copyImageData(image, nullptr, nullptr);
    // While the texels are at hand: each frame's outline of what it draws.
    if (bAlpha) {
      const uint32_t unseenAlpha = flags & TEXTURE_FAINT_RIM ? FAINT_RIM_ALPHA : 0;
      for (Skin* skin : skins) static_cast<Quad*>(skin)->fitOutline(*image, unseenAlpha);
    }
    if (bAlpha && (flags & TEXTURE_OPAQUE_CORE))
      for (Skin* skin : skins) static_cast<Quad*>(skin)->fitOpaqueCore(*image);
  } else if (flags & TEXTURE_HALVE) {
    // Both sides are halved together until both fit, and scaleFactor records by how much. On a
    // 256x256 texture a 1024x512 image is halved twice to 256x128 and scaleFactor ends at 4; width
    // and height then become 1024, so they count in source pixels as the side file's frames do.
    while (realWidth < image->width || realHeight < image->height) {
      image->halveSize();
      scaleFactor *= 2;
    }
    width = realWidth * scaleFactor;
    height = realHeight * scaleFactor;
    loadSkins(fileName + ".ini");
    copyImageData(image, nullptr, nullptr);
  } else {
    // The frames first: they say which rectangles the mosaic frames must show.
    loadSkins(fileName + ".ini");
    // The image now belongs to the pending mosaic, which is why this branch returns without
    // reaching destroy. Without bInParts the huge tile limit makes a single makePart call do all
    // the cutting.
    beginMosaic(image, flags);
    if (!bInParts) makePart(std::numeric_limits<int>::max());
    return;
  }
  image->destroy();
  // Up to the device now: its system-memory copy goes, and loading pays for the upload
  // instead of the first frame that draws the picture.
  dxTexture->PreLoad();
}

Texture::~Texture() {
  // A mosaic given up before its last part still holds its image, which nothing else would
  // release.
  if (pendingMosaic) pendingMosaic->image->destroy();
  for (Skin* skin : skins) delete skin;
  skins.clear();
  if (dxTexture) dxTexture->Release();
  dxTexture = nullptr;
}

void Texture::createEmptyTexture(int w, int h, int flags) {
  logLine("Texture::createEmptyTexture", " Requesting texture: %dx%d, format %s.", w, h,
          OxaGraphics::D3DFORMAT2string(D3DFMT_A8R8G8B8).c_str());
  width = realWidth = requestedWidth = w;
  height = realHeight = requestedHeight = h;
  if (oxa->pOxaGraphics->bSimulate256x256TextureHW) {
    if (flags & TEXTURE_LARGE) {
      // Each side is held to 256..512 on its own: 100 becomes 256, 300 stays and 1000 becomes 512.
      // Without TEXTURE_LARGE the texture is 256x256 whatever was asked for.
      realWidth = std::min(std::max(realWidth, 256), 512);
      realHeight = std::min(std::max(realHeight, 256), 512);
    } else {
      realWidth = realHeight = 256;
    }
  }
  HRESULT r = D3DXCreateTexture(oxa->pOxaGraphics->dxDevice, UINT(realWidth), UINT(realHeight), 1, 0, D3DFMT_A8R8G8B8,
                                D3DPOOL_MANAGED, &dxTexture);
  if (FAILED(r))
    OXA_DX_FAILURE(r, "D3DXCreateTexture( oxa->pOxaGraphics->dxDevice, realWidth, realHeight, 1, 0, "
                      "D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &dxTexture )");
  // D3DX may adjust the size or format to what the device supports, so the real values are read
  // back from the texture. The requested size stays as it was, for checking frames.
  dxTexture->GetLevelDesc(0, &desc);
  width = realWidth = int32_t(desc.Width);
  height = realHeight = int32_t(desc.Height);
  if (requestedWidth != realWidth || requestedHeight != realHeight)
    logLine("Texture::createEmptyTexture", " Note! Texture has been resized to %dx%d.", realWidth, realHeight);
  if (desc.Format != D3DFMT_A8R8G8B8)
    logLine("Texture::createEmptyTexture", " Note! Texture format has changed to %s.",
            OxaGraphics::D3DFORMAT2string(desc.Format).c_str());
  // The device hands out new textures transparent black: nothing to clear, and only the texels
  // written count as the picture's (a device that packs textures keeps just those).
}

void Texture::loadSkins(std::string sideFileName) {
  FileManager* fm = oxa->pFileManager;
  const std::string preloadName = sideFileName + ".preload";
  // With an archive in use and no direct disk access, the binary form is read straight away.
  // Otherwise a missing side file means one frame over the whole image. A side file that exists is
  // parsed as text only when bUseWad is off; with bUseWad and bDirectDisk both on, the frames
  // still come from the binary form.
  if (!(fm->bUseWad && !fm->bDirectDisk)) {
    if (!fm->exists(sideFileName)) {
      addFrame(0, 0, requestedWidth, requestedHeight, 0, 0);
      if (fm->bCreateWad) writePreload(preloadName, {0, 0, requestedWidth, requestedHeight, 0, 0});
      return;
    }
    if (!fm->bUseWad) {
      const bool bypass = fm->bDirectDisk;
      // Direct disk access is forced only while the text form is opened in archive-building mode;
      // the saved value goes back straight after, so later files are found as before.
      if (fm->bCreateWad) fm->bDirectDisk = true;
      MemoryIniFile ini(sideFileName);
      fm->bDirectDisk = bypass;
      const int n = int(ini.sections.size());
      logLine("Texture::loadSkins", "Texture contains %d sections.", n);
      std::vector<int32_t> records;
      for (int i = 0; i < n; ++i) {
        const std::string section = formatString("Skin %d", i);
        // Six numbers per frame, in the order addFrame takes them and the binary form stores them.
        // The two origin adjustments are optional and stay 0 when their keys are absent.
        int32_t v[6] = {ini.getInt(section, "left"), ini.getInt(section, "top"), ini.getInt(section, "width"),
                        ini.getInt(section, "height"), 0, 0};
        if (ini.hasKey(section, "origin_adjust_x")) v[4] = ini.getInt(section, "origin_adjust_x");
        if (ini.hasKey(section, "origin_adjust_y")) v[5] = ini.getInt(section, "origin_adjust_y");
        records.insert(records.end(), v, v + 6);
      }
      // Every frame is checked before the first is added, so a broken file adds none.
      for (int i = 0; i < n; ++i) {
        const int32_t* v = &records[size_t(i) * 6];
        addFrame(v[0], v[1], v[2], v[3], v[4], v[5]);
      }
      if (fm->bCreateWad) writePreload(preloadName, records);
      return;
    }
  }
  readPreload(preloadName);
}

void Texture::readPreload(const std::string& preloadName) {
  MemoryFile file(preloadName);
  // The frame count stands at byte 16, the last field of the header. A file too short for a header
  // gets -1 and is refused by the same test as a negative count. The 64-bit count keeps the size
  // sum from overflowing; two frames need 20 + 2 * 24 = 68 bytes.
  const int64_t n = file.size >= PRELOAD_HEADER ? readInt32(file.pData + 16) : -1;
  if (n < 0 || PRELOAD_HEADER + n * PRELOAD_RECORD > file.size)
    OXA_ERROR(formatString("Texture side file '%s' is damaged.", preloadName.c_str()));
  logLine("Texture::loadSkins", "Texture contains %d sections (preload).", int(n));
  for (int64_t i = 0; i < n; ++i) {
    const uint8_t* r = file.pData + PRELOAD_HEADER + i * PRELOAD_RECORD;
    addFrame(readInt32(r), readInt32(r + 4), readInt32(r + 8), readInt32(r + 12), readInt32(r + 16),
             readInt32(r + 20));
  }
}

// The layout must stay in step with readPreload: four bytes each for a leading 1, the width and
// the height, one alpha byte with three bytes of padding, then the count, 20 bytes in all before
// the records. The reader uses only the count and the records.
void Texture::writePreload(const std::string& preloadName, const std::vector<int32_t>& records) {
  std::vector<uint8_t> bytes;
  appendInt32(&bytes, 1);
  appendInt32(&bytes, requestedWidth);
  appendInt32(&bytes, requestedHeight);
  bytes.push_back(bAlpha ? 1 : 0);
  bytes.insert(bytes.end(), 3, 0);
  appendInt32(&bytes, int32_t(records.size() / 6));
  for (int32_t v : records) appendInt32(&bytes, v);
  FileStream out(preloadName, FileStream::MODE_WRITE);
  if (!out.write(bytes.data(), int(bytes.size())) || !out.close())
    OXA_ERROR(formatString("Texture side file '%s' could not be written.", preloadName.c_str()));
  MemoryFile recorded(preloadName);
}

void Texture::addFrame(int l, int t, int w, int h, int ax, int ay) {
  // A frame must be a real part of its image: texture coordinates beyond it would show
  // whatever lies next to the picture, and a zero size divides by nothing useful.
  if (w <= 0 || h <= 0 || l < 0 || t < 0 || l > requestedWidth - w || t > requestedHeight - h)
    OXA_ERROR(formatString("Frame %d of texture '%s' (left %d, top %d, %dx%d) does not lie inside its %dx%d image.",
                           int(skins.size()), sourceName.c_str(), l, t, w, h, requestedWidth, requestedHeight));
  Quad* quad = new Quad();
  quad->pTexture = this;
  quad->updateSizeFromTexture();
  // An odd size has its middle inside a texel, so the origin shifts by half a unit. The vertical
  // signs are opposite to the horizontal ones. A frame 33 wide with ax 2 lowers origin.x by 2.5 in
  // all.
  if (w % 2 == 1) quad->origin.x -= 0.5f;
  if (h % 2 == 1) quad->origin.y += 0.5f;
  quad->origin.x -= float(ax);
  quad->origin.y += float(ay);
  quad->setTextureRect(Rect{l, t, t + h, l + w});
  skins.push_back(quad);
}

void Texture::copyImageData(MemoryImageFile* image, Rect* sourceRect, Point* destPoint) {
  // A caller's rectangle is in source pixels, which match the image only while it has not been
  // halved. A null rectangle takes the image's present size, so it also works after halving.
  if (sourceRect) OXA_ASSERT(scaleFactor==1);
  Rect wholeImage{0, 0, image->height, image->width};
  Point origin;
  if (!sourceRect) sourceRect = &wholeImage;
  if (!destPoint) destPoint = &origin;
  OXA_ASSERT(destPoint->x+sourceRect->width()<=realWidth && destPoint->y+sourceRect->height()<=realHeight);
  // Never read outside the image, whatever rectangle a caller hands in.
  if (sourceRect->left < 0 || sourceRect->top < 0 || sourceRect->right > image->width ||
      sourceRect->bottom > image->height || destPoint->x < 0 || destPoint->y < 0)
    OXA_ERROR(formatString("Rectangle (%d, %d, %d, %d) does not lie inside the %dx%d image.", sourceRect->left,
                           sourceRect->top, sourceRect->right, sourceRect->bottom, image->width, image->height));
  if (sourceRect->width() <= 0 || sourceRect->height() <= 0) return;
  IDirect3DSurface8* pSurfaceLevel = nullptr;
  HRESULT r = dxTexture->GetSurfaceLevel(0, &pSurfaceLevel);
  if (FAILED(r)) OXA_DX_FAILURE(r, "dxTexture->GetSurfaceLevel(0,&pSurfaceLevel)");
  RECT destRectDX{destPoint->x, destPoint->y, destPoint->x + sourceRect->width(), destPoint->y + sourceRect->height()};
  RECT sourceRectDX{sourceRect->left, sourceRect->top, sourceRect->right, sourceRect->bottom};
  // Source and destination rectangles have the same size, so without a filter the texels are
  // copied one to one. The pitch is that of the whole image, even when only a part is copied.
  r = D3DXLoadSurfaceFromMemory(pSurfaceLevel, nullptr, &destRectDX, image->pImageData, D3DFMT_A8R8G8B8,
                                UINT(image->width) * sizeof(UColor), nullptr, &sourceRectDX, D3DX_FILTER_NONE, 0);
  if (FAILED(r))
    OXA_DX_FAILURE(r, "D3DXLoadSurfaceFromMemory( pSurfaceLevel, NULL, &destRectDX, sourceData->pImageData, "
                      "D3DFMT_A8R8G8B8, sourceData->width*sizeof(UColor), NULL, &sourceRectDX, D3DX_FILTER_NONE, 0 )");
  // GetSurfaceLevel added a reference, which has to be given back or the texture would never be
  // freed.
  pSurfaceLevel->Release();
}

void Texture::clear(Rect* rect, bool bColourMask) {
  Rect whole{0, 0, realHeight, realWidth};
  if (!rect) rect = &whole;
  // Clipped to the texture: a lock outside it would write into memory that is not ours.
  const int left = std::max(rect->left, 0), top = std::max(rect->top, 0);
  const int right = std::min(rect->right, realWidth), bottom = std::min(rect->bottom, realHeight);
  if (right <= left || bottom <= top) return;
  RECT rDX{left, top, right, bottom};
  D3DLOCKED_RECT locked;
  HRESULT r = dxTexture->LockRect(0, &locked, &rDX, D3DLOCK_DISCARD);
  if (FAILED(r)) OXA_DX_FAILURE(r, "dxTexture->LockRect(0,&locked,&rDX,D3DLOCK_DISCARD)");
  const uint32_t value = bColourMask ? OxaGraphics::D3DFORMAT2colormask(desc.Format) : 0;
  const int bits = OxaGraphics::D3DFORMAT2bits(desc.Format);
  // pBits points at the locked rectangle's top left texel, not the texture's, so x counts from 0.
  // Rows are stepped by Pitch because the device may make them longer than their texels need.
  uint8_t* row = static_cast<uint8_t*>(locked.pBits);
  for (int y = top; y < bottom; ++y, row += locked.Pitch) {
    // Formats other than 16 bits are written as 32-bit texels: the device only hands out
    // 16- and 32-bit formats for the ARGB textures asked for.
    if (bits == 16) {
      for (int x = 0; x < right - left; ++x) reinterpret_cast<uint16_t*>(row)[x] = uint16_t(value);
    } else {
      for (int x = 0; x < right - left; ++x) reinterpret_cast<uint32_t*>(row)[x] = value;
    }
  }
  dxTexture->UnlockRect(0);
}

void Texture::select() {
  // Only the first select in a frame adds to the statistics, but the texture is set on every call,
  // since another may have taken the stage in between.
  if (lastUsedFrame < oxa->frameCount) {
    ++oxa->statTexturesUsed;
    oxa->statTexels += int32_t(desc.Width * desc.Height);
    lastUsedFrame = oxa->frameCount;
  }
  oxa->pOxaGraphics->dxDevice->SetTexture(0, dxTexture);
}
