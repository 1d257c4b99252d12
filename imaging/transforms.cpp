#include "transforms.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "row_codec.h"

namespace imaging {

namespace {

// Transforms work on device-layout pixels (one 32-bit word each on a true-colour
// display); another source is converted once up front.
const Picture& AsDevice(const Picture& source, Picture& converted) {
  if (source.GetLayout() == DeviceLayout()) return source;
  converted = source;
  converted.SetPixelFormat(PixelFormat::Device);
  return converted;
}

bool WordPixels() { return DeviceLayout().bitsPerPixel == 32; }

// The device format's pixels, copied one whole pixel at a time.
template <typename Place>
void CopyPixels(const Picture& from, Picture& to, Place place) {
  const std::size_t bytes = static_cast<std::size_t>(from.GetLayout().bitsPerPixel / 8);
  for (int y = 0; y < from.Height(); ++y) {
    const std::uint8_t* row = from.Row(y);
    for (int x = 0; x < from.Width(); ++x) {
      const auto [tx, ty] = place(x, y);
      std::memcpy(to.Row(ty) + static_cast<std::size_t>(tx) * bytes, row + static_cast<std::size_t>(x) * bytes, bytes);
    }
  }
}

// A quarter turn in tiles, so that reads and writes both stay within cache lines.
template <typename Place>
void TurnInTiles(const Picture& from, Picture& to, const RowDone& rowDone, Place place) {
  constexpr int kTile = 64;
  const int w = from.Width(), h = from.Height();
  if (!WordPixels()) {
    CopyPixels(from, to, place);
    if (rowDone)
      for (int i = 0; i < h; ++i) rowDone();
    return;
  }
  for (int ty = 0; ty < h; ty += kTile) {
    for (int tx = 0; tx < w; tx += kTile) {
      for (int y = ty; y < std::min(ty + kTile, h); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(from.Row(y));
        for (int x = tx; x < std::min(tx + kTile, w); ++x) {
          const auto [px, py] = place(x, y);
          reinterpret_cast<std::uint32_t*>(to.Row(py))[px] = row[x];
        }
      }
    }
    if (rowDone)
      for (int i = ty; i < std::min(ty + kTile, h); ++i) rowDone();
  }
}

Picture DeviceWorking(int width, int height) { return Picture(width, height, DeviceLayout()); }

}  // namespace

void EspejoHorizontal(const Picture& source, Picture& target) {
  Picture converted;
  const Picture& from = AsDevice(source, converted);
  const int w = from.Width();
  Picture working = DeviceWorking(w, from.Height());
  if (WordPixels()) {
    for (int y = 0; y < from.Height(); ++y) {
      const auto* in = reinterpret_cast<const std::uint32_t*>(from.Row(y));
      auto* out = reinterpret_cast<std::uint32_t*>(working.Row(y));
      std::reverse_copy(in, in + w, out);
    }
  } else {
    CopyPixels(from, working, [w](int x, int y) { return std::pair{w - 1 - x, y}; });
  }
  target.Assign(std::move(working));
}

void EspejoVertical(const Picture& source, Picture& target) {
  Picture converted;
  const Picture& from = AsDevice(source, converted);
  Picture working = DeviceWorking(from.Width(), from.Height());
  for (int y = 0; y < from.Height(); ++y)
    std::memcpy(working.Row(y), from.Row(from.Height() - 1 - y), from.Stride());
  target.Assign(std::move(working));
}

// Source (x, y) goes to (y, W-1-x).
void Rotar90Izquierda(const Picture& source, Picture& target, const RowDone& rowDone) {
  Picture converted;
  const Picture& from = AsDevice(source, converted);
  const int w = from.Width();
  Picture working = DeviceWorking(from.Height(), w);
  TurnInTiles(from, working, rowDone, [w](int x, int y) { return std::pair{y, w - 1 - x}; });
  target.Assign(std::move(working));
}

// Source (x, y) goes to (H-1-y, x).
void Rotar90Derecha(const Picture& source, Picture& target, const RowDone& rowDone) {
  Picture converted;
  const Picture& from = AsDevice(source, converted);
  const int h = from.Height();
  Picture working = DeviceWorking(h, from.Width());
  TurnInTiles(from, working, rowDone, [h](int x, int y) { return std::pair{h - 1 - y, x}; });
  target.Assign(std::move(working));
}

}  // namespace imaging
