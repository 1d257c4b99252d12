#include "capture_fixture.h"

#include <wincodec.h>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"

namespace {

const std::wstring kCaption = L"Kelvora 2.1.0 - Dunmirt";

}  // namespace

std::string TempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, path);
  return win::Utf8(path);
}

void Type(HWND edit, const std::wstring& text) {
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring AnswerMessage(const KelvoraProcess& app) {
  const HWND box = app.WaitForWindow(L"Kelvora", 20000, L"#32770");
  if (!box) return L"(no message)";
  std::wstring text;
  for (HWND s : ChildrenOfClass(box, L"Static"))
    if (!TextOf(s).empty()) text = TextOf(s);
  Click(FindChild(box, L"Button", L"OK"));
  for (int i = 0; i < 100 && IsWindow(box); ++i) Sleep(50);
  return text;
}

bool ReadCapture(const std::filesystem::file_time_type& after, imaging::Picture& out, const PatternWindow& pump) {
  const std::filesystem::path file = std::filesystem::u8path(TempFolder() + "ctemp.bmp");
  for (int i = 0; i < 200; ++i) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && std::filesystem::last_write_time(file, ec) > after) {
      pump.Pump(300);
      out = imaging::DecodeBmp(imaging::ReadFileBytes(file.string()));
      return true;
    }
    pump.Pump(50);
  }
  return false;
}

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

bool DecodeWithSystem(const std::wstring& path, UINT& w, UINT& h) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IWICImagingFactory* factory = nullptr;
  bool ok = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory)))) {
    IWICBitmapDecoder* decoder = nullptr;
    if (SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder))) {
      GUID format{};
      IWICBitmapFrameDecode* frame = nullptr;
      if (SUCCEEDED(decoder->GetContainerFormat(&format)) && format == GUID_ContainerFormatJpeg &&
          SUCCEEDED(decoder->GetFrame(0, &frame))) {
        ok = SUCCEEDED(frame->GetSize(&w, &h));
        frame->Release();
      }
      decoder->Release();
    }
    factory->Release();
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
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD status = 1;
  EXPECT_TRUE(app.WaitForExit(&status));
  EXPECT_EQ(status, 0u);
}

bool CaptureSave::WaitUntil(const std::function<bool()>& done, int ms) const {
  for (int waited = 0; waited < ms && !done(); waited += 50) pattern.Pump(50);
  return done();
}

bool CaptureSave::CaptureScreen() {
  const auto before = Stamp();
  Click(capture);
  imaging::Picture shot;
  if (!ReadCapture(before, shot, pattern)) return false;
  for (int i = 0; i < 100 && !IsWindowVisible(main); ++i) pattern.Pump(50);
  pattern.Pump(300);
  return IsWindowVisible(main);
}

HWND CaptureSave::CutThePattern(const std::function<void()>& beforeRelease) {
  if (!CaptureScreen()) return nullptr;
  // The preview shows the screen at half size: the pattern at (600, 300) is at (300, 150).
  const HWND preview = ChildrenOfClass(main, L"KelvoraImage").front();
  POINT origin{0, 0};
  ClientToScreen(preview, &origin);
  std::error_code ec;
  std::filesystem::remove(std::filesystem::u8path(TempFolder() + "cseltemp.bmp"), ec);
  DragWithMouse({origin.x + 300, origin.y + 150}, {origin.x + 400, origin.y + 210}, [&] {
    pattern.Pump(400);
    beforeRelease();
  });
  const HWND editor = app.WaitForWindow(L"Edicion de seleccion", 10000);
  pattern.Pump(500);
  return editor;
}
