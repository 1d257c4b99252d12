// The recorder's encoders on screen-like frames of 1280 by 720: a page of text being typed
// into (a few characters change a frame) and frames that change whole (the page's shade
// flips). The time of one frame added, on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "record/gif_stream.h"
#include "record/webp_stream.h"

namespace {

constexpr int kW = 1280, kH = 720;

// Text-like lines on white; `typed` characters of the last line shown.
imaging::Picture Page(int typed, unsigned shade = 0) {
  imaging::Picture p(kW, kH, imaging::Layout32());
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(p.Row(y));
    const int line = y / 18, inLine = y % 18;
    for (int x = 0; x < kW; ++x) {
      const bool shown = line < 30 || x / 8 < typed;
      const std::uint32_t h = static_cast<std::uint32_t>(line * 2654435761u) ^ static_cast<std::uint32_t>((x / 3) * 40503u);
      row[x] = shown && inLine < 12 && x > 20 && (h >> 9) % 4 == 0 ? 0x202020u + shade : 0xFFFFFFu - shade;
    }
  }
  return p;
}

template <typename Stream>
void Typing(benchmark::State& state, Stream& stream) {
  std::vector<imaging::Picture> frames;
  for (int i = 0; i < 16; ++i) frames.push_back(Page(i));
  std::int64_t ms = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    stream.Add(frames[i++ % frames.size()], ms);
    ms += 66;
  }
}

void GifTyping(benchmark::State& state) {
  record::GifStream gif(kW, kH, [](std::span<const std::uint8_t>) { return true; });
  Typing(state, gif);
}
void WebpTyping(benchmark::State& state) {
  record::WebpStream webp(
      kW, kH, [](std::span<const std::uint8_t>) { return true; }, [](std::uint64_t, std::span<const std::uint8_t>) { return true; });
  Typing(state, webp);
}
template <typename Stream>
void Whole(benchmark::State& state, Stream& stream) {
  const imaging::Picture a = Page(0, 0), b = Page(0, 8);
  std::int64_t ms = 0;
  bool flip = false;
  for (auto _ : state) {
    stream.Add((flip = !flip) ? a : b, ms);
    ms += 66;
  }
}
void GifWhole(benchmark::State& state) {
  record::GifStream gif(kW, kH, [](std::span<const std::uint8_t>) { return true; });
  Whole(state, gif);
}
void WebpWhole(benchmark::State& state) {
  record::WebpStream webp(
      kW, kH, [](std::span<const std::uint8_t>) { return true; }, [](std::uint64_t, std::span<const std::uint8_t>) { return true; });
  Whole(state, webp);
}
BENCHMARK(GifTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(WebpTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(GifWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(WebpWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
