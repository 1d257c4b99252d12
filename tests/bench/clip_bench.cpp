// The recorder's streams on a fixed clip of raw rgb24 frames: the frames are read into
// memory first, so only the encoding is timed (into memory, as fast as a sink can take
// it). Each format asked for (GIF and WebP unless told; "mp4" or "mp4:QP" for the video,
// at its quantiser or another) is encoded `runs` times; the files of the last run are
// written to the output folder. Prints one line of JSON with the times (median and best,
// ms) and the sizes.
// usage: clip_bench <clip.rgb> <width> <height> <fps> <out-dir> [runs] [gif,webp|mp4[:QP]]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "record/gif_stream.h"
#include "record/mp4_stream.h"
#include "record/webp_stream.h"
#include "timing.h"

namespace {

std::vector<imaging::Picture> ReadClip(const std::string& path, int w, int h) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<char> raw(in ? static_cast<std::size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(raw.data(), static_cast<std::streamsize>(raw.size()));
  const std::size_t frameBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3;
  if (!in || raw.empty() || raw.size() % frameBytes != 0) {
    std::cerr << path << ": not whole rgb24 frames of " << w << "x" << h << "\n";
    std::exit(1);
  }
  std::vector<imaging::Picture> frames;
  for (std::size_t at = 0; at < raw.size(); at += frameBytes) {
    imaging::Picture p(w, h, imaging::Layout32());
    for (int y = 0; y < h; ++y) {
      const auto* from = reinterpret_cast<const std::uint8_t*>(raw.data() + at) + static_cast<std::size_t>(y) * w * 3;
      std::uint8_t* to = p.Row(y);
      for (int x = 0; x < w; ++x, from += 3, to += 4) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = 0;
      }
    }
    frames.push_back(std::move(p));
  }
  return frames;
}

struct Encoded {
  std::vector<std::uint8_t> bytes;
  int frames = 0;
  double ms = 0;
};

// Frame i at i * 1000 / fps ms, as a grabbing loop at that rate would stamp it.
template <typename Stream, typename Make>
Encoded Encode(const std::vector<imaging::Picture>& clip, int fps, Make make) {
  Encoded out;
  out.bytes.reserve(64u << 20);  // no reallocation inside the timed part
  Stream stream = make(out.bytes);
  bool ok = true;
  out.ms = Ms([&] {
    for (std::size_t i = 0; i < clip.size(); ++i)
      ok = stream.Add(clip[i], static_cast<std::int64_t>(i) * 1000 / fps) && ok;
    ok = stream.Finish(static_cast<std::int64_t>(clip.size()) * 1000 / fps) && ok;
  });
  if (!ok) {
    std::cerr << "the stream refused a frame\n";
    std::exit(1);
  }
  out.frames = stream.FramesWritten();
  return out;
}

struct Figures {
  std::vector<double> ms;
  Encoded last;
};

// `same`: every run writes the same bytes. The video's encoder shares its slices among
// threads by how long each takes, so its runs may differ by a few bytes.
template <typename Run>
Figures Repeat(int runs, Run run, bool same = true) {
  Figures f;
  for (int r = 0; r < runs; ++r) {
    Encoded e = run();
    // The streams hold no state across runs: a run that wrote other bytes is a fault.
    if (same && r > 0 && e.bytes != f.last.bytes) {
      std::cerr << "two runs of the same clip wrote different bytes\n";
      std::exit(1);
    }
    f.ms.push_back(e.ms);
    f.last = std::move(e);
  }
  return f;
}

void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << path << ": could not be written\n";
    std::exit(1);
  }
}

std::string Json(const char* name, const Figures& f) {
  char line[256];
  std::snprintf(line, sizeof line, "\"%s_ms_median\": %.1f, \"%s_ms_best\": %.1f, \"%s_bytes\": %zu, \"%s_frames\": %d", name,
                Median(f.ms), name, Percentile(f.ms, 0), name, f.last.bytes.size(), name, f.last.frames);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: clip_bench <clip.rgb> <width> <height> <fps> <out-dir> [runs] [gif,webp|mp4[:QP]]\n";
    return 2;
  }
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]), fps = std::atoi(argv[4]);
  const std::string dir = argv[5];
  const int runs = argc > 6 ? std::atoi(argv[6]) : 3;
  if (w <= 0 || h <= 0 || fps <= 0 || runs <= 0) {
    std::cerr << "width, height, fps and runs are positive\n";
    return 2;
  }
  const std::string formats = argc > 7 ? argv[7] : "gif,webp";
  const std::vector<imaging::Picture> clip = ReadClip(argv[1], w, h);
  if (formats.rfind("mp4", 0) == 0) {
    record::H264Settings settings;
    if (formats.size() > 4) settings.qp = std::atoi(formats.c_str() + 4);
    const Figures mp4 = Repeat(runs, [&] {
      return Encode<record::Mp4Stream>(clip, fps, [&](std::vector<std::uint8_t>& bytes) {
        return record::Mp4Stream(
            w, h,
            [&bytes](std::span<const std::uint8_t> b) {
              bytes.insert(bytes.end(), b.begin(), b.end());
              return true;
            },
            settings);
      });
    }, false);
    Save(dir + "/ours.mp4", mp4.last.bytes);
    std::cout << "{\"frames\": " << clip.size() << ", \"runs\": " << runs << ", \"qp\": " << settings.qp << ", "
              << Json("mp4", mp4) << "}\n";
    return 0;
  }

  const Figures gif = Repeat(runs, [&] {
    return Encode<record::GifStream>(clip, fps, [&](std::vector<std::uint8_t>& bytes) {
      return record::GifStream(w, h, [&bytes](std::span<const std::uint8_t> b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return true;
      });
    });
  });
  const Figures webp = Repeat(runs, [&] {
    return Encode<record::WebpStream>(clip, fps, [&](std::vector<std::uint8_t>& bytes) {
      return record::WebpStream(
          w, h,
          [&bytes](std::span<const std::uint8_t> b) {
            bytes.insert(bytes.end(), b.begin(), b.end());
            return true;
          },
          [&bytes](std::uint64_t offset, std::span<const std::uint8_t> b) {
            if (offset + b.size() > bytes.size()) return false;
            std::copy(b.begin(), b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
            return true;
          });
    });
  });
  Save(dir + "/ours.gif", gif.last.bytes);
  Save(dir + "/ours.webp", webp.last.bytes);
  std::cout << "{\"frames\": " << clip.size() << ", \"runs\": " << runs << ", " << Json("gif", gif) << ", "
            << Json("webp", webp) << "}\n";
}
