#include "transforms.h"

#include <algorithm>
#include <vector>

#include "row_codec.h"

namespace imaging {

namespace {

// The source's colours, one value per pixel, top row first.
std::vector<Colour> DecodeAll(const Picture& source) {
  std::vector<Colour> grid(static_cast<std::size_t>(source.Width()) * static_cast<std::size_t>(source.Height()));
  for (int y = 0; y < source.Height(); ++y)
    DecodeRow(source.GetLayout(), source.Row(y), 0, source.Width(),
              grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(source.Width()));
  return grid;
}

Picture DevicePicture(int width, int height) {
  Picture p;
  p.SetHeight(height);
  p.SetWidth(width);
  return p;
}

void EncodeLine(Picture& picture, int y, const std::vector<Colour>& line, NearestFinder& nearest) {
  EncodeRow(picture.GetLayout(), line.data(), 0, picture.Width(), picture.Row(y), nearest);
}

// Output row y of a quarter turn reads the source column `column(y)` in the given order.
template <typename SourceIndex>
void QuarterTurn(const Picture& source, Picture& target, const RowDone& rowDone, SourceIndex index) {
  const int w = source.Width(), h = source.Height();
  const std::vector<Colour> grid = DecodeAll(source);
  Picture working = DevicePicture(h, w);
  NearestFinder nearest(working.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(h));
  for (int y = 0; y < w; ++y) {
    for (int x = 0; x < h; ++x) line[static_cast<std::size_t>(x)] = grid[index(x, y, w, h)];
    EncodeLine(working, y, line, nearest);
    if (rowDone) rowDone();
  }
  target.Assign(working);
}

}  // namespace

void EspejoHorizontal(const Picture& source, Picture& target) {
  Picture working = DevicePicture(source.Width(), source.Height());
  NearestFinder nearest(working.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(source.Width()));
  for (int y = 0; y < source.Height(); ++y) {
    DecodeRow(source.GetLayout(), source.Row(y), 0, source.Width(), line.data());
    std::reverse(line.begin(), line.end());
    EncodeLine(working, y, line, nearest);
  }
  target.Assign(working);
}

void EspejoVertical(const Picture& source, Picture& target) {
  Picture working = DevicePicture(source.Width(), source.Height());
  NearestFinder nearest(working.GetPalette());
  std::vector<Colour> line(static_cast<std::size_t>(source.Width()));
  for (int y = 0; y < source.Height(); ++y) {
    DecodeRow(source.GetLayout(), source.Row(source.Height() - 1 - y), 0, source.Width(), line.data());
    EncodeLine(working, y, line, nearest);
  }
  target.Assign(working);
}

// Source (x, y) goes to (y, W-1-x): output row r, column c reads source (W-1-r, c).
void Rotar90Izquierda(const Picture& source, Picture& target, const RowDone& rowDone) {
  QuarterTurn(source, target, rowDone, [](int c, int r, int w, int) {
    return static_cast<std::size_t>(c) * static_cast<std::size_t>(w) + static_cast<std::size_t>(w - 1 - r);
  });
}

// Source (x, y) goes to (H-1-y, x): output row r, column c reads source (r, H-1-c).
void Rotar90Derecha(const Picture& source, Picture& target, const RowDone& rowDone) {
  QuarterTurn(source, target, rowDone, [](int c, int r, int w, int h) {
    return static_cast<std::size_t>(h - 1 - c) * static_cast<std::size_t>(w) + static_cast<std::size_t>(r);
  });
}

}  // namespace imaging
