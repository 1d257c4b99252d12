// The clipboard on Windows. A window of its own, which no user sees, owns what the
// program puts there: the system asks it for a format when a program pastes it
// (WM_RENDERFORMAT), and for all of them when the window goes at the program's end.
#pragma once
#include <windows.h>

#include <memory>

#include "platform/clipboard.h"

namespace platform::win32 {

class SystemClipboard : public Clipboard {
 public:
  SystemClipboard();
  ~SystemClipboard() override;
  void PutPicture(Render dib, Render png) override;
  bool HasPicture() override;
  std::optional<ClipboardPicture> Picture() override;
  std::optional<std::string> Text() override;
  bool PutText(const std::string& text) override;

 private:
  class OwnerWindow;
  std::unique_ptr<OwnerWindow> owner_;  // made on the first copy
};

}  // namespace platform::win32
