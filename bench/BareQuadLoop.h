#pragma once
// The reference for the drawing benchmarks: the bare SDL and GL loop that draws N textured,
// coloured quads in one client-side array, with the sprites' texture, places and colours, so an
// engine figure reads as a ratio to what the driver itself costs. The quads are the sprite grid
// or any shapes a benchmark hands over (an engine frame's own corners), sampled with the
// engine's filter, so that both light the same pixels.
#include "BareGLWindow.h"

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
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-SCREEN_W / 2.0, SCREEN_W / 2.0, -SCREEN_H / 2.0, SCREEN_H / 2.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);

    const std::vector<uint32_t> texels = bulletTexels();
    window.upload(GL_RGBA8, TEXELS, TEXELS, texels.data());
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
    ready = window.ready();
  }

  bool ready = false;

  void drawFrame(std::vector<uint32_t>* picture) {
    ++frame;
    window.clear();
    for (int i = 0; i < count; ++i) {
      const uint32_t c = spriteColor(frame, i);
      for (int k = 0; k < 6; ++k) vertices[size_t(i) * 6 + size_t(k)].color = c;
    }
    const auto* data = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(3, GL_FLOAT, sizeof(BareVertex), data);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(BareVertex), data + 12);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BareVertex), data + 16);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    window.finish(picture);
  }

 private:
  struct BareVertex {
    float x, y, z;
    uint32_t color;  // BGRA bytes, as the engine's vertices carry it
    float u, v;
  };
  BareGLWindow window{SCREEN_W, SCREEN_H};
  int count;
  int frame = 0;
  std::vector<BareVertex> vertices;
};

}  // namespace barequads
