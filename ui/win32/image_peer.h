// The image control's window: paints the picture, shows the control's pointer and turns
// the mouse into the control's calls, captured from the press to the release. A control
// sized in units shows its picture scaled to the DPI; one sized in pixels shows it as it is.
#pragma once
#include "control_peer.h"
#include "ui/image.h"

namespace ui::win32 {

class ImagePeer : public ControlPeer {
 public:
  ImagePeer(Image& image, const PeerContext& context);
  void Changed(Property property) override;
  // A text is being typed on the picture: its keys are the text's.
  bool TakesText() const { return image_.TakesText(); }

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint();
  void PaintTransparent(HDC dc, const imaging::Picture& picture, const RECT& to);
  // The picture to draw into a rectangle of the size: the held one, or the artwork drawn
  // anew at that size (kept until the size or the picture changes).
  const imaging::Picture& PictureFor(const imaging::Picture& held, int width, int height);
  // Mouse positions in the control's units (pixels for a control sized in pixels).
  int Units(int pixels) const;
  void Rescale() override;
  // Where the picture is drawn in the control.
  RECT PictureRect(const imaging::Picture& held) const;
  // Only what changed is painted again.
  void InvalidateChanged();
  void Press(UINT msg, LPARAM lp);
  void Typed(wchar_t unit);

  Image& image_;
  imaging::Picture drawn_;
  bool drawnValid_ = false;
  bool releasing_ = false;  // the control lets the mouse go itself, at a release
  wchar_t highSurrogate_ = 0;  // the first half of a character typed in two
};

}  // namespace ui::win32
