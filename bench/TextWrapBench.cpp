// Laying out a long chat line with colour switches into a 220-pixel block, as a text block or
// a speech bubble does when it is made: the wrapping measures every candidate line from its
// start, so its cost grows with the length of a line. A font without glyphs measures every
// byte as a blank, which costs the same per byte as a glyph and needs no graphics device.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/WrappedText.h"
#include "engine/media/FontQuad.h"

namespace {

std::string chatLine(int words) {
  std::string text;
  for (int i = 0; i < words; ++i) {
    if (i % 7 == 3) text += "\x1E{ffff00}";
    text += i % 5 ? "shoot " : "chickens ";
    if (i % 7 == 4) text += "\x1E{000001}";
  }
  return text;
}

void BM_WrapChatLine(benchmark::State& state) {
  FontQuad font;
  font.spaceWidth = 6;
  font.lineHeight = 16;
  const std::string text = chatLine(int(state.range(0)));
  for (auto _ : state) {
    WrappedText wrapped(text, &font, 220, -1);
    benchmark::DoNotOptimize(wrapped.height);
  }
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_WrapChatLine)->Arg(10)->Arg(40)->Arg(160);

}  // namespace

BENCHMARK_MAIN();
