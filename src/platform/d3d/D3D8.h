#pragma once
// A Direct3D-8-shaped device over OpenGL 2.1 (compatibility profile) in an SDL2 window.
// Only what the graphics code calls exists; results follow the original's conventions
// (D3D_OK, D3DERR_*), so the callers' error paths run unchanged.
//
// Objects are reference counted: Release() drops a reference and deletes the object at zero.
// Vertex buffers keep a system-memory copy. A texture's texels live in system memory until
// they go up to GL, then only in GL (the context outlives a device reset): a lock reads them
// back, and a texture locked again after its upload keeps its copy from then on, as one
// rewritten while the program runs would only read it back again. A texture does not hold its
// device (the device holds the texture bound to it, and the two must not keep each other
// alive); one that outlives its device only frees memory.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/d3d/D3D8Types.h"

class IDirect3DDevice8;

class D3DRefCounted {
 public:
  D3DRefCounted() = default;
  D3DRefCounted(const D3DRefCounted&) = delete;
  D3DRefCounted& operator=(const D3DRefCounted&) = delete;
  UINT AddRef() { return ++refs; }
  UINT Release() {
    UINT left = --refs;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~D3DRefCounted() = default;

 private:
  UINT refs = 1;
};

class IDirect3DVertexBuffer8 : public D3DRefCounted {
 public:
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
  HRESULT Unlock();
  UINT getLength() const { return UINT(bytes.size()); }

 private:
  friend class IDirect3DDevice8;
  explicit IDirect3DVertexBuffer8(UINT length) : bytes(length) {}
  std::vector<BYTE> bytes;
  bool locked = false;
};

class IDirect3DSurface8;

class IDirect3DTexture8 : public D3DRefCounted {
 public:
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect(UINT level);
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface);
  UINT GetLevelCount() const { return 1; }
  // Sends changed texels to GL now rather than at the texture's first draw, and so lets go of
  // the system-memory copy of a texture that has not been locked since its upload.
  void PreLoad();

  // Layer extra: whether the texels are held in system memory as well as in GL.
  bool debugHoldsCopy() const { return !pixels.empty(); }
  // Layer extra: whether the texels lie in one of the device's shared pages.
  bool debugPacked() const { return atlasPage >= 0; }
  // Layer extra: the texels the GL object holds, rows from the top in the texture's format
  // (false before the first upload).
  bool debugReadUploaded(BYTE* out);

 private:
  friend class IDirect3DDevice8;
  friend class IDirect3DSurface8;
  IDirect3DTexture8(IDirect3DDevice8* device, UINT width, UINT height, D3DFORMAT format);
  ~IDirect3DTexture8() override;
  void upload();
  // The system-memory texels, read back from GL first when they were let go; null when they
  // cannot be had (the device is gone).
  BYTE* cpuTexels();
  // Marks texels as changed since the last upload; null means all of them.
  void markDirty(const RECT* rect);

  IDirect3DDevice8* device;
  UINT width, height;
  D3DFORMAT format;
  UINT bytesPerPixel;
  std::vector<BYTE> pixels;
  unsigned glName = 0;
  bool locked = false;
  bool dirty = true;
  bool uploaded = false;        // the GL object has held the texels once
  bool keepsCopy = false;       // locked after an upload: the copy stays
  bool lockedReadOnly = false;  // the open lock changes nothing
  RECT lockedRect{};            // what the open lock may change
  // The device's shared page this texture's texels lie in (-1 while it has a GL object of its
  // own) and where: the page holds the texels written before the upload (the rest are
  // transparent black) with a border round them. One drawn or changed in a way the page
  // cannot show leaves it for good.
  int atlasPage = -1, atlasX = 0, atlasY = 0;
  RECT atlasExtent{};
  bool atlasRefused = false;
  RECT written{};  // the texels written since creation, until the first upload
  bool anyWritten = false;
  bool fitsAtlas() const;
  // The texels GL holds, rows from the top: in the format's GL layout, or as 32-bit BGRA
  // whatever the format (a frame's record keeps them so); *internalFormat, when asked for,
  // gets the GL format they are stored in.
  void readGLTexels(BYTE* out, bool asBgra = false, int* internalFormat = nullptr);
  uint64_t boundAtPresent = ~uint64_t(0);  // the device's present count at its last draw
  // Whether batches gathered with this texture wait to be drawn: only these must go out before
  // its texels change.
  int batchesWaiting = 0;
  // What changed since the last upload, when it is less than the whole texture: a font cache
  // rewrites one strip of a large texture at a time.
  std::vector<RECT> dirtyRects;
  bool wholeDirty = true;
  // Sampler state last written to the GL object, so binds change only what differs.
  int glMag = -1, glMin = -1, glWrapU = -1, glWrapV = -1;
};

// An image surface in system memory, a level of a texture, or the device's back buffer.
class IDirect3DSurface8 : public D3DRefCounted {
 public:
  HRESULT GetDesc(D3DSURFACE_DESC* desc);
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
  HRESULT UnlockRect();

  enum class Kind { Image, TextureLevel, BackBuffer };
  Kind getKind() const { return kind; }
  IDirect3DDevice8* getDevice() const { return device; }

 private:
  friend class IDirect3DDevice8;
  friend class IDirect3DTexture8;
  IDirect3DSurface8(Kind kind, IDirect3DDevice8* device, UINT width, UINT height, D3DFORMAT format);
  ~IDirect3DSurface8() override;

  Kind kind;
  IDirect3DDevice8* device;
  IDirect3DTexture8* texture = nullptr;  // held for a texture level
  UINT width, height;
  D3DFORMAT format;
  std::vector<BYTE> pixels;  // image surfaces; the back buffer is read on lock
  bool locked = false;
};

class IDirect3DDevice8 : public D3DRefCounted {
 public:
  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
  HRESULT Present(const RECT* source, const RECT* dest, WindowHandle window, const void* dirtyRegion);
  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);

  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
  HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture);
  HRESULT SetVertexShader(DWORD fvf);
  DWORD GetVertexShader() const { return fvf; }
  // The bound texture with a reference added, or null.
  IDirect3DTexture8* GetTexture(DWORD stage);
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* data, UINT stride);

  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer8** buffer);
  // A new texture's texels are transparent black.
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture8** texture);
  HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface);
  HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface);
  // Copies texel rectangles between image surfaces or texture levels of one format, without
  // filtering; null rectangles mean the whole source, null points the same places. Every
  // rectangle is checked against both surfaces before anything is copied.
  HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count, IDirect3DSurface8* dest,
                    const POINT* destPoints);

  UINT GetAvailableTextureMem();
  HRESULT ValidateDevice(DWORD* passes);
  void SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp);

  // Layer extras (no counterpart on the original platform).
  // Reads the back buffer as 32-bit BGRA rows from the top; alpha is 0xFF for formats without it.
  bool readBackBuffer(BYTE* bgra, int pitch);
  const D3DPRESENT_PARAMETERS& getPresentParameters() const { return params; }
  // Makes the device lost, as a display change or a minimised full-screen window would.
  void debugLoseDevice();
  // 256 x 256 textures of 32-bit texels (a texture of the original's size limit and every tile
  // of a larger picture) share GL textures, pages of many side by side, so that draws of one
  // state over several of them go to GL as one draw. A page holds the texels written before
  // the texture's upload (the rest are transparent black) and a texel of border round them:
  // the texture's texels next to them, across its edge where wrapping addressing reads the
  // other side. A draw whose filtering reads no further than that, with wrapping addressing,
  // samples the page; any other draw of the texture, or a change to it after its upload, gives
  // it a GL object of its own. Once the last page settles (see ATLAS_SETTLED_PRESENTS) it is cut
  // to the rows it holds. Set before textures go up.
  bool packTextures = true;
  // Presents without a new place after which the last page is cut to the rows it holds (in
  // steps of 32): GL keeps every texel of a page resident, used or not. A cut page takes what
  // still fits in its rows; anything more begins a page.
  static constexpr uint64_t ATLAS_SETTLED_PRESENTS = 8;
  // Rows each shared page holds in GL (see packTextures), in the pages' order.
  std::vector<int> debugAtlasPageRows() const;
  // Draws accepted since creation (each with at least one whole primitive).
  uint64_t debugDrawCalls = 0;
  // GL draws that gathered triangles went out in since creation, and the triangles they drew
  // (those wholly beyond one side of the clip volume left out).
  uint64_t debugBatchesDrawn = 0;
  uint64_t debugTrianglesDrawn = 0;
  // Times gathered batches were handed to GL since creation (a frame's end does it once; a
  // texture changed while batches that sample it wait does it before).
  uint64_t debugFlushes = 0;
  // Texels sent from memory to GL textures since creation (copies between GL objects aside).
  uint64_t debugTexelsUploaded = 0;
  // Waits for GL to fill what it was given while the last page may still be cut.
  uint64_t debugFillsAwaited = 0;
  // While set, the calling thread's CPU time in flushBatch (the gathered batches handed to GL,
  // the driver's vertex work with them) is added here, in milliseconds: a frame benchmark tells
  // it apart from the scene's walk that gathers them.
  double* debugFlushCpuMs = nullptr;
  // Submits the triangles gathered so far; every clear, read and present does it, and so does
  // the next draw whose state differs from theirs.
  void flushBatch();

  // The fixed-function state a gathered draw goes out with, as GL names it: what decides which
  // pixels the draw fills and what it writes there.
  struct GLDrawState {
    unsigned texture = 0;  // GL texture object; the white one when none is set
    bool blend = false, alphaTest = false, dither = false;
    unsigned srcBlend = 0, dstBlend = 0, alphaFunc = 0;
    float alphaRef = 0;
    unsigned cullFace = 0;  // 0 when no face is culled
    int combineRgb = 0, rgbSource0 = 0, rgbSource1 = 0, combineAlpha = 0, alphaSource0 = 0, alphaSource1 = 0;
    float factor[4] = {};
    int magFilter = 0, minFilter = 0, wrapS = 0, wrapT = 0;
    bool operator==(const GLDrawState&) const = default;
  };
  // Sets the blending, alpha test, dithering, culling and combiner of g where they differ from
  // a, the state GL holds (all of them, and the combiner's mode, when all is set); the texture
  // and its sampler are left to the caller. The device's draws and the benchmarks' bare loops
  // set their states through it alike.
  static void applyGLStateChanges(const GLDrawState& g, const GLDrawState& a, bool all);
  // While set, every draw that joins a batch is written here as GL receives it: its state, its
  // triangles' corners in clip space (three a triangle) and, once for each texture, the texels
  // GL holds. A benchmark replays a frame's pixels through bare GL from it.
  struct DebugCapture {
    struct Corner {
      float x, y, z, w;
      DWORD color;  // BGRA bytes
      float u, v;
    };
    struct Draw {
      GLDrawState state;
      int texture = -1;  // into textures; -1 for the white texture
      std::span<const Corner> corners;  // in the capture's blocks
    };
    struct Texels {
      unsigned glName = 0;
      int width = 0, height = 0;
      int internalFormat = 0;      // as GL stores them
      std::vector<uint32_t> bgra;  // rows from the top
    };
    std::vector<Draw> draws;
    std::vector<Texels> textures;
    // Each recorded texture's place in textures by its GL object, so a draw finds its own in one
    // look-up, as many as the frames sample.
    std::unordered_map<unsigned, int> textureIndex;
    bool bOther = false;  // a draw went out another way (not gathered): the record is not the frame
    // Room for that many more draws and corners, taken and written now: a frame recorded then
    // costs no allocation and no first touch of its memory.
    void reserve(size_t moreDraws, size_t moreCorners);
    // Room for n corners that stays where it is.
    Corner* room(size_t n);

   private:
    static constexpr size_t BLOCK_CORNERS = size_t(1) << 16;
    // Corners in blocks that never move, a draw's in one block.
    std::vector<std::unique_ptr<Corner[]>> blocks;
    std::vector<size_t> blockSizes;
    size_t block = 0, used = 0;  // the block being filled and the corners taken in it
  };
  DebugCapture* debugCapture = nullptr;

 private:
  friend class IDirect3D8;
  friend class IDirect3DTexture8;
  IDirect3DDevice8() = default;
  ~IDirect3DDevice8() override;
  HRESULT create(WindowHandle window, const D3DPRESENT_PARAMETERS& parameters);
  void applyPresentation();
  void applyState(bool factorInVertices);
  GLDrawState glStateOf(bool factorInVertices) const;
  struct InputVertex;
  struct BatchVertex;
  static BatchVertex toClip(const InputVertex& p, const D3DMATRIX& m, DWORD factor, bool factorInVertices);
  void captureDraw(D3DPRIMITIVETYPE type, UINT count, const BatchVertex* clip, bool factorInVertices);
  // Ends the gathered batch without drawing it.
  void dropBatch();
  void applyTransforms(bool clipOnCpu);
  D3DMATRIX glProjection() const;
  bool appendToBatch(D3DPRIMITIVETYPE type, UINT primitiveCount, const BYTE* data);
  bool renderStatesAsBatchBegan() const;
  void bindStageTexture();
  void applyGLState(const GLDrawState& g);
  void bindTexture(IDirect3DTexture8* texture, const GLDrawState& sampler);
  // Pages of textures side by side (see packTextures), seven places of a whole texture and its
  // border across and room for smaller ones beside them, filled bottom-left along a skyline (the
  // lowest edge of what each column holds): what a page takes up is what it holds and the holes
  // the skyline leaves under it.
  struct AtlasPage {
    struct Span {
      int x, width, y;  // columns [x, x + width) are taken below row y
    };
    unsigned glName = 0;
    std::vector<Span> skyline;  // left to right, over the whole width
    int top = 0;                // rows below the highest place
    int rows = 0;               // rows GL holds: ATLAS_ROWS until the page is cut
    int residents = 0;          // textures in it: at none it starts empty again
    bool emptied = false;
    uint64_t placedAtPresent = 0;  // the device's present count when the last place was taken
    bool sampled = false;          // GL has drawn with its present storage
    int glMag = -1, glMin = -1;
  };
  // Sides of powers of two: a page's coordinates then carry a texture's own without rounding
  // of their own (filter weights come out as the texture alone gives them).
  static constexpr int ATLAS_TEXELS = 256, ATLAS_WIDTH = 2048, ATLAS_ROWS = 2048;
  bool atlasAvailable = false;  // GL's textures can be that large
  std::vector<AtlasPage> atlasPages;
  // The page's GL object made again with that many rows, the held ones copied over (all of them
  // fit in it); false when GL cannot copy between textures.
  bool resizeAtlasPage(AtlasPage& page, int rows);
  // The last page cut to its rows once it has settled (see ATLAS_SETTLED_PRESENTS).
  void trimSettledAtlasPage();
  // The rows a cut leaves the page: those below its highest place, in steps so that a cut is
  // worth its copy.
  static int rowsToKeep(const AtlasPage& page);
  // Called before GL is given a clear or a draw. While the last page may still be cut, waits
  // for what GL was given before to be filled: before the first draw with the page, then once
  // a frame. The software GL keeps the textures each frame sampled until it takes that frame's
  // slot again, and it takes the first free slot: a frame begun while the one before is still
  // being filled goes to another slot, which can then hold a cut page's old storage (16 MB) for
  // good. Frames waited for take one slot, which the first frame after the cut takes again
  // (unless the software GL sends a frame on in parts of its own accord, as it does past 64 MB of
  // textures: then a part can still take another slot).
  void awaitFillBeforeCut();
  uint64_t fillAwaitedAtPresent = ~uint64_t(0);
  bool placeInAtlas(IDirect3DTexture8* texture);
  void uploadToAtlas(IDirect3DTexture8* texture);
  // A packed texture's texels as a whole texture, rows from the top.
  void readAtlasTexels(const IDirect3DTexture8* texture, BYTE* bgra);
  void releaseAtlasPlace(IDirect3DTexture8* texture);
  // The texture's texels back in memory and bound for a GL object of its own.
  void leaveAtlas(IDirect3DTexture8* texture);
  HRESULT draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const BYTE* data, UINT stride);

  enum class Loss { None, Lost, NotReset };
  WindowHandle window = nullptr;
  void* glContext = nullptr;
  D3DPRESENT_PARAMETERS params;
  Loss loss = Loss::None;
  bool inScene = false;
  DWORD renderStates[D3DRS_COUNT] = {};
  DWORD stageStates[D3DTSS_COUNT] = {};
  D3DMATRIX world{}, view{}, projection{};
  IDirect3DTexture8* stageTexture = nullptr;
  IDirect3DVertexBuffer8* stream = nullptr;
  UINT streamStride = 0;
  DWORD fvf = 0;
  unsigned whiteTexture = 0;
  std::vector<IDirect3DTexture8*> liveTextures;
  // Consecutive triangle draws with the same state go to GL as one indexed draw: positions
  // taken to clip space here (so transform changes need no new batch), and the texture factor
  // written into the colours where the stage reads it.
  struct InputVertex {
    float x, y, z;
    DWORD color;
    float u, v;
  };
  struct BatchVertex {
    BatchVertex() {}  // left unset: every one is written as it is gathered
    float x, y, z, w;
    DWORD color;
    float u, v;
  };
  std::vector<BatchVertex> batch;       // the first batchVertexCount are gathered
  std::vector<uint32_t> batchIndices;  // three a triangle, into batch; the first batchIndexCount
  std::vector<uint8_t> clipSides;      // the sides of the clip volume each vertex of a draw lies beyond
  size_t batchVertexCount = 0, batchIndexCount = 0;
  bool batchFactorInVertices = false;
  // The GL buffer objects a flush puts the gathered vertices and indices in, whether the vertex
  // one is bound, and whether GL's vertex arrays point into it.
  unsigned batchBuffers[2] = {};
  bool batchBufferBound = false, glArraysInBuffers = false;
  // The batches gathered since GL last drew: each with its state, its texture (a reference the
  // stage may let go of before the batch is drawn) and where its vertices and indices begin.
  // A rectangle of the screen in normalised device coordinates; empty until a point is added.
  struct ScreenBox {
    float left = 1, right = -1, bottom = 1, top = -1;
    static ScreenBox whole() { return ScreenBox{-1, 1, -1, 1}; }
    void add(float x, float y) {
      left = x < left ? x : left, right = x > right ? x : right;
      bottom = y < bottom ? y : bottom, top = y > top ? y : top;
    }
    void join(const ScreenBox& b) {
      if (b.left > b.right) return;
      add(b.left, b.bottom), add(b.right, b.top);
    }
    // Whether the two may fill a pixel in common: they lie less than the margins apart.
    bool meets(const ScreenBox& b, float marginX, float marginY) const {
      return left <= b.right + marginX && b.left <= right + marginX && bottom <= b.top + marginY &&
             b.bottom <= top + marginY;
    }
  };
  static constexpr size_t NO_BATCH = ~size_t(0);
  struct PendingBatch {
    GLDrawState state;
    IDirect3DTexture8* texture;  // null for a page's or the white texture
    int page;                    // the page sampled, or -1
    size_t firstVertex, firstIndex;
    ScreenBox box;  // what its triangles may fill
    size_t next = NO_BATCH;  // the following batch of its group
  };
  std::vector<PendingBatch> pendingBatches;
  // The GL draws a flush makes: batches of one state and texture, drawn at the place of the
  // first of them, with where they lie in the buffers as written.
  struct BatchGroup {
    size_t first, last;  // batches
    ScreenBox box;       // what they may fill together
    size_t firstVertex = 0, vertexEnd = 0, firstIndex = 0, indexEnd = 0;
  };
  std::vector<BatchGroup> batchGroups;
  // Groups a batch looks back over for one of its own state (see joinBatches).
  static constexpr size_t JOIN_LOOK_BACK = 32;
  // Puts the pending batches in groups: each with the nearest one before it of its state and
  // texture when nothing drawn between may fill a pixel of it.
  void joinBatches();
  // Where the buffers' contents are written when GL will not map them.
  std::vector<BatchVertex> unmappedVertices;
  std::vector<uint32_t> unmappedIndices;
  // Every texture the pending batches sample, a reference held on each (so their cells stay).
  std::vector<IDirect3DTexture8*> pendingTextures;
  bool batchOpen = false;  // the last pending batch takes more draws of its state
  // The render states, stage states and texture the last batch was begun with, and whether any
  // changed since. A change undone before the next draw splits nothing.
  DWORD batchRenderStates[D3DRS_COUNT] = {};
  DWORD batchStageStates[D3DTSS_COUNT] = {};
  // Which render states differ from the open batch's, and how many: kept as each is set, so a
  // draw asks in one step instead of comparing every state.
  std::bitset<D3DRS_COUNT> renderStatesOffBatch;
  int renderStatesOffBatchCount = 0;
  // What the open batch samples: its texture, or a page (texture null).
  IDirect3DTexture8* batchTexture = nullptr;
  int batchPage = -1;
  bool batchStateChanged = false;
  // Whether stage 0 reads the texture factor or the vertex colour, worked out once a change.
  bool stageArgsKnown = false, stageUsesFactor = false, stageUsesDiffuse = false;
  bool glFactorInVertices = false;
  bool glWorldOnCpu = false;
  // The GL state last set, so that a new batch sets only what differs.
  GLDrawState glApplied;
  bool glAppliedKnown = false;
  D3DMATRIX viewToClip{}, worldToClip{};
  bool viewToClipDirty = true, worldToClipDirty = true;
  bool stateDirty = true;
  bool transformDirty = true;
  bool textureDirty = true;
  // Presents so far: a texture drawn with since the last one is sampled by this frame's draws.
  uint64_t presents = 0;
  // GL copies texels between texture objects (4.3 or ARB_copy_image).
  bool glCopiesTexels = false;
};

class IDirect3D8 : public D3DRefCounted {
 public:
  UINT GetAdapterModeCount(UINT adapter);
  HRESULT EnumAdapterModes(UINT adapter, UINT mode, D3DDISPLAYMODE* result);
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* result);
  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier);
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, WindowHandle focusWindow, DWORD behaviour,
                       D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice8** device);

 private:
  friend IDirect3D8* Direct3DCreate8(UINT);
  friend IDirect3D8* Direct3DCreate8WithModes(const std::vector<D3DDISPLAYMODE>&, const D3DDISPLAYMODE&);
  IDirect3D8() = default;
  ~IDirect3D8() override;
  std::vector<D3DDISPLAYMODE> modes;
  D3DDISPLAYMODE desktop;
  char driverName[64] = {};
};

// Null when the video system cannot start (no display and no offscreen driver).
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
// An adapter with a given mode list and desktop mode, for exercising mode selection.
// Its devices draw through the real video system like any other.
IDirect3D8* Direct3DCreate8WithModes(const std::vector<D3DDISPLAYMODE>& modes, const D3DDISPLAYMODE& desktop);

// The name of a result code, "Unknown" for codes outside the table.
const char* DXGetErrorString8(HRESULT result);

// Bytes per pixel of a texture format the device supports; 0 for any other.
UINT bytesPerPixelOf(D3DFORMAT format);
