/*
 * Drives the program from outside, through its own windows: helpers read message boxes, set text
 * and click buttons, and the fixture starts the program before each test and closes it afterwards.
 * Captured pictures come back through ctemp.bmp in the temp folder, so a capture is recognised by
 * that file's write time passing a stamp taken before the click. Most waits pump the pattern
 * window instead of sleeping, then look again at a window or a file. Pictures are checked pixel by
 * pixel, and saved files can be decoded by Windows' own codecs.
 */
#include "capture_fixture.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <vector>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "user_input.h"
#include "win32/handles.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

const std::wstring kCaption = L"Kelvora 2.1.0 - Dunmirt";

}  // namespace

// GetTempPathW ends the path with a backslash, so callers append a bare file name.
std::string TempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, path);
  return win::Utf8(path);
}

// The system marshals WM_SETTEXT between processes, so a pointer into this process works for the
// program's edit box. The old text is replaced whole.
void Type(HWND edit, const std::wstring& text) {
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The last static with any text wins; with none, the result is empty.
std::wstring MessageText(HWND box) {
  std::wstring text;
  for (HWND s : ChildrenOfClass(box, L"Static"))
    if (!TextOf(s).empty()) text = TextOf(s);
  return text;
}

std::wstring AnswerMessage(const KelvoraProcess& app) {
  const HWND box = app.WaitForWindow(L"Kelvora", 20000, L"#32770");
  if (!box) return L"(no message)";
  // Read before the click, since OK destroys the box and its text with it.
  const std::wstring text = MessageText(box);
  Click(FindChild(box, L"Button", L"OK"));
  for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(50);
  return text;
}

// Looks about every 50 ms, 200 times, so roughly ten seconds before giving up; out is left alone
// on false.
bool ReadCapture(const std::filesystem::file_time_type& after, imaging::Picture& out, const PatternWindow& pump) {
  const std::filesystem::path file = std::filesystem::u8path(TempFolder() + "ctemp.bmp");
  for (int i = 0; i < 200; ++i) {
    std::error_code ec;
    // If the file vanishes between the two calls, last_write_time gives the minimum time, which is
    // never later than the stamp, and the loop goes on.
    if (std::filesystem::exists(file, ec) && std::filesystem::last_write_time(file, ec) > after) {
      // The time changes as soon as writing begins, so this pause gives the writer time to finish.
      pump.Pump(300);
      out = imaging::DecodeBmp(imaging::ReadFileBytes(file.string()));
      return true;
    }
    pump.Pump(50);
  }
  return false;
}

COLORREF ScreenPixel(POINT at) { return GetPixel(win::ScreenDc().Get(), at.x, at.y); }

HWND EditorPicture(HWND editor) { return ChildAt(editor, L"KelvoraImage", POINT{100, 60}); }

POINT OnScreen(HWND window, POINT at) {
  ClientToScreen(window, &at);
  return at;
}

// With no file yet the stamp is the earliest time there is, so the first file written counts as
// new.
std::filesystem::file_time_type Stamp() {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(std::filesystem::u8path(TempFolder() + "ctemp.bmp"), ec);
  return ec ? std::filesystem::file_time_type::min() : t;
}

::testing::AssertionResult Holds(const imaging::Picture& shot, int left, int top, const imaging::Picture& pattern) {
  for (int y = 0; y < pattern.Height(); ++y)
    for (int x = 0; x < pattern.Width(); ++x)
      if (shot.GetPixel(left + x, top + y) != pattern.GetPixel(x, y))
        return ::testing::AssertionFailure() << "differs at " << x << "," << y;
  return ::testing::AssertionSuccess();
}

// The container must match as well as the pixels decode, so a PNG saved under a JPEG name fails.
// Each call needs the one before it, and the chain stops at the first failure. Use out only when
// the result is true.
bool DecodeWithSystem(const std::wstring& path, const GUID& container, imaging::Picture& out) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ok = false;
  {  // every object released before the apartment ends
    Microsoft::WRL::ComPtr<IWICImagingFactory> factory;
    Microsoft::WRL::ComPtr<IWICBitmapDecoder> decoder;
    Microsoft::WRL::ComPtr<IWICBitmapFrameDecode> frame;
    Microsoft::WRL::ComPtr<IWICFormatConverter> converter;
    GUID format{};
    UINT w = 0, h = 0;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                     &decoder)) &&
        SUCCEEDED(decoder->GetContainerFormat(&format)) && format == container && SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(frame->GetSize(&w, &h)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom))) {
      imaging::Picture picture(static_cast<int>(w), static_cast<int>(h), imaging::Layout32());
      std::vector<std::uint8_t> rows(picture.Pixels().size());
      ok = SUCCEEDED(converter->CopyPixels(nullptr, static_cast<UINT>(picture.Stride()), static_cast<UINT>(rows.size()),
                                           rows.data()));
      // CopyPixels fills rows from the top down, one stride apart: with a stride of 400, row 3
      // starts at byte 1200. Going through Row(y) leaves the picture's own row order to the
      // picture.
      for (int y = 0; ok && y < picture.Height(); ++y) {
        std::uint8_t* row = picture.Row(y);
        std::copy_n(rows.data() + picture.Stride() * static_cast<std::size_t>(y), picture.Stride(), row);
        for (int x = 0; x < picture.Width(); ++x) row[4 * x + 3] = 0;  // the unused byte stays zero
      }
      out = std::move(picture);
    }
  }
  CoUninitialize();
  return ok;
}

void CaptureSave::SetUp() {
  ASSERT_TRUE(app.Start());
  main = app.WaitForWindow(kCaption);
  ASSERT_NE(main, nullptr);
  capture = FindChild(main, L"Button", L"Iniciar");
  ASSERT_NE(capture, nullptr);
}

void CaptureSave::TearDown() {
  // Starts at 1 so that an exit status never filled in fails the check below.
  DWORD status = 1;
  EXPECT_TRUE(app.CloseAndWait(main, &status));
  EXPECT_EQ(status, 0u);
}

// The sequence must end by itself within ms, as only the main window's return is taken for its
// end. A fatal assertion here leaves this helper, not the test that called it.
void CaptureSave::RunLimitedSequence(HWND settings, int ms) {
  Click(FindChild(settings, L"Button", L"Aplicar"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(settings); }));
  Click(FindChild(main, L"Button", L"Si"));
  Click(FindChild(main, L"Button", L"Iniciar"));
  // Seen hidden first, because the window is still visible just after the click and the next wait
  // would pass at once.
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, 2000)) << "the window hides while the sequence runs";
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, ms)) << "the window did not come back";
}

// Time is counted in pumps of 50, so 120 means three of them. The condition is asked once more at
// the end, so it must bear repeated calls.
bool CaptureSave::WaitUntil(const std::function<bool()>& done, int ms) const {
  for (int waited = 0; waited < ms && !done(); waited += 50) pattern.Pump(50);
  return done();
}

bool CaptureSave::CaptureScreen() {
  // Taken before the click, or a quick capture could already be in the stamp and never look new.
  const auto before = Stamp();
  Click(capture);
  imaging::Picture shot;
  if (!ReadCapture(before, shot, pattern)) return false;
  for (int i = 0; i < 100 && !IsWindowVisible(main); ++i) pattern.Pump(50);
  pattern.Pump(300);
  return IsWindowVisible(main);
}

// Gives the editor window, or null if the capture fails or no editor appears after two drags.
// beforeRelease may run once for each drag.
HWND CaptureSave::CutThePattern(const std::function<void()>& beforeRelease) {
  if (!CaptureScreen()) return nullptr;
  // The preview shows the screen at half size: the pattern at (600, 300) is at (300, 150).
  const HWND preview = ChildrenOfClass(main, L"KelvoraImage").front();
  POINT origin{0, 0};
  ClientToScreen(preview, &origin);
  std::error_code ec;
  // Removes the last cut's file, so one found later comes from this cut; a missing file is no
  // error here.
  std::filesystem::remove(std::filesystem::u8path(TempFolder() + "cseltemp.bmp"), ec);
  // On a fast machine the press can come while Wine is still mapping the main window
  // again after the capture, and is lost: the drag is made once more, as a user would.
  HWND editor = nullptr;
  for (int attempt = 0; attempt < 2 && editor == nullptr; ++attempt) {
    WaitUntilIdle(preview);
    // 100 by 60 in the half-size preview selects 200 by 120 of the screen.
    DragWithMouse({origin.x + 300, origin.y + 150}, {origin.x + 400, origin.y + 210}, [&] {
      pattern.Pump(400);
      beforeRelease();
    });
    editor = app.WaitForWindow(L"Edicion de seleccion", 8000);
  }
  pattern.Pump(500);
  return editor;
}

// Clicks the pattern window until it, not the program, has the keyboard: on a slow
// machine the program's window may still be taking the focus as it starts, after the
// first click. Whether the pattern window has the keyboard in the end.
bool FocusThePattern(const PatternWindow& pattern) {
  RECT shown{};
  GetWindowRect(pattern.Window(), &shown);
  for (int attempt = 0; attempt < 10; ++attempt) {
    XClickAt({shown.right - 50, shown.bottom - 20});
    SetForegroundWindow(pattern.Window());
    pattern.Pump(500);
    // Checked only after pumping, which lets the window handle its activation messages.
    if (GetForegroundWindow() == pattern.Window()) return true;
  }
  return false;
}
