// The device: presentation, scene, clears, state and drawing over the fixed-function pipeline.
//
// Direct3D conventions kept here so that callers see the original behaviour:
// - matrices are row-major for row vectors; GL reads the same 16 floats column-major, which is
//   the transpose, so they are loaded unchanged;
// - clip-space depth runs 0..w (GL: -w..w) and a pixel's centre lies on whole screen
//   coordinates (GL: half-way), both folded into the projection loaded into GL;
// - with no texture bound, the texture argument reads opaque white.
#include <SDL.h>

#include <algorithm>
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

// One channel group (colour or alpha) of stage 0 as a GL combiner.
void setCombiner(DWORD op, DWORD arg1, DWORD arg2, GLenum combine, GLenum source0, GLenum source1,
                 bool factorInVertices) {
  GLint mode = GL_MODULATE;
  GLint s0 = glSource(arg1, factorInVertices), s1 = glSource(arg2, factorInVertices);
  switch (op) {
    case D3DTOP_SELECTARG1: mode = GL_REPLACE; break;
    case D3DTOP_SELECTARG2: mode = GL_REPLACE, s0 = s1; break;
    case D3DTOP_DISABLE: mode = GL_REPLACE, s0 = GL_PRIMARY_COLOR; break;
    case D3DTOP_ADD: mode = GL_ADD; break;
    default: break;
  }
  glTexEnvi(GL_TEXTURE_ENV, combine, mode);
  glTexEnvi(GL_TEXTURE_ENV, source0, s0);
  glTexEnvi(GL_TEXTURE_ENV, source1, s1);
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
  LeakCheckPause pause;
  glContext = SDL_GL_CreateContext(sdlWindow);
  if (!glContext) return D3DERR_NOTAVAILABLE;
  SDL_GL_MakeCurrent(sdlWindow, static_cast<SDL_GLContext>(glContext));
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
  applyPresentation();
  return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_DRIVERINTERNALERROR;
}

IDirect3DDevice8::~IDirect3DDevice8() {
  batch.clear();
  if (stageTexture) stageTexture->Release();
  if (stream) stream->Release();
  for (IDirect3DTexture8* t : liveTextures) t->device = nullptr;
  if (glContext) {
    LeakCheckPause pause;
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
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
  batchVertexCount = batchIndexCount = 0;  // what was drawn is lost with the device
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
  ++presents;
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
  if (batchVertexCount != 0) batchStateChanged = true;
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
  if (stageStates[type] != value)
    flushBatch(), stageStates[type] = value, stateDirty = textureDirty = true, stageArgsKnown = false;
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
  flushBatch();
  if (texture) texture->AddRef();
  if (stageTexture) stageTexture->Release();
  stageTexture = texture;
  textureDirty = true;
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

void IDirect3DDevice8::applyState(bool factorInVertices) {
  const DWORD* rs = renderStates;
  if (rs[D3DRS_ALPHABLENDENABLE]) glEnable(GL_BLEND);
  else glDisable(GL_BLEND);
  glBlendFunc(glBlend(rs[D3DRS_SRCBLEND]), glBlend(rs[D3DRS_DESTBLEND]));
  if (rs[D3DRS_ALPHATESTENABLE]) glEnable(GL_ALPHA_TEST);
  else glDisable(GL_ALPHA_TEST);
  glAlphaFunc(glCompare(rs[D3DRS_ALPHAFUNC]), float(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
  if (rs[D3DRS_DITHERENABLE]) glEnable(GL_DITHER);
  else glDisable(GL_DITHER);
  if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    // Screen y runs down on the original, up in GL: the windings swap.
    glEnable(GL_CULL_FACE);
    glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_BACK : GL_FRONT);
  }
  D3DCOLOR f = rs[D3DRS_TEXTUREFACTOR];
  const GLfloat factor[4] = {((f >> 16) & 0xFF) / 255.0f, ((f >> 8) & 0xFF) / 255.0f, (f & 0xFF) / 255.0f,
                             (f >> 24) / 255.0f};
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  const DWORD* ts = stageStates;
  setCombiner(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2], GL_COMBINE_RGB, GL_SRC0_RGB,
              GL_SRC1_RGB, factorInVertices);
  setCombiner(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], GL_COMBINE_ALPHA, GL_SRC0_ALPHA,
              GL_SRC1_ALPHA, factorInVertices);
  glFactorInVertices = factorInVertices;
  stateDirty = false;
}

void IDirect3DDevice8::bindStageTexture() {
  if (!stageTexture) {
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
  } else {
    IDirect3DTexture8* t = stageTexture;
    if (t->dirty) t->upload();
    glBindTexture(GL_TEXTURE_2D, t->glName);
    GLint mag = glFilter(stageStates[D3DTSS_MAGFILTER]), min = glFilter(stageStates[D3DTSS_MINFILTER]);
    GLint u = glWrap(stageStates[D3DTSS_ADDRESSU]), v = glWrap(stageStates[D3DTSS_ADDRESSV]);
    if (t->glMag != mag) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->glMag = mag);
    if (t->glMin != min) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->glMin = min);
    if (t->glWrapU != u) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t->glWrapU = u);
    if (t->glWrapV != v) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t->glWrapV = v);
  }
  textureDirty = false;
}

namespace {
// Room for more items after the used ones. The storage only grows, so a frame's worth stays
// allocated from frame to frame and gathering a draw costs no allocation and no clearing.
template <typename T>
T* gatherInto(std::vector<T>& storage, size_t& used, size_t more) {
  if (storage.size() < used + more) storage.resize(std::max(used + more, storage.size() * 2));
  T* room = storage.data() + used;
  used += more;
  return room;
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
  if (batchVertexCount != 0 && batchStateChanged) {
    batchStateChanged = false;
    if (!renderStatesAsBatchBegan()) flushBatch();
  }
  if (batchVertexCount != 0 && batchFactorInVertices != usesFactor) flushBatch();
  if (batchVertexCount == 0) {
    batchFactorInVertices = usesFactor;
    std::memcpy(batchRenderStates, renderStates, sizeof renderStates);
    if (stateDirty || glFactorInVertices != usesFactor) applyState(usesFactor);
    if (textureDirty || (stageTexture && stageTexture->dirty)) bindStageTexture();
    if (transformDirty || !glWorldOnCpu) applyTransforms(true);
  }
  if (viewToClipDirty) viewToClip = multiply(view, glProjection()), viewToClipDirty = false, worldToClipDirty = true;
  if (worldToClipDirty) worldToClip = multiply(world, viewToClip), worldToClipDirty = false;
  // Each vertex is taken to clip space once; the triangles index them.
  const D3DMATRIX& m = worldToClip;
  const DWORD factor = renderStates[D3DRS_TEXTUREFACTOR];
  const UINT vertices = type == D3DPT_TRIANGLELIST ? count * 3 : count + 2;
  const auto base = uint32_t(batchVertexCount);
  BatchVertex* out = gatherInto(batch, batchVertexCount, vertices);
  const auto* in = reinterpret_cast<const InputVertex*>(data);
  for (UINT i = 0; i < vertices; ++i, ++in, ++out) {
    out->x = in->x * m._11 + in->y * m._21 + in->z * m._31 + m._41;
    out->y = in->x * m._12 + in->y * m._22 + in->z * m._32 + m._42;
    out->z = in->x * m._13 + in->y * m._23 + in->z * m._33 + m._43;
    out->w = in->x * m._14 + in->y * m._24 + in->z * m._34 + m._44;
    out->color = usesFactor ? factor : in->color;
    out->u = in->u, out->v = in->v;
  }
  uint32_t* index = gatherInto(batchIndices, batchIndexCount, size_t(count) * 3);
  switch (type) {
    case D3DPT_TRIANGLELIST:
      for (UINT i = 0; i < count * 3; ++i) *index++ = base + i;
      break;
    case D3DPT_TRIANGLESTRIP:
      // Odd triangles of a strip swap two corners to keep their winding.
      for (UINT i = 0; i < count; ++i) {
        *index++ = base + (i & 1 ? i + 1 : i);
        *index++ = base + (i & 1 ? i : i + 1);
        *index++ = base + i + 2;
      }
      break;
    default:  // fan
      for (UINT i = 0; i < count; ++i) *index++ = base, *index++ = base + i + 1, *index++ = base + i + 2;
      break;
  }
  return true;
}

bool IDirect3DDevice8::renderStatesAsBatchBegan() const {
  for (int i = 0; i < int(D3DRS_COUNT); ++i)
    // A texture factor baked into the batch's colours needs no new batch.
    if (renderStates[i] != batchRenderStates[i] && !(i == D3DRS_TEXTUREFACTOR && batchFactorInVertices)) return false;
  return true;
}

void IDirect3DDevice8::flushBatch() {
  batchStateChanged = false;
  if (batchVertexCount == 0) return;
  const BYTE* data = reinterpret_cast<const BYTE*>(batch.data());
  glVertexPointer(4, GL_FLOAT, sizeof(BatchVertex), data);
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(BatchVertex), data + 16);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), data + 20);
  {
    LeakCheckPause pause;
    glDrawRangeElements(GL_TRIANGLES, 0, GLuint(batchVertexCount - 1), GLsizei(batchIndexCount), GL_UNSIGNED_INT,
                        batchIndices.data());
  }
  batchVertexCount = batchIndexCount = 0;
  ++debugBatchesDrawn;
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
