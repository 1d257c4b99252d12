/*
 * Keeps a copy of the picture with the marks and then the decorations painted on it, so that a
 * small change repaints only its area. A full Draw has to come first, and again when the area Draw
 * returns false because size or layout no longer match. Both note in decorated_ where decorations
 * went, and Plain uses that to give the picture with its marks but without them.
 */
#include "view.h"

#include <algorithm>

#include "drawing.h"

namespace marks {

namespace {

const imaging::Colour kSelection = imaging::MakeColour(0, 120, 215);

imaging::Rect Whole(const imaging::Picture& p) { return {0, 0, p.Width(), p.Height()}; }

// An outline of single pixels, only inside `clip`.
void Outline(imaging::Picture& p, const imaging::Rect& r, imaging::Colour c, const imaging::Rect& clip) {
  const auto put = [&](int x, int y) {
    if (clip.Contains(x, y)) p.SetPixel(x, y, c);
  };
  for (int x = r.left; x < r.right; ++x) put(x, r.top), put(x, r.bottom - 1);
  for (int y = r.top; y < r.bottom; ++y) put(r.left, y), put(r.right - 1, y);
}

void Fill(imaging::Picture& p, const imaging::Rect& r, imaging::Colour c, const imaging::Rect& clip) {
  for (int y = std::max(r.top, clip.top); y < std::min(r.bottom, clip.bottom); ++y)
    for (int x = std::max(r.left, clip.left); x < std::min(r.right, clip.right); ++x) p.SetPixel(x, y, c);
}

imaging::Rect Joined(const imaging::Rect& a, const imaging::Rect& b) {
  // Left out so that the empty value decorated_ starts from cannot stretch the union.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return imaging::Union(a, b);
}

// What an outline paints: its rectangle, and for a flat one (a pixelation dragged out
// along a line) the row or column above or left of it too.
imaging::Rect Painted(const imaging::Rect& r) {
  // With left and right both 10, Outline paints columns 9 and 10, so this gives 9 to 11; other
  // rectangles come back unchanged.
  return {std::min(r.left, r.right - 1), std::min(r.top, r.bottom - 1), std::max(r.right, r.left + 1),
          std::max(r.bottom, r.top + 1)};
}

void DrawDecorations(imaging::Picture& picture, const Decorations& decorations, const imaging::Rect& clip) {
  for (const Decoration& d : decorations) {
    if (d.handle) Fill(picture, d.rect, imaging::kWhite, clip);
    Outline(picture, d.rect, kSelection, clip);
  }
}

}  // namespace

void View::Clear() {
  shown_ = imaging::Picture();
  decorated_ = {};
}

void View::Draw(const imaging::Picture& picture, const Marks& marks, const Decorations& decorations) {
  shown_ = picture;
  MakeReadyForMarks(shown_);
  DrawMarks(shown_, marks);
  decorated_ = {};
  Decorate(decorations, Whole(shown_));
}

bool View::Draw(const imaging::Picture& picture, const Marks& marks, const Decorations& decorations,
                const imaging::Rect& area) {
  if (!Matches(picture)) return false;
  const imaging::Rect inside = imaging::Intersect(area, Whole(shown_));
  if (inside.Empty()) return true;
  // The bare pixels go back first: a highlighter multiplies, so drawn over its own earlier result
  // it would darken each time.
  shown_.CopyRect(inside, picture, inside);
  DrawMarks(shown_, marks, inside);
  Decorate(decorations, inside);
  return true;
}

imaging::Picture View::Plain(const imaging::Picture& picture, const Marks& marks) const {
  if (!Matches(picture)) {
    imaging::Picture plain = picture;
    MakeReadyForMarks(plain);
    DrawMarks(plain, marks);
    return plain;
  }
  imaging::Picture plain = shown_;
  if (!decorated_.Empty()) {
    // Only where decorations were painted is the copy redone; elsewhere it is taken as it stands,
    // so changes to marks must have been drawn before.
    plain.CopyRect(decorated_, picture, decorated_);
    DrawMarks(plain, marks, decorated_);
  }
  return plain;
}

bool View::Matches(const imaging::Picture& picture) const {
  // Pixels are not compared: a picture changed at the same size still matches, and the caller has
  // to have the changed area drawn.
  return !shown_.Empty() && shown_.Width() == picture.Width() && shown_.Height() == picture.Height() &&
         shown_.GetLayout() == picture.GetLayout();
}

void View::Decorate(const Decorations& decorations, const imaging::Rect& clip) {
  DrawDecorations(shown_, decorations, clip);
  // Only grows until the next full Draw, even where decorations have since gone; Plain then redoes
  // more than it needs, never less.
  for (const Decoration& d : decorations) decorated_ = Joined(decorated_, imaging::Intersect(Painted(d.rect), clip));
}

}  // namespace marks
