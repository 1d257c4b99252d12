#include "drawing.h"

#include <agg_basics.h>
#include <agg_conv_stroke.h>
#include <agg_ellipse.h>
#include <agg_path_storage.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>

namespace marks {

namespace {

enum class Blend { Over, Multiply };

// Writes coverage into the picture's rows: the rasteriser computes how much of each
// pixel a shape covers, and this mixes the colour in by that much, a run of a row at a
// time.
class Ink {
 public:
  Ink(imaging::Picture& picture, const imaging::Rect& clip)
      : picture_(picture), clip_(clip), bytes_(picture.GetLayout().bitsPerPixel / 8) {}

  // `length` pixels from (x, y), each covered by its own value in `covers`, or all by
  // `cover` where there are none.
  void Span(int x, int y, int length, const std::uint8_t* covers, unsigned cover, imaging::Colour colour, Blend blend) {
    if (y < clip_.top || y >= clip_.bottom) return;
    const int from = std::max(x, clip_.left), to = std::min(x + length, clip_.right);
    if (from >= to) return;
    std::uint8_t* p = picture_.Row(y) + static_cast<std::size_t>(from) * bytes_;
    const unsigned src[3] = {imaging::BlueOf(colour), imaging::GreenOf(colour), imaging::RedOf(colour)};
    if (!covers && cover == 255 && blend == Blend::Over) {
      for (int i = from; i < to; ++i, p += bytes_) {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(src[c]);
        Clear(p);
      }
      return;
    }
    for (int i = from; i < to; ++i, p += bytes_) {
      const unsigned a = covers ? covers[i - x] : cover;
      if (a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        const unsigned target = blend == Blend::Multiply ? (p[c] * src[c] + 127) / 255 : src[c];
        p[c] = static_cast<std::uint8_t>((p[c] * (255u - a) + target * a + 127) / 255);
      }
      Clear(p);
    }
  }

  // A picture's pixels put as they are, its top-left corner at (left, top).
  void Copy(const imaging::Picture& from, int left, int top) {
    for (int y = std::max(top, clip_.top); y < std::min(top + from.Height(), clip_.bottom); ++y) {
      const int x0 = std::max(left, clip_.left), x1 = std::min(left + from.Width(), clip_.right);
      if (x0 >= x1) return;
      const std::uint8_t* s = from.Row(y - top) + static_cast<std::size_t>(x0 - left) * 4;
      std::uint8_t* p = picture_.Row(y) + static_cast<std::size_t>(x0) * bytes_;
      for (int x = x0; x < x1; ++x, s += 4, p += bytes_) {
        p[0] = s[0], p[1] = s[1], p[2] = s[2];
        Clear(p);
      }
    }
  }

  // Every pixel the rasteriser's shape covers.
  template <class Rasteriser>
  void Fill(Rasteriser& ras, imaging::Colour colour, Blend blend = Blend::Over) {
    agg::scanline_u8 sl;
    if (!ras.rewind_scanlines()) return;
    sl.reset(ras.min_x(), ras.max_x());
    while (ras.sweep_scanline(sl)) {
      unsigned spans = sl.num_spans();
      for (auto span = sl.begin(); spans-- > 0; ++span) Span(span->x, sl.y(), span->len, span->covers, 0, colour, blend);
    }
  }

 private:
  // A 32-bit pixel's fourth byte, which a file may have brought with anything in it (an
  // alpha that still outlines what a cover hides): zero wherever a mark is drawn.
  void Clear(std::uint8_t* p) const {
    if (bytes_ == 4) p[3] = 0;
  }
  imaging::Picture& picture_;
  const imaging::Rect clip_;
  const int bytes_;
};

using Rasteriser = agg::rasterizer_scanline_aa<>;

template <class Path>
void FillPath(Ink& ink, const imaging::Rect& clip, Path& path, imaging::Colour colour, Blend blend = Blend::Over) {
  Rasteriser ras;
  ras.clip_box(clip.left, clip.top, clip.right, clip.bottom);
  ras.add_path(path);
  ink.Fill(ras, colour, blend);
}

template <class Path>
void Stroke(Ink& ink, const imaging::Rect& clip, Path& path, double width, imaging::Colour colour,
            agg::line_cap_e cap = agg::round_cap, agg::line_join_e join = agg::round_join) {
  agg::conv_stroke<Path> stroke(path);
  stroke.width(width);
  stroke.line_cap(cap);
  stroke.line_join(join);
  FillPath(ink, clip, stroke, colour);
}

void FillRect(Ink& ink, const imaging::Rect& r, imaging::Colour colour, Blend blend) {
  for (int y = r.top; y < r.bottom; ++y) ink.Span(r.left, y, r.Width(), nullptr, 255, colour, blend);
}

void DrawArrow(Ink& ink, const imaging::Rect& clip, const Mark& m) {
  const double dx = m.to.x - m.from.x, dy = m.to.y - m.from.y, length = std::hypot(dx, dy);
  if (length == 0) return;
  const double ux = dx / length, uy = dy / length;
  const double w = std::max(m.width, 1);
  // The head grows with the width, and never outgrows a short arrow.
  const double head = std::min(3 * w + 9, length), half = head * 0.5;
  const double tipX = m.to.x + 0.5, tipY = m.to.y + 0.5;
  const double baseX = tipX - ux * head, baseY = tipY - uy * head;
  agg::path_storage shaft;
  shaft.move_to(m.from.x + 0.5, m.from.y + 0.5);
  shaft.line_to(baseX + ux * 1.0, baseY + uy * 1.0);  // into the head, so no seam shows
  Stroke(ink, clip, shaft, w, m.colour, agg::butt_cap);
  agg::path_storage tip;
  tip.move_to(tipX, tipY);
  tip.line_to(baseX - uy * half, baseY + ux * half);
  tip.line_to(baseX + uy * half, baseY - ux * half);
  tip.close_polygon();
  FillPath(ink, clip, tip, m.colour);
}

void DrawLine(Ink& ink, const imaging::Rect& clip, const Mark& m) {
  agg::path_storage line;
  line.move_to(m.from.x + 0.5, m.from.y + 0.5);
  line.line_to(m.to.x + 0.5, m.to.y + 0.5);
  Stroke(ink, clip, line, std::max(m.width, 1), m.colour);
}

void DrawRectangle(Ink& ink, const imaging::Rect& clip, const Mark& m) {
  // The outline inside the dragged rectangle, its outer edge on the rectangle's: whole
  // pixels, crisp at every width.
  const imaging::Rect r = Area(m);
  const double w = std::min({static_cast<double>(std::max(m.width, 1)), r.Width() / 2.0, r.Height() / 2.0});
  const double h = w / 2;
  agg::path_storage box;
  box.move_to(r.left + h, r.top + h);
  box.line_to(r.right - h, r.top + h);
  box.line_to(r.right - h, r.bottom - h);
  box.line_to(r.left + h, r.bottom - h);
  box.close_polygon();
  Stroke(ink, clip, box, w, m.colour, agg::butt_cap, agg::miter_join);
}

void DrawEllipse(Ink& ink, const imaging::Rect& clip, const Mark& m) {
  const imaging::Rect r = Area(m);
  const double w = std::min({static_cast<double>(std::max(m.width, 1)), r.Width() / 2.0, r.Height() / 2.0});
  agg::ellipse outline((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, (r.Width() - w) / 2, (r.Height() - w) / 2);
  Stroke(ink, clip, outline, w, m.colour);
}

void DrawGlyphs(Ink& ink, const imaging::Coverage& glyphs, int left, int top, imaging::Colour colour) {
  for (int y = 0; y < glyphs.height; ++y)
    ink.Span(left, top + y, glyphs.width, &glyphs.values[static_cast<std::size_t>(y) * glyphs.width], 0, colour,
             Blend::Over);
}

void DrawStep(Ink& ink, const imaging::Rect& clip, const Mark& m) {
  const double r = DiscRadius(m.width);
  agg::ellipse disc(m.from.x + 0.5, m.from.y + 0.5, r, r);
  FillPath(ink, clip, disc, m.colour);
  if (!m.glyphs) return;
  DrawGlyphs(ink, *m.glyphs, m.from.x - m.glyphs->width / 2, m.from.y - m.glyphs->height / 2, imaging::kWhite);
}

void DrawBlocks(Ink& ink, const Mark& m) {
  if (m.blocks) ink.Copy(*m.blocks, Area(m).left, Area(m).top);
}

void DrawMark(Ink& ink, const imaging::Rect& clip, const Mark& m) {
  switch (m.kind) {
    case Kind::Arrow: DrawArrow(ink, clip, m); break;
    case Kind::Line: DrawLine(ink, clip, m); break;
    case Kind::Rectangle: DrawRectangle(ink, clip, m); break;
    case Kind::Ellipse: DrawEllipse(ink, clip, m); break;
    case Kind::Highlighter: FillRect(ink, Area(m), m.colour, Blend::Multiply); break;
    case Kind::Cover: FillRect(ink, Area(m), m.colour, Blend::Over); break;
    case Kind::Pixelate: DrawBlocks(ink, m); break;
    case Kind::Text:
      if (m.glyphs) DrawGlyphs(ink, *m.glyphs, m.from.x, m.from.y, m.colour);
      break;
    case Kind::Step: DrawStep(ink, clip, m); break;
  }
}


}  // namespace

bool TakesMarks(const imaging::Picture& picture) {
  const imaging::Layout& layout = picture.GetLayout();
  return layout == imaging::Layout24() || imaging::IsPlainBgr32(layout);
}

void MakeReadyForMarks(imaging::Picture& picture) {
  if (!TakesMarks(picture)) picture.SetPixelFormat(imaging::PixelFormat::Bit24);
}

void DrawMarks(imaging::Picture& picture, const Marks& marks, const imaging::Rect& clip) {
  const imaging::Rect inside = imaging::Intersect(clip, {0, 0, picture.Width(), picture.Height()});
  if (inside.Width() == 0 || !TakesMarks(picture)) return;
  Ink ink(picture, inside);
  // The shapes are rasterised within the whole picture and only their runs are cut to
  // `clip`: cut by the rasteriser, an edge pixel beside the cut comes out a shade apart,
  // and a part drawn again would not match the rest.
  const imaging::Rect whole{0, 0, picture.Width(), picture.Height()};
  for (const Mark& m : marks)
    if (imaging::Intersect(Extent(m), inside).Width() > 0) DrawMark(ink, whole, m);
}

void DrawMarks(imaging::Picture& picture, const Marks& marks) {
  DrawMarks(picture, marks, {0, 0, picture.Width(), picture.Height()});
}

}  // namespace marks
