// The window capture's grab takes the part of the screen the desktop names: the visible
// frame where the system gives one, else the window's rectangle; what no monitor shows is
// black. (Under Wine the compositor gives no frame, so the desktop here is the test's.)
#include <windows.h>

#include <gtest/gtest.h>

#include "capture/win32/gdi_grabber.h"
#include "capture_fixture.h"
#include "forms/capture_area.h"
#include "pattern_window.h"
#include "support/fake_platform.h"

TEST(WindowGrab, TakesTheVisibleFrameWhereGivenElseTheRectangle) {
  const PatternWindow pattern{600, 300, 200, 120, RECT{20, 30, 80, 70}};
  pattern.Pump(300);
  testsupport::FakeDesktop desktop;
  desktop.virtualScreen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  capture::GdiGrabber grabber;
  const imaging::Rect window{600, 300, 800, 420};
  const auto grab = [&] { return Capturar(AreaSegunTipo(TipoCaptura::ObjetoBajoElRaton, desktop), grabber); };

  // A frame inside the window: here the child's area stands for it.
  desktop.underPointer = platform::WindowBounds{window, imaging::Rect{620, 330, 680, 370}};
  imaging::Picture shot = grab();
  EXPECT_EQ(shot.Width(), 60);
  EXPECT_EQ(shot.Height(), 40);
  EXPECT_TRUE(Holds(shot, 0, 0, pattern.ChildPattern()));

  desktop.underPointer = platform::WindowBounds{window, std::nullopt};
  shot = grab();
  EXPECT_EQ(shot.Width(), 200);
  EXPECT_EQ(shot.Height(), 120);
  EXPECT_TRUE(Holds(shot, 0, 0, pattern.Composite()));

  desktop.underPointer.reset();
  EXPECT_TRUE(grab().Empty()) << "no window under the pointer";
}
