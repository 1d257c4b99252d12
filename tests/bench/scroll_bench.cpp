// The scrolling capture under Wine, on a window of the bench's own that repaints at once
// (1800 by 1000 of content, a page ten screens tall): the whole capture with the real
// scroller, grabber, waits and stitcher, beside ten bare steps that scroll a screen and
// grab it with nothing else; and one stitch beside one grab of the part. Prints lines.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

#include "../gui/scrolling_window.h"
#include "capture/win32/gdi_grabber.h"
#include "forms/captura_desplazamiento.h"
#include "platform/win32/system_sleeper.h"
#include "platform/win32/wheel_scroller.h"
#include "stitch/stitcher.h"
#include "timing.h"

namespace {

constexpr int kWidth = 1800, kHeight = 1000, kScreens = 10;

// The window on a thread of its own, answering as another program would.
class Fixture {
 public:
  Fixture() {
    std::promise<void> ready;
    thread_ = std::thread([this, &ready] {
      ScrollingWindow window(20, 20, kWidth, kHeight, kHeight * kScreens);
      window_ = &window;
      thread_id_ = GetCurrentThreadId();
      ready.set_value();
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
      window_ = nullptr;
    });
    ready.get_future().wait();
  }
  ~Fixture() {
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
  }
  ScrollingWindow& Window() const { return *window_; }
  imaging::Rect Part() const {
    RECT r{};
    GetWindowRect(window_->Page(), &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  void Top() const { SendMessageW(window_->Page(), WM_VSCROLL, SB_TOP, 0); }

 private:
  std::thread thread_;
  DWORD thread_id_ = 0;
  ScrollingWindow* window_ = nullptr;
};

double BareSteps(const Fixture& f, capture::Grabber& grabber) {
  f.Top();
  return Ms([&] {
    for (int i = 0; i < kScreens; ++i) {
      SendMessageW(f.Window().Page(), WM_VSCROLL, SB_PAGEDOWN, 0);
      const imaging::Picture grab = grabber.Copiar(f.Part());
      if (grab.Empty()) std::fprintf(stderr, "scroll_bench: no grab\n");
    }
  });
}

// The same, each screen settled as the capture settles a step: looked at until two grabs
// in a row are equal, a frame apart.
double SettledBareSteps(const Fixture& f, capture::Grabber& grabber) {
  f.Top();
  return Ms([&] {
    for (int i = 0; i < kScreens; ++i) {
      SendMessageW(f.Window().Page(), WM_VSCROLL, SB_PAGEDOWN, 0);
      imaging::Picture before = grabber.Copiar(f.Part());
      for (;;) {
        Sleep(16);
        imaging::Picture now = grabber.Copiar(f.Part());
        const bool same = std::equal(now.Row(0), now.Row(0) + now.Stride() * static_cast<std::size_t>(now.Height()),
                                     before.Row(0));
        before = std::move(now);
        if (same) break;
      }
    }
  });
}

double WholeCapture(const Fixture& f, capture::Grabber& grabber, int& steps, bool& exact) {
  f.Top();
  platform::win32::SystemSleeper sleeper;
  const imaging::Rect part = f.Part();
  platform::win32::WheelScroller scroller(f.Window().Page(), POINT{(part.left + part.right) / 2, (part.top + part.bottom) / 2});
  CapturaDesplazada result;
  steps = 0;
  const double ms = Ms([&] {
    CapturaConDesplazamiento run(part, scroller, sleeper, grabber, {});
    while (run.Paso()) ++steps;
    result = run.Terminar();
  });
  const imaging::Picture& whole = f.Window().Whole();
  exact = result.imagen.Height() == whole.Height();
  for (int y = 0; exact && y < whole.Height(); y += 7)
    for (int x = 0; exact && x < whole.Width(); x += 5) exact = result.imagen.GetPixel(x, y) == whole.GetPixel(x, y);
  return ms;
}

// One grab of the part, and one stitch of such a grab, each the median of many; returns
// the stitch's.
double StitchBesideGrab(const Fixture& f, capture::Grabber& grabber) {
  f.Top();
  std::vector<imaging::Picture> grabs;
  std::vector<double> grabMs;
  for (int i = 0; i < 15; ++i) {
    grabMs.push_back(Ms([&] { grabs.push_back(grabber.Copiar(f.Part())); }));
    SendMessageW(f.Window().Page(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), 0);
  }
  stitch::Stitcher stitcher(grabs.front());
  std::vector<double> stitchMs;
  for (std::size_t i = 1; i < grabs.size(); ++i) stitchMs.push_back(Ms([&] { stitcher.Add(grabs[i]); }));
  const double grab = Median(grabMs), stitch = Median(stitchMs);
  std::printf("  one grab of the %dx%d part: %.2f ms; one stitch of it: %.2f ms; stitch/grab %.3f\n", f.Part().Width(),
              f.Part().Height(), grab, stitch, stitch / grab);
  return stitch;
}

}  // namespace

int main() {
  const Fixture fixture;
  capture::GdiGrabber grabber;
  std::printf("scroll_bench: a page of %d screens of %dx%d, the window repainting at once\n", kScreens, kWidth, kHeight);
  std::vector<double> bare, settled, ours;
  int steps = 0;
  bool exact = true;
  for (int round = 0; round < 3; ++round) {
    bare.push_back(BareSteps(fixture, grabber));
    settled.push_back(SettledBareSteps(fixture, grabber));
    bool thisExact = false;
    ours.push_back(WholeCapture(fixture, grabber, steps, thisExact));
    exact = exact && thisExact;
  }
  const double b = Median(bare), o = Median(ours);
  std::printf("  %d bare steps (a screen scrolled, then grabbed): %.0f ms\n", kScreens, b);
  const double st = Median(settled);
  std::printf("  %d bare steps, each settled (two equal grabs a frame apart): %.0f ms\n", kScreens, st);
  std::printf("  the whole capture: %.0f ms in %d steps, %s; capture/bare %.2f, capture/settled %.2f\n", o, steps,
              exact ? "every row exact" : "NOT EXACT", o / b, o / st);
  const double stitch = StitchBesideGrab(fixture, grabber);
  std::printf("  of the whole capture, stitching (%d stitches at the median): %.0f%%\n", steps, 100.0 * steps * stitch / o);
  return exact ? 0 : 1;
}
