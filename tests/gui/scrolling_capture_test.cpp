// "Con desplazamiento" in the real exe, with the X server's pointer and keys: over a
// window of the test that scrolls an odd number of pixels a notch under a fixed header,
// and over Wine's own Notepad with a long numbered text. The stitched picture is exact;
// the bar stands beside the part; Escape on the frozen screen changes nothing, and
// Escape halfway keeps what was stitched.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>

#include "capture/win32/gdi_grabber.h"
#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "scrolling_window.h"
#include "user_input.h"
#include "win32/handles.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

constexpr wchar_t kFrozenClass[] = L"KelvoraFrozenScreen";
constexpr wchar_t kBarClass[] = L"KelvoraScrollingBar";

HWND Shown(const wchar_t* className) {
  const HWND w = FindWindowW(className, nullptr);
  return w && IsWindowVisible(w) ? w : nullptr;
}

std::string InTemp(const char* name) { return TempFolder() + name; }

RECT RectOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Rows of the picture's columns [0, width) from `top` equal the reference's rows from
// `from`, for `rows` rows.
::testing::AssertionResult SameRows(const imaging::Picture& shot, int top, const imaging::Picture& reference, int from,
                                    int rows, int width) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < width; ++x)
      if (shot.GetPixel(x, top + y) != reference.GetPixel(x, from + y))
        return ::testing::AssertionFailure() << "row " << top + y << " differs at column " << x;
  return ::testing::AssertionSuccess();
}

class ScrollingCapture : public CaptureSave {
 protected:
  // The kind chosen and "Iniciar": the frozen screen up.
  bool Freeze() {
    Click(FindChild(main, L"Button", L"Con desplazamiento"));
    Click(capture);
    const bool up = Pumping([] { return Shown(kFrozenClass) != nullptr; }, 10000);
    Pump(500);
    return up;
  }
  // A person's click at the point, the test's windows answering meanwhile.
  void ClickPumping(POINT at) {
    std::atomic<bool> over{false};
    std::thread person([&] {
      XClickAt(at);
      over = true;
    });
    Pumping([&] { return over.load(); }, 10000);
    person.join();
  }
  void KeysPumping(const std::string& keys) {
    std::atomic<bool> over{false};
    std::thread person([&] {
      XKeys(keys);
      over = true;
    });
    Pumping([&] { return over.load(); }, 10000);
    person.join();
  }
  bool Pumping(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms && !done(); waited += 20) Pump(20);
    return done();
  }
  void Pump(DWORD ms) { pattern.Pump(ms); }
  // The window of the test that scrolls, its page as tall as asked.
  ScrollingWindow& Open(int pageHeight) {
    window_.emplace(20, 120, 300, 330, pageHeight);
    return *window_;
  }
  // The editor once the capture is over, and the picture it holds.
  bool Stitched(imaging::Picture& cut, int ms = 60000) {
    const bool editor = Pumping(
        [this] {
          if (const HWND bar = Shown(kBarClass)) barSeen = RectOf(bar);
          return VisibleWindowOf(app.Id(), [](HWND w) { return TextOf(w) == L"Edicion de seleccion"; }) != nullptr;
        },
        ms);
    Pump(500);
    if (editor) cut = imaging::ReadBmpFile(InTemp("cseltemp.bmp"));
    return editor;
  }

  std::optional<ScrollingWindow> window_;
  RECT barSeen{};
};

}  // namespace

// A click on the page takes the child that scrolls; the program scrolls it to its end:
// the header once, every row of the page once, exactly, in the content's columns. The
// bar stood beside the part, never over it.
TEST_F(ScrollingCapture, TheFixturesPageIsStitchedExactly) {
  const ScrollingWindow& window = Open(1600);
  ASSERT_TRUE(Freeze());
  SaveScreenshot("scrolling-frozen-hover");
  const RECT part = RectOf(window.Page());
  ClickPumping(Middle(window.ContentOnScreen()));
  imaging::Picture cut;
  ASSERT_TRUE(Stitched(cut)) << DescribeWindowsOf(app.Id());
  SaveScreenshot("scrolling-fixture-result");
  const imaging::Picture& whole = window.Whole();
  EXPECT_EQ(cut.Width(), part.right - part.left);
  ASSERT_EQ(cut.Height(), whole.Height());
  EXPECT_TRUE(SameRows(cut, 0, whole, 0, whole.Height(), whole.Width()));
  RECT overlap{};
  EXPECT_FALSE(IsRectEmpty(&barSeen)) << "no bar seen while it ran";
  EXPECT_FALSE(IntersectRect(&overlap, &barSeen, &part)) << "the bar over the part";
  EXPECT_TRUE(IsWindowVisible(main)) << "the main window back";
  EXPECT_EQ(Shown(kBarClass), nullptr) << "the bar left on the screen";
}

// Escape on the frozen screen scrolls nothing and leaves the working files; Escape while
// it scrolls ends it with what was stitched, every row of it right.
TEST_F(ScrollingCapture, EscapeOnTheFrozenScreenAndHalfway) {
  // Tall enough to be scrolling still when the key comes.
  const ScrollingWindow& window = Open(40000);
  const auto Files = [] {
    std::error_code ec;
    const auto stamp = [&](const char* name) { return std::filesystem::last_write_time(std::filesystem::u8path(InTemp(name)), ec); };
    return std::make_pair(stamp("ctemp.bmp"), stamp("cseltemp.bmp"));
  };
  const auto before = Files();
  ASSERT_TRUE(Freeze());
  KeysPumping("Escape");
  ASSERT_TRUE(Pumping([] { return Shown(kFrozenClass) == nullptr; }, 5000));
  Pump(1500);
  EXPECT_EQ(window.Offset(), 0) << "scrolled after Escape";
  EXPECT_TRUE(Files() == before) << "a working file written after Escape";
  EXPECT_TRUE(IsWindowVisible(main));

  ASSERT_TRUE(Freeze());
  ClickPumping(Middle(window.ContentOnScreen()));
  ASSERT_TRUE(Pumping([&window] { return window.Offset() >= 400; }, 30000)) << "it did not scroll";
  KeysPumping("Escape");
  imaging::Picture cut;
  ASSERT_TRUE(Stitched(cut));
  const int page = window.Whole().Height();
  EXPECT_LT(cut.Height(), page) << "Escape did not end it";
  EXPECT_GT(cut.Height(), 330 + 200) << "the steps before Escape lost";
  EXPECT_TRUE(SameRows(cut, 0, window.Whole(), 0, cut.Height(), window.Whole().Width()));
}

// The window moved while it scrolls: the capture ends there, silently, with what was
// stitched, every row of it right.
TEST_F(ScrollingCapture, AWindowMovedHalfwayEndsItWithWhatWasStitched) {
  const ScrollingWindow& window = Open(40000);
  ASSERT_TRUE(Freeze());
  ClickPumping(Middle(window.ContentOnScreen()));
  ASSERT_TRUE(Pumping([&window] { return window.Offset() >= 400; }, 30000)) << "it did not scroll";
  const RECT placed = RectOf(window.Window());
  SetWindowPos(window.Window(), nullptr, placed.left + 40, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  imaging::Picture cut;
  ASSERT_TRUE(Stitched(cut));
  EXPECT_LT(cut.Height(), window.Whole().Height()) << "it went on after the move";
  EXPECT_TRUE(SameRows(cut, 0, window.Whole(), 0, cut.Height(), window.Whole().Width()));
  EXPECT_EQ(app.WaitForWindow(L"Kelvora", 1000, L"#32770"), nullptr) << "a message for a window that moved";
}

namespace {

// Wine's Notepad over a text of numbered lines, placed where the test wants it.
class Notepad {
 public:
  explicit Notepad(int lines) : path_(TempFolder() + "numeradas.txt") {
    std::ofstream text(std::filesystem::u8path(path_), std::ios::binary);
    for (int i = 1; i <= lines; ++i) text << "Linea " << i << " de " << lines << "\r\n";
    text.close();
    std::wstring command = L"notepad.exe \"" + win::Wide(path_) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
      return;
    for (int i = 0; i < 200 && !window_; ++i) {
      Sleep(50);
      const HWND w = FindWindowW(L"Notepad", nullptr);
      if (w && IsWindowVisible(w)) window_ = w;
    }
    if (window_) edit_ = FindWindowExW(window_, nullptr, L"Edit", nullptr);
  }
  ~Notepad() {
    if (process_.hProcess) {
      TerminateProcess(process_.hProcess, 0);
      WaitForSingleObject(process_.hProcess, 5000);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    std::error_code ec;
    std::filesystem::remove(std::filesystem::u8path(path_), ec);
  }
  Notepad(const Notepad&) = delete;
  Notepad& operator=(const Notepad&) = delete;
  HWND Window() const { return window_; }
  HWND Edit() const { return edit_; }
  // The pixels from one line's top to the next's.
  int LineHeight() const {
    const auto top = [this](int line) {
      const LRESULT at = SendMessageW(edit_, EM_POSFROMCHAR, SendMessageW(edit_, EM_LINEINDEX, line, 0), 0);
      return static_cast<short>(HIWORD(at));
    };
    return top(1) - top(0);
  }
  int FirstVisibleLine() const { return static_cast<int>(SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0)); }
  // Scrolled so that the line (from 0) is the first shown.
  void ShowFrom(int line) const {
    SendMessageW(edit_, EM_LINESCROLL, 0, -FirstVisibleLine());
    SendMessageW(edit_, EM_LINESCROLL, 0, line);
  }

 private:
  std::string path_;
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
};

}  // namespace

// Notepad scrolled to the end by the program: the picture is the edit's height and each
// line scrolled past once (its lines above the last screen at their own height, with no
// line twice or missing), its last screen as the edit shows it now.
TEST_F(ScrollingCapture, NotepadsNumberedTextHasItsExactHeight) {
  const Notepad notepad(240);
  ASSERT_NE(notepad.Edit(), nullptr) << "no Notepad with its edit";
  SetWindowPos(notepad.Window(), HWND_TOPMOST, 20, 60, 420, 980, SWP_SHOWWINDOW);
  Pump(800);
  const int lineHeight = notepad.LineHeight();
  ASSERT_GT(lineHeight, 5);
  const RECT part = RectOf(notepad.Edit());
  ASSERT_TRUE(Freeze());
  ClickPumping(Middle(part));
  imaging::Picture cut;
  ASSERT_TRUE(Stitched(cut)) << DescribeWindowsOf(app.Id());
  SaveScreenshot("scrolling-notepad-result");
  const int first = notepad.FirstVisibleLine();
  EXPECT_GT(first, 100) << "not scrolled to the end";
  const int partHeight = part.bottom - part.top;
  EXPECT_EQ(cut.Width(), part.right - part.left);
  EXPECT_EQ(cut.Height(), partHeight + first * lineHeight) << first << " lines of " << lineHeight << " scrolled";
  // Each screen of the text, as the edit shows it scrolled there, is in the picture at its
  // own height: no line twice, none missing. Compared under the edit's border and margin
  // (at the top of the picture only) and above its bottom edge and scroll bar, left of the
  // vertical one.
  constexpr int kBelowTheTop = 16, kAboveTheBottom = 40;
  const int text = part.right - part.left - GetSystemMetrics(SM_CXVSCROLL) - 4;
  capture::GdiGrabber grabber;
  // (Not the first screen, where the caret blinks.)
  for (const int line : {first / 4, first / 2, 3 * first / 4, first}) {
    notepad.ShowFrom(line);
    Pump(400);
    const imaging::Picture shown = grabber.Copiar({part.left, part.top, part.right, part.bottom});
    ASSERT_LE(line * lineHeight + partHeight, cut.Height());
    EXPECT_TRUE(SameRows(cut, line * lineHeight + kBelowTheTop, shown, kBelowTheTop,
                         partHeight - kBelowTheTop - kAboveTheBottom, text))
        << "the screen from line " << line;
  }
}
