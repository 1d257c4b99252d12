// In-process timings of imaging/ on screen-like pictures, beside memcpy of the same
// pixels (the physical floor) and raw libjpeg-turbo. Pictures: the BMP files named on the
// command line after the benchmark flags (made by tools/make_screens.py).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "imaging/bmp.h"
#include "imaging/colour_effects.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "imaging/transforms.h"

using namespace imaging;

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

std::vector<std::uint8_t> RawLibjpegEncode(const Picture& p) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(p.Width());
  c.image_height = static_cast<JDIMENSION>(p.Height());
  c.input_components = 3;
  c.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(p.Row(static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<std::uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

void RawLibjpegDecode(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& rgb) {
  jpeg_decompress_struct d{};
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  const std::size_t stride = std::size_t{d.output_width} * 3;
  rgb.resize(stride * d.output_height);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = rgb.data() + stride * d.output_scanline;
    jpeg_read_scanlines(&d, &row, 1);
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
}

void RegisterFor(const std::string& path) {
  const auto file = std::make_shared<std::vector<std::uint8_t>>(ReadFileBytes(path));
  const auto picture = std::make_shared<Picture>(DecodeBmp(*file));
  const auto jpeg = std::make_shared<std::vector<std::uint8_t>>(EncodeJpeg(*picture));
  // The effects work on what the program holds: a capture, in the display's format.
  const auto device = std::make_shared<Picture>(*picture);
  device->SetPixelFormat(PixelFormat::Device);
  const std::string size = std::to_string(picture->Width()) + "x" + std::to_string(picture->Height());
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
  reg("jpeg_encode", [picture](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(EncodeJpeg(*picture).data());
  });
  reg("jpeg_decode", [jpeg](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(DecodeJpeg(*jpeg).Pixels().data());
  });
  reg("libjpeg_raw_encode", [picture](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(RawLibjpegEncode(*picture).data());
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
