#include "shrink.h"

#include <algorithm>

#include "row_codec.h"

namespace imaging {

namespace {

// The picture's pixels [first, last) that shown pixel `at` of `shown` covers: never
// empty, together covering every pixel once.
struct Span {
  int first, last;
};
Span Under(int at, int shown, int size) {
  const int first = static_cast<int>(static_cast<long long>(at) * size / shown);
  const int last = static_cast<int>(static_cast<long long>(at + 1) * size / shown);
  return {first, std::max(last, first + 1)};
}

// The picture's rows as BGRX, converted only when they are in another layout.
class BgrxRows {
 public:
  explicit BgrxRows(const Picture& p)
      : picture_(p), plain_(IsPlainBgr32(p.GetLayout())), nearest_(target_.palette) {
    if (!plain_) {
      row_.resize(RowStride(p.Width(), 32));
      line_.resize(static_cast<std::size_t>(p.Width()));
    }
  }
  // Row y, of which columns [first, last) are valid.
  const std::uint8_t* Row(int y, int first, int last) {
    if (plain_) return picture_.Row(y);
    const int bits = picture_.GetLayout().bitsPerPixel;
    // Whole bytes per pixel: only the columns asked for (a band's thin strips); packed
    // pixels are few bytes a row anyway.
    if (bits % 8 != 0) first = 0, last = picture_.Width();
    const std::size_t from = static_cast<std::size_t>(first) * static_cast<std::size_t>(bits / 8);
    ConvertRow(picture_.GetLayout(), picture_.Row(y) + from, target_, row_.data() + static_cast<std::size_t>(first) * 4,
               last - first, nearest_, line_.data());
    return row_.data();
  }

 private:
  const Picture& picture_;
  const bool plain_;
  const Layout target_ = Layout32();
  NearestFinder nearest_;
  std::vector<std::uint8_t> row_;
  std::vector<Colour> line_;
};

// Exactly half of a 32-bit picture, the preview of every whole-screen capture: each shown
// pixel the rounded mean of the 2 by 2 under it, as the general loop gives it, in a loop
// the compiler widens.
void ShrinkHalf(const Picture& picture, const Rect& part, std::uint8_t* out) {
  const int pw = part.Width();
  for (int y = 0; y < part.Height(); ++y) {
    const std::uint8_t* a = picture.Row(2 * (part.top + y)) + static_cast<std::size_t>(part.left) * 8;
    const std::uint8_t* b = picture.Row(2 * (part.top + y) + 1) + static_cast<std::size_t>(part.left) * 8;
    std::uint8_t* to = out + static_cast<std::size_t>(y) * pw * 4;
    for (int x = 0; x < pw; ++x, a += 8, b += 8, to += 4) {
      for (int c = 0; c < 3; ++c)
        to[c] = static_cast<std::uint8_t>((static_cast<unsigned>(a[c]) + a[c + 4] + b[c] + b[c + 4] + 2) >> 2);
      to[3] = 0;
    }
  }
}

}  // namespace

std::vector<std::uint8_t> ShrinkToBgrx(const Picture& picture, int width, int height, const Rect& part) {
  const int pw = std::max(part.Width(), 0), ph = std::max(part.Height(), 0);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(pw) * ph * 4);
  if (pw == 0 || ph == 0 || picture.Empty()) return out;
  if (2 * width == picture.Width() && 2 * height == picture.Height() && IsPlainBgr32(picture.GetLayout())) {
    ShrinkHalf(picture, part, out.data());
    return out;
  }
  std::vector<Span> columns(static_cast<std::size_t>(pw));
  for (int x = 0; x < pw; ++x) columns[static_cast<std::size_t>(x)] = Under(part.left + x, width, picture.Width());
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(pw) * 3);
  BgrxRows rows(picture);
  for (int y = 0; y < ph; ++y) {
    const Span down = Under(part.top + y, height, picture.Height());
    std::fill(sums.begin(), sums.end(), 0u);
    for (int sy = down.first; sy < down.last; ++sy) {
      const std::uint8_t* row = rows.Row(sy, columns.front().first, columns.back().last);
      for (int x = 0; x < pw; ++x) {
        std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * 3];
        const Span across = columns[static_cast<std::size_t>(x)];
        for (const std::uint8_t* px = row + across.first * 4; px < row + across.last * 4; px += 4) {
          sum[0] += px[0];
          sum[1] += px[1];
          sum[2] += px[2];
        }
      }
    }
    std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * pw * 4;
    for (int x = 0; x < pw; ++x, to += 4) {
      const Span across = columns[static_cast<std::size_t>(x)];
      const std::uint32_t count = static_cast<std::uint32_t>((across.last - across.first) * (down.last - down.first));
      const std::uint32_t* sum = &sums[static_cast<std::size_t>(x) * 3];
      for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
  }
  return out;
}

}  // namespace imaging
