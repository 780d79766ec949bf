// Vertex buffers, textures and surfaces: system-memory copies, uploaded to GL when changed; a
// texture's copy goes once GL has it, unless it is locked again after.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "platform/d3d/GLHeaders.h"
#include "platform/d3d/LeakCheckPause.h"

// The 0 for an unknown format doubles as a refusal: CreateTexture and CreateImageSurface test for
// it, so the pitches and offsets computed from their objects use 2 or 4.
UINT bytesPerPixelOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: return 2;
    default: return 0;
  }
}

namespace {

struct GLFormat {
  GLint internal;
  GLenum format;
  GLenum type;
};

// The internal formats without alpha make the X formats sample as opaque whatever their unused
// bits hold. The default case serves X4R4G4B4 because CreateTexture has refused what
// bytesPerPixelOf does not know; a format added there needs its own case here, or it is uploaded
// as 4-4-4-4.
GLFormat glFormatOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
    case D3DFMT_X8R8G8B8: return {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
    case D3DFMT_R5G6B5: return {GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case D3DFMT_X1R5G5B5: return {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case D3DFMT_A1R5G5B5: return {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
    case D3DFMT_A4R4G4B4: return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    default: return {GL_RGB4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};  // X4R4G4B4
  }
}

// Right and bottom are exclusive, and an empty rectangle passes. The sign and order tests come
// first, so the casts to UINT see no negative number. With a width of 64, columns 60 to 64 pass
// and 60 to 65 fail.
bool rectInside(const RECT* r, UINT width, UINT height) {
  return r->left >= 0 && r->top >= 0 && r->left <= r->right && r->top <= r->bottom && UINT(r->right) <= width &&
         UINT(r->bottom) <= height;
}

}  // namespace

// ---- vertex buffers

HRESULT IDirect3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
  if (!data || locked) return D3DERR_INVALIDCALL;
  // Offset 0 with size 0 asks for the whole buffer; size 0 at another offset stays an empty range.
  if (size == 0 && offset == 0) size = UINT(bytes.size());
  // Added in 64 bits, since offset 0xFFFFFFF0 plus size 0x20 would wrap to 0x10 in 32 bits and
  // pass.
  if (uint64_t(offset) + size > bytes.size()) return D3DERR_INVALIDCALL;
  locked = true;
  *data = bytes.data() + offset;
  return D3D_OK;
}

HRESULT IDirect3DVertexBuffer8::Unlock() {
  if (!locked) return D3DERR_INVALIDCALL;
  locked = false;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0) return D3DERR_INVALIDCALL;
  *buffer = new IDirect3DVertexBuffer8(length);
  return D3D_OK;
}

// ---- textures

IDirect3DTexture8::IDirect3DTexture8(IDirect3DDevice8* d, UINT w, UINT h, D3DFORMAT f)
    : device(d), width(w), height(h), format(f), bytesPerPixel(bytesPerPixelOf(f)),
      pixels(size_t(w) * size_t(h) * bytesPerPixelOf(f)) {
  // The device lists the texture by plain pointer and the texture takes no reference on the
  // device, so the destructor has to remove the entry itself.
  device->liveTextures.push_back(this);
  glGenTextures(1, &glName);
}

IDirect3DTexture8::~IDirect3DTexture8() {
  if (!device) return;  // the device and its GL objects are gone already
  glDeleteTextures(1, &glName);
  if (atlasPage >= 0) device->releaseAtlasPlace(this);
  std::erase(device->liveTextures, this);
}

// Pages take only square A8R8G8B8 textures of exactly ATLAS_TEXELS. Once keepsCopy is set, because
// the program touched the texels after an upload, the texture stays out of the pages for good.
bool IDirect3DTexture8::fitsAtlas() const {
  return device && device->packTextures && device->atlasAvailable && !atlasRefused && !keepsCopy &&
         width == UINT(IDirect3DDevice8::ATLAS_TEXELS) && height == UINT(IDirect3DDevice8::ATLAS_TEXELS) &&
         format == D3DFMT_A8R8G8B8;
}

// Brings GL up to date in one of three ways: into an atlas cell, by the changed rectangles, or by
// specifying the whole image again. All three end by clearing the dirty state, so markDirty starts
// from an empty list.
void IDirect3DTexture8::upload() {
  if (!device) return;
  GLFormat f = glFormatOf(format);
  // A texture is changed in place only once it has left its page (any lock after its upload
  // takes it out), so a page's cell is written once.
  if (atlasPage < 0 && !uploaded && fitsAtlas()) device->placeInAtlas(this);
  LeakCheckPause pause;
  if (atlasPage >= 0) {
    device->uploadToAtlas(this);
  } else if (uploaded && !wholeDirty) {
    // Only the changed rectangles: a rewritten strip of a font cache costs its own texels, not
    // the whole texture's.
    if (boundAtPresent == device->presents && device->glCopiesTexels) {
      // Draws of this frame sample the object; a driver would wait for them before changing it
      // in place. A copy made on the GL side lets them finish with the old one.
      GLuint fresh = 0;
      glGenTextures(1, &fresh);
      glBindTexture(GL_TEXTURE_2D, fresh);
      // The null pointer allocates storage without filling it; the copy below needs a destination
      // of the same size and format.
      glTexImage2D(GL_TEXTURE_2D, 0, f.internal, GLsizei(width), GLsizei(height), 0, f.format, f.type, nullptr);
      // With GL's default maximum level the object would count as incomplete under a mipmapping
      // filter, and glCopyImageSubData refuses incomplete textures.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glCopyImageSubData(glName, GL_TEXTURE_2D, 0, 0, 0, 0, fresh, GL_TEXTURE_2D, 0, 0, 0, 0, GLsizei(width),
                         GLsizei(height), 1);
      glDeleteTextures(1, &glName);
      glName = fresh;
      // Filter and wrap settings belong to the GL object, and the fresh one starts with GL's
      // defaults. The remembered values go to -1, which matches no setting, so they are applied
      // again.
      glMag = glMin = glWrapU = glWrapV = -1;
    }
    glBindTexture(GL_TEXTURE_2D, glName);
    // The rectangles are read out of the full-width copy, so GL must step a whole texture row
    // between their lines. This is context-wide state and goes back to 0 after the loop, or later
    // uploads would be read with the wrong stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(width));
    for (const RECT& r : dirtyRects) {
      // In a texture 256 wide with 4 bytes per texel, a rectangle at left 16, top 2 starts at byte
      // (2 * 256 + 16) * 4 = 2112.
      const BYTE* from = pixels.data() + (size_t(r.top) * width + size_t(r.left)) * bytesPerPixel;
      glTexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.right - r.left, r.bottom - r.top, f.format, f.type, from);
      device->debugTexelsUploaded += uint64_t(r.right - r.left) * uint64_t(r.bottom - r.top);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  } else {
    if (uploaded) {
      // Draws already submitted may still sample the old texels. Changing them in place makes
      // GL wait for those draws; a new texture object lets them finish with the old one.
      glDeleteTextures(1, &glName);
      glGenTextures(1, &glName);
      glMag = glMin = glWrapU = glWrapV = -1;
    }
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, GLsizei(width), GLsizei(height), 0, f.format, f.type, pixels.data());
    // One level only: sampling must not ask for mipmaps the texture does not have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    device->debugTexelsUploaded += uint64_t(width) * uint64_t(height);
  }
  pause.end();
  uploaded = true;
  dirty = false;
  wholeDirty = false;
  dirtyRects.clear();
  device->textureDirty = true;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  // cpuTexels reads the texels back from GL if they are wanted again.
  if (!keepsCopy) std::vector<BYTE>().swap(pixels);  // GL holds them now
}

void IDirect3DTexture8::PreLoad() {
  if (device && dirty) upload();
}

// The caller's buffer must hold width * height texels, of 4 bytes each with asBgra and of
// bytesPerPixel otherwise. The internal format is reported before the paths split, so it is filled
// for atlas textures too.
void IDirect3DTexture8::readGLTexels(BYTE* out, bool asBgra, int* internalFormat) {
  const GLFormat f = glFormatOf(format);
  if (internalFormat) *internalFormat = f.internal;
  if (atlasPage >= 0) {
    device->readAtlasTexels(this, out);  // pages hold 32-bit BGRA texels only
    return;
  }
  LeakCheckPause pause;
  glBindTexture(GL_TEXTURE_2D, glName);
  if (asBgra) glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, out);
  else glGetTexImage(GL_TEXTURE_2D, 0, f.format, f.type, out);
  device->textureDirty = true;  // the stage's texture is bound again at the next draw
}

// Gives the system-memory texels, fetching them first if the upload dropped them: a texture in a
// page leaves it, any other is read back with readGLTexels. Returns null when there is nothing to
// fetch from, as when the device is gone and the copy with it.
BYTE* IDirect3DTexture8::cpuTexels() {
  // Taken before leaveAtlas, which may change the fields it is read from.
  const bool wasUploaded = uploaded || atlasPage >= 0;
  if (device && atlasPage >= 0) {
    // Changed or read here, the texture is one the program works on: its own object from now.
    device->leaveAtlas(this);
  } else if (pixels.empty()) {
    if (!device || !uploaded) return nullptr;
    pixels.resize(size_t(width) * size_t(height) * bytesPerPixel);
    readGLTexels(pixels.data());
  }
  if (pixels.empty()) return nullptr;
  // From the first access after an upload the copy stays, so a texture locked again and again is
  // not read back from GL each time.
  if (wasUploaded) keepsCopy = true;
  return pixels.data();
}

// Records a change for the next upload; null means the whole texture and an empty rectangle
// changes nothing. Rectangles must lie inside the texture, which LockRect and CopyRects check
// before they call.
void IDirect3DTexture8::markDirty(const RECT* rect) {
  if (rect && (rect->right <= rect->left || rect->bottom <= rect->top)) return;
  dirty = true;
  if (!uploaded) {
    const RECT r = rect ? *rect : RECT{0, 0, int32_t(width), int32_t(height)};
    // Until the first upload, written is the bounding box of all changes: {0,0,8,8} followed by
    // {16,4,24,12} gives {0,0,24,12}.
    written = anyWritten ? RECT{std::min(written.left, r.left), std::min(written.top, r.top),
                                std::max(written.right, r.right), std::max(written.bottom, r.bottom)}
                         : r;
    anyWritten = true;
  }
  if (wholeDirty) return;
  // A change that covers everything replaces the list, and upload then specifies the image anew
  // instead of patching it.
  if (!rect || (rect->left <= 0 && rect->top <= 0 && UINT(rect->right) >= width && UINT(rect->bottom) >= height)) {
    wholeDirty = true;
    dirtyRects.clear();
    return;
  }
  auto contains = [](const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
  };
  // No rectangle in the list lies inside another: a covered newcomer is dropped here, and the ones
  // it covers are erased below. Partly overlapping ones both stay, and their common texels are
  // sent twice.
  for (const RECT& r : dirtyRects)
    if (contains(r, *rect)) return;
  std::erase_if(dirtyRects, [&](const RECT& r) { return contains(*rect, r); });
  dirtyRects.push_back(*rect);
  // Many scattered changes go up as their bounding rectangle: one call instead of many.
  constexpr size_t MOST_RECTS = 8;
  // The ninth rectangle triggers the merge. The list then holds one entry and has room for seven
  // more before it merges again.
  if (dirtyRects.size() > MOST_RECTS) {
    RECT all = dirtyRects.front();
    for (const RECT& r : dirtyRects) {
      all.left = std::min(all.left, r.left);
      all.top = std::min(all.top, r.top);
      all.right = std::max(all.right, r.right);
      all.bottom = std::max(all.bottom, r.bottom);
    }
    dirtyRects.assign(1, all);
  }
}

// Reads what GL holds, so changes not yet uploaded do not show. Waiting draws are flushed before
// the texture binding is changed for the read.
bool IDirect3DTexture8::debugReadUploaded(BYTE* out) {
  if (!device || !uploaded || !out) return false;
  device->flushBatch();
  readGLTexels(out);
  return glGetError() == GL_NO_ERROR;
}

HRESULT IDirect3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level != 0 || !desc) return D3DERR_INVALIDCALL;
  desc->Format = format;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = 0;
  desc->Pool = D3DPOOL_MANAGED;
  desc->Size = width * height * bytesPerPixel;
  desc->Width = width;
  desc->Height = height;
  return D3D_OK;
}

// Hands out a pointer into the system-memory copy. The pitch is that of the full width even for a
// part, so the caller steps whole texture rows. Only one lock may be open at a time.
HRESULT IDirect3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* result, const RECT* rect, DWORD flags) {
  if (level != 0 || !result || locked) return D3DERR_INVALIDCALL;
  const bool readOnly = flags & D3DLOCK_READONLY;
  // Draws already made see the texture as it was; those of other textures may wait.
  if (device && !readOnly && batchesWaiting > 0) device->flushBatch();
  size_t offset = 0;
  if (rect) {
    if (!rectInside(rect, width, height)) return D3DERR_INVALIDCALL;
    offset = (size_t(rect->top) * width + size_t(rect->left)) * bytesPerPixel;
  }
  // Asked for only after the rectangle has passed, because cpuTexels may read back from GL, take
  // the texture out of its page and make it keep its copy, for read-only locks as well.
  BYTE* texels = cpuTexels();
  if (!texels) return D3DERR_INVALIDCALL;
  lockedRect = rect ? *rect : RECT{0, 0, int32_t(width), int32_t(height)};
  result->Pitch = int32_t(width * bytesPerPixel);
  result->pBits = texels + offset;
  locked = true;
  lockedReadOnly = readOnly;
  return D3D_OK;
}

HRESULT IDirect3DTexture8::UnlockRect(UINT level) {
  if (level != 0 || !locked) return D3DERR_INVALIDCALL;
  locked = false;
  if (!lockedReadOnly) markDirty(&lockedRect);  // uploaded at its next use
  return D3D_OK;
}

// Each call makes a new surface, which holds a reference on the texture and gives it back in its
// destructor. Surfaces of one texture share its lock state, since their LockRect forwards to it.
HRESULT IDirect3DTexture8::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
  if (level != 0 || !surface || !device) return D3DERR_INVALIDCALL;
  auto* s = new IDirect3DSurface8(IDirect3DSurface8::Kind::TextureLevel, device, width, height, format);
  s->texture = this;
  AddRef();
  *surface = s;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD, D3DFORMAT format, D3DPOOL,
                                        IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  // Levels 0 and 1 both give a single level. The size limit keeps the 32-bit byte count in
  // GetLevelDesc in range: 4096 * 4096 * 4 is 67108864.
  if (width == 0 || height == 0 || levels > 1 || width > 4096 || height > 4096) return D3DERR_INVALIDCALL;
  if (bytesPerPixelOf(format) == 0) return D3DERR_WRONGTEXTUREFORMAT;
  *texture = new IDirect3DTexture8(this, width, height, format);
  return D3D_OK;
}

// ---- surfaces

IDirect3DSurface8::IDirect3DSurface8(Kind k, IDirect3DDevice8* d, UINT w, UINT h, D3DFORMAT f)
    : kind(k), device(d), width(w), height(h), format(f) {
  device->AddRef();
  // Only image surfaces own texels. A texture level works on its texture's copy, and a back buffer
  // has none.
  if (kind == Kind::Image) pixels.resize(size_t(w) * size_t(h) * bytesPerPixelOf(f));
}

IDirect3DSurface8::~IDirect3DSurface8() {
  // The texture goes before the device: its destructor may still delete GL objects and give up its
  // atlas place through the device, which the next line may destroy.
  if (texture) texture->Release();
  device->Release();
}

HRESULT IDirect3DSurface8::GetDesc(D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{};
  desc->Format = format;
  desc->Pool = kind == Kind::Image ? D3DPOOL_SYSTEMMEM : kind == Kind::TextureLevel ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
  desc->Width = width;
  desc->Height = height;
  desc->Size = width * height * bytesPerPixelOf(format);
  return D3D_OK;
}

HRESULT IDirect3DSurface8::LockRect(D3DLOCKED_RECT* lockedRect, const RECT* rect, DWORD flags) {
  // Forwarded so that the texture's own lock flag and dirty rectangles apply; this surface's
  // locked stays unused for the kind.
  if (kind == Kind::TextureLevel) return texture->LockRect(0, lockedRect, rect, flags);
  if (kind == Kind::BackBuffer || !lockedRect || locked) return D3DERR_INVALIDCALL;
  UINT bpp = bytesPerPixelOf(format);
  size_t offset = 0;
  if (rect) {
    if (!rectInside(rect, width, height)) return D3DERR_INVALIDCALL;
    offset = (size_t(rect->top) * width + size_t(rect->left)) * bpp;
  }
  lockedRect->Pitch = int32_t(width * bpp);
  lockedRect->pBits = pixels.data() + offset;
  locked = true;
  return D3D_OK;
}

HRESULT IDirect3DSurface8::UnlockRect() {
  if (kind == Kind::TextureLevel) return texture->UnlockRect(0);
  if (!locked) return D3DERR_INVALIDCALL;
  locked = false;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  // At the limit an image takes 16384 * 16384 * 4 = 1073741824 bytes, which still fits the 32-bit
  // Size of GetDesc.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || bytesPerPixelOf(format) == 0)
    return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface8(IDirect3DSurface8::Kind::Image, this, width, height, format);
  return D3D_OK;
}

// The surface describes the back buffer's size and format only; LockRect and CopyRects both refuse
// it.
HRESULT IDirect3DDevice8::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (index != 0) return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface8(IDirect3DSurface8::Kind::BackBuffer, this, params.BackBufferWidth,
                                   params.BackBufferHeight, params.BackBufferFormat);
  return D3D_OK;
}

// ---- rectangle copies

namespace {
// A borrowed view of an image's or a texture's copy, so that CopyRects treats both alike. It is
// valid only while the owner's pixel vector is left alone.
struct Texels {
  BYTE* data;
  UINT width, height;
};
}  // namespace

// Works in two passes: every rectangle is checked before the first texel is copied, so a bad one
// in the middle leaves the destination's texels unchanged. Rows are moved as raw bytes, which is
// why the formats must be equal.
HRESULT IDirect3DDevice8::CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                                    IDirect3DSurface8* dest, const POINT* destPoints) {
  if (!source || !dest || source->format != dest->format) return D3DERR_INVALIDCALL;
  auto texelsOf = [](IDirect3DSurface8* s, Texels* out) {
    if (s->kind == IDirect3DSurface8::Kind::TextureLevel) {
      if (s->texture->locked) return false;
      BYTE* texels = s->texture->cpuTexels();
      if (!texels) return false;
      *out = Texels{texels, s->texture->width, s->texture->height};
      return true;
    }
    if (s->kind != IDirect3DSurface8::Kind::Image || s->locked) return false;
    *out = Texels{s->pixels.data(), s->width, s->height};
    return true;
  };
  Texels from, to;
  if (!texelsOf(source, &from) || !texelsOf(dest, &to)) return D3DERR_INVALIDCALL;
  const RECT whole{0, 0, int32_t(from.width), int32_t(from.height)};
  // Without rectangles the whole source is copied once, whatever count says; destPoints, if given,
  // then supplies its first point.
  if (!sourceRects) count = 1;
  auto rectAt = [&](UINT i) { return sourceRects ? sourceRects[i] : whole; };
  auto destAt = [&](UINT i) {
    const RECT r = rectAt(i);
    const POINT p = destPoints ? destPoints[i] : POINT{r.left, r.top};
    // In 64 bits: a point far out must not wrap round into the surface.
    return std::pair<int64_t, int64_t>{p.x, p.y};
  };
  for (UINT i = 0; i < count; ++i) {
    const RECT r = rectAt(i);
    if (!rectInside(&r, from.width, from.height)) return D3DERR_INVALIDCALL;
    const auto [x, y] = destAt(i);
    // Nothing is clipped: 8 columns placed at x 60 of a destination 64 wide end at 68, and the
    // call fails.
    if (x < 0 || y < 0 || x + (r.right - r.left) > int64_t(to.width) || y + (r.bottom - r.top) > int64_t(to.height))
      return D3DERR_INVALIDCALL;
  }
  // Draws already made see a destination texture as it was; other draws may wait.
  if (dest->kind == IDirect3DSurface8::Kind::TextureLevel && dest->texture->batchesWaiting > 0) flushBatch();
  const UINT bpp = bytesPerPixelOf(source->format);
  std::vector<BYTE> row;
  for (UINT i = 0; i < count; ++i) {
    const RECT r = rectAt(i);
    const auto [x, y] = destAt(i);
    const size_t rowBytes = size_t(r.right - r.left) * bpp;
    const int rows = r.bottom - r.top;
    if (rowBytes == 0 || rows == 0) continue;
    // Rows of one surface may overlap: go the way that reads every row before it is written.
    const bool upwards = from.data == to.data && y > r.top;
    for (int k = 0; k < rows; ++k) {
      // Moving 10 rows from top 0 to y 4 starts with row 9 going to 13. Downwards, row 0 would
      // overwrite row 4 before it was read.
      const int j = upwards ? rows - 1 - k : k;
      const BYTE* src = from.data + (size_t(r.top + j) * from.width + size_t(r.left)) * bpp;
      BYTE* dst = to.data + (size_t(y + j) * to.width + size_t(x)) * bpp;
      // With y equal to r.top, a row may overlap itself sideways, which memcpy does not allow.
      std::memmove(dst, src, rowBytes);
    }
    if (dest->kind == IDirect3DSurface8::Kind::TextureLevel) {
      // In the destination's coordinates, so that only the texels written here are uploaded again.
      const RECT written{int32_t(x), int32_t(y), int32_t(x + (r.right - r.left)), int32_t(y + rows)};
      dest->texture->markDirty(&written);
    }
  }
  return D3D_OK;
}
