/*
 * Typed characters go through OnKeyPress by reference; KeyPress then applies what is left in key,
 * and Backspace works even at the maximum length.
 */
#include "edit.h"

#include "dispatch.h"

namespace ui {

char Edit::FilterKey(char key) {
  Dispatch([&] {
    if (OnKeyPress) OnKeyPress(key);
  });
  return key;
}

char Edit::KeyPress(char key) {
  key = FilterKey(key);
  if (key == 0) return 0;
  std::string text = Text();
  if (key == '\b') {
    if (!text.empty()) text.pop_back();
  } else if (key >= ' ' && (maxLength_ == 0 || static_cast<int>(text.size()) < maxLength_)) {
    text.push_back(key);
  }
  SetText(text);
  return key;
}

}  // namespace ui
