/*
 * The constructor builds a hidden window, a GL 2.1 context, one white texture and a fixed list of
 * triangles; drawFrame then recolours those vertices, draws them in one call and swaps. Callers
 * must check ready before drawing, because a failed setup leaves the vertex list empty. The
 * context stays current from construction on and drawFrame does not select it again, so another
 * context made current in between would receive the drawing.
 */
#pragma once
// The bare SDL and GL loop of the game-frame benchmarks: as many quads as a game frame drew,
// each of the side that lights as many pixels as the game's frame lit, so a frame's drawing
// reads as a ratio to what the driver itself costs.
#include "BareQuadLoop.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace barequads {

class SizedBareLoop {
 public:
  SizedBareLoop(int count, int side) : count(count), side(side) {
    // Each early return leaves ready false and the later handles null, which the destructor tests
    // for.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, barequads::SCREEN_W,
                              barequads::SCREEN_H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    // No wait for the display's refresh, which would otherwise cap the measured frame rate.
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, barequads::SCREEN_W, barequads::SCREEN_H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin in the middle, so side is a length in pixels.
    glOrtho(-barequads::SCREEN_W / 2.0, barequads::SCREEN_W / 2.0, -barequads::SCREEN_H / 2.0,
            barequads::SCREEN_H / 2.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const std::vector<uint32_t> texels(size_t(barequads::TEXELS) * barequads::TEXELS, 0xFFFFFFFFu);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, barequads::TEXELS, barequads::TEXELS, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Spread over the screen without overlapping where the count allows it.
    const int perRow = std::max(1, barequads::SCREEN_W / std::max(1, side));
    // If SCREEN_W were 800 and side 30, perRow would be 26 and quad 27 would land in column 1, row
    // 1, with x = 30 - 400 = -370. Rows past the top wrap round and may overlap earlier ones.
    for (int i = 0; i < count; ++i) {
      const float x = float((i % perRow) * side - barequads::SCREEN_W / 2);
      const float y = float(((i / perRow) * side) % barequads::SCREEN_H - barequads::SCREEN_H / 2);
      const float s = float(side);
      const Vertex tl{x, y + s, 0, 0, 0, 0}, tr{x + s, y + s, 0, 0, 1, 0};
      const Vertex bl{x, y, 0, 0, 0, 1}, br{x + s, y, 0, 0, 1, 1};
      // Two triangles sharing the tr-bl diagonal; drawFrame relies on exactly six vertices per
      // quad.
      for (const Vertex& v : {tl, tr, bl, bl, tr, br}) vertices.push_back(v);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // GL holds an error until it is asked for, so this one check covers the calls above.
    ready = glGetError() == GL_NO_ERROR;
  }
  ~SizedBareLoop() {
    if (context) {
      // Deleting the texture needs the context still current, so it comes first.
      glDeleteTextures(1, &texture);
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
  }
  SizedBareLoop(const SizedBareLoop&) = delete;
  SizedBareLoop& operator=(const SizedBareLoop&) = delete;

  void drawFrame(std::vector<uint32_t>* picture) {
    ++frame;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < count; ++i)
      for (int k = 0; k < 6; ++k) vertices[size_t(i) * 6 + size_t(k)].color = barequads::spriteColor(frame, i);
    const auto* data = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), data);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), data + 12);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), data + 16);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glFlush();
    if (picture) {
      picture->assign(size_t(barequads::SCREEN_W) * barequads::SCREEN_H, 0);
      // Read before the swap, after which the back buffer's contents are undefined. Rows arrive
      // bottom first.
      glReadBuffer(GL_BACK);
      glReadPixels(0, 0, barequads::SCREEN_W, barequads::SCREEN_H, GL_BGRA, GL_UNSIGNED_BYTE, picture->data());
    }
    SDL_GL_SwapWindow(window);
  }

  bool ready = false;

 private:
  // drawFrame's byte offsets depend on this layout: colour at 12, u at 16.
  struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
  };
  int count;
  int side;
  int frame = 0;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint texture = 0;
  std::vector<Vertex> vertices;
};

}  // namespace barequads
