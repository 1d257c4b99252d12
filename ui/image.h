// An image control: shows the picture it holds, at its own size or stretched to the
// control, under a chosen pointer shape. It listens to its picture: whatever changes the
// picture repaints the control (once per event handler) and, with AutoSize, resizes it.
// The mouse is captured from a press to the release, so moves and the release come to
// the control pressed on wherever they happen.
#pragma once
#include <functional>
#include <vector>

#include "control.h"
#include "imaging/picture_holder.h"
#include "mouse.h"
#include "shortcut.h"

namespace ui {

enum class Cursor { Default, Crosshair, No };

class Image : public Control {
 public:
  std::unique_ptr<Peer> MakePeer(PeerFactory& factory) override { return factory.Make(*this); }
  Image(Control* parent, std::string name);
  ~Image() override;

  imaging::PictureHolder& Picture() { return picture_; }
  const imaging::PictureHolder& Picture() const { return picture_; }
  // What changed since the last repaint, in picture pixels: a few areas, or the whole
  // picture. Read by the peer while it is told of the change.
  const std::vector<imaging::Rect>& ChangedAreas() const { return changedAreas_; }
  bool WhollyChanged() const { return whollyChanged_; }

  // A picture of our own design can be drawn anew at any size in pixels: the peer draws
  // it so at the size it shows it at, rather than stretching the held one. It describes
  // the picture held when it is set; any change of the picture drops it.
  using Artwork = std::function<imaging::Picture(int width, int height)>;
  const Artwork& GetArtwork() const { return artwork_; }
  void SetArtwork(Artwork artwork);

  // A picture shown in place of the held one, of its size (the held one with marks drawn
  // over it), or none. Its changes are told through ShownChanged.
  void ShowInstead(const imaging::Picture* picture);
  const imaging::Picture* Shown() const { return instead_ ? instead_ : picture_.Shown(); }
  void ShownChanged(const imaging::Rect& area) { PictureChanged(&area); }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);
  // Drawn with the colour of its bottom-left pixel left out, so what is behind shows.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  Cursor GetCursor() const { return cursor_; }
  void SetCursor(Cursor cursor);

  std::function<void(MouseButton, int x, int y)> OnMouseDown;
  std::function<void(HeldButtons held, int x, int y)> OnMouseMove;
  std::function<void(MouseButton, int x, int y)> OnMouseUp;
  // A press and release of the left button on the control.
  std::function<void()> OnClick;
  // The mouse was taken away between a press and its release (a window of the system or
  // a message box took it): no release of that press will come.
  std::function<void()> OnCaptureLost;
  // The second press of a double click, after its OnMouseDown.
  std::function<void(int x, int y)> OnDoubleClick;

  // The keyboard, as a toolbar's picture takes it: a press on the control gives it the
  // keyboard when it takes keys; then the arrows, Supr and Escape come to OnKeyDown and,
  // while it takes text, the characters typed to OnText (UTF-8; "\n" for Enter, "\b"
  // for Backspace, "\x16" for Ctrl+V).
  bool TakesKeys = false;
  bool TakesText() const { return takesText_; }
  void SetTakesText(bool on) { takesText_ = on; }
  // Asks for the keyboard, as a click on it would.
  void TakeKeyboard() { Notify(Property::Keyboard); }
  std::function<void(Key key, bool shift)> OnKeyDown;
  std::function<void(const std::string& typed)> OnText;
  // The keyboard went elsewhere (a click on a text box, another window).
  std::function<void()> OnKeyboardLost;

  // Input from the user, in the control's pixels, through the application's dispatch.
  void DoubleClick(int x, int y);
  void KeyDown(Key key, bool shift);
  void Text(const std::string& typed);
  void KeyboardLost();
  void MouseDown(MouseButton button, int x, int y);
  void MouseMove(HeldButtons held, int x, int y);
  void MouseUp(MouseButton button, int x, int y);
  void CaptureLost();
  bool Captured() const { return captured_; }

 private:
  void PictureChanged(const imaging::Rect* area);
  void FitPicture();

  imaging::PictureHolder picture_;
  std::vector<imaging::Rect> changedAreas_;
  bool whollyChanged_ = false;
  Artwork artwork_;
  bool autoSize_ = false;
  bool stretch_ = false;
  bool captured_ = false;
  bool transparent_ = false;
  bool takesText_ = false;
  const imaging::Picture* instead_ = nullptr;
  Cursor cursor_ = Cursor::Default;
};

}  // namespace ui
