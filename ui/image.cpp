/*
 * Gathers changes to the shown picture into one repaint and passes user input to the control's
 * handlers. Changes from the held picture, a substitute or new artwork all meet in PictureChanged,
 * which records areas until the requested repaint tells the peer and clears them. Each handler
 * runs in its own Dispatch, so a failure in one does not stop what follows.
 */
#include "image.h"

#include "dispatch.h"
#include "repaint_batch.h"

namespace ui {

Image::Image(Control* parent, std::string name) : Control(parent, std::move(name)) {
  picture_.ListenToChanges([this](const imaging::Rect* area) { PictureChanged(area); });
}

// A repaint still pending holds this pointer and would otherwise run on a destroyed control.
Image::~Image() { ForgetRepaint(this); }

void Image::SetArtwork(Artwork artwork) {
  // Has to come before the assignment, because PictureChanged drops the artwork.
  PictureChanged(nullptr);  // drawn anew as a whole
  artwork_ = std::move(artwork);
}

void Image::PictureChanged(const imaging::Rect* area) {
  // Past a handful of areas one repaint of the whole is cheaper than many small ones.
  constexpr std::size_t kMostAreas = 32;
  artwork_ = nullptr;
  if (!area) {
    whollyChanged_ = true;
  } else if (!whollyChanged_) {
    changedAreas_.push_back(*area);
    whollyChanged_ = changedAreas_.size() > kMostAreas;
  }
  if (whollyChanged_) changedAreas_.clear();
  FitPicture();
  RequestRepaint(this, [this] {
    Notify(Property::Picture);
    // Cleared only after Notify, since the peer reads the areas during that call.
    changedAreas_.clear();
    whollyChanged_ = false;
  });
}

void Image::ShowInstead(const imaging::Picture* picture) {
  // Compares addresses only, so new content in the same picture needs ShownChanged. The picture is
  // not owned and must live as long as it is shown.
  if (picture == instead_) return;
  instead_ = picture;
  PictureChanged(nullptr);
}

void Image::SetAutoSize(bool on) {
  autoSize_ = on;
  FitPicture();
}

void Image::SetStretch(bool on) {
  if (on == stretch_) return;
  stretch_ = on;
  Notify(Property::Picture);
}

void Image::SetCursor(Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Notify(Property::Cursor);
}

void Image::FitPicture() {
  if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
    SetBounds({Left(), Top(), picture_.Width(), picture_.Height()});
}

void Image::MouseDown(MouseButton button, int x, int y) {
  captured_ = true;
  Dispatch([&] {
    if (OnMouseDown) OnMouseDown(button, x, y);
  });
}

void Image::MouseMove(HeldButtons held, int x, int y) {
  Dispatch([&] {
    if (OnMouseMove) OnMouseMove(held, x, y);
  });
}

void Image::MouseUp(MouseButton button, int x, int y) {
  // Worked out before OnMouseUp runs, as that handler may resize the control. A release outside
  // the control still reaches OnMouseUp but is no click.
  const bool click = captured_ && button == MouseButton::Left && x >= 0 && y >= 0 && x < Width() && y < Height();
  captured_ = false;
  Dispatch([&] {
    if (OnMouseUp) OnMouseUp(button, x, y);
  });
  if (click)
    Dispatch([&] {
      if (OnClick) OnClick();
    });
}

void Image::DoubleClick(int x, int y) {
  Dispatch([&] {
    if (OnDoubleClick) OnDoubleClick(x, y);
  });
}

void Image::KeyDown(Key key, bool shift) {
  Dispatch([&] {
    if (OnKeyDown) OnKeyDown(key, shift);
  });
}

void Image::Text(const std::string& typed) {
  Dispatch([&] {
    if (OnText && takesText_) OnText(typed);
  });
}

void Image::KeyboardLost() {
  Dispatch([&] {
    if (OnKeyboardLost) OnKeyboardLost();
  });
}

void Image::CaptureLost() {
  // After a normal release captured_ is already false, so losing the capture then is not reported.
  if (!captured_) return;
  captured_ = false;
  Dispatch([&] {
    if (OnCaptureLost) OnCaptureLost();
  });
}

}  // namespace ui
