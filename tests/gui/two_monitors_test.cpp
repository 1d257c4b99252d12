// The real exe on two real monitors (an X server with two outputs, run by
// two_monitors.sh; no virtual desktop): each monitor covered by a window of its own
// pattern, and a third pattern across the two. Every kind of capture must hold exactly
// what the screens show, black where no monitor is; a monitor turned off and on while
// the program runs changes the next capture, and brings the window back onto a monitor.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/win32/gdi_grabber.h"
#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"
#include "win32/notification_message.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

const std::wstring kCaption = L"Kelvora 2.1.0 - Dunmirt";

struct Layout {
  const char* name;
  std::string xrandr;          // the outputs' modes and places
  std::vector<RECT> monitors;  // as Wine gives them, the primary first
  POINT xOrigin;               // where Wine's 0,0 lies on the X screen
  RECT across;                 // a window across both monitors
};

const Layout kLayouts[] = {
    {"Right", "--output DUMMY0 --mode m1280 --pos 0x0 --primary --output DUMMY1 --mode m1280 --pos 1280x0",
     {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}}, {0, 0}, {1180, 400, 1380, 520}},
    {"Left", "--output DUMMY0 --mode m1280 --pos 1280x0 --primary --output DUMMY1 --mode m1280 --pos 0x0",
     {{0, 0, 1280, 1024}, {-1280, 0, 0, 1024}}, {1280, 0}, {-100, 400, 100, 520}},
    // The strip right of the primary and below the smaller monitor belongs to neither.
    {"TwoSizes", "--output DUMMY0 --mode m1920 --pos 0x0 --primary --output DUMMY1 --mode m1280 --pos 1920x0",
     {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}, {0, 0}, {1820, 980, 2020, 1100}},
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    auto& rects = *reinterpret_cast<std::vector<RECT>*>(list);
    // The primary first, as the layouts list them.
    rects.insert(info.dwFlags & MONITORINFOF_PRIMARY ? rects.begin() : rects.end(), info.rcMonitor);
  }
  return TRUE;
}

std::vector<RECT> Monitors() {
  std::vector<RECT> rects;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&rects));
  return rects;
}

bool Same(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!EqualRect(&a[i], &b[i])) return false;
  return true;
}

// Lays the outputs out and waits until Wine shows the monitors so.
::testing::AssertionResult SetLayout(const std::string& xrandr, const std::vector<RECT>& monitors) {
  UnixShell("xrandr " + xrandr);
  for (int i = 0; i < 100; ++i) {
    if (Same(Monitors(), monitors)) return ::testing::AssertionSuccess();
    Sleep(100);
  }
  return ::testing::AssertionFailure() << "Wine shows " << Monitors().size() << " monitors, not the layout";
}

RECT Bounds(const std::vector<RECT>& rects) {
  RECT all = rects.front();
  for (const RECT& r : rects) UnionRect(&all, &all, &r);
  return all;
}

bool OnAMonitor(const std::vector<RECT>& monitors, int x, int y) {
  for (const RECT& m : monitors)
    if (PtInRect(&m, POINT{x, y})) return true;
  return false;
}

struct Shown {
  RECT place;
  const imaging::Picture* picture;
};

// What the screens show of the area: the windows' pictures in their places, the later
// over the earlier, black where no monitor is.
imaging::Picture WhatTheScreensShow(const RECT& area, const std::vector<Shown>& windows,
                                    const std::vector<RECT>& monitors) {
  imaging::Picture expected(area.right - area.left, area.bottom - area.top, imaging::Layout32());
  for (const Shown& w : windows)
    expected.CopyRect({w.place.left - area.left, w.place.top - area.top, w.place.right - area.left,
                       w.place.bottom - area.top},
                      *w.picture, {0, 0, w.picture->Width(), w.picture->Height()});
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      if (!OnAMonitor(monitors, x + area.left, y + area.top)) expected.SetPixel(x, y, imaging::kBlack);
  return expected;
}

::testing::AssertionResult SamePixels(const imaging::Picture& shot, const imaging::Picture& expected) {
  if (shot.Width() != expected.Width() || shot.Height() != expected.Height())
    return ::testing::AssertionFailure() << "the capture is " << shot.Width() << "x" << shot.Height() << ", not "
                                         << expected.Width() << "x" << expected.Height();
  long wrong = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x)
      if (shot.GetPixel(x, y) != expected.GetPixel(x, y) && wrong++ == 0) firstX = x, firstY = y;
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ, the first at " << firstX << "," << firstY << ": "
                                       << std::hex << shot.GetPixel(firstX, firstY) << " for "
                                       << expected.GetPixel(firstX, firstY);
}

// A posted click on a button of the program: its windows may lie under the patterns.
void Press(HWND main, const std::wstring& caption) {
  const HWND button = FindChild(main, L"Button", caption);
  ASSERT_NE(button, nullptr) << win::Utf8(caption);
  PostMessageW(button, BM_CLICK, 0, 0);
  Sleep(300);
}

class TwoMonitors : public ::testing::Test {
 protected:
  void StartTheProgram() {
    ASSERT_TRUE(app.Start());
    main = app.WaitForWindow(kCaption);
    ASSERT_NE(main, nullptr);
  }
  void TearDown() override {
    if (!main) return;
    DWORD status = 1;
    EXPECT_TRUE(app.CloseAndWait(main, &status));
  }
  // The capture of the kind, with the pointer resting at the point of the X screen; the
  // working file it wrote.
  imaging::Picture Capture(const std::wstring& kind, POINT pointer, const PatternWindow& pump) {
    Press(main, kind);
    XMoveTo(pointer);
    const auto stamp = Stamp();
    Press(main, L"Iniciar");
    imaging::Picture shot;
    EXPECT_TRUE(ReadCapture(stamp, shot, pump)) << "no capture came";
    if (const char* folder = std::getenv("KELVORA_SCREENSHOTS"))
      imaging::WriteFileBytes(std::string(folder) + "/two-monitors-capture-" + std::to_string(++captures) + ".png",
                              imaging::EncodePng(shot));
    return shot;
  }

  KelvoraProcess app;
  HWND main = nullptr;
  int captures = 0;
};

class EveryLayout : public TwoMonitors, public ::testing::WithParamInterface<Layout> {};

}  // namespace

TEST_P(EveryLayout, EachKindHoldsExactlyWhatTheScreensShow) {
  const Layout& layout = GetParam();
  ASSERT_TRUE(SetLayout(layout.xrandr, layout.monitors));
  const RECT& primary = layout.monitors[0];
  const RECT& second = layout.monitors[1];
  const auto pattern = [](const RECT& r, unsigned seed) {
    return std::make_unique<PatternWindow>(r.left, r.top, r.right - r.left, r.bottom - r.top, RECT{20, 30, 80, 70},
                                           seed);
  };
  const auto onPrimary = pattern(primary, 11), onSecond = pattern(second, 53), across = pattern(layout.across, 131);
  const std::vector<Shown> windows{{primary, &onPrimary->Composite()},
                                   {second, &onSecond->Composite()},
                                   {layout.across, &across->Composite()}};
  StartTheProgram();
  across->Pump(500);
  RECT placed{};
  GetWindowRect(across->Window(), &placed);
  EXPECT_TRUE(EqualRect(&placed, &layout.across)) << "the window across is at " << placed.left << "," << placed.top;
  SaveScreenshot(std::string("two-monitors-") + layout.name);
  const auto onX = [&](int x, int y) { return POINT{x + layout.xOrigin.x, y + layout.xOrigin.y}; };
  const POINT middleOfSecond = onX((second.left + second.right) / 2, (second.top + second.bottom) / 2);

  EXPECT_TRUE(SamePixels(Capture(L"Todas las pantallas", middleOfSecond, *across),
                         WhatTheScreensShow(Bounds(layout.monitors), windows, layout.monitors)))
      << "every screen";
  EXPECT_TRUE(SamePixels(Capture(L"Pantalla del raton", middleOfSecond, *across),
                         WhatTheScreensShow(second, windows, layout.monitors)))
      << "the pointer's screen";
  EXPECT_TRUE(SamePixels(Capture(L"Pantalla completa", middleOfSecond, *across),
                         WhatTheScreensShow(primary, windows, layout.monitors)))
      << "the primary screen";
  // Over the window across the monitors, clear of its child.
  EXPECT_TRUE(SamePixels(Capture(L"Objeto bajo el raton", onX(layout.across.left + 150, layout.across.top + 90), *across),
                         WhatTheScreensShow(layout.across, windows, layout.monitors)))
      << "the window across the monitors";
}

INSTANTIATE_TEST_SUITE_P(Layouts, EveryLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& p) { return std::string(p.param.name); });

// The window lies whole on the monitor.
::testing::AssertionResult WholeOn(HWND window, const RECT& monitor) {
  RECT r{}, inside{};
  GetWindowRect(window, &r);
  if (IntersectRect(&inside, &r, &monitor) && EqualRect(&inside, &r)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window at " << r.left << "," << r.top << " to " << r.right << ","
                                       << r.bottom;
}

// Monitor 2 turned off while the main window is on it: a timed capture waiting then
// takes the one monitor left, and the window comes back whole onto it; so does the
// restore from the notification area, and the window shown all along. Turned on again,
// the next capture takes both.
TEST_F(TwoMonitors, AMonitorTurnedOffAndOnWhileTheProgramRuns) {
  const Layout& layout = kLayouts[0];
  ASSERT_TRUE(SetLayout(layout.xrandr, layout.monitors));
  const RECT primary = layout.monitors[0], second = layout.monitors[1];
  const std::vector<RECT> alone{primary};
  StartTheProgram();
  const auto toSecond = [&] {
    SetWindowPos(main, nullptr, second.left, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(500);
    ASSERT_TRUE(WholeOn(main, second));
  };
  toSecond();

  Press(main, L"Por tiempo");
  Type(FindChild(main, L"Edit", L"10"), L"4");
  Press(main, L"Todas las pantallas");
  auto stamp = Stamp();
  Press(main, L"Iniciar");
  ASSERT_FALSE(IsWindowVisible(main)) << "hidden for the capture";
  EXPECT_TRUE(SetLayout("--output DUMMY1 --off", alone));
  const PatternWindow pump(0, 0, 10, 10, RECT{0, 0, 1, 1});
  imaging::Picture shot;
  ASSERT_TRUE(ReadCapture(stamp, shot, pump));
  // Its pixels hold the icon the wait showed; those of the layout are checked below.
  EXPECT_EQ(shot.Width(), 1280) << "the layout of the capture's moment";
  EXPECT_EQ(shot.Height(), 1024);
  for (int i = 0; i < 50 && !IsWindowVisible(main); ++i) pump.Pump(100);
  EXPECT_TRUE(WholeOn(main, primary)) << "after the capture";

  ASSERT_TRUE(SetLayout("--output DUMMY1 --mode m1280 --pos 1280x0", layout.monitors));
  toSecond();
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  for (int i = 0; i < 50 && IsWindowVisible(main); ++i) pump.Pump(100);
  ASSERT_FALSE(IsWindowVisible(main)) << "in the notification area";
  EXPECT_TRUE(SetLayout("--output DUMMY1 --off", alone));
  PostMessageW(main, win::kIconMessage, 100, WM_LBUTTONUP);  // the icon's left button
  for (int i = 0; i < 50 && !IsWindowVisible(main); ++i) pump.Pump(100);
  EXPECT_TRUE(IsWindowVisible(main)) << "restored from the icon";
  EXPECT_TRUE(WholeOn(main, primary)) << "after the restore";
  SaveScreenshot("two-monitors-one-left");

  ASSERT_TRUE(SetLayout("--output DUMMY1 --mode m1280 --pos 1280x0", layout.monitors));
  const PatternWindow onPrimary(0, 0, 1280, 1024, RECT{20, 30, 80, 70}, 11);
  const PatternWindow onSecond(second.left, second.top, 1280, 1024, RECT{20, 30, 80, 70}, 53);
  Press(main, L"Instantanea");
  EXPECT_TRUE(SamePixels(Capture(L"Todas las pantallas", POINT{100, 100}, onSecond),
                         WhatTheScreensShow(Bounds(layout.monitors),
                                            {{primary, &onPrimary.Composite()}, {second, &onSecond.Composite()}},
                                            layout.monitors)));

  // Shown on monitor 2 when it goes: the system's word of the change brings it back.
  // (Wine sends none to the program's windows; the word is sent here as Windows sends it.)
  toSecond();
  EXPECT_TRUE(SetLayout("--output DUMMY1 --off", alone));
  PostMessageW(main, WM_DISPLAYCHANGE, 32, MAKELPARAM(1280, 1024));
  for (int i = 0; i < 50 && !WholeOn(main, primary); ++i) onPrimary.Pump(100);
  EXPECT_TRUE(WholeOn(main, primary)) << "while shown";
}

// "Region o ventana" over both monitors: a drag from monitor 2 onto the primary gives the
// pixels of both, exactly; a click on monitor 2's window gives that window; Escape leaves
// the working files and both screens as they were.
TEST_F(TwoMonitors, TheFrozenScreenOverBothMonitors) {
  const Layout& layout = kLayouts[1];  // monitor 2 left of the primary, at negative x
  ASSERT_TRUE(SetLayout(layout.xrandr, layout.monitors));
  const RECT primary = layout.monitors[0], second = layout.monitors[1];
  const PatternWindow onPrimary(primary.left, primary.top, 1280, 1024, RECT{20, 30, 80, 70}, 11);
  const PatternWindow onSecond(second.left, second.top, 1280, 1024, RECT{20, 30, 80, 70}, 53);
  const std::vector<Shown> windows{{primary, &onPrimary.Composite()}, {second, &onSecond.Composite()}};
  StartTheProgram();
  const auto onX = [&](int x, int y) { return POINT{x + layout.xOrigin.x, y + layout.xOrigin.y}; };
  const auto frozen = [] {
    const HWND w = FindWindowW(L"KelvoraFrozenScreen", nullptr);
    return w && IsWindowVisible(w);
  };
  const auto waitFor = [&](bool shown) {
    for (int i = 0; i < 100 && frozen() != shown; ++i) onPrimary.Pump(100);
    onPrimary.Pump(300);
    return frozen() == shown;
  };
  const auto cut = [] { return imaging::ReadBmpFile(TempFolder() + "cseltemp.bmp"); };
  Press(main, L"Region o ventana");
  Press(main, L"Iniciar");
  ASSERT_TRUE(waitFor(true)) << "no frozen screen";
  SaveScreenshot("two-monitors-frozen");
  auto stamp = Stamp();
  XDrag(onX(-200, 300), onX(150, 450));
  imaging::Picture whole;
  ASSERT_TRUE(ReadCapture(stamp, whole, onPrimary)) << "no capture after the drag";
  ASSERT_NE(app.WaitForWindow(L"Edicion de seleccion", 10000), nullptr);
  EXPECT_TRUE(SamePixels(cut(), WhatTheScreensShow({-200, 300, 150, 450}, windows, layout.monitors)));

  Press(main, L"Iniciar");
  ASSERT_TRUE(waitFor(true)) << "no frozen screen the second time";
  stamp = Stamp();
  XClickAt(onX(-1200, 900));
  ASSERT_TRUE(ReadCapture(stamp, whole, onPrimary)) << "no capture after the click";
  onPrimary.Pump(500);
  EXPECT_TRUE(SamePixels(cut(), onSecond.Composite())) << "monitor 2's window";

  const auto working = imaging::ReadFileBytes(TempFolder() + "ctemp.bmp");
  const auto selection = imaging::ReadFileBytes(TempFolder() + "cseltemp.bmp");
  // The screens outside the program's own windows, whose captions may change colour
  // with the keyboard.
  const auto screens = [&] {
    capture::GdiGrabber grabber;
    imaging::Picture shot = grabber.Copiar({second.left, primary.top, primary.right, primary.bottom});
    for (const wchar_t* caption : {kCaption.c_str(), L"Edicion de seleccion"}) {
      RECT r{};
      GetWindowRect(app.WaitForWindow(caption, 1000), &r);
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) shot.SetPixel(x - second.left, y - primary.top, imaging::kBlack);
    }
    return shot;
  };
  const imaging::Picture before = screens();
  Press(main, L"Iniciar");
  ASSERT_TRUE(waitFor(true)) << "no frozen screen the third time";
  XKeys("Escape");
  EXPECT_TRUE(waitFor(false)) << "Escape did not reach the frozen screen";
  onPrimary.Pump(1000);
  EXPECT_EQ(imaging::ReadFileBytes(TempFolder() + "ctemp.bmp"), working);
  EXPECT_EQ(imaging::ReadFileBytes(TempFolder() + "cseltemp.bmp"), selection);
  EXPECT_TRUE(SamePixels(screens(), before)) << "both screens as they were";
}
