// How many fragments a frame of wave 4 in real play costs the rasterizer: a server and four
// client roles over the emulated link, every pilot weaving and holding fire from the wave's
// start, the host's client drawing. Every 20th frame from 2 s to 12 s of play is gathered as
// GL receives it and its triangles are counted pixel centre by pixel centre, at 800 x 600 and
// at 1024 x 768 (the same 4:3 view, so one play serves both), split by the draw's state:
//  - fragments: every fragment rasterized (each runs the texture stage);
//  - blended / alphaTested / plain: those of draws with blending on, with the alpha test on,
//    and with neither (written straight);
//  - samplesPassed: what the device's GL itself let through the alpha test at 800 x 600
//    (GL_SAMPLES_PASSED), which stays put when only discarded fragments are saved.
// BVM_FILL_PICTURE=path writes the last gathered frame as a PPM, to look at beside another
// build's (two runs of the bench do not draw the same frame pixel for pixel);
// BVM_FILL_TEXTURES=1 lists each texture's fragments a frame with the share of its texels that
// are clear.
// Runs headless (the offscreen video driver and the dummy audio output unless chosen otherwise).
#include "BenchSupport.h"
#include "WaveSession.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/d3d/GLHeaders.h"

namespace {

using Capture = IDirect3DDevice8::DebugCapture;

// Pixel centres inside one triangle given in clip space, on a width x height viewport; a centre
// on the left or top edge counts, one on the right or bottom does not.
double coveredCentres(const Capture::Corner* c, int width, int height) {
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) {
    if (!(c[k].w > 0.0f)) return 0.0;  // behind the eye: never the case for this game's planes
    x[k] = (double(c[k].x) / c[k].w + 1.0) * 0.5 * width;
    y[k] = (1.0 - double(c[k].y) / c[k].w) * 0.5 * height;
  }
  double area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
  if (area == 0.0) return 0.0;
  if (area < 0.0) {
    std::swap(x[1], x[2]);
    std::swap(y[1], y[2]);
  }
  const double top = std::max(0.0, std::min({y[0], y[1], y[2]}));
  const double bottom = std::min(double(height), std::max({y[0], y[1], y[2]}));
  double n = 0.0;
  for (int row = int(std::ceil(top - 0.5)); row + 0.5 < bottom; ++row) {
    const double cy = row + 0.5;
    double left = 0.0, right = width;
    bool empty = false;
    // Inside means left of every edge k -> k+1 (the corners now run one way round).
    for (int k = 0; k < 3 && !empty; ++k) {
      const int j = (k + 1) % 3;
      const double a = -(y[j] - y[k]), b = x[j] - x[k];  // edge function a x + b y + c >= 0
      const double cst = -(a * x[k] + b * y[k]);
      const double rest = b * cy + cst;
      if (a > 0.0) left = std::max(left, -rest / a);
      else if (a < 0.0) right = std::min(right, -rest / a);
      else if (rest < 0.0) empty = true;
    }
    if (empty || right <= left) continue;
    const double first = std::ceil(left - 0.5), end = std::ceil(right - 0.5);
    if (end > first) n += end - first;
  }
  return n;
}

struct Fill {
  double fragments = 0, blended = 0, alphaTested = 0, plain = 0;
  void add(const Capture::Draw& d, double n) {
    fragments += n;
    if (d.state.blend) blended += n;
    if (d.state.alphaTest) alphaTested += n;
    if (!d.state.blend && !d.state.alphaTest) plain += n;
  }
  Fill& operator+=(const Fill& o) {
    fragments += o.fragments, blended += o.blended, alphaTested += o.alphaTested, plain += o.plain;
    return *this;
  }
  void report(benchmark::State& state, const std::string& size, double frames) const {
    state.counters["fragments" + size] = fragments / frames;
    state.counters["blended" + size] = blended / frames;
    state.counters["alphaTested" + size] = alphaTested / frames;
    state.counters["plain" + size] = plain / frames;
  }
};

Fill countFill(const Capture& capture, int width, int height, std::map<int, double>* byTexture) {
  Fill f;
  for (const Capture::Draw& d : capture.draws) {
    double n = 0;
    for (size_t i = 0; i + 2 < d.corners.size(); i += 3) n += coveredCentres(&d.corners[i], width, height);
    f.add(d, n);
    if (byTexture) (*byTexture)[d.texture] += n;
  }
  return f;
}

// What one texture of the gathered frames cost, with the share of its texels that any alpha
// test discards.
struct TextureFill {
  double fragments = 0, clearShare = 0;
  int width = 0, height = 0;
};

void addByTexture(const Capture& capture, std::map<unsigned, TextureFill>& textures) {
  std::map<int, double> byTexture;
  countFill(capture, 800, 600, &byTexture);
  for (const auto& [texture, fragments] : byTexture) {
    TextureFill& t = textures[texture >= 0 ? capture.textures[size_t(texture)].glName : 0];
    t.fragments += fragments;
    if (texture < 0 || t.width) continue;
    const Capture::Texels& texels = capture.textures[size_t(texture)];
    t.width = texels.width, t.height = texels.height;
    const auto clear = std::count_if(texels.bgra.begin(), texels.bgra.end(), [](uint32_t p) { return p >> 24 == 0; });
    t.clearShare = double(clear) / double(std::max<size_t>(1, texels.bgra.size()));
  }
}

void writePicture(const char* path, const std::vector<uint32_t>& bgra, int width, int height) {
  FILE* out = std::fopen(path, "wb");
  if (!out) return;
  std::fprintf(out, "P6\n%d %d\n255\n", width, height);
  for (uint32_t p : bgra) {
    const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
    std::fwrite(rgb, 1, 3, out);
  }
  std::fclose(out);
}

void BM_Wave4Fill(benchmark::State& state) {
  WaveSession game("fill", 4, 300.0f, -240.0f);
  if (!game.bReady) {
    state.SkipWithError("the wave did not reach its play");
    return;
  }
  game.bFiring = true;
  IDirect3DDevice8* device = game.graphics()->dxDevice;
  Fill small, large;
  double passed = 0;
  int gathered = 0;
  std::vector<uint32_t> picture;
  Capture capture;
  std::map<unsigned, TextureFill> textures;
  const bool listTextures = std::getenv("BVM_FILL_TEXTURES") != nullptr;
  for (auto _ : state) {
    for (int frame = 0; frame < 1200; ++frame) {
      game.frame();
      if (frame < 200 || frame % 20 != 0) continue;
      capture = Capture();
      device->debugCapture = &capture;
      GLuint query = 0;
      glGenQueries(1, &query);
      glBeginQuery(GL_SAMPLES_PASSED, query);
      game.draw(&picture);
      glEndQuery(GL_SAMPLES_PASSED);
      device->debugCapture = nullptr;
      GLuint samples = 0;
      glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
      glDeleteQueries(1, &query);
      passed += samples;
      small += countFill(capture, 800, 600, nullptr);
      large += countFill(capture, 1024, 768, nullptr);
      ++gathered;
      if (listTextures) addByTexture(capture, textures);
    }
  }
  if (gathered == 0) return;
  const double n = gathered;
  state.counters["frames"] = n;
  small.report(state, "800", n);
  large.report(state, "1024", n);
  state.counters["samplesPassed800"] = passed / n;
  if (const char* path = std::getenv("BVM_FILL_PICTURE")) writePicture(path, picture, 800, 600);
  if (listTextures) {
    for (const auto& [name, t] : textures) {
      if (t.fragments < small.fragments / 100) continue;
      std::fprintf(stderr, "texture %u (%dx%d, %.0f%% of its texels clear): %.0f fragments a frame\n", name, t.width,
                   t.height, t.clearShare * 100, t.fragments / n);
    }
  }
}
// One play of ten seconds; the figures are per gathered frame.
BENCHMARK(BM_Wave4Fill)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BVM_HEADLESS_BENCHMARK_MAIN()
