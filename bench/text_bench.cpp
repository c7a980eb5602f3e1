// The cost of bent text: resampling every character of a bent label upright, as a label does
// each time its bend changes (the title of the Demo scene: its 14 visible characters at 58 pixels).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/picture_warp.h"

namespace ink {
namespace {

constexpr const char* kTitle = "CURVEDINKLABEL";
constexpr int kPixels = 58;

// Argument: texels per pixel along each axis (the glyphs are drawn that many times larger).
void BM_BentLabelWarp(benchmark::State& state) {
  int samples = static_cast<int>(state.range(0));
  Font::SetPath(Font::kDefaultPath);
  std::vector<std::shared_ptr<const Image>> glyphs;
  for (const char* c = kTitle; *c; ++c)
    if (auto img = Font::Rasterize(std::string(1, *c), kPixels * samples)) glyphs.push_back(img);
  if (glyphs.empty()) return state.SkipWithError("the font is not installed");
  double pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      // Each character turned a little more than the one before, as along a curve.
      float r = 0.05f * static_cast<float>(i) - 0.3f, c = std::cos(r), s = std::sin(r);
      float w = static_cast<float>(glyphs[i]->width) / samples, h = kPixels * 1.17f;
      Vec2 o{40.0f * static_cast<float>(i), 100};
      const Vec2 corners[4] = {o, o + Vec2{-h * s, h * c}, o + Vec2{w * c - h * s, w * s + h * c},
                               o + Vec2{w * c, w * s}};
      WarpedPicture bent = WarpedPicture::Of(*glyphs[i], corners, samples);
      pixels += bent.image.width * bent.image.height;
      benchmark::DoNotOptimize(bent.image.rgba.data());
    }
  }
  state.counters["glyphs"] = static_cast<double>(glyphs.size());
  state.counters["pixels"] = pixels;
  Font::Shutdown();
}
BENCHMARK(BM_BentLabelWarp)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ink

BENCHMARK_MAIN();
