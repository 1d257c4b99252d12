#include "image.h"

#include "dispatch.h"
#include "repaint_batch.h"

namespace ui {

Image::Image(Control* parent, std::string name) : Control(parent, std::move(name)) {
  picture_.ListenToChanges([this] { PictureChanged(); });
}

Image::~Image() { ForgetRepaint(this); }

void Image::SetArtwork(Artwork artwork) {
  artwork_ = std::move(artwork);
  RequestRepaint(this, [this] { Notify(Property::Picture); });
}

void Image::PictureChanged() {
  artwork_ = nullptr;
  FitPicture();
  RequestRepaint(this, [this] { Notify(Property::Picture); });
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
  captured_ = false;
  Dispatch([&] {
    if (OnMouseUp) OnMouseUp(button, x, y);
  });
}

}  // namespace ui
