#pragma once
// The lean reference for recorded engine frames: what a game of its own, written straight on SDL
// and GL, would spend to fill the same pixels. Each frame shades as many fragments as the
// engine's frame and keeps as many samples, in the frame's own blend, alpha test, combiner and
// filter states (the triangles of each state the engine drew, counted by the screen area they
// fill), but as moving textured quads of 64 x 64 pixels whose corners are worked out in place
// every frame, one draw for each state the frame uses, and it ends as the engine's frame ends in
// the benchmark (flushed, swapped, then waited for). The quads that stand for the samples the
// engine's alpha test dropped are transparent, the others opaque; an occlusion query counts both.
#include "BareGLWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FrameFragments.h"
#include "platform/d3d/D3D8.h"

namespace barequads {

class BareLeanLoop {
 public:
  using Capture = IDirect3DDevice8::DebugCapture;
  using State = IDirect3DDevice8::GLDrawState;

  // The frames are the capture's draws cut at frameEnds, as the replay takes them; kept holds
  // the samples each frame keeps in the engine (its alpha test's survivors).
  BareLeanLoop(const Capture& capture, const std::vector<size_t>& frameEnds, const std::vector<double>& kept,
               int width, int height)
      : width(width), height(height), window(width, height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);  // the culled triangles are not counted
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);

    size_t first = 0, most = 0;
    for (size_t f = 0; f < frameEnds.size(); ++f) {
      Frame frame;
      for (size_t i = first; i < frameEnds[f]; ++i) {
        const Capture::Draw& d = capture.draws[i];
        double n = 0;
        for (size_t k = 0; k + 2 < d.corners.size(); k += 3)
          n += triangleFragments(&d.corners[k], d.state.cullFace, width, height);
        if (n <= 0) continue;
        const size_t s = stateIndex(d.state);
        auto part = std::find_if(frame.parts.begin(), frame.parts.end(), [s](const Part& p) { return p.state == s; });
        if (part == frame.parts.end()) part = frame.parts.insert(frame.parts.end(), Part{s, 0, 0});
        part->shaded += n;
        frame.fragments += n;
      }
      // What the engine's alpha test dropped is dropped in the parts whose alpha test can drop
      // a transparent sample, in proportion to their fragments.
      double testable = 0;
      for (const Part& p : frame.parts) testable += drops(states[p.state]) ? p.shaded : 0;
      const double dropped = f < kept.size() ? std::max(0.0, frame.fragments - kept[f]) : 0;
      for (Part& p : frame.parts)
        p.dropped = testable > 0 && drops(states[p.state]) ? std::min(p.shaded, dropped * p.shaded / testable) : 0;
      size_t corners = 0;
      for (const Part& p : frame.parts) corners += QUAD_CORNERS * (quadsOf(p.shaded - p.dropped) + quadsOf(p.dropped));
      most = std::max(most, corners);
      frames.push_back(std::move(frame));
      first = frameEnds[f];
    }
    vertices.resize(most);

    // Rows of opaque texels of every colour above as many transparent ones, a quad's worth each.
    std::vector<uint32_t> texels(size_t(QUAD) * QUAD * 2);
    for (int y = 0; y < QUAD * 2; ++y)
      for (int x = 0; x < QUAD; ++x)
        texels[size_t(y) * QUAD + size_t(x)] = y < QUAD ? 0xFF000000u | uint32_t(x * 0x040000 + y * 0x0400 + 0x80) : 0u;
    window.upload(GL_RGBA8, QUAD, QUAD * 2, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ready = window.ready() && width > QUAD && height > QUAD;
  }
  BareLeanLoop(const BareLeanLoop&) = delete;
  BareLeanLoop& operator=(const BareLeanLoop&) = delete;

  bool ready = false;
  size_t frameCount() const { return frames.size(); }
  // The GL draws and quads of a frame.
  int draws(size_t frame) const { return int(frames[frame].parts.size()); }
  int quads(size_t frame) const {
    int n = 0;
    for (const Part& p : frames[frame].parts) n += int(quadsOf(p.shaded - p.dropped) + quadsOf(p.dropped));
    return n;
  }

  void drawFrame(size_t frame) {
    window.clear();
    draw(frame);
    window.finish(nullptr);
    glFinish();
  }

  // What one frame shades (the alpha test off) or keeps, as an occlusion query counts it; -1 if
  // GL cannot count.
  double countSamples(size_t frame, bool shaded) {
    alphaTestOff = shaded;
    const double n = window.samplesPassed([&] { draw(frame); });
    alphaTestOff = false;
    return n;
  }

 private:
  static constexpr int QUAD = 64;  // pixels on a side
  static constexpr size_t QUAD_CORNERS = 4;
  struct Vertex {
    float x, y;
    uint32_t color;  // BGRA bytes, as the engine's vertices carry it
    float u, v;
  };
  // The fragments one state fills in a frame, and how many of them the alpha test drops.
  struct Part {
    size_t state;  // into states
    double shaded, dropped;
  };
  struct Frame {
    std::vector<Part> parts;  // in the order the frame first draws each state
    double fragments = 0;
  };

  // The state of a draw as far as it decides the fill: the texture and the culling aside.
  size_t stateIndex(State s) {
    s.texture = 0, s.cullFace = 0;
    s.wrapS = s.wrapT = 0;
    auto known = std::find(states.begin(), states.end(), s);
    if (known != states.end()) return size_t(known - states.begin());
    states.push_back(s);
    return states.size() - 1;
  }
  // Whether the state's alpha test drops a sample of alpha 0.
  static bool drops(const State& s) {
    return s.alphaTest && (s.alphaFunc == GL_GREATER || s.alphaFunc == GL_NOTEQUAL || s.alphaFunc == GL_NEVER ||
                           (s.alphaFunc == GL_GEQUAL && s.alphaRef > 0));
  }
  // Quads of up to QUAD x QUAD pixels that fill n fragments: whole ones, then a part of rows.
  static size_t quadsOf(double n) {
    const auto pixels = size_t(n + 0.5);
    const size_t whole = pixels / (QUAD * QUAD), rest = pixels % (QUAD * QUAD);
    return whole + (rest / QUAD > 0) + (rest % QUAD > 0);
  }

  // The corners of the quads that fill n fragments, moving with the frame, written at out.
  Vertex* writeQuads(Vertex* out, double n, bool opaque, size_t frame, size_t* quad) const {
    auto pixels = size_t(n + 0.5);
    const float v0 = opaque ? 0.0f : 0.5f;
    const uint32_t color = opaque ? 0xFF000000u | (uint32_t(frame * 0x010203 + *quad * 0x030201) & 0xFFFFFFu) : 0u;
    while (pixels > 0) {
      // A whole quad, the rows left, or what is left of a row.
      const size_t w = pixels >= QUAD ? QUAD : pixels;
      const size_t h = std::min<size_t>(QUAD, pixels / w);
      const size_t q = (*quad)++;
      const auto x = float((q * 131 + frame * 3) % size_t(width - QUAD));
      const auto y = float((q * 71 + frame * 2) % size_t(height - QUAD));
      const float right = x + float(w), top = y + float(h);
      const float u1 = float(w) / QUAD, v1 = v0 + float(h) / (QUAD * 2);
      *out++ = Vertex{x, y, color, 0, v0};
      *out++ = Vertex{right, y, color, u1, v0};
      *out++ = Vertex{right, top, color, u1, v1};
      *out++ = Vertex{x, top, color, 0, v1};
      pixels -= w * h;
    }
    return out;
  }

  void draw(size_t frame) {
    const Frame& f = frames[frame];
    // A game writes its moving quads' corners anew every frame.
    Vertex* end = vertices.data();
    std::vector<size_t>& ends = partEnds;
    ends.clear();
    size_t quad = 0;
    for (const Part& p : f.parts) {
      end = writeQuads(end, p.shaded - p.dropped, true, frame, &quad);
      end = writeQuads(end, p.dropped, false, frame, &quad);
      ends.push_back(size_t(end - vertices.data()));
    }
    const auto* data = reinterpret_cast<const char*>(vertices.data());
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), data);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(Vertex), data + 8);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), data + 12);
    size_t first = 0;
    for (size_t i = 0; i < f.parts.size(); ++i) {
      apply(states[f.parts[i].state]);
      glDrawArrays(GL_QUADS, GLint(first), GLsizei(ends[i] - first));
      first = ends[i];
    }
  }

  // Sets what differs from the state GL holds; the alpha test off while shaded fragments are
  // counted.
  void apply(State g) {
    if (alphaTestOff) g.alphaTest = false;
    IDirect3DDevice8::applyGLStateChanges(g, current, !applied);
    if (!applied || g.magFilter != current.magFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, g.magFilter);
    if (!applied || g.minFilter != current.minFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, g.minFilter);
    current = g;
    applied = true;
  }

  int width, height;
  BareGLWindow window;
  std::vector<State> states;  // every state the frames fill with
  std::vector<Frame> frames;
  std::vector<Vertex> vertices;  // the frame being drawn
  std::vector<size_t> partEnds;  // its parts' ends in vertices
  State current;
  bool applied = false;
  bool alphaTestOff = false;  // while shaded fragments are counted
};

}  // namespace barequads
