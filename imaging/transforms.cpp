#include "transforms.h"

#include <algorithm>
#include <array>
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

  // Rows are the source's own, each valid until the picture changes (not a shared buffer).
  bool Direct() const { return same_; }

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
// at a time so that the reads stay within cache lines.
template <typename Place>
void PlacePixels(const Picture& source, Picture& to, const RowDone& rowDone, Place place) {
  constexpr int kBand = 64;
  const int w = source.Width(), h = source.Height();
  const std::size_t bytes = static_cast<std::size_t>(to.GetLayout().bitsPerPixel / 8);
  DeviceRows rows(source);
  const std::size_t stride = RowStride(w, to.GetLayout().bitsPerPixel);
  std::vector<std::uint8_t> band(rows.Direct() ? 0 : static_cast<std::size_t>(kBand) * stride);
  std::array<const std::uint8_t*, kBand> bandRows{};
  for (int top = 0; top < h; top += kBand) {
    const int count = std::min(kBand, h - top);
    for (int i = 0; i < count; ++i) {
      if (rows.Direct()) {
        bandRows[i] = rows.Row(top + i);
      } else {
        std::memcpy(band.data() + i * stride, rows.Row(top + i), stride);
        bandRows[i] = band.data() + i * stride;
      }
    }
    // Column by column of the band: a quarter turn then writes along a target row.
    for (int x = 0; x < w; ++x) {
      const auto [px0, py] = place(x, top);
      const auto [px1, py1] = place(x, top + 1);
      if (bytes == 4 && py1 == py) {  // a quarter turn: one target row for the column
        const int step = px1 - px0;
        auto* const out = reinterpret_cast<std::uint32_t*>(to.Row(py)) + px0;
        for (int i = 0; i < count; ++i)
          std::memcpy(out + static_cast<std::ptrdiff_t>(step) * i, bandRows[i] + 4 * static_cast<std::size_t>(x), 4);
        continue;
      }
      for (int i = 0; i < count; ++i) {
        const auto [px, pyi] = place(x, top + i);
        std::memcpy(to.Row(pyi) + bytes * static_cast<std::size_t>(px), bandRows[i] + bytes * static_cast<std::size_t>(x),
                    bytes);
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
