// The picture as it is shown with its marks: the marks drawn over a copy of the picture,
// then the decorations (the selection's frame and handles) in a pass of their own. A
// change draws again only the areas it touches; a save or a copy takes the picture with
// its marks and without the decorations, leaving what is shown as it is.
#pragma once
#include <vector>

#include "imaging/picture.h"
#include "mark.h"

namespace marks {

// Shown over the marks and never saved: the selected mark's frame and handles, the place
// of the text being typed, the rectangle of a pixelation being dragged out.
struct Decoration {
  imaging::Rect rect;
  bool handle = false;  // filled, where a frame is only outlined
  bool operator==(const Decoration&) const = default;
};
using Decorations = std::vector<Decoration>;

// A handle is drawn this far from its point; the selection's frame one pixel outside what
// the mark draws. A change draws again this far beyond the mark.
inline constexpr int kHandleReach = 3;
inline constexpr int kDecorationReach = kHandleReach + 2;

class View {
 public:
  void Clear();
  // Everything drawn anew from `picture`.
  void Draw(const imaging::Picture& picture, const Marks& marks, const Decorations& decorations);
  // Only `area` drawn again. False, with nothing drawn, where what is shown no longer
  // matches the picture's size or layout: the caller then draws it anew.
  bool Draw(const imaging::Picture& picture, const Marks& marks, const Decorations& decorations,
            const imaging::Rect& area);
  const imaging::Picture& Shown() const { return shown_; }
  // `picture` with `marks` drawn in, as saves and copies take it: what is shown, with the
  // decorated parts drawn again without them.
  imaging::Picture Plain(const imaging::Picture& picture, const Marks& marks) const;

 private:
  bool Matches(const imaging::Picture& picture) const;
  void Decorate(const Decorations& decorations, const imaging::Rect& clip);

  imaging::Picture shown_;
  imaging::Rect decorated_;  // where decorations may show, since it was last drawn anew
};

}  // namespace marks
