#include "transforms.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "row_codec.h"
#include "wide_rows.h"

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
    for (int x = 0; x < w; ++x) {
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

// The editor passes its picture as both source and target: one already in device format
// is then changed where it lies, which gives the working picture's result without a
// second picture's memory.
bool InPlace(const Picture& source, const Picture& target) {
  return &source == &target && source.GetLayout() == DeviceLayout();
}

// Column x of eight source rows to a run of eight at out + x * outStep.
void TransposeEight(const std::uint32_t* const* rows, int width, std::uint32_t* out, std::ptrdiff_t outStep,
                    bool wideRows) {
  for (int x = wideRows ? wide::TransposeEight(rows, width, out, outStep) : 0; x < width; ++x)
    for (int i = 0; i < 8; ++i) out[static_cast<std::ptrdiff_t>(x) * outStep + i] = rows[i][x];
}

// A quarter turn of 32-bit pixels: each group of eight source rows becomes runs of eight
// pixels along the target's rows, source column x on target row x (clockwise) or W-1-x.
void TurnWords(const Picture& source, Picture& to, const RowDone& rowDone, bool clockwise) {
  const int w = source.Width(), h = source.Height();
  if (w == 0 || h == 0) return;
  const auto pitch = static_cast<std::ptrdiff_t>(to.Stride() / 4);
  const bool wideRows = WideRows();
  DeviceRows rows(source);
  std::vector<std::uint32_t> band(rows.Direct() ? 0 : 8 * static_cast<std::size_t>(w));
  std::array<const std::uint32_t*, 8> group{};
  auto* const first = reinterpret_cast<std::uint32_t*>(to.Row(0));
  int top = 0;
  for (; top + 8 <= h; top += 8) {
    for (int i = 0; i < 8; ++i) {
      // Clockwise, the lowest source row comes first along the target row.
      const int y = clockwise ? top + 7 - i : top + i;
      const auto* row = reinterpret_cast<const std::uint32_t*>(rows.Row(y));
      if (!rows.Direct()) row = std::copy_n(row, w, band.data() + static_cast<std::size_t>(i) * w) - w;
      group[static_cast<std::size_t>(i)] = row;
    }
    if (clockwise) {
      TransposeEight(group.data(), w, first + (h - 8 - top), pitch, wideRows);
    } else {
      TransposeEight(group.data(), w, first + static_cast<std::ptrdiff_t>(w - 1) * pitch + top, -pitch, wideRows);
    }
    if (rowDone)
      for (int i = 0; i < 8; ++i) rowDone();
  }
  for (; top < h; ++top) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows.Row(top));
    for (int x = 0; x < w; ++x) {
      if (clockwise) {
        first[static_cast<std::ptrdiff_t>(x) * pitch + (h - 1 - top)] = row[x];
      } else {
        first[static_cast<std::ptrdiff_t>(w - 1 - x) * pitch + top] = row[x];
      }
    }
    if (rowDone) rowDone();
  }
}

}  // namespace

void EspejoHorizontal(const Picture& source, Picture& target) {
  const int w = source.Width();
  if (InPlace(source, target) && WordPixels()) {
    const bool wideRows = WideRows();
    for (int y = 0; y < target.Height(); ++y) {
      auto* const row = reinterpret_cast<std::uint32_t*>(target.Row(y));
      if (wideRows) {
        wide::ReverseRow32(row, w);
      } else {
        std::reverse(row, row + w);
      }
    }
    return;
  }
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
  if (InPlace(source, target)) {
    const auto swap = WideRows() ? wide::SwapRows : [](std::uint8_t* a, std::uint8_t* b, std::size_t bytes) {
      std::swap_ranges(a, a + bytes, b);
    };
    for (int y = 0, z = target.Height() - 1; y < z; ++y, --z) swap(target.Row(y), target.Row(z), target.Stride());
    return;
  }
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
  if (WordPixels()) {
    TurnWords(source, working, rowDone, false);
  } else {
    PlacePixels(source, working, rowDone, [w](int x, int y) { return std::pair{y, w - 1 - x}; });
  }
  target.Assign(std::move(working));
}

// Source (x, y) goes to (H-1-y, x).
void Rotar90Derecha(const Picture& source, Picture& target, const RowDone& rowDone) {
  const int h = source.Height();
  Picture working = DeviceWorking(h, source.Width());
  if (WordPixels()) {
    TurnWords(source, working, rowDone, true);
  } else {
    PlacePixels(source, working, rowDone, [h](int x, int y) { return std::pair{h - 1 - y, x}; });
  }
  target.Assign(std::move(working));
}

}  // namespace imaging
