#pragma once
// The reference for a benchmark of real engine frames: the bare SDL and GL loop that draws what
// the device sent to GL for those frames (their recorded triangles, textures and states) and
// nothing else. Every quad the engine drew, off the screen or on, is drawn again with the same
// texture, filter, blending, alpha test and combiner; consecutive draws of one state (and the
// quads off the screen between them) go out as one GL draw, and a state is set only where it
// differs from the draw before. A frame ends as the engine's does: presented, then waited for
// until GL has filled it. So the engine's figure reads as a ratio to what the driver itself
// costs for the same pictures.
#include "BareGLWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/d3d/D3D8.h"

namespace barequads {

class BareReplayLoop {
 public:
  using Capture = IDirect3DDevice8::DebugCapture;
  using State = IDirect3DDevice8::GLDrawState;

  // The frames are the capture's draws cut at frameEnds: frame i holds the draws from
  // frameEnds[i - 1] (0 for the first) up to frameEnds[i].
  BareReplayLoop(const Capture& capture, const std::vector<size_t>& frameEnds, int width, int height)
      : window(width, height) {
    // The corners come in clip space: no transform.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);

    const uint32_t white = 0xFFFFFFFFu;
    whiteTexture = upload(GL_RGBA8, 1, 1, &white);
    for (const Capture::Texels& t : capture.textures)
      textures.push_back(upload(t.internalFormat, t.width, t.height, t.bgra.data()));

    size_t first = 0, longest = 0;
    for (size_t end : frameEnds) {
      Frame f;
      f.first = recorded.size();
      for (size_t i = first; i < end && i < capture.draws.size(); ++i) {
        const Capture::Draw& d = capture.draws[i];
        State s = d.state;
        s.texture = d.texture < 0 ? whiteTexture : textures[size_t(d.texture)];
        // A quad wholly beyond one side of the clip volume fills nothing, whatever its state: it
        // rides along in the run before it rather than costing a state change of its own.
        if (f.runs.empty() || (!(f.runs.back().state == s) && !fillsNothing(d)))
          f.runs.push_back(Run{s, d.texture < 0 ? 0 : size_t(d.texture) + 1, GLint(recorded.size() - f.first), 0});
        f.runs.back().count += GLsizei(d.corners.size());
        recorded.insert(recorded.end(), d.corners.begin(), d.corners.end());
      }
      f.count = recorded.size() - f.first;
      longest = std::max(longest, f.count);
      frames.push_back(std::move(f));
      first = end;
    }
    vertices.resize(longest);
    ready = window.ready();
  }
  BareReplayLoop(const BareReplayLoop&) = delete;
  BareReplayLoop& operator=(const BareReplayLoop&) = delete;

  bool ready = false;
  size_t frameCount() const { return frames.size(); }
  int glDraws(size_t frame) const { return int(frames[frame].runs.size()); }
  int quads(size_t frame) const { return int(frames[frame].count / 6); }

  // One frame; the picture, when asked for, as BGRA rows from the top.
  void drawFrame(size_t frame, std::vector<uint32_t>* picture) {
    window.clear();
    drawRuns(frames[frame]);
    window.finish(picture);
    glFinish();
  }

  // The fragments of one frame that pass the alpha test and reach the picture (an occlusion
  // query over its draws), or -1 if GL cannot count them.
  double fragmentsKept(size_t frame) {
    return window.samplesPassed([&] { drawRuns(frames[frame]); });
  }

 private:
  struct Run {
    State state;
    size_t sampler;  // into samplers
    GLint first;     // in the frame's own corners
    GLsizei count;
  };
  struct Frame {
    size_t first = 0, count = 0;  // its corners in recorded
    std::vector<Run> runs;
  };

  void drawRuns(const Frame& f) {
    // A game writes its moving quads' corners anew every frame.
    std::memcpy(vertices.data(), recorded.data() + f.first, f.count * sizeof(Capture::Corner));
    const auto* data = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(4, GL_FLOAT, sizeof(Capture::Corner), data);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Capture::Corner), data + 16);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Capture::Corner), data + 20);
    bool first = true;
    for (const Run& r : f.runs) {
      apply(r.state, samplers[r.sampler], first);
      first = false;
      glDrawArrays(GL_TRIANGLES, r.first, r.count);
    }
  }

  // The sampler as last set on a texture object, so that binds change only what differs.
  struct Sampler {
    int mag, min, s, t;
  };

  // In the engine's own format: the sampler's work depends on it.
  GLuint upload(GLint format, int w, int h, const uint32_t* bgra) {
    samplers.push_back(Sampler{-1, -1, -1, -1});
    return window.upload(format, w, h, bgra);
  }

  static bool fillsNothing(const Capture::Draw& d) {
    unsigned outside = 0x3F;
    for (const Capture::Corner& c : d.corners)
      outside &= unsigned(c.x < -c.w) | unsigned(c.x > c.w) << 1 | unsigned(c.y < -c.w) << 2 |
                 unsigned(c.y > c.w) << 3 | unsigned(c.z < -c.w) << 4 | unsigned(c.z > c.w) << 5;
    return outside != 0;
  }

  void apply(const State& g, Sampler& s, bool all) {
    const State& a = current;
    IDirect3DDevice8::applyGLStateChanges(g, a, all);
    if (all || g.texture != a.texture) glBindTexture(GL_TEXTURE_2D, g.texture);
    if (s.mag != g.magFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, s.mag = g.magFilter);
    if (s.min != g.minFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, s.min = g.minFilter);
    if (s.s != g.wrapS) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s.s = g.wrapS);
    if (s.t != g.wrapT) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, s.t = g.wrapT);
    current = g;
  }

  BareGLWindow window;
  GLuint whiteTexture = 0;
  std::vector<GLuint> textures;  // one for each recorded texture, in its order
  std::vector<Sampler> samplers;  // the white texture's first, then the recorded ones'
  std::vector<Capture::Corner> recorded;  // every frame's corners, one frame after the other
  std::vector<Capture::Corner> vertices;  // the frame being drawn
  std::vector<Frame> frames;
  State current;
};

}  // namespace barequads
