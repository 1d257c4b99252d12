// JPEG saving and loading beside raw libjpeg-turbo, without the benchmark library, so
// that the Windows build can be measured too (under Wine). Prints JSON medians in ms:
// {"jpeg_encode/<W>x<H>": ..., "libjpeg_raw_encode/<W>x<H>": ..., ...}.
// usage: jpeg_bench <bmp>...
#include <cstdio>
#include <string>
#include <vector>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "raw_libjpeg.h"
#include "timing.h"

namespace {

constexpr int kRuns = 15;

template <typename Fn>
double MedianMs(Fn fn) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) times.push_back(Ms(fn));
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("{");
  const char* separator = "";
  for (int i = 1; i < argc; ++i) {
    const imaging::Picture picture = imaging::DecodeBmp(imaging::ReadFileBytes(argv[i]));
    const std::vector<std::uint8_t> jpeg = imaging::EncodeJpeg(picture);
    const std::string size = std::to_string(picture.Width()) + "x" + std::to_string(picture.Height());
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> out;  // the encoders write into one buffer kept between files
    volatile std::size_t sink = 0;
    const std::pair<const char*, double> results[] = {
        {"jpeg_encode", MedianMs([&] {
           imaging::EncodeJpeg(picture, out);
           sink = out.size();
         })},
        {"libjpeg_raw_encode", MedianMs([&] {
           bench::RawLibjpegEncode(picture, out);
           sink = out.size();
         })},
        {"jpeg_decode", MedianMs([&] { sink = imaging::DecodeJpeg(jpeg).Pixels().size(); })},
        {"libjpeg_raw_decode", MedianMs([&] {
           bench::RawLibjpegDecode(jpeg, rgb);
           sink = rgb.size();
         })},
    };
    for (const auto& [name, ms] : results) {
      std::printf("%s\n \"%s/%s\": %.3f", separator, name, size.c_str(), ms);
      separator = ",";
    }
  }
  std::printf("\n}\n");
  return 0;
}
