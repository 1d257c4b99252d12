#include "message_loop.h"

#include "form_peer.h"

namespace ui::win32 {

void MessageLoop::Run(const std::function<bool()>& goOn, Keys keys, OnQuit onQuit) const {
  MSG msg;
  while (goOn()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (onQuit == OnQuit::EndAndPassOn) PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (keys == Keys::Dialog) {
      Deliver(msg);
    } else {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void MessageLoop::Deliver(MSG& msg) const {
  const HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (msg.message == WM_KEYDOWN && root) {
    if (auto* form = dynamic_cast<FormPeer*>(NativeWindow::OwnFrom(root)); form && form->TakeShortCut(msg)) return;
  }
  if (root && root != timerWindow_ && IsDialogMessageW(root, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace ui::win32
