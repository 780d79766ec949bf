#pragma once
// The least a driver can spend on the fill of recorded engine frames: a bare SDL and GL loop
// that shades the same fragments and keeps the same samples as each frame, in one draw of one
// state. The frame's triangles that fill any fragment (on the screen and not culled) go out with
// their own corners and colours in one client-side array, so the rasterizer meets the same
// edges, sizes and overdraw; each samples one texel of a small texture with the frame's own
// filter and blends as sprites do, behind the alpha test: the triangles that stand for the
// samples the engine's alpha test dropped sample a transparent texel, the others an opaque one,
// chosen so that the samples kept match the engine's (an occlusion query counts both).
#include "BareGLWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "FrameFragments.h"
#include "platform/d3d/D3D8.h"

namespace barequads {

class BareFillLoop {
 public:
  using Capture = IDirect3DDevice8::DebugCapture;

  // The frames are the capture's draws cut at frameEnds, as the replay takes them; kept holds
  // the samples each frame keeps in the engine (its alpha test's survivors).
  BareFillLoop(const Capture& capture, const std::vector<size_t>& frameEnds, const std::vector<double>& kept,
               int width, int height)
      : window(width, height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);  // the culled triangles are left out
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // Fragments in each filter, to sample with the one most of them use.
    double linear = 0, nearest = 0;
    size_t first = 0, longest = 0;
    for (size_t f = 0; f < frameEnds.size(); ++f) {
      Frame frame;
      frame.first = corners.size();
      struct Shaded {
        size_t corner;  // of the triangle's first in corners
        double fragments;
      };
      std::vector<Shaded> shaded;
      for (size_t i = first; i < frameEnds[f]; ++i) {
        const Capture::Draw& d = capture.draws[i];
        for (size_t k = 0; k + 2 < d.corners.size(); k += 3) {
          const double n = triangleFragments(&d.corners[k], d.state.cullFace, width, height);
          if (n <= 0) continue;
          (d.state.magFilter == GL_LINEAR ? linear : nearest) += n;
          shaded.push_back(Shaded{corners.size(), n});
          for (int c = 0; c < 3; ++c) {
            Capture::Corner v = d.corners[k + size_t(c)];
            v.color |= 0xFF000000u;  // the texel alone decides what the alpha test keeps
            v.u = OPAQUE_U, v.v = 0.5f;
            corners.push_back(v);
          }
          frame.fragments += n;
        }
      }
      // The largest triangles first stand for the dropped samples, down to the smallest that
      // still fit: within a small triangle's fragments of the engine's count.
      double drop = f < kept.size() ? frame.fragments - kept[f] : 0;
      std::vector<size_t> order(shaded.size());
      std::iota(order.begin(), order.end(), size_t(0));
      std::stable_sort(order.begin(), order.end(),
                       [&](size_t a, size_t b) { return shaded[a].fragments > shaded[b].fragments; });
      for (size_t i : order) {
        if (shaded[i].fragments > drop) continue;
        drop -= shaded[i].fragments;
        for (size_t c = 0; c < 3; ++c) corners[shaded[i].corner + c].u = TRANSPARENT_U;
      }
      frame.count = corners.size() - frame.first;
      longest = std::max(longest, frame.count);
      frames.push_back(frame);
      first = frameEnds[f];
    }
    vertices.resize(longest);

    // Half opaque white, half transparent black; sampled at texel centres away from the seam.
    uint32_t texels[TEXELS * TEXELS];
    for (int i = 0; i < TEXELS * TEXELS; ++i) texels[i] = i % TEXELS < TEXELS / 2 ? 0xFFFFFFFFu : 0u;
    window.upload(GL_RGBA8, TEXELS, TEXELS, texels);
    const GLint filter = linear >= nearest ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    ready = window.ready();
  }
  BareFillLoop(const BareFillLoop&) = delete;
  BareFillLoop& operator=(const BareFillLoop&) = delete;

  bool ready = false;
  size_t frameCount() const { return frames.size(); }
  int triangles(size_t frame) const { return int(frames[frame].count / 3); }
  // The fragments the frame's triangles shade, as the engine's frame counts them.
  double fragments(size_t frame) const { return frames[frame].fragments; }

  void drawFrame(size_t frame) {
    window.clear();
    draw(frames[frame]);
    window.finish(nullptr);
    glFinish();
  }

  // What one frame shades (the alpha test off) or keeps, as an occlusion query counts it; -1 if
  // GL cannot count.
  double countSamples(size_t frame, bool shaded) {
    GLint bits = 0;
    glGetQueryiv(GL_SAMPLES_PASSED, GL_QUERY_COUNTER_BITS, &bits);
    if (bits == 0) return -1;
    GLuint query = 0;
    glGenQueries(1, &query);
    window.clear();
    if (shaded) glDisable(GL_ALPHA_TEST);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    draw(frames[frame]);
    glEndQuery(GL_SAMPLES_PASSED);
    glEnable(GL_ALPHA_TEST);
    GLuint64 n = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &n);
    glDeleteQueries(1, &query);
    window.finish(nullptr);
    return double(n);
  }

 private:
  static constexpr int TEXELS = 8;
  static constexpr float OPAQUE_U = 1.5f / TEXELS, TRANSPARENT_U = 5.5f / TEXELS;
  struct Frame {
    size_t first = 0, count = 0;  // its corners
    double fragments = 0;
  };

  void draw(const Frame& f) {
    // A game writes its moving quads' corners anew every frame.
    std::memcpy(vertices.data(), corners.data() + f.first, f.count * sizeof(Capture::Corner));
    const auto* data = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(4, GL_FLOAT, sizeof(Capture::Corner), data);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Capture::Corner), data + 16);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Capture::Corner), data + 20);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(f.count));
  }

  BareGLWindow window;
  std::vector<Capture::Corner> corners;   // every frame's, one frame after the other
  std::vector<Capture::Corner> vertices;  // the frame being drawn
  std::vector<Frame> frames;
};

}  // namespace barequads
