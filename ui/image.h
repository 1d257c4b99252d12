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
  // Input from the user, in the control's pixels, through the application's dispatch.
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
  Cursor cursor_ = Cursor::Default;
};

}  // namespace ui
