// The picture as it is shown with its marks: the marks drawn over a copy of the picture,
// then the decorations (the selection's frame and handles) in a pass of their own. A
// change draws again only the areas it touches; a save or a copy takes the picture with
// its marks and without the decorations, leaving what is shown as it is.
#pragma once
#include "editing.h"
#include "imaging/picture.h"
#include "mark.h"

namespace marks {

class View {
 public:
  bool Empty() const { return shown_.Empty(); }
  void Clear();
  // Everything drawn anew from `picture`.
  void Draw(const imaging::Picture& picture, const Marks& marks, const Decorations& decorations);
  // Only `area` drawn again. False, with nothing drawn, where what is shown no longer
  // matches the picture's size or layout: then it is drawn anew.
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

// The decorations drawn into `picture`, only inside `clip`.
void DrawDecorations(imaging::Picture& picture, const Decorations& decorations, const imaging::Rect& clip);

}  // namespace marks
