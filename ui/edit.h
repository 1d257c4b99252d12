// Edit fields: one line (Edit) or several (Memo). The text is the value. A key-press
// handler sees each typed character first and may discard it by setting it to 0.
#pragma once
#include <functional>
#include <string>

#include "control.h"

namespace ui {

class Edit : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  using Control::Control;
  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  // At most this many characters can be typed in (0: no limit). Text set by code is kept whole.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length) { maxLength_ = length; }

  std::function<void(char&)> OnKeyPress;
  // The key-press handler on a typed character: what gets through (0: nothing).
  char FilterKey(char key);
  // A character typed by the user at the end of the text: filtered, then inserted
  // (Backspace removes the last character). Returns what got through.
  char KeyPress(char key);

 private:
  int maxLength_ = 0;
};

// Several lines with a vertical scroll bar, wrapped at the field's width, editable.
class Memo : public Edit {
 public:
  using Edit::Edit;
};

}  // namespace ui
