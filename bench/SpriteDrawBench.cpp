// A busy wave's drawing: thousands of textured sprites, each its own four-vertex buffer drawn as a
// triangle strip through the default camera, as skins and quads draw them. Beside it, a bare SDL
// and GL loop draws the same picture (sprites, texture, colours, window) in one vertex array, so
// the engine's figure reads as a ratio to what the driver itself costs. Each checks once that
// its sprites light pixels: a picture the alpha test throws away measures only submission.
// Runs headless (the offscreen video driver unless one is chosen).
#include "BenchSupport.h"
#include <benchmark/benchmark.h>

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineServices.h"
#include "engine/media/Camera.h"
#include "engine/media/MemoryImageFile.h"
#include "engine/media/OxaGraphics.h"
#include "engine/media/Texture.h"
#include "engine/media/VertexBuffer.h"
#include "platform/window/MainWindow.h"

namespace {

constexpr int SCREEN_W = 800, SCREEN_H = 600;
constexpr int SPRITE = 16;   // on screen, in pixels
constexpr int TEXELS = 32;   // the texture's side: drawn at half size

// A round bullet: opaque inside the circle, transparent outside, so the alpha test has work.
std::vector<uint32_t> bulletTexels() {
  std::vector<uint32_t> t(size_t(TEXELS) * TEXELS);
  const float r = TEXELS / 2.0f;
  for (int y = 0; y < TEXELS; ++y)
    for (int x = 0; x < TEXELS; ++x) {
      const float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
      t[size_t(y) * TEXELS + size_t(x)] = dx * dx + dy * dy < r * r ? 0xFFFFFFFFu : 0x00000000u;
    }
  return t;
}

// Bottom-left corner of sprite i in world units (one a pixel, y up, origin in the middle).
void spriteCorner(int i, float* x, float* y) {
  *x = float((i * 37) % 760 - 380);
  *y = float((i * 53) % 560 - 280);
}

// Every sprite changes colour each frame, as flashing enemies and fading bullets do.
uint32_t spriteColor(int frame, int i) { return 0xFF000000u | uint32_t((frame + i) & 0xFFFFFF); }

int litPixels(const std::vector<uint32_t>& bgra) {
  int n = 0;
  for (uint32_t p : bgra) n += (p & 0xFFFFFF) != 0;
  return n;
}

struct Scene {
  Scene() {
    GraphicsSettings s = benchDisplaySettings();
    // The texture at its own size: the sprites' coordinates span exactly its texels.
    s.bSimulate256x256TextureHW = false;
    engineservices::Options o;
    o.graphics = &s;
    engineservices::start(engine, engineservices::GRAPHICS, o);
    texture = std::make_unique<Texture>(TEXELS, TEXELS);
    MemoryImageFile image(TEXELS, TEXELS);
    const std::vector<uint32_t> texels = bulletTexels();
    for (size_t i = 0; i < texels.size(); ++i) image.pImageData[i] = texels[i];
    texture->copyImageData(&image, nullptr, nullptr);
  }
  ~Scene() {
    sprites.clear();
    texture.reset();
    camera.reset();
    engineservices::stop(engine, engineservices::GRAPHICS);
    platform::destroyMainWindow();
  }
  void makeSprites(int count) {
    sprites.clear();
    for (int i = 0; i < count; ++i) {
      auto vb = std::make_unique<VertexBuffer>(4);
      float x, y;
      spriteCorner(i, &x, &y);
      const float s = SPRITE;
      const float c[4][3] = {{x, y + s, 0}, {x + s, y + s, 0}, {x, y, 0}, {x + s, y, 0}};
      for (int k = 0; k < 4; ++k) vb->pVertices[k] = Vertex{c[k][0], c[k][1], 0, 0xFFFFFFFF, float(k & 1), float(k >> 1)};
      vb->update();
      sprites.push_back(std::move(vb));
    }
  }
  Oxa engine;
  std::unique_ptr<Camera> camera = std::make_unique<Camera>();
  std::unique_ptr<Texture> texture;
  std::vector<std::unique_ptr<VertexBuffer>> sprites;
};

void BM_DrawSprites(benchmark::State& state) {
  Scene scene;
  scene.makeSprites(int(state.range(0)));
  OxaGraphics* g = scene.engine.pOxaGraphics;
  // Presents unless the picture is wanted before it goes.
  auto drawFrame = [&](std::vector<uint32_t>* picture) {
    const int frame = ++scene.engine.frameCount;
    g->clear(0xFF000000);
    g->dxDevice->BeginScene();
    scene.camera->render();
    g->resetWorldTransform();
    for (size_t i = 0; i < scene.sprites.size(); ++i) {
      scene.sprites[i]->setColor(spriteColor(frame, int(i)), false);
      scene.sprites[i]->draw(scene.texture.get(), 4, 0, 4);
    }
    g->dxDevice->EndScene();
    if (picture) {
      const D3DPRESENT_PARAMETERS& p = g->dxDevice->getPresentParameters();
      picture->assign(size_t(p.BackBufferWidth) * p.BackBufferHeight, 0);
      if (!g->dxDevice->readBackBuffer(reinterpret_cast<BYTE*>(picture->data()), int(p.BackBufferWidth) * 4))
        picture->clear();
    }
    g->flip();
  };
  std::vector<uint32_t> picture;
  drawFrame(&picture);
  const int lit = litPixels(picture);
  if (lit == 0) {
    state.SkipWithError("no sprite pixel is lit: the figure would measure submission only");
    return;
  }
  for (auto _ : state) drawFrame(nullptr);
  state.counters["litPixels"] = lit;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSprites)->Arg(1)->Arg(1000)->Arg(4000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same picture straight through SDL and GL: one window of the same size and attributes, the
// same texture and blending, every sprite's two triangles in one client-side array drawn once.
class BareLoop {
 public:
  explicit BareLoop(int count) : count(count) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_W, SCREEN_H,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);

    glViewport(0, 0, SCREEN_W, SCREEN_H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-SCREEN_W / 2.0, SCREEN_W / 2.0, -SCREEN_H / 2.0, SCREEN_H / 2.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);

    const std::vector<uint32_t> texels = bulletTexels();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TEXELS, TEXELS, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    const float s = SPRITE;
    for (int i = 0; i < count; ++i) {
      float x, y;
      spriteCorner(i, &x, &y);
      const BareVertex tl{x, y + s, 0, 0, 0, 0}, tr{x + s, y + s, 0, 0, 1, 0};
      const BareVertex bl{x, y, 0, 0, 0, 1}, br{x + s, y, 0, 0, 1, 1};
      for (const BareVertex& v : {tl, tr, bl, bl, tr, br}) vertices.push_back(v);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    ready = glGetError() == GL_NO_ERROR;
  }
  ~BareLoop() {
    if (context) {
      glDeleteTextures(1, &texture);
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
  }
  BareLoop(const BareLoop&) = delete;
  BareLoop& operator=(const BareLoop&) = delete;

  bool ready = false;

  void drawFrame(std::vector<uint32_t>* picture) {
    ++frame;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < count; ++i) {
      const uint32_t c = spriteColor(frame, i);
      for (int k = 0; k < 6; ++k) vertices[size_t(i) * 6 + size_t(k)].color = c;
    }
    const auto* data = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(3, GL_FLOAT, sizeof(BareVertex), data);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(BareVertex), data + 12);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BareVertex), data + 16);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    // As the device ends a scene: a swap of an offscreen surface would not hand the frame on,
    // and frames left queued are not drawn at all.
    glFlush();
    if (picture) {
      picture->assign(size_t(SCREEN_W) * SCREEN_H, 0);
      glReadBuffer(GL_BACK);
      glReadPixels(0, 0, SCREEN_W, SCREEN_H, GL_BGRA, GL_UNSIGNED_BYTE, picture->data());
    }
    SDL_GL_SwapWindow(window);
  }

 private:
  struct BareVertex {
    float x, y, z;
    uint32_t color;  // BGRA bytes, as the engine's vertices carry it
    float u, v;
  };
  int count;
  int frame = 0;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint texture = 0;
  std::vector<BareVertex> vertices;
};

void BM_DrawSpritesBareGL(benchmark::State& state) {
  BareLoop loop(int(state.range(0)));
  if (!loop.ready) {
    state.SkipWithError("no GL window");
    return;
  }
  std::vector<uint32_t> picture;
  loop.drawFrame(&picture);
  const int lit = litPixels(picture);
  if (lit == 0) {
    state.SkipWithError("no sprite pixel is lit: the figure would measure submission only");
    return;
  }
  for (auto _ : state) loop.drawFrame(nullptr);
  state.counters["litPixels"] = lit;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSpritesBareGL)->Arg(1)->Arg(1000)->Arg(4000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
