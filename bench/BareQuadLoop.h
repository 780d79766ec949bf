#pragma once
// The reference for the drawing benchmarks: the bare SDL and GL loop that draws N textured,
// coloured quads in one client-side array, with the sprites' texture, places and colours, so an
// engine figure reads as a ratio to what the driver itself costs. The quads are the sprite grid
// or any shapes a benchmark hands over (an engine frame's own corners), sampled with the
// engine's filter, so that both light the same pixels.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <vector>

namespace barequads {

constexpr int SCREEN_W = 800, SCREEN_H = 600;
constexpr int SPRITE = 16;   // on screen, in pixels
constexpr int TEXELS = 32;   // the texture's side: drawn at half size

// A round bullet: opaque inside the circle, transparent outside, so the alpha test has work.
inline std::vector<uint32_t> bulletTexels() {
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
inline void spriteCorner(int i, float* x, float* y) {
  *x = float((i * 37) % 760 - 380);
  *y = float((i * 53) % 560 - 280);
}

// Every sprite changes colour each frame, as flashing enemies and fading bullets do.
inline uint32_t spriteColor(int frame, int i) { return 0xFF000000u | uint32_t((frame + i) & 0xFFFFFF); }

inline int litPixels(const std::vector<uint32_t>& bgra) {
  int n = 0;
  for (uint32_t p : bgra) n += (p & 0xFFFFFF) != 0;
  return n;
}

// A quad's four corners in world units (one a pixel, y up, origin in the middle) with their
// texture coordinates, in triangle-strip order: the triangles are 0 1 2 and 2 1 3.
struct BareQuad {
  float x[4], y[4], u[4], v[4];
};

// The sprite grid: count squares of SPRITE pixels at spriteCorner, each the whole texture.
inline std::vector<BareQuad> spriteGrid(int count) {
  std::vector<BareQuad> quads;
  const float s = SPRITE;
  for (int i = 0; i < count; ++i) {
    float x, y;
    spriteCorner(i, &x, &y);
    quads.push_back(BareQuad{{x, x + s, x, x + s}, {y + s, y + s, y, y}, {0, 1, 0, 1}, {0, 0, 1, 1}});
  }
  return quads;
}

// The same picture straight through SDL and GL: one window of the same size and attributes, the
// same texture and blending, every quad's two triangles in one client-side array drawn once.
class BareLoop {
 public:
  explicit BareLoop(int count) : BareLoop(spriteGrid(count), false) {}
  BareLoop(const std::vector<BareQuad>& quads, bool bilinear) : count(int(quads.size())) {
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
    // The filter decides which edge pixels pass the alpha test, so it is the engine's.
    const GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    for (const BareQuad& q : quads)
      for (int k : {0, 1, 2, 2, 1, 3}) vertices.push_back(BareVertex{q.x[k], q.y[k], 0, 0, q.u[k], q.v[k]});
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

}  // namespace barequads
