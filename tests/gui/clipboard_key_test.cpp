// The clipboard and the capture key in the real exe under Wine, as a user meets them: the
// X clipboard is the other program (read and filled with xclip), and the keys come from
// the X server's keyboard while another window has the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"
#include "user_input.h"
#include "win32/handles.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

// Files of the Unix side, where xclip reads and writes them.
const std::string kFromClipboard = "/tmp/kelvora-from-clipboard.png";
const std::string kToClipboard = "/tmp/kelvora-to-clipboard.png";

// What the X clipboard gives for the target, read from outside Wine. Wine hands a new
// copy over to the X clipboard a moment after it is made: the clipboard is read again
// until `wanted` holds of it, for a few seconds at most.
std::vector<std::uint8_t> XClipboard(const std::string& target,
                                     const std::function<bool(const std::vector<std::uint8_t>&)>& wanted) {
  std::vector<std::uint8_t> bytes;
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::remove(WindowsPathOf(kFromClipboard).c_str());
    UnixShell("xclip -selection clipboard -o -t " + target + " > " + kFromClipboard + " 2>/dev/null");
    bytes = imaging::ReadFileBytes(WindowsPathOf(kFromClipboard));
    if (wanted(bytes)) break;
    Sleep(250);
  }
  return bytes;
}

bool IsPng(const std::vector<std::uint8_t>& bytes) { return bytes.size() > 8 && bytes[1] == 'P' && bytes[2] == 'N'; }

}  // namespace

TEST_F(CaptureSave, CopyAndPasteGoThroughTheClipboardOfOtherPrograms) {
  const HWND editor = CutThePattern();
  ASSERT_NE(editor, nullptr) << "the editor did not open";
  const imaging::Picture cut = imaging::ReadBmpFile(TempFolder() + "cseltemp.bmp");

  // Ctrl+C, and another program takes the PNG.
  XKeys("ctrl+c");
  imaging::Picture copied;
  ASSERT_NO_THROW(copied = imaging::DecodePng(XClipboard("image/png", IsPng)));
  ASSERT_EQ(copied.Width(), cut.Width());
  ASSERT_EQ(copied.Height(), cut.Height());
  EXPECT_TRUE(Holds(copied, 0, 0, cut)) << "the clipboard's PNG is the editor's picture";

  // Another program copies a picture; Ctrl+V puts it in the editor.
  const imaging::Colour green = imaging::MakeColour(20, 200, 40);
  imaging::Picture other(50, 30, imaging::Layout24());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) other.SetPixel(x, y, green);
  imaging::WriteFileBytes(WindowsPathOf(kToClipboard), imaging::EncodePng(other));
  // xclip stays to serve the selection: its output goes nowhere, so that nothing waits for it.
  UnixShell("xclip -selection clipboard -t image/png -i " + kToClipboard + " >/dev/null 2>&1 &");
  pattern.Pump(1000);
  const HWND picture = EditorPicture(editor);
  ASSERT_NE(picture, nullptr);
  const POINT inside = OnScreen(picture, {10, 10});
  XKeys("ctrl+v");
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(inside) == green; })) << "the pasted picture is shown";
  SaveScreenshot("editor-pasted");

  // Undo from the menu brings back the picture from before.
  XKeys("F10 Right Down Return");
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(inside) == cut.GetPixel(10, 10); }))
      << "undo shows the cut again";

  // In the quick-save box the keys are the box's: its text is copied, not the picture.
  const HWND box = ChildrenOfClass(editor, L"Edit").front();
  XClickAt(OnScreen(box, {5, 5}));
  XKeys("Home shift+End ctrl+c");
  wchar_t shown[512] = {};
  SendMessageW(box, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(shown));
  const std::string boxText = win::Utf8(shown);
  const auto isTheText = [&](const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()) == boxText; };
  EXPECT_TRUE(isTheText(XClipboard("UTF8_STRING", isTheText))) << "the box's text is copied";

  // Copied and the program ended: the picture stays on the clipboard, made as it ended.
  XKeys("Tab ctrl+c");  // on from the box to its button, where the key is the menu's
  // Offered, not yet made: the program is closed only once the key has reached it.
  const auto offersPng = [](const std::vector<std::uint8_t>& b) {
    return std::string(b.begin(), b.end()).find("image/png") != std::string::npos;
  };
  ASSERT_TRUE(offersPng(XClipboard("TARGETS", offersPng)));
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD status = 1;
  ASSERT_TRUE(app.WaitForExit(&status));
  ASSERT_NO_THROW(copied = imaging::DecodePng(XClipboard("image/png", IsPng)));
  EXPECT_EQ(copied.Width(), cut.Width());
  EXPECT_TRUE(Holds(copied, 0, 0, cut)) << "the clipboard still holds the picture";
}

// What Windows programs put on the clipboard: a device bitmap alone, and a v5 bitmap with
// alpha (laid over white), each pasted with Ctrl+V.
TEST_F(CaptureSave, PicturesOfWindowsProgramsPasteInTheirFormats) {
  const HWND editor = CutThePattern();
  ASSERT_NE(editor, nullptr) << "the editor did not open";
  const HWND picture = EditorPicture(editor);
  ASSERT_NE(picture, nullptr);
  const POINT inside = OnScreen(picture, {10, 10});
  const auto put = [&](UINT format, HANDLE data) {
    ASSERT_TRUE(OpenClipboard(pattern.Window()));
    EmptyClipboard();
    EXPECT_NE(SetClipboardData(format, data), nullptr);
    CloseClipboard();
  };

  const imaging::Colour orange = imaging::MakeColour(250, 140, 20);
  {
    const win::ScreenDc screen;
    const HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), 40, 20);
    const win::MemoryDc memory(screen.Get());
    {
      const win::SelectGuard select(memory.Get(), bitmap);
      const win::GdiObject<HBRUSH> brush(CreateSolidBrush(RGB(250, 140, 20)));
      const RECT all{0, 0, 40, 20};
      FillRect(memory.Get(), &all, brush.Get());
    }
    put(CF_BITMAP, bitmap);  // the clipboard owns it now
  }
  XKeys("ctrl+v");
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(inside) == orange; })) << "the device bitmap is shown";

  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = 40;
  header.bV5Height = -20;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof header + 40 * 20 * 4);
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory));
  std::memcpy(bytes, &header, sizeof header);
  for (int i = 0; i < 40 * 20; ++i) {
    const std::uint8_t halfClearBlue[4] = {255, 0, 0, 128};
    std::memcpy(bytes + sizeof header + 4 * i, halfClearBlue, 4);
  }
  GlobalUnlock(memory);
  put(CF_DIBV5, memory);
  XKeys("ctrl+v");
  EXPECT_TRUE(WaitUntil([&] { return ScreenPixel(inside) == imaging::MakeColour(127, 127, 255); }))
      << "the bitmap with alpha is shown over white";
  SaveScreenshot("editor-pasted-alpha");
}

TEST_F(CaptureSave, ImprPantCapturesWhileAnotherWindowHasTheKeyboard) {
  ASSERT_TRUE(FocusThePattern(pattern)) << "the program kept the keyboard";
  const auto before = Stamp();
  XKeys("Print");
  imaging::Picture shot;
  ASSERT_TRUE(ReadCapture(before, shot, pattern)) << "no capture came";
  EXPECT_EQ(shot.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_TRUE(Holds(shot, 600, 300, pattern.Composite()));
}

// "Impr Pant" pressed while a timed capture waits: the timed capture, taken with the
// window hidden, is the one kept, not replaced by a second one of the window once shown.
TEST_F(CaptureSave, ImprPantDuringATimedCaptureKeepsTheTimedOne) {
  Click(FindChild(main, L"Button", L"Por tiempo"));
  Type(FindChild(main, L"Edit", L"10"), L"2");
  const auto before = Stamp();
  Click(capture);
  pattern.Pump(500);
  XKeys("Print");
  imaging::Picture shot;
  ASSERT_TRUE(ReadCapture(before, shot, pattern)) << "no capture came";
  pattern.Pump(2000);  // time for a second capture, were there one
  shot = imaging::ReadBmpFile(TempFolder() + "ctemp.bmp");
  RECT window{};
  GetWindowRect(main, &window);
  const POINT caption{(window.left + window.right) / 2, window.top + 8};
  EXPECT_EQ(shot.GetPixel(caption.x, caption.y), shot.GetPixel(5, 5))
      << "the capture kept shows the desktop where the window's caption is";
}

// Another program holds "Impr Pant" when the program starts: it says so once, and
// "Ctrl+Impr Pant" captures.
TEST(CaptureKeyTaken, TheMessageNamesTheOtherKeyAndThatKeyCaptures) {
  PatternWindow pattern{600, 300, 200, 120, RECT{20, 30, 80, 70}};
  ASSERT_TRUE(RegisterHotKey(pattern.Window(), 7, 0, VK_SNAPSHOT)) << "the key is free before the program starts";
  KelvoraProcess app;
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(AnswerMessage(app), L"La tecla Impr Pant ya la usa otro programa.\r\nKelvora captura con Ctrl+Impr Pant.");
  const HWND main = app.WaitForWindow(L"Kelvora 2.1.0 - Dunmirt");
  ASSERT_NE(main, nullptr);

  ASSERT_TRUE(FocusThePattern(pattern)) << "the program kept the keyboard";
  const auto before = Stamp();
  XKeys("ctrl+Print");
  imaging::Picture shot;
  EXPECT_TRUE(ReadCapture(before, shot, pattern)) << "no capture came";

  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD status = 1;
  EXPECT_TRUE(app.WaitForExit(&status));
  UnregisterHotKey(pattern.Window(), 7);
}
