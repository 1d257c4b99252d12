// The image control's window: paints the picture, shows the control's pointer and turns
// the mouse into the control's calls, captured from the press to the release.
#pragma once
#include "control_peer.h"
#include "ui/image.h"

namespace ui::win32 {

class ImagePeer : public ControlPeer {
 public:
  ImagePeer(Image& image, Win32Backend& backend);
  void Changed(Property property) override;

 protected:
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint();
  void PaintTransparent(HDC dc, const imaging::Picture& picture, const RECT& to);
  Image& image_;
};

}  // namespace ui::win32
