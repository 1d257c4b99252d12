// "Region o ventana" in the real exe, with the X server's pointer and keys: the frozen
// screen comes up over the screen, takes the keyboard, and gives exactly the pixels
// dragged over or the window clicked; Escape leaves the files and the screen as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "capture/win32/gdi_grabber.h"
#include "capture_fixture.h"
#include "icon_probe.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

constexpr wchar_t kFrozenClass[] = L"KelvoraFrozenScreen";

HWND Frozen() {
  const HWND w = FindWindowW(kFrozenClass, nullptr);
  return w && IsWindowVisible(w) ? w : nullptr;
}

std::string InTemp(const char* name) { return TempFolder() + name; }

class FrozenScreen : public CaptureSave {
 protected:
  void ChooseTheKind() { Click(FindChild(main, L"Button", L"Region o ventana")); }
  // "Iniciar" with the kind chosen: the frozen screen up and painted.
  bool Freeze() {
    ChooseTheKind();
    Click(capture);
    return WaitForFrozen();
  }
  bool WaitForFrozen() {
    const bool up = WaitUntil([] { return Frozen() != nullptr; }, 10000);
    pattern.Pump(500);
    return up;
  }
  // The editor after a take, and the working files it came from.
  HWND Taken(imaging::Picture& whole, imaging::Picture& cut) {
    const HWND editor = app.WaitForWindow(L"Edicion de seleccion", 10000);
    pattern.Pump(500);
    if (!editor) return nullptr;
    whole = imaging::ReadBmpFile(InTemp("ctemp.bmp"));
    cut = imaging::ReadBmpFile(InTemp("cseltemp.bmp"));
    return editor;
  }
};

// The screen's pixels outside a rectangle (the program's own window, whose caption may
// change its colour with the keyboard) that differ between two grabs.
long DifferentOutside(const imaging::Picture& a, const imaging::Picture& b, const RECT& skip) {
  long different = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (!PtInRect(&skip, POINT{x, y}) && a.GetPixel(x, y) != b.GetPixel(x, y)) ++different;
  return different;
}

// The X clipboard's text, read from outside Wine, which hands a copy over a moment after
// it is made: read again until it is there, for a few seconds at most.
std::string XClipboardText() {
  const std::string file = "/tmp/kelvora-clipboard-text-" + std::to_string(GetCurrentProcessId());
  std::string text;
  for (int attempt = 0; attempt < 20 && text.rfind('#', 0) != 0; ++attempt) {
    if (attempt > 0) Sleep(250);
    UnixShell("xclip -selection clipboard -o -t UTF8_STRING > " + file + " 2>/dev/null");
    const std::vector<std::uint8_t> bytes = imaging::ReadFileBytes(WindowsPathOf(file));
    text.assign(bytes.begin(), bytes.end());
  }
  std::filesystem::remove(std::filesystem::u8path(WindowsPathOf(file)));
  return text;
}

imaging::Picture GrabScreen() {
  capture::GdiGrabber grabber;
  return grabber.Copiar({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

}  // namespace

// A drag over the screen gives exactly those pixels of the working capture; the capture
// shows the pattern window where it is on the screen.
TEST_F(FrozenScreen, ADragGivesExactlyThosePixelsOfTheCapture) {
  ASSERT_TRUE(Freeze());
  SaveScreenshot("frozen-screen-hover");
  XDrag({550, 260}, {720, 390});
  imaging::Picture shot, cut;
  const HWND editor = Taken(shot, cut);
  ASSERT_NE(editor, nullptr) << "no editor after the drag";
  EXPECT_EQ(Frozen(), nullptr);
  EXPECT_TRUE(WaitUntil([editor] { return GetForegroundWindow() == editor; }, 3000)) << "the keyboard with the editor";
  EXPECT_EQ(shot.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_TRUE(Holds(shot, 600, 300, pattern.Composite()));
  ASSERT_EQ(cut.Width(), 170);
  ASSERT_EQ(cut.Height(), 130);
  EXPECT_TRUE(Holds(shot, 550, 260, cut));
  EXPECT_TRUE(IsWindowVisible(main)) << "the main window back";
}

// A click on a window takes exactly that window, as the screen showed it.
TEST_F(FrozenScreen, AClickOnAWindowGivesExactlyThatWindow) {
  ASSERT_TRUE(Freeze());
  XClickAt({610, 310});
  imaging::Picture shot, cut;
  ASSERT_NE(Taken(shot, cut), nullptr);
  ASSERT_EQ(cut.Width(), 200);
  ASSERT_EQ(cut.Height(), 120);
  EXPECT_TRUE(Holds(cut, 0, 0, pattern.Composite()));
}

// Escape: the frozen screen goes, nothing of it stays on the screen, and neither working
// file changes.
TEST_F(FrozenScreen, EscapeLeavesTheFilesAndTheScreenAsTheyWere) {
  ASSERT_TRUE(Freeze());
  XDrag({100, 100}, {160, 150});
  imaging::Picture shot, cut;
  ASSERT_NE(Taken(shot, cut), nullptr);
  const auto working = imaging::ReadFileBytes(InTemp("ctemp.bmp"));
  const auto selection = imaging::ReadFileBytes(InTemp("cseltemp.bmp"));
  SetForegroundWindow(main);
  pattern.Pump(500);
  const imaging::Picture before = GrabScreen();

  ASSERT_TRUE(Freeze());
  SaveScreenshot("frozen-screen-before-escape");
  XKeys("Escape");
  EXPECT_TRUE(WaitUntil([] { return Frozen() == nullptr; })) << "Escape did not reach the frozen screen";
  pattern.Pump(1000);
  EXPECT_EQ(imaging::ReadFileBytes(InTemp("ctemp.bmp")), working);
  EXPECT_EQ(imaging::ReadFileBytes(InTemp("cseltemp.bmp")), selection);
  RECT window{};
  GetWindowRect(main, &window);
  EXPECT_EQ(DifferentOutside(before, GrabScreen(), window), 0) << "the screen is not as it was";
}

// Two Left arrows before the press move the start two pixels; the drag then ends where
// the pointer is released.
TEST_F(FrozenScreen, TwoLeftArrowsMoveTheStartByTwoPixels) {
  ASSERT_TRUE(Freeze());
  XMoveTo({500, 400});
  XKeys("Left Left");
  XDragFromPointer({600, 450});
  imaging::Picture shot, cut;
  ASSERT_NE(Taken(shot, cut), nullptr);
  EXPECT_EQ(cut.Width(), 102);
  EXPECT_EQ(cut.Height(), 50);
  EXPECT_TRUE(Holds(shot, 498, 400, cut));
}

// "Impr Pant" with the kind chosen freezes the screen while another program has the
// keyboard; Escape gives the keyboard back to that program, and Enter takes the window
// under the pointer.
TEST_F(FrozenScreen, ImprPantFreezesTheScreenAndTheKeyboardGoesBack) {
  // Chosen without a click, which would give the program the keyboard.
  PostMessageW(FindChild(main, L"Button", L"Region o ventana"), BM_CLICK, 0, 0);
  pattern.Pump(300);
  ASSERT_TRUE(FocusThePattern(pattern)) << "the program kept the keyboard";
  XMoveTo({700, 400});
  XKeys("Print");
  ASSERT_TRUE(WaitForFrozen()) << "no frozen screen after the key";
  XKeys("Escape");
  ASSERT_TRUE(WaitUntil([] { return Frozen() == nullptr; })) << "Escape did not reach the frozen screen";
  EXPECT_TRUE(WaitUntil([this] { return GetForegroundWindow() == pattern.Window(); }, 3000))
      << "the keyboard not back with the program that had it";

  XKeys("Print");
  ASSERT_TRUE(WaitForFrozen()) << "no frozen screen after the key again";
  XKeys("Return");
  imaging::Picture shot, cut;
  ASSERT_NE(Taken(shot, cut), nullptr);
  ASSERT_EQ(cut.Width(), 200);
  ASSERT_EQ(cut.Height(), 120);
  EXPECT_TRUE(Holds(cut, 0, 0, pattern.Composite()));
}

// C puts the colour of the pixel under the pointer on the clipboard as "#RRGGBB", and the
// frozen screen stays for the choice.
TEST_F(FrozenScreen, CGivesTheColourUnderThePointerToTheClipboard) {
  const POINT at{100, 100};
  const imaging::Colour c = GrabScreen().GetPixel(at.x, at.y);
  char expected[8];
  std::snprintf(expected, sizeof expected, "#%02X%02X%02X", imaging::RedOf(c), imaging::GreenOf(c), imaging::BlueOf(c));
  ASSERT_TRUE(Freeze());
  XMoveTo(at);
  pattern.Pump(300);
  XKeys("c");
  pattern.Pump(300);
  SaveScreenshot("frozen-screen-colour-copied");
  EXPECT_EQ(XClipboardText(), expected);
  EXPECT_NE(Frozen(), nullptr) << "the frozen screen went";
  XKeys("Escape");
  EXPECT_TRUE(WaitUntil([] { return Frozen() == nullptr; }));
}

// "Ultima region" from the icon's menu: the frozen screen with the last region drawn, and
// Enter takes the same pixels again.
TEST_F(FrozenScreen, UltimaRegionWithEnterTakesTheSamePixels) {
  ASSERT_TRUE(Freeze());
  XDrag({550, 260}, {720, 390});  // over the pattern: a take a pixel off would differ
  imaging::Picture shot, first;
  const HWND editor = Taken(shot, first);
  ASSERT_NE(editor, nullptr);
  PostMessageW(editor, WM_CLOSE, 0, 0);  // off the screen, as it was at the first take
  ASSERT_TRUE(WaitUntil([editor] { return !IsWindowVisible(editor); }));
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([this] { return !IsWindowVisible(main); }));
  pattern.Pump(500);
  XClickAt(IconOnScreen(), 3);
  pattern.Pump(800);
  XKeys("Down Down Down Down Return");  // "Ultima region", the fourth item
  ASSERT_TRUE(WaitForFrozen()) << "no frozen screen";
  SaveScreenshot("frozen-screen-last-region");
  DeleteFileW(win::Wide(InTemp("cseltemp.bmp")).c_str());  // the take's own, not the first one's
  XKeys("Return");
  imaging::Picture again;
  ASSERT_NE(Taken(shot, again), nullptr) << "nothing taken";
  ASSERT_EQ(again.Width(), first.Width());
  ASSERT_EQ(again.Height(), first.Height());
  long differ = 0;
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x) differ += first.GetPixel(x, y) != again.GetPixel(x, y);
  EXPECT_EQ(differ, 0);
}
