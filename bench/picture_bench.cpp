// The cost of showing many large pictures: twenty level icons of 4096 x 4096 (blank, so each
// file is small) planted in a sprite folder, all loaded and drawn once, as a level screen that
// shows every card draws them. The budget of decoded pictures bounds the memory and the time.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/render/picture_budget.h"
#include "engine/render/png_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

constexpr int kIcons = 20;
constexpr int kSide = 4096;

// The planted folder, written once per run of the benchmark.
fs::path PlantIcons() {
  fs::path dir = fs::temp_directory_path() / ("inkguard-bench-icons-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string error;
  fs::path first = dir / "icon_1.png";
  if (!WritePngFile(first.string(), Image(kSide, kSide), error)) return {};
  std::error_code ec;
  for (int i = 2; i <= kIcons && !ec; ++i)
    fs::copy_file(first, dir / ("icon_" + std::to_string(i) + ".png"), ec);
  return ec ? fs::path() : dir;
}

void BM_LargeIconsDrawn(benchmark::State& state) {
  fs::path dir = PlantIcons();
  if (dir.empty()) return state.SkipWithError("the icons could not be written");
  Log::SetEcho(false);  // the refused icons each log a line
  size_t peak = 0;
  int drawn = 0;
  for (auto _ : state) {
    AssetDatabase db;
    SpriteLibrary::LoadFolder(dir.string(), db);
    drawn = 0;
    for (Sprite* s : db.All<Sprite>()) drawn += s->Pixels() != nullptr;
    peak = std::max(peak, PictureBudget::Used());
  }  // the database goes, and with it every decoded picture
  state.counters["drawn"] = drawn;
  state.counters["refused"] = kIcons - drawn;
  state.counters["decoded_MiB"] = static_cast<double>(peak) / (1 << 20);
  fs::remove_all(dir);
}
BENCHMARK(BM_LargeIconsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ink

BENCHMARK_MAIN();
