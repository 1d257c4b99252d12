// A video read back by an independent reader, Debian's ffmpeg: every picture it decodes,
// as 0xRRGGBB pixels (converted as the stream's colour description says) and as the
// stream holds it (4:2:0 planes), with its time; and the PSNR of the planes against the
// ones the encoder was given, as video coders measure it: what the coding lost, apart from
// what 4:2:0 loses of colour edges by its nature.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct DecodedVideo {
  int width = 0, height = 0;
  std::vector<std::vector<std::uint32_t>> frames;
  std::vector<double> ms;  // each picture's time, as the file gives it
  std::vector<std::vector<std::uint8_t>> planes;  // Y, then Cb and Cr at half size, a picture each
};

inline std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) out.append(chunk, n);
  return out;
}

// Nothing where the file gives no picture.
inline DecodedVideo DecodeVideo(const std::string& path) {
  DecodedVideo v;
  const std::string quoted = "'" + path + "'";
  std::istringstream size(
      Output("ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 " + quoted + " 2>/dev/null"));
  char comma = 0;
  if (!(size >> v.width >> comma >> v.height) || v.width <= 0 || v.height <= 0) return {};
  std::istringstream times(
      Output("ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of csv=p=0 " + quoted + " 2>/dev/null"));
  for (double s; times >> s;) v.ms.push_back(s * 1000);
  // Each picture once, whatever its time: no frame is made up or dropped to a rate.
  const std::string raw = Output("ffmpeg -nostdin -v error -i " + quoted + " -vsync passthrough -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
  const std::size_t frameBytes = static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height) * 3;
  for (std::size_t at = 0; at + frameBytes <= raw.size(); at += frameBytes) {
    std::vector<std::uint32_t> f(static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height));
    for (std::size_t i = 0; i < f.size(); ++i) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(raw.data() + at + 3 * i);
      f[i] = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    v.frames.push_back(std::move(f));
  }
  const std::string yuv = Output("ffmpeg -nostdin -v error -i " + quoted + " -vsync passthrough -f rawvideo -pix_fmt yuv420p - 2>/dev/null");
  const std::size_t planeBytes = frameBytes / 2;
  for (std::size_t at = 0; at + planeBytes <= yuv.size(); at += planeBytes)
    v.planes.emplace_back(yuv.begin() + static_cast<std::ptrdiff_t>(at), yuv.begin() + static_cast<std::ptrdiff_t>(at + planeBytes));
  return v;
}

// The three planes together, weighed by their sizes.
inline double PlanesPsnr(const std::vector<std::uint8_t>& source, const std::vector<std::uint8_t>& decoded) {
  double squares = 0;
  for (std::size_t i = 0; i < source.size() && i < decoded.size(); ++i) {
    const double d = static_cast<double>(source[i]) - static_cast<double>(decoded[i]);
    squares += d * d;
  }
  const double mse = squares / static_cast<double>(source.size());
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Over the three channels of the source's `width` x `height`; `decoded` may be wider
// (`decodedWidth`) by its padding.
inline double Psnr(const std::vector<std::uint32_t>& source, const std::vector<std::uint32_t>& decoded, int width,
                   int height, int decodedWidth) {
  double squares = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t a = source[static_cast<std::size_t>(y * width + x)];
      const std::uint32_t b = decoded[static_cast<std::size_t>(y * decodedWidth + x)];
      for (int shift = 0; shift <= 16; shift += 8) {
        const double d = static_cast<double>(a >> shift & 0xFF) - static_cast<double>(b >> shift & 0xFF);
        squares += d * d;
      }
    }
  const double mse = squares / (3.0 * width * height);
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace testsupport
