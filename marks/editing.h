// Editing the marks over a picture, free of any window: the tool chosen, the marks, the
// one selected, a new mark dragged out, a mark moved or resized by a handle, the text being
// typed, and the colour and width new marks take. The editor maps its mouse and keys onto
// it; it tells back each change worth a step of the history (the marks as they were) and
// what to draw again.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "imaging/picture.h"
#include "mark.h"
#include "preparation.h"
#include "view.h"

namespace marks {

class Editing {
 public:
  struct Hooks {
    // The picture the marks are on; none while there is none.
    std::function<const imaging::Picture*()> picture;
    Makers makers;
    // A change to keep as a step of the history, with the marks as they were before it.
    std::function<void(Marks before)> step;
    // An area of the picture to draw again; all of it when none is given.
    std::function<void(std::optional<imaging::Rect> area)> redraw;
  };
  explicit Editing(Hooks hooks);

  // None: the editor's own tools, as they always were.
  const std::optional<Tool>& Chosen() const { return tool_; }
  void Choose(Tool tool);
  void ChooseNone();

  // The left button, in picture pixels; Shift while dragging keeps to 45°, a square, a circle.
  void Press(Point at);
  void Move(Point at, bool shift);
  void Release();
  void DoubleClick(Point at);
  // Ends the text being typed; false when none was.
  bool Escape();
  void Nudge(int dx, int dy);
  void Delete();
  // Into the text being typed, as it is (UTF-8, lines apart at '\n').
  void Type(const std::string& typed);
  // The text being typed loses its last character.
  void Backspace();
  // The text being typed ends, as a click beside it ends it.
  void FinishText();
  // That, and a drag under way ends as at its release.
  void Finish();

  const Marks& All() const { return marks_; }
  // The marks as the history gives them back, or as a failed command leaves them: none
  // selected, all drawn again. Callers finish the text and the drag first.
  void Restore(Marks marks);
  // Every mark taken off, finished first (a command draws them into the picture).
  Marks TakeAll();

  const std::optional<std::size_t>& Selected() const { return selected_; }
  bool Typing() const { return typed_.has_value(); }
  // A new mark is being dragged out: work not yet in the marks.
  bool Drawing() const { return drawn_.has_value(); }
  // What is drawn over the picture, in order: the marks but one typed again, then the
  // one dragged out and the text being typed.
  Marks Visible() const;
  Decorations Decorate() const;

  imaging::Colour Colour() const { return colour_; }
  imaging::Colour HighlighterColour() const { return highlighter_; }
  int Width() const { return width_; }
  // The colour the colour dialog shows and sets: the highlighter's while it is chosen or a
  // highlighter is selected, the other marks' otherwise.
  imaging::Colour ChosenColour() const;
  // The chosen colour, and the text being typed and the selected mark in it.
  void SetColour(imaging::Colour colour);
  // Clamped to what a mark can be; the text being typed and the selected mark take it.
  void SetWidth(int width);

 private:
  void Prepare(Mark& mark, std::size_t below) const;
  void Change(std::size_t i, const std::function<void(Mark&)>& change);
  void ChangeTyped(const std::function<void(Mark&)>& change);
  void Add(Mark mark);
  void FinishDrag();
  void RedrawAll();
  void Changed(const imaging::Rect& before, const imaging::Rect& after);
  bool ChosenIs(Tool tool) const { return tool_ == tool; }
  bool HighlighterColourChosen() const;

  Hooks hooks_;
  std::optional<Tool> tool_;
  Marks marks_;
  std::optional<std::size_t> selected_;
  std::optional<Mark> drawn_;            // a new mark being dragged out
  std::optional<Mark> typed_;            // a text being typed
  std::optional<std::size_t> retyped_;   // the text mark it edits again, hidden meanwhile
  std::optional<Marks> before_;          // a mark moved or resized: the marks before
  std::optional<int> handle_;            // the handle dragged
  Point grip_;                           // where the drag began
  bool moved_ = false;                   // the drag moved the mark
  imaging::Colour colour_ = kRed;
  imaging::Colour highlighter_ = kHighlighterYellow;
  int width_ = 3;
};

}  // namespace marks
