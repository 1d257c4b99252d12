// In-process timings of imaging/ on screen-like pictures, beside memcpy of the same
// pixels (the physical floor) and raw libjpeg-turbo. Pictures: the BMP files named on the
// command line after the benchmark flags (made by tools/make_screens.py).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "imaging/bmp.h"
#include "imaging/colour_effects.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"
#include "imaging/transforms.h"
#include "raw_libjpeg.h"

using namespace imaging;
using bench::RawLibjpegDecode;
using bench::RawLibjpegEncode;

namespace {

using Op = void (*)(Picture&);

// Runs `op` on a fresh copy of the picture each iteration; the copy is not timed.
void RunOnCopy(benchmark::State& state, const Picture& source, Op op) {
  for (auto _ : state) {
    state.PauseTiming();
    Picture p = source;
    state.ResumeTiming();
    op(p);
    benchmark::DoNotOptimize(p.Pixels().data());
  }
}

void RegisterFor(const std::string& path) {
  const auto file = std::make_shared<std::vector<std::uint8_t>>(ReadFileBytes(path));
  const auto picture = std::make_shared<Picture>(DecodeBmp(*file));
  const auto jpeg = std::make_shared<std::vector<std::uint8_t>>(EncodeJpeg(*picture));
  // The effects work on what the program holds: a capture, in the display's format.
  const auto device = std::make_shared<Picture>(*picture);
  device->SetPixelFormat(PixelFormat::Device);
  // Named after the file, as several pictures may share a size.
  const std::string stem = path.substr(path.find_last_of('/') + 1);
  const std::string size = stem.substr(0, stem.rfind('.'));
  auto reg = [&](const std::string& name, auto fn) {
    benchmark::RegisterBenchmark((name + "/" + size).c_str(), fn)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  reg("memcpy", [picture](benchmark::State& s) {
    std::vector<std::uint8_t> to(picture->Pixels().size());
    for (auto _ : s) {
      std::memcpy(to.data(), picture->Pixels().data(), to.size());
      benchmark::DoNotOptimize(to.data());
    }
  });
  reg("bmp_write", [picture](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(EncodeBmp(*picture).data());
  });
  reg("bmp_read", [file](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(DecodeBmp(*file).Pixels().data());
  });
  // Both encoders write into a buffer kept from one file to the next.
  reg("jpeg_encode", [picture](benchmark::State& s) {
    std::vector<std::uint8_t> out;
    for (auto _ : s) {
      EncodeJpeg(*picture, out);
      benchmark::DoNotOptimize(out.data());
    }
  });
  reg("jpeg_decode", [jpeg](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(DecodeJpeg(*jpeg).Pixels().data());
  });
  // PNG of what the program holds (a capture in the display's format), with the size.
  const auto png = std::make_shared<std::vector<std::uint8_t>>(EncodePng(*picture));
  reg("png_encode", [picture](benchmark::State& s) {
    std::vector<std::uint8_t> out;
    for (auto _ : s) {
      EncodePng(*picture, out);
      benchmark::DoNotOptimize(out.data());
    }
    s.counters["png_bytes"] = static_cast<double>(out.size());
  });
  reg("png_decode", [png](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(DecodePng(*png).Pixels().data());
  });
  reg("libjpeg_raw_encode", [picture](benchmark::State& s) {
    std::vector<std::uint8_t> out;
    for (auto _ : s) {
      RawLibjpegEncode(*picture, out);
      benchmark::DoNotOptimize(out.data());
    }
  });
  reg("libjpeg_raw_decode", [jpeg](benchmark::State& s) {
    std::vector<std::uint8_t> rgb;
    for (auto _ : s) {
      RawLibjpegDecode(*jpeg, rgb);
      benchmark::DoNotOptimize(rgb.data());
    }
  });
  const std::pair<const char*, Op> ops[] = {
      {"negative", [](Picture& p) { Negativo(p, p); }},
      {"grey", [](Picture& p) { GreyScale(p, p.Width(), p.Height()); }},
      {"mirror", [](Picture& p) { EspejoHorizontal(p, p); }},
      {"flip", [](Picture& p) { EspejoVertical(p, p); }},
      {"rotate_left", [](Picture& p) { Rotar90Izquierda(p, p); }},
      {"rotate_right", [](Picture& p) { Rotar90Derecha(p, p); }},
      {"bw", [](Picture& p) { ReduceColours(p, PixelFormat::Bit1); }},
      {"256", [](Picture& p) { ReduceColours(p, PixelFormat::Bit8); }},
      {"rotate_35", [](Picture& p) { RotarGrados(p, p, 35); }},
  };
  for (const auto& [name, op] : ops)
    reg(name, [device, op = op](benchmark::State& s) { RunOnCopy(s, *device, op); });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) RegisterFor(argv[i]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
