// Repaints asked for while an event handler runs are made once, when it ends: a handler
// that writes a picture pixel by pixel gives one repaint, not one per pixel. Outside a
// handler a repaint is asked for at once.
#pragma once
#include <functional>

namespace ui {

// Open while a handler runs; scopes nest, and the outermost one makes the repaints.
class RepaintBatch {
 public:
  RepaintBatch();
  ~RepaintBatch();
  RepaintBatch(const RepaintBatch&) = delete;
  RepaintBatch& operator=(const RepaintBatch&) = delete;
};

// Calls `repaint` now, or once at the end of the open batch however often `owner` asks.
void RequestRepaint(const void* owner, std::function<void()> repaint);
// An owner that goes away takes its pending repaint with it.
void ForgetRepaint(const void* owner);

}  // namespace ui
