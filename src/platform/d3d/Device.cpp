// The device: presentation, scene, clears, state and drawing over the fixed-function pipeline.
//
// Direct3D conventions kept here so that callers see the original behaviour:
// - matrices are row-major for row vectors; GL reads the same 16 floats column-major, which is
//   the transpose, so they are loaded unchanged;
// - clip-space depth runs 0..w (GL: -w..w) and a pixel's centre lies on whole screen
//   coordinates (GL: half-way), both folded into the projection loaded into GL;
// - with no texture bound, the texture argument reads opaque white.
#include <SDL.h>
#include <time.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/d3d/D3D8.h"
#include "platform/d3d/GLHeaders.h"
#include "platform/d3d/LeakCheckPause.h"
#include "platform/window/MainWindow.h"

namespace {

void identity(D3DMATRIX& m) {
  std::memset(&m, 0, sizeof m);
  m._11 = m._22 = m._33 = m._44 = 1.0f;
}

D3DMATRIX multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

GLenum glBlend(DWORD b) {
  switch (b) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLenum glCompare(DWORD c) {
  switch (c) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

GLint glSource(DWORD arg, bool factorInVertices) {
  switch (arg & 0xF) {
    case D3DTA_TEXTURE: return GL_TEXTURE;
    case D3DTA_TFACTOR: return factorInVertices ? GL_PRIMARY_COLOR : GL_CONSTANT;
    default: return GL_PRIMARY_COLOR;  // diffuse; "current" on stage 0 is the diffuse colour
  }
}

// One channel group (colour or alpha) of stage 0 as a GL combiner: its mode and two sources.
void combinerOf(DWORD op, DWORD arg1, DWORD arg2, bool factorInVertices, int* mode, int* s0, int* s1) {
  *mode = GL_MODULATE;
  *s0 = glSource(arg1, factorInVertices), *s1 = glSource(arg2, factorInVertices);
  switch (op) {
    case D3DTOP_SELECTARG1: *mode = GL_REPLACE; break;
    case D3DTOP_SELECTARG2: *mode = GL_REPLACE, *s0 = *s1; break;
    case D3DTOP_DISABLE: *mode = GL_REPLACE, *s0 = GL_PRIMARY_COLOR; break;
    case D3DTOP_ADD: *mode = GL_ADD; break;
    default: break;
  }
}

void enable(GLenum capability, bool on) {
  if (on) glEnable(capability);
  else glDisable(capability);
}

GLint glFilter(DWORD f) { return f == D3DTEXF_POINT || f == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR; }
GLint glWrap(DWORD a) {
  return a == D3DTADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : a == D3DTADDRESS_MIRROR ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

}  // namespace

HRESULT IDirect3DDevice8::create(WindowHandle w, const D3DPRESENT_PARAMETERS& parameters) {
  window = w;
  auto* sdlWindow = static_cast<SDL_Window*>(window);
  if (!(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL)) return D3DERR_INVALIDCALL;
#ifdef __GLIBC__
  // A software GL keeps texture storage in the process's heap. Pages of textures (megabytes
  // each) are made, cut and let go: from mappings of their own they go back to the system when
  // freed, where the heap would keep their room. A fixed threshold also keeps the allocator
  // from raising it to the largest block freed, which would draw them into the heap. Fixing it
  // fixes the trim threshold too, at a size every frame's blocks would cross, giving the heap's
  // top back and faulting it in again each frame: the heap is trimmed when a page is cut instead.
  mallopt(M_MMAP_THRESHOLD, 2 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  {
    LeakCheckPause pause;
    glContext = SDL_GL_CreateContext(sdlWindow);
    if (glContext) SDL_GL_MakeCurrent(sdlWindow, static_cast<SDL_GLContext>(glContext));
  }
  if (!glContext) return D3DERR_NOTAVAILABLE;
  params = parameters;
  identity(world);
  identity(view);
  identity(projection);
  // The original device's defaults for the states callers rely on.
  renderStates[D3DRS_ALPHABLENDENABLE] = 0;
  renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  renderStates[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
  renderStates[D3DRS_LIGHTING] = 1;
  renderStates[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
  stageStates[D3DTSS_COLOROP] = D3DTOP_MODULATE;
  stageStates[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  stageStates[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  stageStates[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
  stageStates[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  stageStates[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  stageStates[D3DTSS_ADDRESSU] = stageStates[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
  stageStates[D3DTSS_MAGFILTER] = stageStates[D3DTSS_MINFILTER] = D3DTEXF_POINT;

  LeakCheckPause pause;
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  const GLubyte white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  // The context may be newer than the 2.1 asked for; copies between textures came with 4.3.
  int major = 0, minor = 0;
  if (const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
    std::sscanf(version, "%d.%d", &major, &minor);
  glCopiesTexels = major > 4 || (major == 4 && minor >= 3) || SDL_GL_ExtensionSupported("GL_ARB_copy_image");
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  atlasAvailable = largest >= ATLAS_WIDTH;
  pause.end();
  applyPresentation();
  return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_DRIVERINTERNALERROR;
}

IDirect3DDevice8::~IDirect3DDevice8() {
  dropBatch();
  if (stageTexture) stageTexture->Release();
  if (stream) stream->Release();
  for (IDirect3DTexture8* t : liveTextures) t->device = nullptr;
  if (glContext) {
    LeakCheckPause pause;
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (batchBuffers[0]) glDeleteBuffers(2, batchBuffers);
    for (const AtlasPage& page : atlasPages) glDeleteTextures(1, &page.glName);
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
  }
}

void IDirect3DDevice8::applyPresentation() {
  int w = int(params.BackBufferWidth), h = int(params.BackBufferHeight);
  if (window == platform::mainWindow()) {
    WindowHandle fitted = platform::fitMainWindowSurface(w, h);
    if (fitted != window) {
      window = fitted;
      SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window), static_cast<SDL_GLContext>(glContext));
    }
  }
  if (params.Windowed) {
    platform::setWindowFullScreen(window, false, w, h);
    SDL_SetWindowSize(static_cast<SDL_Window*>(window), w, h);
  } else {
    platform::setWindowFullScreen(window, true, w, h);
  }
  bool vsync = !params.Windowed && params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_ONE;
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  glViewport(0, 0, w, h);
  transformDirty = stateDirty = textureDirty = viewToClipDirty = true;
  glAppliedKnown = false;
  glArraysInBuffers = false;
}

HRESULT IDirect3DDevice8::TestCooperativeLevel() {
  if (loss == Loss::None && !params.Windowed && platform::isWindowMinimized(window)) loss = Loss::Lost;
  if (loss == Loss::Lost) {
    // A minimised full-screen window stays lost until it is shown again.
    if (!platform::isWindowMinimized(window)) loss = Loss::NotReset;
    return D3DERR_DEVICELOST;
  }
  return loss == Loss::NotReset ? D3DERR_DEVICENOTRESET : D3D_OK;
}

void IDirect3DDevice8::debugLoseDevice() {
  dropBatch();  // what was drawn is lost with the device
  loss = Loss::Lost;
}

HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* parameters) {
  if (!parameters || parameters->BackBufferWidth == 0 || parameters->BackBufferHeight == 0) return D3DERR_INVALIDCALL;
  if (loss == Loss::Lost) return D3DERR_DEVICELOST;
  flushBatch();
  params = *parameters;
  applyPresentation();
  loss = Loss::None;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Present(const RECT*, const RECT*, WindowHandle, const void*) {
  if (loss != Loss::None) return D3DERR_DEVICELOST;
  flushBatch();
  LeakCheckPause pause;
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
  pause.end();
  ++presents;
  trimSettledAtlasPage();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::BeginScene() {
  if (inScene) return D3DERR_INVALIDCALL;
  inScene = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::EndScene() {
  if (!inScene) return D3DERR_INVALIDCALL;
  inScene = false;
  flushBatch();
  glFlush();
  return D3D_OK;
}

HRESULT IDirect3DDevice8::Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR color, float, DWORD) {
  if (loss != Loss::None) return D3D_OK;
  if (!(flags & D3DCLEAR_TARGET)) return D3D_OK;  // no depth or stencil buffer exists
  awaitFillBeforeCut();
  flushBatch();
  glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
               (color >> 24) / 255.0f);
  if (count == 0 || !rects) {
    LeakCheckPause pause;
    glClear(GL_COLOR_BUFFER_BIT);
    return D3D_OK;
  }
  glEnable(GL_SCISSOR_TEST);
  for (DWORD i = 0; i < count; ++i) {
    const RECT& r = rects[i];
    glScissor(r.left, int(params.BackBufferHeight) - r.bottom, r.right - r.left, r.bottom - r.top);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD:
      // Batched triangles carry their transforms already.
      world = *matrix;
      worldToClipDirty = true;
      if (!glWorldOnCpu) transformDirty = true;
      return D3D_OK;
    case D3DTS_VIEW: view = *matrix, viewToClipDirty = true; break;
    case D3DTS_PROJECTION: projection = *matrix, viewToClipDirty = true; break;
    default: return D3DERR_INVALIDCALL;
  }
  transformDirty = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD: *matrix = world; return D3D_OK;
    case D3DTS_VIEW: *matrix = view; return D3D_OK;
    case D3DTS_PROJECTION: *matrix = projection; return D3D_OK;
    default: return D3DERR_INVALIDCALL;
  }
}

HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
  if (renderStates[state] == value) return D3D_OK;
  // The gathered triangles keep the state they began with: the next draw sends them first only if
  // the state then differs, so a change undone before it (opaque textures turn blending off and
  // on again around each of their draws) splits nothing.
  renderStates[state] = value;
  stateDirty = true;
  if (batchOpen) {
    batchStateChanged = true;
    const bool off = value != batchRenderStates[state];
    if (off != renderStatesOffBatch[state]) {
      renderStatesOffBatch[state] = off;
      renderStatesOffBatchCount += off ? 1 : -1;
    }
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (state >= D3DRS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = renderStates[state];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage != 0) return D3D_OK;  // one stage is all the program uses
  if (type >= D3DTSS_COUNT) return D3DERR_INVALIDCALL;
  if (stageStates[type] == value) return D3D_OK;
  // As with render states, the gathered triangles keep the stage they began with until a draw
  // needs another (sprites switch between the texture alone and the texture times a colour).
  stageStates[type] = value;
  stateDirty = textureDirty = true;
  stageArgsKnown = false;
  if (batchOpen) batchStateChanged = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (stage != 0 || type >= D3DTSS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = stageStates[type];
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
  if (stage != 0) return D3D_OK;
  if (texture == stageTexture) return D3D_OK;
  // The gathered triangles hold their own texture: a draw with another sends them first, and
  // one that draws nothing (wholly off the screen) sends nothing.
  if (texture) texture->AddRef();
  if (stageTexture) stageTexture->Release();
  stageTexture = texture;
  textureDirty = true;
  if (batchOpen) batchStateChanged = true;
  return D3D_OK;
}

IDirect3DTexture8* IDirect3DDevice8::GetTexture(DWORD stage) {
  if (stage != 0 || !stageTexture) return nullptr;
  stageTexture->AddRef();
  return stageTexture;
}

HRESULT IDirect3DDevice8::SetVertexShader(DWORD format) {
  fvf = format;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::SetStreamSource(UINT index, IDirect3DVertexBuffer8* buffer, UINT stride) {
  if (index != 0) return D3DERR_INVALIDCALL;
  if (buffer) buffer->AddRef();
  if (stream) stream->Release();
  stream = buffer;
  streamStride = stride;
  return D3D_OK;
}

D3DMATRIX IDirect3DDevice8::glProjection() const {
  // Depth 0..w to -w..w, then half a pixel right and down so that whole screen coordinates hit
  // pixel centres as on the original device.
  D3DMATRIX fix;
  identity(fix);
  fix._33 = 2.0f;
  fix._43 = -1.0f;
  D3DMATRIX half;
  identity(half);
  half._41 = 1.0f / float(params.BackBufferWidth);
  half._42 = -1.0f / float(params.BackBufferHeight);
  return multiply(multiply(projection, fix), half);
}

void IDirect3DDevice8::applyTransforms(bool clipOnCpu) {
  D3DMATRIX p, mv;
  if (clipOnCpu) {
    // Batched positions arrive in clip space.
    identity(p);
    identity(mv);
  } else {
    p = glProjection();
    mv = multiply(world, view);
  }
  glWorldOnCpu = clipOnCpu;
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(&p.m[0][0]);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(&mv.m[0][0]);
  transformDirty = false;
}

IDirect3DDevice8::GLDrawState IDirect3DDevice8::glStateOf(bool factorInVertices) const {
  const DWORD* rs = renderStates;
  GLDrawState g;
  g.blend = rs[D3DRS_ALPHABLENDENABLE] != 0;
  g.srcBlend = glBlend(rs[D3DRS_SRCBLEND]);
  g.dstBlend = glBlend(rs[D3DRS_DESTBLEND]);
  g.alphaTest = rs[D3DRS_ALPHATESTENABLE] != 0;
  g.alphaFunc = glCompare(rs[D3DRS_ALPHAFUNC]);
  g.alphaRef = float(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f;
  g.dither = rs[D3DRS_DITHERENABLE] != 0;
  // Screen y runs down on the original, up in GL: the windings swap.
  if (rs[D3DRS_CULLMODE] != D3DCULL_NONE) g.cullFace = rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_BACK : GL_FRONT;
  const D3DCOLOR f = rs[D3DRS_TEXTUREFACTOR];
  g.factor[0] = ((f >> 16) & 0xFF) / 255.0f, g.factor[1] = ((f >> 8) & 0xFF) / 255.0f;
  g.factor[2] = (f & 0xFF) / 255.0f, g.factor[3] = (f >> 24) / 255.0f;
  const DWORD* ts = stageStates;
  combinerOf(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2], factorInVertices, &g.combineRgb,
             &g.rgbSource0, &g.rgbSource1);
  combinerOf(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], factorInVertices, &g.combineAlpha,
             &g.alphaSource0, &g.alphaSource1);
  g.texture = stageTexture ? stageTexture->glName : whiteTexture;
  if (stageTexture) {
    g.magFilter = glFilter(ts[D3DTSS_MAGFILTER]), g.minFilter = glFilter(ts[D3DTSS_MINFILTER]);
    g.wrapS = glWrap(ts[D3DTSS_ADDRESSU]), g.wrapT = glWrap(ts[D3DTSS_ADDRESSV]);
  } else {
    g.magFilter = g.minFilter = GL_NEAREST, g.wrapS = g.wrapT = GL_REPEAT;
  }
  return g;
}

void IDirect3DDevice8::applyState(bool factorInVertices) {
  applyGLState(glStateOf(factorInVertices));
  glFactorInVertices = factorInVertices;
  stateDirty = false;
}

void IDirect3DDevice8::applyGLStateChanges(const GLDrawState& g, const GLDrawState& a, bool all) {
  // Only what differs: each call is the driver's work to check.
  if (all || g.blend != a.blend) enable(GL_BLEND, g.blend);
  if (all || g.srcBlend != a.srcBlend || g.dstBlend != a.dstBlend) glBlendFunc(g.srcBlend, g.dstBlend);
  if (all || g.alphaTest != a.alphaTest) enable(GL_ALPHA_TEST, g.alphaTest);
  if (all || g.alphaFunc != a.alphaFunc || g.alphaRef != a.alphaRef) glAlphaFunc(g.alphaFunc, g.alphaRef);
  if (all || g.dither != a.dither) enable(GL_DITHER, g.dither);
  if (all || (g.cullFace != 0) != (a.cullFace != 0)) enable(GL_CULL_FACE, g.cullFace != 0);
  if (g.cullFace != 0 && (all || g.cullFace != a.cullFace)) glCullFace(g.cullFace);
  if (all || std::memcmp(g.factor, a.factor, sizeof g.factor) != 0) glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, g.factor);
  if (all) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  if (all || g.combineRgb != a.combineRgb) glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, g.combineRgb);
  if (all || g.rgbSource0 != a.rgbSource0) glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, g.rgbSource0);
  if (all || g.rgbSource1 != a.rgbSource1) glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, g.rgbSource1);
  if (all || g.combineAlpha != a.combineAlpha) glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, g.combineAlpha);
  if (all || g.alphaSource0 != a.alphaSource0) glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, g.alphaSource0);
  if (all || g.alphaSource1 != a.alphaSource1) glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, g.alphaSource1);
}

void IDirect3DDevice8::applyGLState(const GLDrawState& g) {
  applyGLStateChanges(g, glApplied, !glAppliedKnown);
  glApplied = g;
  glAppliedKnown = true;
}

void IDirect3DDevice8::bindStageTexture() {
  const GLDrawState g = glStateOf(false);
  bindTexture(stageTexture, g);
  textureDirty = false;
}

void IDirect3DDevice8::bindTexture(IDirect3DTexture8* t, const GLDrawState& g) {
  if (!t) {
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    return;
  }
  // Drawn other than gathered: the draw's coordinates are the caller's own, for a texture alone.
  if (t->atlasPage >= 0) leaveAtlas(t);
  if (t->dirty) t->upload();
  glBindTexture(GL_TEXTURE_2D, t->glName);
  if (t->glMag != g.magFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->glMag = g.magFilter);
  if (t->glMin != g.minFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->glMin = g.minFilter);
  if (t->glWrapU != g.wrapS) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t->glWrapU = g.wrapS);
  if (t->glWrapV != g.wrapT) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t->glWrapV = g.wrapT);
}

bool IDirect3DDevice8::placeInAtlas(IDirect3DTexture8* t) {
  // What the page must hold: the written texels and a border round them.
  if (!t->anyWritten) t->written = RECT{0, 0, 1, 1};
  t->atlasExtent = t->written;
  const int w = t->written.right - t->written.left + 2, h = t->written.bottom - t->written.top + 2;
  // Only the last page takes more: textures made one after the other (a mosaic's tiles, a
  // screen's pictures) stay together, and so do the draws of them.
  for (size_t p = atlasPages.empty() ? 0 : atlasPages.size() - 1; p <= atlasPages.size(); ++p) {
    if (p == atlasPages.size()) {
      AtlasPage page;
      {
        LeakCheckPause pause;
        glGenTextures(1, &page.glName);
      }
      atlasPages.push_back(std::move(page));
      resizeAtlasPage(atlasPages.back(), ATLAS_ROWS);
    }
    AtlasPage& page = atlasPages[p];
    if (page.emptied && pendingBatches.empty()) {
      page.skyline.clear();
      page.top = 0;
      page.emptied = false;
      if (page.rows < ATLAS_ROWS) resizeAtlasPage(page, ATLAS_ROWS);  // holds nothing: nothing to copy
    }
    if (page.emptied) continue;  // gathered batches still sample what was there
    if (page.skyline.empty()) page.skyline.push_back(AtlasPage::Span{0, ATLAS_WIDTH, 0});
    // The lowest row a place from span i rests on.
    auto restAt = [&page, w](size_t i) {
      int y = 0;
      const int right = page.skyline[i].x + w;
      for (size_t j = i; j < page.skyline.size() && page.skyline[j].x < right; ++j) y = std::max(y, page.skyline[j].y);
      return y;
    };
    // The lowest place, the leftmost of equals.
    size_t best = page.skyline.size();
    int bestY = 0;
    for (size_t i = 0; i < page.skyline.size() && page.skyline[i].x + w <= ATLAS_WIDTH; ++i) {
      const int y = restAt(i);
      if (y + h <= page.rows && (best == page.skyline.size() || y < bestY)) best = i, bestY = y;
    }
    if (best == page.skyline.size()) continue;
    const int x = page.skyline[best].x;
    // The place's columns rise to its bottom edge; spans it covers in part keep the rest.
    std::vector<AtlasPage::Span> next;
    next.reserve(page.skyline.size() + 2);
    for (const AtlasPage::Span& span : page.skyline) {
      const int end = span.x + span.width;
      if (end <= x || span.x >= x + w) {
        next.push_back(span);
        continue;
      }
      if (span.x < x) next.push_back(AtlasPage::Span{span.x, x - span.x, span.y});
      if (span.x <= x) next.push_back(AtlasPage::Span{x, w, bestY + h});
      if (end > x + w) next.push_back(AtlasPage::Span{x + w, end - x - w, span.y});
    }
    // Neighbours of one height are one span.
    page.skyline.clear();
    for (const AtlasPage::Span& span : next)
      if (!page.skyline.empty() && page.skyline.back().y == span.y) page.skyline.back().width += span.width;
      else page.skyline.push_back(span);
    t->atlasPage = int(p);
    t->atlasX = x;
    t->atlasY = bestY;
    page.top = std::max(page.top, bestY + h);
    page.placedAtPresent = presents;
    ++page.residents;
    return true;
  }
  return false;
}

bool IDirect3DDevice8::resizeAtlasPage(AtlasPage& page, int rows) {
  LeakCheckPause pause;
  GLuint fresh = page.glName;
  const bool copies = page.rows > 0 && page.top > 0;
  if (copies) {
    if (!glCopiesTexels) return false;
    glGenTextures(1, &fresh);
  }
  glBindTexture(GL_TEXTURE_2D, fresh);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ATLAS_WIDTH, rows, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (copies) {
    glCopyImageSubData(page.glName, GL_TEXTURE_2D, 0, 0, 0, 0, fresh, GL_TEXTURE_2D, 0, 0, 0, 0, ATLAS_WIDTH,
                       std::min(page.top, rows), 1);
    glDeleteTextures(1, &page.glName);
    // The software GL lets go of a texture's storage, and of what the copy took, only once the
    // draws queued before are done: the old rows would stay beside the new ones.
    glFinish();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    page.glName = fresh;
  }
  pause.end();
  page.rows = rows;
  page.sampled = false;
  page.glMag = page.glMin = -1;
  textureDirty = true;
  return true;
}

int IDirect3DDevice8::rowsToKeep(const AtlasPage& page) {
  constexpr int STEP = 32;
  return std::min(ATLAS_ROWS, (page.top + STEP - 1) / STEP * STEP);
}

void IDirect3DDevice8::trimSettledAtlasPage() {
  if (atlasPages.empty() || !pendingBatches.empty()) return;
  AtlasPage& page = atlasPages.back();
  if (page.emptied || page.residents == 0 || presents - page.placedAtPresent < ATLAS_SETTLED_PRESENTS) return;
  const int rows = rowsToKeep(page);
  if (rows < page.rows) resizeAtlasPage(page, rows);
}

void IDirect3DDevice8::awaitFillBeforeCut() {
  if (fillAwaitedAtPresent == presents || atlasPages.empty()) return;
  const AtlasPage& page = atlasPages.back();
  if (page.emptied || rowsToKeep(page) >= page.rows) return;
  const int last = int(atlasPages.size()) - 1;
  if (!page.sampled &&
      std::none_of(pendingBatches.begin(), pendingBatches.end(), [last](const PendingBatch& b) { return b.page == last; }))
    return;
  fillAwaitedAtPresent = presents;
  ++debugFillsAwaited;
  LeakCheckPause pause;
  glFinish();
}

std::vector<int> IDirect3DDevice8::debugAtlasPageRows() const {
  std::vector<int> rows;
  for (const AtlasPage& page : atlasPages) rows.push_back(page.rows);
  return rows;
}

void IDirect3DDevice8::uploadToAtlas(IDirect3DTexture8* t) {
  const int n = ATLAS_TEXELS;
  const RECT e = t->atlasExtent;
  const int w = e.right - e.left, h = e.bottom - e.top;
  const BYTE* px = t->pixels.data();
  // Texel (column, row) of the texture as wrapping addressing reads it.
  auto at = [&](int column, int row) {
    return px + (size_t((row + n) % n) * size_t(n) + size_t((column + n) % n)) * 4;
  };
  glBindTexture(GL_TEXTURE_2D, atlasPages[size_t(t->atlasPage)].glName);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, n);
  const int x = t->atlasX + 1, y = t->atlasY + 1;
  auto put = [](int left, int top, int width, int height, const BYTE* from) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, width, height, GL_BGRA, GL_UNSIGNED_BYTE, from);
  };
  put(x, y, w, h, at(e.left, e.top));
  // The border: the texels next to the held ones, across the texture's edge where they lie
  // beyond it.
  put(x - 1, y, 1, h, at(e.left - 1, e.top));
  put(x + w, y, 1, h, at(e.right, e.top));
  const int rowAbove = (e.top - 1 + n) % n, rowBelow = e.bottom % n;
  for (const auto& [row, at_y] : {std::pair{rowAbove, y - 1}, std::pair{rowBelow, y + h}}) {
    put(x, at_y, w, 1, at(e.left, row));
    put(x - 1, at_y, 1, 1, at(e.left - 1, row));
    put(x + w, at_y, 1, 1, at(e.right, row));
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  debugTexelsUploaded += uint64_t(w) * uint64_t(h);
  textureDirty = true;
}

void IDirect3DDevice8::readAtlasTexels(const IDirect3DTexture8* t, BYTE* bgra) {
  const int n = ATLAS_TEXELS;
  const RECT e = t->atlasExtent;
  const int w = e.right - e.left, h = e.bottom - e.top;
  const GLuint from = atlasPages[size_t(t->atlasPage)].glName;
  // The texels never written are transparent black.
  std::memset(bgra, 0, size_t(n) * size_t(n) * 4);
  std::vector<BYTE> held(size_t(w) * size_t(h) * 4);
  LeakCheckPause pause;
  if (glCopiesTexels) {
    GLuint cut = 0;
    glGenTextures(1, &cut);
    glBindTexture(GL_TEXTURE_2D, cut);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);  // complete, as a copy requires
    glCopyImageSubData(from, GL_TEXTURE_2D, 0, t->atlasX + 1, t->atlasY + 1, 0, cut, GL_TEXTURE_2D, 0, 0, 0, 0, w, h,
                       1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, held.data());
    glDeleteTextures(1, &cut);
  } else {
    const AtlasPage& page = atlasPages[size_t(t->atlasPage)];
    std::vector<BYTE> whole(size_t(ATLAS_WIDTH) * size_t(page.rows) * 4);
    glBindTexture(GL_TEXTURE_2D, from);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, whole.data());
    for (int row = 0; row < h; ++row)
      std::memcpy(held.data() + size_t(row) * size_t(w) * 4,
                  whole.data() + (size_t(t->atlasY + 1 + row) * ATLAS_WIDTH + size_t(t->atlasX + 1)) * 4, size_t(w) * 4);
  }
  for (int row = 0; row < h; ++row)
    std::memcpy(bgra + (size_t(e.top + row) * size_t(n) + size_t(e.left)) * 4, held.data() + size_t(row) * size_t(w) * 4,
                size_t(w) * 4);
  textureDirty = true;
}

void IDirect3DDevice8::releaseAtlasPlace(IDirect3DTexture8* t) {
  AtlasPage& page = atlasPages[size_t(t->atlasPage)];
  t->atlasPage = -1;
  // The page's room is used again once no texture is left in it.
  if (--page.residents == 0) page.emptied = true;
}

void IDirect3DDevice8::leaveAtlas(IDirect3DTexture8* t) {
  if (t->pixels.empty()) {
    t->pixels.resize(size_t(t->width) * size_t(t->height) * t->bytesPerPixel);
    readAtlasTexels(t, t->pixels.data());
  }
  releaseAtlasPlace(t);
  t->atlasRefused = true;
  // Its own GL object has never held texels: the whole texture goes up to it.
  t->uploaded = false;
  t->dirty = t->wholeDirty = true;
  t->dirtyRects.clear();
}

namespace {
// Room for more items after the used ones. The storage only grows, so a frame's worth stays
// allocated from frame to frame and gathering a draw costs no allocation and no clearing.
template <typename T>
T* roomAfter(std::vector<T>& storage, size_t used, size_t more) {
  if (storage.size() < used + more) storage.resize(std::max(used + more, storage.size() * 2));
  return storage.data() + used;
}

// The vertex of a primitive's corner k (0..2) of triangle i, as the batch indexes them.
uint32_t cornerOf(D3DPRIMITIVETYPE type, uint32_t i, int k) {
  switch (type) {
    case D3DPT_TRIANGLELIST: return i * 3 + uint32_t(k);
    case D3DPT_TRIANGLESTRIP:
      // Odd triangles of a strip swap two corners to keep their winding.
      if (k == 2) return i + 2;
      return (i & 1) == uint32_t(k == 0) ? i + 1 : i;
    default: return k == 0 ? 0 : i + uint32_t(k);  // fan
  }
}

bool argIsFactor(DWORD a) { return (a & 0xF) == D3DTA_TFACTOR; }
bool argIsDiffuse(DWORD a) { return (a & 0xF) == D3DTA_DIFFUSE || (a & 0xF) == D3DTA_CURRENT; }
}  // namespace

bool IDirect3DDevice8::appendToBatch(D3DPRIMITIVETYPE type, UINT count, const BYTE* data) {
  if (!stageArgsKnown) {
    const DWORD* ts = stageStates;
    DWORD args[4] = {ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2]};
    stageUsesFactor = stageUsesDiffuse = false;
    for (DWORD a : args) stageUsesFactor |= argIsFactor(a), stageUsesDiffuse |= argIsDiffuse(a);
    stageArgsKnown = true;
  }
  const bool usesFactor = stageUsesFactor;
  // A stage that mixes the factor with vertex colours cannot carry the factor in them.
  if (usesFactor && stageUsesDiffuse) return false;
  if (viewToClipDirty) viewToClip = multiply(view, glProjection()), viewToClipDirty = false, worldToClipDirty = true;
  if (worldToClipDirty) worldToClip = multiply(world, viewToClip), worldToClipDirty = false;
  const D3DMATRIX& m = worldToClip;
  const UINT vertices = type == D3DPT_TRIANGLELIST ? count * 3 : count + 2;
  const auto* in = reinterpret_cast<const InputVertex*>(data);
  const DWORD factor = renderStates[D3DRS_TEXTUREFACTOR];
  // Each vertex is taken to clip space once, into the room after the gathered ones; they count
  // as gathered only if the draw joins the batch. A draw whose corners all lie beyond one side
  // of the clip volume fills no pixel: it costs nothing and splits no batch (the background's
  // tiles reach far past the screen). The test reads the very clip coordinates GL is given.
  BatchVertex* out = roomAfter(batch, batchVertexCount, vertices);
  uint8_t* sides = roomAfter(clipSides, 0, vertices);
  unsigned outside = 0x3F;
  float lowU = in[0].u, highU = in[0].u, lowV = in[0].v, highV = in[0].v;
  // The screen rectangle the draw may fill, in normalised device coordinates: what decides
  // whether a later batch may be drawn before it (see ScreenBox).
  ScreenBox box;
  bool behindEye = false;
  for (UINT i = 0; i < vertices; ++i) {
    const BatchVertex& c = out[i] = toClip(in[i], m, factor, usesFactor);
    sides[i] = uint8_t(unsigned(c.x < -c.w) | unsigned(c.x > c.w) << 1 | unsigned(c.y < -c.w) << 2 |
                       unsigned(c.y > c.w) << 3 | unsigned(c.z < -c.w) << 4 | unsigned(c.z > c.w) << 5);
    outside &= sides[i];
    lowU = std::min(lowU, c.u), highU = std::max(highU, c.u);
    lowV = std::min(lowV, c.v), highV = std::max(highV, c.v);
    if (c.w > 0) {
      const float x = c.x / c.w, y = c.y / c.w;
      if (std::isfinite(x) && std::isfinite(y)) box.add(x, y);
      else behindEye = true;
    } else {
      behindEye = true;
    }
  }
  if (behindEye) box = ScreenBox::whole();
  if (debugCapture) captureDraw(type, count, out, usesFactor);
  if (outside != 0) return true;
  // So does a triangle wholly beyond one side: it is left out of the indices (a line of glyphs
  // or a row of tiles often reaches past the screen), which GL would only clip away.
  const auto base = uint32_t(batchVertexCount);
  uint32_t* index = roomAfter(batchIndices, batchIndexCount, size_t(count) * 3);
  size_t kept = 0;
  for (UINT i = 0; i < count; ++i) {
    const uint32_t a = cornerOf(type, i, 0), b = cornerOf(type, i, 1), c = cornerOf(type, i, 2);
    if ((sides[a] & sides[b] & sides[c]) != 0) continue;
    index[kept++] = base + a, index[kept++] = base + b, index[kept++] = base + c;
  }
  if (kept == 0) return true;
  IDirect3DTexture8* t = stageTexture;
  // Changed texels go up now, as the draw is made. No batch waiting to go out samples them:
  // changing a texture sends those first.
  if (t && t->dirty) t->upload();
  int page = -1;
  if (t && t->atlasPage >= 0) {
    // A page shows a texture as it is alone only where the draw's filtering reads no further
    // than the held texels and their border (half a texel past the held ones at most), and
    // across the texture's edge only as wrapping addressing reads it.
    const bool wraps = stageStates[D3DTSS_ADDRESSU] == D3DTADDRESS_WRAP && stageStates[D3DTSS_ADDRESSV] == D3DTADDRESS_WRAP;
    const RECT& e = t->atlasExtent;
    const float n = float(ATLAS_TEXELS);
    if (wraps && lowU * n >= float(e.left) - 0.5f && highU * n <= float(e.right) + 0.5f &&
        lowV * n >= float(e.top) - 0.5f && highV * n <= float(e.bottom) + 0.5f) {
      page = t->atlasPage;
      const float across = float(ATLAS_WIDTH), down = float(atlasPages[size_t(page)].rows);
      const float left = float(t->atlasX + 1 - e.left) / across, top = float(t->atlasY + 1 - e.top) / down;
      const float scaleU = n / across, scaleV = n / down;
      for (UINT i = 0; i < vertices; ++i) out[i].u = out[i].u * scaleU + left, out[i].v = out[i].v * scaleV + top;
    } else {
      leaveAtlas(t);
      t->upload();
    }
  }
  IDirect3DTexture8* sampled = page >= 0 ? nullptr : t;
  if (batchOpen && batchStateChanged) {
    batchStateChanged = false;
    if (!renderStatesAsBatchBegan() || std::memcmp(stageStates, batchStageStates, sizeof stageStates) != 0)
      batchOpen = false;
  }
  if (batchOpen && (batchFactorInVertices != usesFactor || sampled != batchTexture || page != batchPage))
    batchOpen = false;
  if (!batchOpen) {
    // A new batch: its state is taken now and set in GL when the frame's batches go out.
    batchOpen = true;
    batchFactorInVertices = usesFactor;
    std::memcpy(batchRenderStates, renderStates, sizeof renderStates);
    renderStatesOffBatch.reset();
    renderStatesOffBatchCount = 0;
    std::memcpy(batchStageStates, stageStates, sizeof stageStates);
    batchTexture = sampled;
    batchPage = page;
    GLDrawState state = glStateOf(usesFactor);
    if (page >= 0) state.texture = atlasPages[size_t(page)].glName;
    pendingBatches.push_back(PendingBatch{state, sampled, page, batchVertexCount, batchIndexCount, ScreenBox()});
  }
  pendingBatches.back().box.join(box);
  if (t && t->batchesWaiting == 0) t->AddRef(), t->batchesWaiting = 1, pendingTextures.push_back(t);
  batchVertexCount += vertices;
  batchIndexCount += kept;
  return true;
}

IDirect3DDevice8::BatchVertex IDirect3DDevice8::toClip(const InputVertex& p, const D3DMATRIX& m, DWORD factor,
                                                       bool factorInVertices) {
  BatchVertex c;
  c.x = p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41;
  c.y = p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42;
  c.z = p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43;
  c.w = p.x * m._14 + p.y * m._24 + p.z * m._34 + m._44;
  c.color = factorInVertices ? factor : p.color;
  c.u = p.u, c.v = p.v;
  return c;
}

void IDirect3DDevice8::captureDraw(D3DPRIMITIVETYPE type, UINT count, const BatchVertex* clip, bool factorInVertices) {
  DebugCapture& c = *debugCapture;
  DebugCapture::Draw d;
  d.state = glStateOf(factorInVertices);
  if (IDirect3DTexture8* t = stageTexture) {
    if (t->dirty) {
      t->upload();
      textureDirty = true;
    }
    const auto [known, fresh] = c.textureIndex.try_emplace(t->glName, int(c.textures.size()));
    d.texture = known->second;
    d.state.texture = t->glName;
    if (fresh) {
      // The texels as GL holds them; the batch's own texture is bound again after.
      DebugCapture::Texels texels;
      texels.glName = t->glName;
      texels.width = int(t->width), texels.height = int(t->height);
      texels.bgra.resize(size_t(t->width) * size_t(t->height));
      t->readGLTexels(reinterpret_cast<BYTE*>(texels.bgra.data()), true, &texels.internalFormat);
      c.textures.push_back(std::move(texels));
    }
  }
  // The texture's own coordinates: the clip vertices before a page's are put in.
  DebugCapture::Corner* corners = c.room(size_t(count) * 3);
  d.corners = std::span<const DebugCapture::Corner>(corners, size_t(count) * 3);
  for (UINT i = 0; i < count; ++i)
    for (int k = 0; k < 3; ++k) {
      const BatchVertex& v = clip[cornerOf(type, i, k)];
      *corners++ = DebugCapture::Corner{v.x, v.y, v.z, v.w, v.color, v.u, v.v};
    }
  c.draws.push_back(d);
}

IDirect3DDevice8::DebugCapture::Corner* IDirect3DDevice8::DebugCapture::room(size_t n) {
  while (block < blocks.size() && used + n > blockSizes[block]) ++block, used = 0;
  if (block == blocks.size()) {
    const size_t size = std::max(n, BLOCK_CORNERS);
    blocks.push_back(std::make_unique<Corner[]>(size));
    blockSizes.push_back(size);
    used = 0;
  }
  Corner* at = blocks[block].get() + used;
  used += n;
  return at;
}

void IDirect3DDevice8::DebugCapture::reserve(size_t moreDraws, size_t moreCorners) {
  const size_t recorded = draws.size();
  draws.resize(recorded + moreDraws);  // written, so that its pages are in memory
  draws.resize(recorded);
  size_t free = block < blocks.size() ? blockSizes[block] - used : 0;
  for (size_t b = block + 1; b < blocks.size(); ++b) free += blockSizes[b];
  for (; free < moreCorners; free += BLOCK_CORNERS) {
    blocks.push_back(std::make_unique<Corner[]>(BLOCK_CORNERS));  // zeroed: in memory too
    blockSizes.push_back(BLOCK_CORNERS);
  }
}

bool IDirect3DDevice8::renderStatesAsBatchBegan() const {
  // A texture factor baked into the batch's colours needs no new batch.
  const int factorOff = batchFactorInVertices && renderStatesOffBatch[D3DRS_TEXTUREFACTOR] ? 1 : 0;
  return renderStatesOffBatchCount == factorOff;
}

void IDirect3DDevice8::dropBatch() {
  batchVertexCount = batchIndexCount = 0;
  batchStateChanged = batchOpen = false;
  pendingBatches.clear();
  batchTexture = nullptr;
  batchPage = -1;
  // A texture's last reference may be a batch's: it goes now, its cell with it.
  std::vector<IDirect3DTexture8*> sampled;
  sampled.swap(pendingTextures);
  for (IDirect3DTexture8* t : sampled) t->batchesWaiting = 0, t->Release();
  sampled.clear();
  if (pendingTextures.empty()) pendingTextures.swap(sampled);  // keeps the storage
}

void IDirect3DDevice8::joinBatches() {
  // A batch goes out with the nearest group before it of its state and texture, when no group
  // between them may fill a pixel it fills: drawn earlier, it then lands on the same pixels as
  // before, so the picture is the same with fewer draws. A sprite of one page drawn between two
  // of another elsewhere on the screen no longer splits them.
  const float marginX = 2.0f / float(params.BackBufferWidth), marginY = 2.0f / float(params.BackBufferHeight);
  batchGroups.clear();
  for (size_t i = 0; i < pendingBatches.size(); ++i) {
    PendingBatch& b = pendingBatches[i];
    size_t joined = batchGroups.size();
    // Only so far back: a frame of many small batches costs no more than a few looks each.
    const size_t nearest = batchGroups.size() > JOIN_LOOK_BACK ? batchGroups.size() - JOIN_LOOK_BACK : 0;
    for (size_t g = batchGroups.size(); g-- > nearest;) {
      const PendingBatch& first = pendingBatches[batchGroups[g].first];
      if (first.state == b.state && first.texture == b.texture && first.page == b.page) {
        joined = g;
        break;
      }
      if (batchGroups[g].box.meets(b.box, marginX, marginY)) break;
    }
    b.next = NO_BATCH;
    if (joined == batchGroups.size()) {
      batchGroups.push_back(BatchGroup{i, i, b.box});
    } else {
      BatchGroup& g = batchGroups[joined];
      pendingBatches[g.last].next = i;
      g.last = i;
      g.box.join(b.box);
    }
  }
}

namespace {
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
}  // namespace

void IDirect3DDevice8::flushBatch() {
  if (pendingBatches.empty()) return;
  if (double* sum = debugFlushCpuMs) {
    const double start = threadCpuMs();
    debugFlushCpuMs = nullptr;
    flushBatch();
    debugFlushCpuMs = sum;
    *sum += threadCpuMs() - start;
    return;
  }
  ++debugFlushes;
  awaitFillBeforeCut();
  // The frame's batches go out together, one after the other, as a bare loop would send them:
  // the driver's own data stays warm between its draws.
  if (transformDirty || !glWorldOnCpu) applyTransforms(true);
  joinBatches();
  // Where each batch's vertices and indices end: where the next one's begin.
  auto vertexEnd = [this](size_t i) {
    return i + 1 == pendingBatches.size() ? batchVertexCount : pendingBatches[i + 1].firstVertex;
  };
  auto indexEnd = [this](size_t i) {
    return i + 1 == pendingBatches.size() ? batchIndexCount : pendingBatches[i + 1].firstIndex;
  };
  {
    // The vertices and indices go to buffer objects, written there in one pass in the order
    // the groups are drawn (a group's batches one after the other); the draws then only name
    // their ranges, where client-side arrays are copied and checked again for every draw. Each
    // flush gives the buffers new storage first: draws queued before keep the old.
    LeakCheckPause pause;
    if (!batchBuffers[0]) glGenBuffers(2, batchBuffers);
    const auto vertexBytes = GLsizeiptr(batchVertexCount * sizeof(BatchVertex));
    const auto indexBytes = GLsizeiptr(batchIndexCount * sizeof(uint32_t));
    glBindBuffer(GL_ARRAY_BUFFER, batchBuffers[0]);
    batchBufferBound = true;
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
    // Written where the driver keeps them, or where it would not map them, here and then copied.
    auto* vertices = static_cast<BatchVertex*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY));
    auto* indices = static_cast<uint32_t*>(glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_WRITE_ONLY));
    if (!vertices) vertices = roomAfter(unmappedVertices, 0, batchVertexCount);
    if (!indices) indices = roomAfter(unmappedIndices, 0, batchIndexCount);
    size_t vertexAt = 0, indexAt = 0;
    for (BatchGroup& g : batchGroups) {
      g.firstVertex = vertexAt, g.firstIndex = indexAt;
      for (size_t i = g.first; i != NO_BATCH; i = pendingBatches[i].next) {
        const PendingBatch& p = pendingBatches[i];
        const size_t vertexCount = vertexEnd(i) - p.firstVertex, indexCount = indexEnd(i) - p.firstIndex;
        std::memcpy(vertices + vertexAt, batch.data() + p.firstVertex, vertexCount * sizeof(BatchVertex));
        const uint32_t* from = batchIndices.data() + p.firstIndex;
        if (vertexAt == p.firstVertex) {
          std::memcpy(indices + indexAt, from, indexCount * sizeof(uint32_t));
        } else {
          const uint32_t shift = uint32_t(vertexAt) - uint32_t(p.firstVertex);  // wraps for a move back
          for (size_t k = 0; k < indexCount; ++k) indices[indexAt + k] = from[k] + shift;
        }
        vertexAt += vertexCount, indexAt += indexCount;
      }
      g.vertexEnd = vertexAt, g.indexEnd = indexAt;
    }
    if (vertices == unmappedVertices.data()) glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices);
    else glUnmapBuffer(GL_ARRAY_BUFFER);
    if (indices == unmappedIndices.data()) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices);
    else glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
  }
  // The driver checks its vertex arrays again after any of these calls: made only when another
  // kind of draw set arrays of its own.
  if (!glArraysInBuffers) {
    // Offsets into the bound buffer.
    auto at = [](uintptr_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexPointer(4, GL_FLOAT, sizeof(BatchVertex), at(0));
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(BatchVertex), at(16));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), at(20));
    glArraysInBuffers = true;
  }
  for (const BatchGroup& g : batchGroups) {
    const PendingBatch& p = pendingBatches[g.first];
    applyGLState(p.state);
    if (p.page >= 0) {
      AtlasPage& page = atlasPages[size_t(p.page)];
      page.sampled = true;
      glBindTexture(GL_TEXTURE_2D, page.glName);
      if (page.glMag != p.state.magFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, page.glMag = p.state.magFilter);
      if (page.glMin != p.state.minFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, page.glMin = p.state.minFilter);
    } else {
      bindTexture(p.texture, p.state);
    }
    LeakCheckPause pause;
    glDrawRangeElements(GL_TRIANGLES, GLuint(g.firstVertex), GLuint(g.vertexEnd - 1), GLsizei(g.indexEnd - g.firstIndex),
                        GL_UNSIGNED_INT, reinterpret_cast<const void*>(uintptr_t(g.firstIndex * sizeof(uint32_t))));
    ++debugBatchesDrawn;
    debugTrianglesDrawn += (g.indexEnd - g.firstIndex) / 3;
  }
  // GL holds the last batch's state: a draw of another kind sets its own again.
  stateDirty = textureDirty = true;
  // A texture's last reference may be a batch's: it goes once GL has the draw.
  dropBatch();
}

HRESULT IDirect3DDevice8::draw(D3DPRIMITIVETYPE type, UINT count, const BYTE* data, UINT stride) {
  GLenum mode;
  UINT vertices;
  switch (type) {
    case D3DPT_POINTLIST: mode = GL_POINTS, vertices = count; break;
    case D3DPT_LINELIST: mode = GL_LINES, vertices = count * 2; break;
    case D3DPT_LINESTRIP: mode = GL_LINE_STRIP, vertices = count + 1; break;
    case D3DPT_TRIANGLELIST: mode = GL_TRIANGLES, vertices = count * 3; break;
    case D3DPT_TRIANGLESTRIP: mode = GL_TRIANGLE_STRIP, vertices = count + 2; break;
    case D3DPT_TRIANGLEFAN: mode = GL_TRIANGLE_FAN, vertices = count + 2; break;
    default: return D3DERR_INVALIDCALL;
  }
  if (count == 0) return D3D_OK;
  if (loss != Loss::None) return D3D_OK;
  ++debugDrawCalls;
  bool triangles = mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN;
  if (triangles && stride == sizeof(InputVertex) && fvf == (D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1) &&
      appendToBatch(type, count, data)) {
    if (stageTexture) stageTexture->boundAtPresent = presents;  // after its upload: the draw samples it
    return D3D_OK;
  }
  flushBatch();
  if (debugCapture) debugCapture->bOther = true;
  if (batchBufferBound) {
    // This draw's arrays lie in the caller's own memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    batchBufferBound = false;
  }
  glArraysInBuffers = false;
  if (transformDirty || glWorldOnCpu) applyTransforms(false);
  if (stateDirty || glFactorInVertices) applyState(false);
  if (textureDirty || (stageTexture && stageTexture->dirty)) bindStageTexture();
  // The vertex layout from the format bits: position, then colour, then one coordinate pair.
  UINT offset = 0;
  glVertexPointer(3, GL_FLOAT, GLsizei(stride), data);
  offset += 12;
  if (fvf & D3DFVF_DIFFUSE) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(stride), data + offset);
    offset += 4;
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(255, 255, 255, 255);
  }
  if (fvf & D3DFVF_TEX1) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), data + offset);
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  awaitFillBeforeCut();
  {
    // The driver compiles pipeline code for new state combinations on the way.
    LeakCheckPause pause;
    glDrawArrays(mode, 0, GLsizei(vertices));
  }
  if (stageTexture) stageTexture->boundAtPresent = presents;
  return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  if (!stream || streamStride == 0) return D3DERR_INVALIDCALL;
  UINT perPrimitive = type == D3DPT_POINTLIST ? 1 : type == D3DPT_LINELIST ? 2 : type == D3DPT_TRIANGLELIST ? 3 : 1;
  UINT extra = type == D3DPT_LINESTRIP ? 1 : (type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN) ? 2 : 0;
  uint64_t end = (uint64_t(startVertex) + uint64_t(primitiveCount) * perPrimitive + extra) * streamStride;
  if (primitiveCount > 0 && end > stream->bytes.size()) return D3DERR_INVALIDCALL;
  return draw(type, primitiveCount, stream->bytes.data() + uint64_t(startVertex) * streamStride, streamStride);
}

HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* data, UINT stride) {
  if (!data || stride == 0) return D3DERR_INVALIDCALL;
  return draw(type, primitiveCount, static_cast<const BYTE*>(data), stride);
}

bool IDirect3DDevice8::readBackBuffer(BYTE* bgra, int pitch) {
  if (loss != Loss::None || !bgra) return false;
  flushBatch();
  int w = int(params.BackBufferWidth), h = int(params.BackBufferHeight);
  std::vector<BYTE> rows(size_t(w) * size_t(h) * 4);
  glReadBuffer(GL_BACK);
  LeakCheckPause pause;
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) return false;
  bool keepAlpha = params.BackBufferFormat == D3DFMT_A8R8G8B8;
  for (int y = 0; y < h; ++y) {
    BYTE* dst = bgra + size_t(y) * size_t(pitch);
    std::memcpy(dst, rows.data() + size_t(h - 1 - y) * size_t(w) * 4, size_t(w) * 4);
    if (!keepAlpha)
      for (int x = 0; x < w; ++x) dst[x * 4 + 3] = 0xFF;
  }
  return true;
}

UINT IDirect3DDevice8::GetAvailableTextureMem() { return 256u * 1024u * 1024u; }

HRESULT IDirect3DDevice8::ValidateDevice(DWORD* passes) {
  if (passes) *passes = 1;
  return D3D_OK;
}

void IDirect3DDevice8::SetGammaRamp(DWORD, const D3DGAMMARAMP* ramp) {
  if (ramp) SDL_SetWindowGammaRamp(static_cast<SDL_Window*>(window), ramp->red, ramp->green, ramp->blue);
}
