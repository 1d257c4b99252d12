#include "gif_stream.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>

#include "frame_pixels.h"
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

// How much farther, on average over a frame's pixels, the file's palette may put them from
// their colours than the frame's own (a squared distance in Oklab's thousandths) for the
// frame to take it: a few thousandths, where two colours only just look apart at about
// twenty.
constexpr double kNearGlobal = 8;

// Error diffusion over a frame's rows (Floyd and Steinberg's weights), for the pixels the
// caller dithers; the error that reaches any other is dropped there, so that it never
// spreads into flat colours.
class Diffusion {
 public:
  Diffusion(int width, const std::vector<std::uint32_t>& palette, NearestKept& nearest)
      : here_(static_cast<std::size_t>(width + 2)), below_(here_.size()), palette_(palette), nearest_(nearest) {}
  int Quantise(std::uint32_t rgb, int x) {
    std::array<int, 3>& error = here_[static_cast<std::size_t>(x + 1)];
    std::uint32_t wanted = 0;
    for (int k = 0; k < 3; ++k) {
      const int v = static_cast<int>((rgb >> (16 - 8 * k)) & 0xFF) + error[static_cast<std::size_t>(k)] / 16;
      wanted = wanted << 8 | static_cast<std::uint32_t>(std::clamp(v, 0, 255));
    }
    const int at = nearest_(wanted);
    const std::uint32_t got = palette_[static_cast<std::size_t>(at)];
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
  const std::vector<std::uint32_t>& palette_;
  NearestKept& nearest_;
};

double Apart(const Lab& a, const Lab& b) {
  const double dl = a.l - b.l, da = a.a - b.a, db = a.b - b.b;
  return dl * dl + da * da + db * db;
}

// What a colour of the frame is given: its palette entry, and whether that is the colour
// itself.
constexpr int kNotExact = 0x100;

// For the pixels that may take either of two symbols (where `symbols` and `others`
// differ), the choices that change symbol least often along the rows, read as one line as
// the coder reads them: LZW codes a long run of one symbol in few codes. Where two ways
// change as often, the pixel's own colour, which on screens we measured codes shorter: it
// carries on the colours of the pixels that changed around it.
void LengthenRuns(std::vector<std::uint8_t>& symbols, const std::vector<std::uint8_t>& others) {
  const std::size_t n = symbols.size();
  if (n == 0) return;
  // Bit s of took[i]: on the best way to pixel i taking its symbol s (0 the first, 1 the
  // other), whether the pixel before took its other.
  std::vector<std::uint8_t> took(n, 0);
  std::array<std::size_t, 2> changes{0, 0};  // the fewest changes up to the pixel, for each of its symbols
  for (std::size_t i = 1; i < n; ++i) {
    const std::array<std::uint8_t, 2> before{symbols[i - 1], others[i - 1]}, now{symbols[i], others[i]};
    std::array<std::size_t, 2> next{};
    for (std::size_t s = 0; s < 2; ++s) {
      const std::size_t viaFirst = changes[0] + (before[0] != now[s]), viaOther = changes[1] + (before[1] != now[s]);
      next[s] = std::min(viaFirst, viaOther);
      if (viaOther <= viaFirst) took[i] |= static_cast<std::uint8_t>(1u << s);
    }
    changes = next;
  }
  unsigned s = changes[1] <= changes[0] ? 1 : 0;
  for (std::size_t i = n; i-- > 0;) {
    if (s) symbols[i] = others[i];
    s = took[i] >> s & 1u;
  }
}

}  // namespace

// A pixel of a flat area: the same as its neighbours above and to its left.
bool GifStream::Flat(const std::vector<std::uint32_t>& pixels, std::size_t i, int x, int y) const {
  return (x == 0 || pixels[i - 1] == pixels[i]) && (y == 0 || pixels[i - static_cast<std::size_t>(width_)] == pixels[i]);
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
  const std::size_t row = static_cast<std::size_t>(width_);
  const auto changed = [&](std::size_t i) { return first || pixels[i] != last_[i]; };
  // Screens are mostly runs of one colour: a run is counted at once.
  std::unordered_map<std::uint32_t, std::uint32_t> counts;
  std::uint32_t runColour = 0, run = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x);
      if (!changed(i)) continue;
      if (run > 0 && pixels[i] == runColour) {
        ++run;
        continue;
      }
      if (run > 0) counts[runColour] += run;
      runColour = pixels[i];
      run = 1;
    }
  if (run > 0) counts[runColour] += run;
  // The file's palette where it holds every colour; else the frame's own, exact while it
  // fits, quantised past that.
  std::unordered_map<std::uint32_t, int> index;  // colour to entry, kNotExact added where it is not the colour
  const auto indexOf = [&](const std::vector<std::uint32_t>& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) index.emplace(palette[i], static_cast<int>(i));
  };
  bool inGlobal = !first && !global_.empty();
  if (inGlobal) {
    indexOf(global_);
    inGlobal = std::all_of(counts.begin(), counts.end(), [&](const auto& c) { return index.count(c.first) != 0; });
  }
  std::vector<std::uint32_t> palette;
  std::vector<Lab> labs;  // the palette's
  const bool quantised = !inGlobal && counts.size() > static_cast<std::size_t>(kColours);
  // A frame quantised anyway takes the file's palette where that puts its pixels about as
  // close to their colours as its own would: its own costs a table of 768 bytes.
  bool nearGlobal = false;
  if (inGlobal) {
    palette = global_;
  } else {
    index.clear();
    if (quantised) {
      palette = MedianCut({counts.begin(), counts.end()}, kColours);
    } else {
      for (const auto& c : counts) palette.push_back(c.first);
      // The same colours in any order make the same file.
      std::sort(palette.begin(), palette.end());
    }
    for (const std::uint32_t c : palette) labs.push_back(LabOf(c));
    if (quantised && !first) {
      std::vector<Lab> globalLabs;
      for (const std::uint32_t c : global_) globalLabs.push_back(LabOf(c));
      double own = 0, file = 0, n = 0;
      for (const auto& [c, count] : counts) {
        const Lab lab = LabOf(c);
        own += Apart(lab, labs[static_cast<std::size_t>(Nearest(labs, lab))]) * count;
        file += Apart(lab, globalLabs[static_cast<std::size_t>(Nearest(globalLabs, lab))]) * count;
        n += count;
      }
      if (file <= own + kNearGlobal * n) {
        nearGlobal = true;
        palette = global_;
        labs = std::move(globalLabs);
      }
    }
    indexOf(palette);
    for (const auto& c : counts)
      if (!index.count(c.first)) index.emplace(c.first, Nearest(labs, LabOf(c.first)) | kNotExact);
    if (!first && !nearGlobal) p.palette = palette;
  }
  p.transparent = first ? -1 : static_cast<int>(palette.size());

  const std::size_t w = static_cast<std::size_t>(area.Width());
  p.indices.resize(w * static_cast<std::size_t>(area.Height()));
  // What each pixel that did not change may be given instead of transparency: its own
  // entry where the palette holds its colour exactly; the same as `indices` elsewhere.
  std::vector<std::uint8_t> others(p.indices.size());
  std::optional<NearestKept> nearest;
  std::optional<Diffusion> diffusion;
  if (quantised) {
    nearest.emplace(labs);
    diffusion.emplace(area.Width(), palette, *nearest);
  }
  std::uint32_t lastColour = 0xFFFFFFFFu;  // no colour: the first pixel is looked up
  int lastIndex = 0;
  const auto lookUp = [&](std::uint32_t c) {
    if (c != lastColour) {
      lastColour = c;
      const auto found = index.find(c);
      lastIndex = found == index.end() ? -1 : found->second;
    }
    return lastIndex;
  };
  std::size_t at = 0;
  bool choices = false;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x, ++at) {
      const std::size_t i = static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x);
      const int entry = lookUp(pixels[i]);
      if (!changed(i)) {
        p.indices[at] = static_cast<std::uint8_t>(p.transparent);
        others[at] = entry >= 0 && !(entry & kNotExact) ? static_cast<std::uint8_t>(entry) : p.indices[at];
        choices = choices || others[at] != p.indices[at];
        continue;
      }
      int code = entry & 0xFF;
      if ((entry & kNotExact) && !Flat(pixels, i, x, y)) code = diffusion->Quantise(pixels[i], x - area.left);
      p.indices[at] = others[at] = static_cast<std::uint8_t>(code);
    }
    if (diffusion) diffusion->NextRow();
  }
  if (choices) LengthenRuns(p.indices, others);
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
