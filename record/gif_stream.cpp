#include "gif_stream.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "frame_pixels.h"
#include <memory>
#include <unordered_map>
#include <utility>

#include "median_cut.h"

namespace record {

namespace {

// One entry of every palette is kept for the transparent pixels.
constexpr int kColours = 255;
// Readers show frames shorter than this far slower; a frame is never given less.
constexpr int kShortestDelay = 2;

int Hundredths(std::int64_t ms) { return static_cast<int>((ms + 5) / 10); }

// The bytes giflib makes, gathered until they go out whole.
int Gather(GifFileType* gif, const GifByteType* bytes, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), bytes, bytes + count);
  return count;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using Map = std::unique_ptr<ColorMapObject, MapDeleter>;

// The palette and the transparent entry after it, padded to a power of two.
Map MapOf(const std::vector<std::uint32_t>& palette) {
  const int entries = static_cast<int>(palette.size()) + 1;
  const int size = 1 << GifBitSize(entries);
  std::vector<GifColorType> colours(static_cast<std::size_t>(size), GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size(); ++i)
    colours[i] = {static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                  static_cast<GifByteType>(palette[i])};
  return Map(GifMakeMapObject(size, colours.data()));
}

// Error diffusion over a frame's rows (Floyd and Steinberg's weights), for the pixels of
// gradients only: on flat colours and at sharp edges, where a screen's text and controls
// are, dither noise costs size and looks worse.
class Diffusion {
 public:
  explicit Diffusion(int width) : here_(static_cast<std::size_t>(width + 2)), below_(here_.size()) {}
  int Quantise(std::uint32_t rgb, int x, const std::vector<std::uint32_t>& palette, const std::vector<Lab>& labs) {
    std::array<int, 3>& error = here_[static_cast<std::size_t>(x + 1)];
    std::uint32_t wanted = 0;
    for (int k = 0; k < 3; ++k) {
      const int v = static_cast<int>((rgb >> (16 - 8 * k)) & 0xFF) + error[static_cast<std::size_t>(k)] / 16;
      wanted = wanted << 8 | static_cast<std::uint32_t>(std::clamp(v, 0, 255));
    }
    const int at = Nearest(labs, LabOf(wanted));
    const std::uint32_t got = palette[static_cast<std::size_t>(at)];
    for (int k = 0; k < 3; ++k) {
      const std::size_t c = static_cast<std::size_t>(k);
      const int off = static_cast<int>((wanted >> (16 - 8 * k)) & 0xFF) - static_cast<int>((got >> (16 - 8 * k)) & 0xFF);
      here_[static_cast<std::size_t>(x + 2)][c] += off * 7;
      below_[static_cast<std::size_t>(x)][c] += off * 3;
      below_[static_cast<std::size_t>(x + 1)][c] += off * 5;
      below_[static_cast<std::size_t>(x + 2)][c] += off;
    }
    return at;
  }
  void NextRow() {
    here_.swap(below_);
    std::fill(below_.begin(), below_.end(), std::array<int, 3>{});
  }

 private:
  std::vector<std::array<int, 3>> here_, below_;  // sixteenths, one spare at each end
};

}  // namespace

// A pixel in a gradient: close to its neighbours above and to its left, and not the same
// as both.
bool GifStream::InGradient(const std::vector<std::uint32_t>& pixels, std::size_t i, int x, int y) const {
  constexpr int kClose = 16;
  const auto apart = [&](std::size_t j) {
    int most = 0;
    for (int k = 0; k < 24; k += 8)
      most = std::max(most, std::abs(static_cast<int>((pixels[i] >> k) & 0xFF) - static_cast<int>((pixels[j] >> k) & 0xFF)));
    return most;
  };
  const int left = x > 0 ? apart(i - 1) : 0;
  const int up = y > 0 ? apart(i - static_cast<std::size_t>(width_)) : 0;
  return left <= kClose && up <= kClose && (left > 0 || up > 0);
}

struct GifStream::Encoder {
  std::vector<std::uint8_t> bytes;
  GifFileType* gif = nullptr;
  ~Encoder() {
    int error = 0;
    if (gif) EGifCloseFile(gif, &error);
  }
};

GifStream::GifStream(int width, int height, ByteSink sink)
    : width_(width), height_(height), sink_(std::move(sink)), encoder_(std::make_unique<Encoder>()) {
  int error = 0;
  encoder_->gif = EGifOpen(&encoder_->bytes, Gather, &error);
  failed_ = encoder_->gif == nullptr;
  if (encoder_->gif) EGifSetGifVersion(encoder_->gif, true);
}

GifStream::~GifStream() = default;

bool GifStream::Flush() {
  if (!failed_ && !encoder_->bytes.empty()) failed_ = !sink_(encoder_->bytes);
  encoder_->bytes.clear();
  return !failed_;
}

bool GifStream::WriteHeader(const std::vector<std::uint32_t>& palette) {
  const Map map = MapOf(palette);
  GifFileType* gif = encoder_->gif;
  if (EGifPutScreenDesc(gif, width_, height_, map->BitsPerPixel, 0, map.get()) != GIF_OK) return failed_ = true, false;
  // Played in a loop, as screen recordings are.
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif, sizeof kNetscape, kNetscape) != GIF_OK ||
      EGifPutExtensionBlock(gif, sizeof kForever, kForever) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK)
    return failed_ = true, false;
  return Flush();
}

GifStream::Pending GifStream::Encode(const std::vector<std::uint32_t>& pixels, const imaging::Rect& area) {
  Pending p;
  p.area = area;
  const bool first = !started_;
  const auto changed = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    return first || pixels[i] != last_[i];
  };
  // Screens are mostly runs of one colour: a run is counted at once.
  std::unordered_map<std::uint32_t, std::uint32_t> counts;
  std::uint32_t runColour = 0, run = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (!changed(x, y)) continue;
      const std::uint32_t c = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      if (run > 0 && c == runColour) {
        ++run;
        continue;
      }
      if (run > 0) counts[runColour] += run;
      runColour = c;
      run = 1;
    }
  if (run > 0) counts[runColour] += run;
  // The file's palette where it holds every colour; else the frame's own, exact while it
  // fits, quantised past that.
  std::unordered_map<std::uint32_t, int> index;
  const auto indexOf = [&](const std::vector<std::uint32_t>& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) index.emplace(palette[i], static_cast<int>(i));
  };
  bool inGlobal = !first && !global_.empty();
  if (inGlobal) {
    indexOf(global_);
    inGlobal = std::all_of(counts.begin(), counts.end(), [&](const auto& c) { return index.count(c.first) != 0; });
  }
  std::vector<std::uint32_t> palette;
  std::vector<Lab> labs;  // the palette's, where it is quantised
  const bool quantised = !inGlobal && counts.size() > static_cast<std::size_t>(kColours);
  if (inGlobal) {
    palette = global_;
  } else {
    index.clear();
    if (quantised) {
      palette = MedianCut({counts.begin(), counts.end()}, kColours);
    } else {
      for (const auto& c : counts) palette.push_back(c.first);
    }
    indexOf(palette);
    for (const std::uint32_t c : palette) labs.push_back(LabOf(c));
    for (const auto& c : counts)
      if (!index.count(c.first)) index.emplace(c.first, Nearest(labs, LabOf(c.first)));
    if (!first) p.palette = palette;
  }
  Diffusion diffusion(area.Width());
  p.transparent = first ? -1 : static_cast<int>(palette.size());
  p.indices.reserve(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()));
  std::uint32_t lastColour = 0xFFFFFFFFu;  // no colour: the first pixel is looked up
  int lastIndex = 0;
  for (int y = area.top; y < area.bottom; ++y, diffusion.NextRow())
    for (int x = area.left; x < area.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      if (!changed(x, y)) {
        p.indices.push_back(static_cast<std::uint8_t>(p.transparent));
        continue;
      }
      int at = 0;
      if (quantised && InGradient(pixels, i, x - area.left, y - area.top)) {
        at = diffusion.Quantise(pixels[i], x - area.left, palette, labs);
      } else {
        if (pixels[i] != lastColour) lastColour = pixels[i], lastIndex = index.at(pixels[i]);
        at = lastIndex;
      }
      p.indices.push_back(static_cast<std::uint8_t>(at));
    }
  if (first) global_ = std::move(palette);
  return p;
}

bool GifStream::WritePending(std::int64_t until) {
  if (!pending_) return true;
  const Pending p = std::move(*pending_);
  pending_.reset();
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
  // Past what the field holds (11 minutes of a still screen) the frame shows that long.
  control.DelayTime = std::clamp(Hundredths(until) - Hundredths(p.ms), kShortestDelay, 0xFFFF);
  control.TransparentColor = p.transparent < 0 ? NO_TRANSPARENT_COLOR : p.transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  GifFileType* gif = encoder_->gif;
  const Map map = p.palette.empty() ? Map() : MapOf(p.palette);
  // giflib forgets, rather than frees, the last frame's own palette when a frame has none.
  if (!map && gif->Image.ColorMap) {
    GifFreeMapObject(gif->Image.ColorMap);
    gif->Image.ColorMap = nullptr;
  }
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
      EGifPutImageDesc(gif, p.area.left, p.area.top, p.area.Width(), p.area.Height(), false, map.get()) != GIF_OK)
    return failed_ = true, false;
  for (int y = 0; y < p.area.Height(); ++y) {
    auto* row = const_cast<GifPixelType*>(p.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(p.area.Width()));
    if (EGifPutLine(gif, row, p.area.Width()) != GIF_OK) return failed_ = true, false;
  }
  if (!Flush()) return false;
  ++written_;
  return true;
}

bool GifStream::Add(const imaging::Picture& frame, std::int64_t ms) {
  if (failed_) return false;
  if (frame.Width() != width_ || frame.Height() != height_) return false;
  std::vector<std::uint32_t> pixels;
  RgbOf(frame, pixels);
  imaging::Rect area{0, 0, width_, height_};
  if (started_) {
    // The rectangle that changed since what a reader shows now.
    area = ChangedArea(pixels, last_, width_, height_);
    if (area.Empty()) return true;  // the same: the last frame only lasts longer
    if (!WritePending(ms)) return false;
  } else {
    last_.assign(pixels.size(), 0);
  }
  Pending p = Encode(pixels, area);
  p.ms = ms;
  last_ = std::move(pixels);
  if (!started_) {
    started_ = true;
    if (!WriteHeader(global_)) return false;
  }
  pending_ = std::move(p);
  return true;
}

bool GifStream::Finish(std::int64_t ms) {
  if (failed_) return false;
  if (!WritePending(ms)) return false;
  int error = 0;
  const bool closed = EGifCloseFile(encoder_->gif, &error) == GIF_OK;
  encoder_->gif = nullptr;
  return closed && Flush();
}

}  // namespace record
