#pragma once
// The window and GL context every bare reference loop draws in: hidden, of the engine's size,
// with the context the device asks for, swaps unpaced. Ends a frame as the device ends a scene
// and reads the picture as the device reads its back buffer.
#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "platform/window/MainWindow.h"

namespace barequads {

class BareGLWindow {
 public:
  BareGLWindow(int width, int height) : width(width), height(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    platform::requestDeviceGLAttributes();
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    if (!context) return;
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  ~BareGLWindow() {
    if (context) {
      glDeleteTextures(GLsizei(textures.size()), textures.data());
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
  }
  BareGLWindow(const BareGLWindow&) = delete;
  BareGLWindow& operator=(const BareGLWindow&) = delete;

  // Whether the window, its context and everything set up since stand without a GL error.
  bool ready() const { return context && glGetError() == GL_NO_ERROR; }

  // A texture of BGRA texels in the given internal format, sampled from its one level; it goes
  // with the window.
  GLuint upload(GLint format, int w, int h, const uint32_t* bgra) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    textures.push_back(name);
    return name;
  }

  // The samples the draws of one frame pass (GL_SAMPLES_PASSED), or -1 if GL cannot count them.
  template <typename Draw>
  double samplesPassed(Draw draw) {
    GLint bits = 0;
    glGetQueryiv(GL_SAMPLES_PASSED, GL_QUERY_COUNTER_BITS, &bits);
    if (bits == 0) return -1;
    GLuint query = 0;
    glGenQueries(1, &query);
    clear();
    glBeginQuery(GL_SAMPLES_PASSED, query);
    draw();
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 n = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &n);
    glDeleteQueries(1, &query);
    finish(nullptr);
    return double(n);
  }

  void clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The end of a frame: a swap of an offscreen surface would not hand the frame on, and frames
  // left queued are not drawn at all, so it is flushed first; the picture, when asked for, as
  // BGRA rows from the top.
  void finish(std::vector<uint32_t>* picture) {
    glFlush();
    if (picture) {
      std::vector<uint32_t> rows(size_t(width) * size_t(height));
      glReadBuffer(GL_BACK);
      glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
      picture->resize(rows.size());
      for (int y = 0; y < height; ++y)
        std::memcpy(picture->data() + size_t(y) * size_t(width), rows.data() + size_t(height - 1 - y) * size_t(width),
                    size_t(width) * 4);
    }
    SDL_GL_SwapWindow(window);
  }

 private:
  int width, height;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::vector<GLuint> textures;
};

}  // namespace barequads
