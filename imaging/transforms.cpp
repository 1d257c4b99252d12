#include "transforms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "row_codec.h"

namespace imaging {

namespace {

bool WordPixels() { return DeviceLayout().bitsPerPixel == 32; }

// Row y of the source in device layout: the row itself when it already is, else the
// row converted into `buffer` (so no converted copy of the whole picture is made).
class DeviceRows {
 public:
  explicit DeviceRows(const Picture& source)
      : source_(source), device_(DeviceLayout()), same_(source.GetLayout() == device_),
        colours_(static_cast<std::size_t>(source.Width())), buffer_(RowStride(source.Width(), device_.bitsPerPixel)),
        nearest_(device_.palette) {}

  const std::uint8_t* Row(int y) {
    if (same_) return source_.Row(y);
    ConvertRow(source_.GetLayout(), source_.Row(y), device_, buffer_.data(), source_.Width(), nearest_,
               colours_.data());
    return buffer_.data();
  }

 private:
  const Picture& source_;
  const Layout device_;
  const bool same_;
  std::vector<Colour> colours_;
  std::vector<std::uint8_t> buffer_;
  NearestFinder nearest_;
};

// Places every pixel of the source, one whole device pixel at a time, a band of rows
// at a time so that the writes of a quarter turn stay within cache lines.
template <typename Place>
void PlacePixels(const Picture& source, Picture& to, const RowDone& rowDone, Place place) {
  constexpr int kBand = 64;
  const int w = source.Width(), h = source.Height();
  const std::size_t bytes = static_cast<std::size_t>(to.GetLayout().bitsPerPixel / 8);
  DeviceRows rows(source);
  const std::size_t stride = RowStride(w, to.GetLayout().bitsPerPixel);
  std::vector<std::uint8_t> band(static_cast<std::size_t>(kBand) * stride);
  for (int top = 0; top < h; top += kBand) {
    const int count = std::min(kBand, h - top);
    for (int i = 0; i < count; ++i) std::memcpy(band.data() + i * stride, rows.Row(top + i), stride);
    for (int x0 = 0; x0 < w; x0 += kBand) {
      for (int i = 0; i < count; ++i) {
        const std::uint8_t* row = band.data() + i * stride;
        for (int x = x0; x < std::min(x0 + kBand, w); ++x) {
          const auto [px, py] = place(x, top + i);
          if (bytes == 4) {  // a constant size: one move, not a call
            std::memcpy(to.Row(py) + 4 * static_cast<std::size_t>(px), row + 4 * static_cast<std::size_t>(x), 4);
          } else {
            std::memcpy(to.Row(py) + bytes * static_cast<std::size_t>(px), row + bytes * static_cast<std::size_t>(x), bytes);
          }
        }
      }
    }
    if (rowDone)
      for (int i = 0; i < count; ++i) rowDone();
  }
}

Picture DeviceWorking(int width, int height) { return Picture::ToBeFilled(width, height, DeviceLayout()); }

}  // namespace

void EspejoHorizontal(const Picture& source, Picture& target) {
  const int w = source.Width();
  Picture working = DeviceWorking(w, source.Height());
  if (WordPixels()) {
    DeviceRows rows(source);
    for (int y = 0; y < source.Height(); ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(rows.Row(y));
      std::reverse_copy(in, in + w, reinterpret_cast<std::uint32_t*>(working.Row(y)));
    }
  } else {
    PlacePixels(source, working, {}, [w](int x, int y) { return std::pair{w - 1 - x, y}; });
  }
  target.Assign(std::move(working));
}

void EspejoVertical(const Picture& source, Picture& target) {
  Picture working = DeviceWorking(source.Width(), source.Height());
  DeviceRows rows(source);
  for (int y = 0; y < source.Height(); ++y)
    std::memcpy(working.Row(source.Height() - 1 - y), rows.Row(y), working.Stride());
  target.Assign(std::move(working));
}

// Source (x, y) goes to (y, W-1-x).
void Rotar90Izquierda(const Picture& source, Picture& target, const RowDone& rowDone) {
  const int w = source.Width();
  Picture working = DeviceWorking(source.Height(), w);
  PlacePixels(source, working, rowDone, [w](int x, int y) { return std::pair{y, w - 1 - x}; });
  target.Assign(std::move(working));
}

// Source (x, y) goes to (H-1-y, x).
void Rotar90Derecha(const Picture& source, Picture& target, const RowDone& rowDone) {
  const int h = source.Height();
  Picture working = DeviceWorking(h, source.Width());
  PlacePixels(source, working, rowDone, [h](int x, int y) { return std::pair{h - 1 - y, x}; });
  target.Assign(std::move(working));
}

}  // namespace imaging
