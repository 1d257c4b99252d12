// Repaints asked for while an event handler runs are made once, when it ends: a handler
// that writes a picture pixel by pixel gives one repaint, not one per pixel. Outside a
// handler a repaint is asked for at once.
#pragma once
#include <functional>

namespace ui {

// Open while a handler runs. Scopes nest (a handler of a modal window runs inside the
// handler that opened it); each one makes what is pending when it ends, so a nested
// handler's repaints are not held back until the outer handler ends.
class RepaintBatch {
 public:
  RepaintBatch();
  ~RepaintBatch();
  RepaintBatch(const RepaintBatch&) = delete;
  RepaintBatch& operator=(const RepaintBatch&) = delete;
};

// Calls `repaint` now, or once when the open batch ends, however often `owner` asks.
// A repaint only tells a window to redraw; it must not fail.
void RequestRepaint(const void* owner, std::function<void()> repaint);
// Makes the pending repaints now: before a modal window, a message box or a dialog runs
// its own message loop, so what the handler changed so far shows meanwhile.
void FlushRepaints();
// An owner that goes away takes its pending repaint with it.
void ForgetRepaint(const void* owner);

}  // namespace ui
