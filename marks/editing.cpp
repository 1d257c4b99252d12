#include "editing.h"

#include <algorithm>
#include <utility>

#include "drawing.h"

namespace marks {

namespace {

constexpr int kSlack = 4;        // how near a mark's thin edge a click takes it, in pixels
constexpr int kHandleSlack = 5;  // and a handle
// A mark wider than this is no mark: a picture, and a text taller than any screen.
constexpr int kWidestMark = 200;

// The last character of a UTF-8 text taken off.
void WithoutLast(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

Editing::Editing(Hooks hooks) : hooks_(std::move(hooks)) {}

void Editing::Choose(Tool tool) {
  Finish();
  tool_ = tool;
  if (tool != Tool::Select) selected_.reset();
  RedrawAll();
}

void Editing::ChooseNone() {
  FinishText();
  tool_.reset();
  selected_.reset();
  RedrawAll();
}

void Editing::Press(Point at) {
  if (!hooks_.picture() || !tool_) return;
  if (typed_) {
    // A click beside the text ends it, and does nothing more.
    if (!Hits(*typed_, at, kSlack)) FinishText();
    return;
  }
  if (ChosenIs(Tool::Select)) {
    handle_.reset();
    if (selected_) handle_ = HandleAt(marks_[*selected_], at, kHandleSlack);
    if (!handle_) selected_ = MarkAt(marks_, at, kSlack);
    if (selected_) {
      before_ = marks_;
      grip_ = at;
      moved_ = false;
    }
    RedrawAll();
    return;
  }
  Mark mark;
  mark.kind = *KindOf(*tool_);
  mark.from = mark.to = at;
  mark.colour = mark.kind == Kind::Highlighter ? highlighter_ : colour_;
  mark.width = width_;
  switch (FactsOf(mark.kind).made) {
    case Made::Text:
      Prepare(mark, marks_.size());
      typed_ = std::move(mark);
      RedrawAll();
      return;
    case Made::Number:
      mark.number = NextNumber(marks_);
      Prepare(mark, marks_.size());
      Add(std::move(mark));
      RedrawAll();
      return;
    case Made::Nothing:
    case Made::Blocks: drawn_ = std::move(mark);
  }
}

void Editing::Move(Point at, bool shift) {
  if (drawn_) {
    const imaging::Rect before = Extent(*drawn_);
    drawn_->to = shift ? Constrained(drawn_->kind, drawn_->from, at) : at;
    Changed(before, Extent(*drawn_));
  } else if (before_ && selected_) {
    const Mark& original = (*before_)[*selected_];
    Mark& mark = marks_[*selected_];
    const imaging::Rect before = Extent(mark);
    if (handle_) {
      const Point fixed = OppositeHandle(original, *handle_);
      mark = WithHandle(original, *handle_, shift ? Constrained(mark.kind, fixed, at) : at);
    } else {
      mark = Moved(original, at.x - grip_.x, at.y - grip_.y);
    }
    moved_ = moved_ || at != grip_;
    Changed(before, Extent(mark));
  }
}

void Editing::Release() { FinishDrag(); }

void Editing::FinishDrag() {
  if (drawn_) {
    Mark mark = std::move(*drawn_);
    drawn_.reset();
    if (!IsEmpty(mark)) {
      Prepare(mark, marks_.size());
      Add(std::move(mark));
    }
    RedrawAll();
  } else if (before_) {
    Marks before = std::move(*before_);
    before_.reset();
    if (!moved_ || !selected_) return;
    const std::size_t i = *selected_;
    // Back where it began, or resized to nothing: no step, the mark as it was.
    if (SameLook(marks_[i], before[i]) || IsEmpty(marks_[i])) {
      marks_ = std::move(before);
      RedrawAll();
      return;
    }
    // A pixelation moved or resized hides what is now under it. Made on a copy: where it
    // cannot be made, the move is undone.
    Mark moved = marks_[i];
    marks_[i] = before[i];
    Prepare(moved, i);
    marks_[i] = std::move(moved);
    hooks_.step(std::move(before));
    RedrawAll();
  }
}

void Editing::DoubleClick(Point at) {
  if (!ChosenIs(Tool::Select)) return;
  const std::optional<std::size_t> i = MarkAt(marks_, at, kSlack);
  if (!i || FactsOf(marks_[*i].kind).made != Made::Text) return;
  before_.reset();
  retyped_ = i;
  typed_ = marks_[*i];
  selected_.reset();
  RedrawAll();
}

bool Editing::Escape() {
  if (!typed_) return false;
  FinishText();
  return true;
}

void Editing::Nudge(int dx, int dy) {
  if (typed_ || !selected_ || drawn_ || before_) return;
  Change(*selected_, [dx, dy](Mark& m) { m = Moved(std::move(m), dx, dy); });
}

void Editing::Delete() {
  if (typed_ || !selected_ || drawn_ || before_) return;
  Marks before = marks_;
  marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(*selected_));
  selected_.reset();
  hooks_.step(std::move(before));
  RedrawAll();
}

void Editing::Type(const std::string& typed) {
  if (!typed_) return;
  const imaging::Rect before = Extent(*typed_);
  typed_->text += typed;
  Prepare(*typed_, marks_.size());
  Changed(before, Extent(*typed_));
}

void Editing::Backspace() {
  if (!typed_) return;
  const imaging::Rect before = Extent(*typed_);
  WithoutLast(typed_->text);
  Prepare(*typed_, marks_.size());
  Changed(before, Extent(*typed_));
}

void Editing::FinishText() {
  if (!typed_) return;
  Mark mark = std::move(*typed_);
  typed_.reset();
  const std::optional<std::size_t> retyped = std::exchange(retyped_, std::nullopt);
  Marks before = marks_;
  if (retyped) {
    if (SameLook(mark, marks_[*retyped])) {
      RedrawAll();
      return;
    }
    if (mark.text.empty()) {
      marks_.erase(marks_.begin() + static_cast<std::ptrdiff_t>(*retyped));
    } else {
      marks_[*retyped] = std::move(mark);
    }
  } else if (!IsEmpty(mark)) {
    marks_.push_back(std::move(mark));
  } else {
    RedrawAll();
    return;
  }
  hooks_.step(std::move(before));
  RedrawAll();
}

void Editing::Finish() {
  FinishText();
  FinishDrag();
}

void Editing::Restore(Marks marks) {
  marks_ = std::move(marks);
  selected_.reset();
  RedrawAll();
}

Marks Editing::TakeAll() {
  Finish();
  Marks taken = std::exchange(marks_, {});
  selected_.reset();
  RedrawAll();
  return taken;
}

Marks Editing::Visible() const {
  Marks visible;
  visible.reserve(marks_.size() + 2);
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (i != retyped_) visible.push_back(marks_[i]);
  if (drawn_) visible.push_back(*drawn_);
  if (typed_) visible.push_back(*typed_);
  return visible;
}

Decorations Editing::Decorate() const {
  Decorations shown;
  if (selected_ && *selected_ < marks_.size()) {
    const Mark& m = marks_[*selected_];
    shown.push_back({Extent(m).Grown(1)});
    for (const Point& h : Handles(m))
      shown.push_back({{h.x - kHandleReach, h.y - kHandleReach, h.x + kHandleReach + 1, h.y + kHandleReach + 1}, true});
  }
  if (typed_) {
    const imaging::Rect r = Extent(*typed_);
    shown.push_back({{r.left - 2, r.top - 1, std::max(r.right, r.left + 2) + 2,
                      std::max(r.bottom, r.top + TextHeight(typed_->width)) + 1}});
  }
  // Blocks are made at the release: until then the rectangle alone shows where they go.
  if (drawn_ && FactsOf(drawn_->kind).made == Made::Blocks) shown.push_back({Area(*drawn_)});
  return shown;
}

bool Editing::HighlighterColourChosen() const {
  return ChosenIs(Tool::Highlighter) ||
         (ChosenIs(Tool::Select) && selected_ && marks_[*selected_].kind == Kind::Highlighter);
}

imaging::Colour Editing::ChosenColour() const { return HighlighterColourChosen() ? highlighter_ : colour_; }

void Editing::SetColour(imaging::Colour colour) {
  (HighlighterColourChosen() ? highlighter_ : colour_) = colour;
  ChangeTyped([colour](Mark& m) { m.colour = colour; });
  if (selected_) Change(*selected_, [colour](Mark& m) { m.colour = colour; });
}

void Editing::SetWidth(int width) {
  width_ = std::clamp(width, 1, kWidestMark);
  ChangeTyped([this](Mark& m) { m.width = width_; });
  if (selected_) Change(*selected_, [this](Mark& m) { m.width = width_; });
}

void Editing::Prepare(Mark& mark, std::size_t below) const {
  // A pixelation is made from what shows under it, covers and all: made from the
  // picture alone, it would show in blocks what a cover below it hides.
  const Marks under(marks_.begin(), marks_.begin() + static_cast<std::ptrdiff_t>(std::min(below, marks_.size())));
  const imaging::Picture* picture = hooks_.picture();
  marks::Prepare(mark, picture ? *picture : imaging::Picture(), under, hooks_.makers);
}

void Editing::Change(std::size_t i, const std::function<void(Mark&)>& change) {
  // Made on a copy: a change that cannot be made (no memory for its text) leaves the mark
  // as it was, and one that changes nothing is no step.
  Mark changed = marks_[i];
  change(changed);
  if (SameLook(changed, marks_[i])) return;
  Prepare(changed, i);
  Marks before = marks_;
  const imaging::Rect was = Extent(marks_[i]);
  marks_[i] = std::move(changed);
  hooks_.step(std::move(before));
  Changed(was, Extent(marks_[i]));
}

void Editing::ChangeTyped(const std::function<void(Mark&)>& change) {
  if (!typed_) return;
  Mark changed = *typed_;
  change(changed);
  Prepare(changed, marks_.size());
  const imaging::Rect before = Extent(*typed_);
  typed_ = std::move(changed);
  Changed(before, Extent(*typed_));
}

void Editing::Add(Mark mark) {
  Marks before = marks_;
  marks_.push_back(std::move(mark));
  hooks_.step(std::move(before));
}

void Editing::RedrawAll() {
  const bool nothing = marks_.empty() && !drawn_ && !typed_;
  if (nothing || !hooks_.picture() || (selected_ && *selected_ >= marks_.size())) selected_.reset();
  hooks_.redraw(std::nullopt);
}

void Editing::Changed(const imaging::Rect& before, const imaging::Rect& after) {
  // A move of a few pixels overlaps itself: drawn once, as one.
  const imaging::Rect a = before.Grown(kDecorationReach), b = after.Grown(kDecorationReach);
  if (imaging::Intersect(a, b).Width() > 0) {
    hooks_.redraw(imaging::Union(a, b));
  } else {
    hooks_.redraw(a);
    hooks_.redraw(b);
  }
}

}  // namespace marks
