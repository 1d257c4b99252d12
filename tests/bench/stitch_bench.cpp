// The stitcher on grabs of a 1920 by 1080 part scrolled through a tall page of text-like
// lines, a step of 97 rows each time: the time of one grab added, on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "stitch/stitcher.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kStep = 97;

imaging::Picture Grab(int place) {
  imaging::Picture p(kWidth, kHeight, imaging::Layout32());
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(p.Row(y));
    const int line = (place + y) / 18, inLine = (place + y) % 18;
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t h = static_cast<std::uint32_t>(line * 2654435761u) ^ static_cast<std::uint32_t>((x / 5) * 40503u) ^
                              static_cast<std::uint32_t>(inLine * 97u);
      row[x] = inLine < 12 && x > 40 && x < kWidth - 60 && (h >> 9) % 4 == 0 ? 0x202020u : 0xFFFFFFu;
    }
  }
  return p;
}

void AddOneGrab(benchmark::State& state) {
  std::vector<imaging::Picture> grabs;
  for (int i = 0; i < 8; ++i) grabs.push_back(Grab(i * kStep));
  for (auto _ : state) {
    state.PauseTiming();
    stitch::Stitcher stitcher(grabs[0]);
    state.ResumeTiming();
    for (std::size_t i = 1; i < grabs.size(); ++i) benchmark::DoNotOptimize(stitcher.Add(grabs[i]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(grabs.size() - 1));
}
BENCHMARK(AddOneGrab)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
