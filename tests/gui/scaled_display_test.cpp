// Kelvora on a scaled display (100, 125, 150 and 200 %): the real exe in a prefix whose DPI is
// set as a user sets it (each scaling is run by wine-at-dpi), every text of every window
// read back and measured in the font the windows use (made here the same way: the
// program's handles cannot be used from this process), the preview still half the screen
// in real pixels, the capture still the whole screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "process_fixture.h"
#include "ui/dpi.h"
#include "user_input.h"
#include "win32/handles.h"
#include "win32/wide_string.h"
#include "window_probe.h"

namespace {

const std::wstring kCaption = L"Kelvora 2.1.0 - Dunmirt";
int Px(int units, int dpi) { return ui::ToPixels(units, dpi); }

// How much of a control's width its text may take: what the control draws besides it.
int FrameAroundText(HWND control, int dpi) {
  if (_wcsicmp(ClassOf(control).c_str(), L"Button") != 0) return 0;
  switch (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_GROUPBOX: return Px(7, dpi);                       // the frame's corner before the caption
    case BS_RADIOBUTTON: case BS_CHECKBOX: return Px(17, dpi);  // the glyph and the gap after it
    default: return Px(6, dpi);                                 // the pushed-in edge
  }
}

// Every visible text of the window, in the windows' font at the DPI, within its control:
// a text too wide for one line wraps (labels) and then no longer fits in height.
void ExpectTextsFit(HWND window, int dpi) {
  const win::ScreenDc screen;
  const wchar_t* face = dpi == 96 || dpi == 120 ? L"MS Sans Serif" : L"Microsoft Sans Serif";
  const win::GdiObject<HFONT> font(CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                               DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
  const win::SelectGuard select(screen.Get(), font.Get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);

  for (const wchar_t* cls : {L"Button", L"Static", L"Edit"}) {
    for (HWND control : ChildrenOfClass(window, cls)) {
      if (!IsWindowVisible(control)) continue;
      RECT r{};
      GetClientRect(control, &r);
      const std::wstring text = TextOf(control);
      const std::string name = win::Utf8(cls) + " \"" + win::Utf8(text) + "\"";
      EXPECT_GE(r.bottom, metrics.tmHeight) << name << " is lower than its font";
      if (text.empty() || _wcsicmp(cls, L"Edit") == 0) continue;  // an edit field scrolls its text
      // A label wraps what does not fit on a line, and is then too low; a button's text
      // stays on one line.
      const bool label = _wcsicmp(cls, L"Static") == 0;
      const int room = r.right - FrameAroundText(control, dpi);
      RECT need{0, 0, room, 0};
      DrawTextW(screen.Get(), text.c_str(), static_cast<int>(text.size()), &need,
                DT_CALCRECT | DT_NOPREFIX | (label ? DT_WORDBREAK : DT_SINGLELINE));
      EXPECT_LE(need.right, room) << name << " is cut at " << dpi << " DPI";
      if (label) {
        EXPECT_LE(need.bottom, r.bottom) << name << " is cut at " << dpi << " DPI";
      }
    }
  }
}

class ScaledDisplay : public ::testing::TestWithParam<int> {
 protected:
  // Real pixels for this test too, as the program sees them.
  ScaledDisplay() { SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); }
  void SetUp() override {
    ASSERT_TRUE(app.Start());
    main = app.WaitForWindow(kCaption);
    ASSERT_NE(main, nullptr);
    Sleep(500);
  }
  void TearDown() override {
    DWORD status = 1;
    EXPECT_TRUE(app.CloseAndWait(main, &status));
  }
  // A dialog of the system opened from the keys pressed in `from`: whole inside the work
  // area, then cancelled.
  void ExpectDialogInsideWorkArea(HWND from, const std::vector<WORD>& keys, const wchar_t* caption,
                                  const std::string& shot) {
    PressKeys(from, keys);
    const HWND dialog = app.WaitForWindow(caption, 10000, L"#32770");
    ASSERT_NE(dialog, nullptr) << win::Utf8(caption);
    Sleep(500);
    SaveScreenshot(Shot(shot));
    RECT work{}, r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog, &r);
    EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom)
        << win::Utf8(caption) << " at " << r.left << "," << r.top << " to " << r.right << "," << r.bottom
        << ", the work area to " << work.right << "," << work.bottom;
    Click(FindChild(dialog, L"Button", L"Cancel"));
    for (int i = 0; i < 100 && IsWindow(dialog); ++i) Sleep(50);
  }
  std::string Shot(const std::string& what) const { return what + "-" + std::to_string(GetParam()) + "dpi"; }
  // A window of the program as it opens: its client area `designWidth` units wide at the
  // DPI (0: not checked), every text fitting, a screenshot to look at. Null if none came.
  HWND LookAt(const std::wstring& caption, int designWidth, const std::string& shot) {
    const HWND window = app.WaitForWindow(caption);
    if (!window) return nullptr;
    RECT client{};
    GetClientRect(window, &client);
    if (designWidth > 0) {
      EXPECT_EQ(client.right, ui::ToPixels(designWidth, GetParam())) << "the client area scales";
    }
    ExpectTextsFit(window, GetParam());
    Sleep(300);
    SaveScreenshot(Shot(shot));
    return window;
  }
  static void CloseAndWait(HWND window) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && IsWindowVisible(window); ++i) Sleep(50);
  }

  KelvoraProcess app;
  HWND main = nullptr;
};

}  // namespace

TEST_P(ScaledDisplay, EveryTextFitsThePreviewKeepsItsPixelsAndCapturesAreWhole) {
  const int dpi = GetParam();
  ASSERT_EQ(static_cast<int>(GetDpiForWindow(main)), dpi) << "the program does not see the display's scaling";
  ExpectTextsFit(main, dpi);
  SaveScreenshot(Shot("main"));

  // The format selector's three items, one under the other, each whole inside its box.
  const HWND formats = FindChild(main, L"Button", L"Formato:");
  ASSERT_NE(formats, nullptr);
  RECT frame{};
  GetWindowRect(formats, &frame);
  LONG above = frame.top;
  for (const wchar_t* item : {L".BMP", L".JPG", L".PNG"}) {
    const HWND radio = FindChild(main, L"Button", item);
    ASSERT_NE(radio, nullptr) << win::Utf8(item);
    RECT r{};
    GetWindowRect(radio, &r);
    EXPECT_TRUE(r.left > frame.left && r.right < frame.right && r.top >= above && r.bottom < frame.bottom)
        << win::Utf8(item) << " is not whole in its box at " << dpi << " DPI";
    above = r.bottom;
  }

  const HWND preview = ChildrenOfClass(main, L"KelvoraImage").front();
  RECT r{};
  GetWindowRect(preview, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) / 2) << "the preview is half the screen in pixels";
  EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYSCREEN) / 2);
  RECT window{};
  GetWindowRect(main, &window);
  EXPECT_LE(window.right - window.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(window.bottom - window.top, GetSystemMetrics(SM_CYSCREEN));
  // Its box holds it with no strip beside or below it (a unit at most, from rounding) and
  // no scroll bar; beside it only where the window is held at the least width its top
  // panel's groups need (532 units of client area: 200 % on this screen).
  const HWND box = GetParent(preview);
  RECT inside{};
  GetClientRect(box, &inside);
  EXPECT_FALSE(GetWindowLongW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) << "scroll bars at " << dpi << " DPI";
  EXPECT_GE(inside.right, r.right - r.left);
  RECT client{};
  GetClientRect(main, &client);
  if (client.right > ui::ToPixels(532, dpi)) {
    EXPECT_LE(inside.right - (r.right - r.left), ui::ToPixels(1, dpi)) << "a strip beside the preview";
  } else {
    EXPECT_EQ(dpi, 192) << "the least width where the preview's half screen is wider";
  }
  EXPECT_LE(inside.bottom - (r.bottom - r.top - 1), ui::ToPixels(1, dpi)) << "a strip below the preview";

  // A capture holds the whole screen at its real size.
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path file = std::filesystem::path(temp) / L"ctemp.bmp";
  std::error_code ec;
  std::filesystem::remove(file, ec);
  Click(FindChild(main, L"Button", L"Iniciar"));
  for (int i = 0; i < 200 && !std::filesystem::exists(file, ec); ++i) Sleep(50);
  for (int i = 0; i < 100 && !IsWindowVisible(main); ++i) Sleep(50);
  Sleep(300);
  const imaging::Picture shot = imaging::DecodeBmp(imaging::ReadFileBytes(file.string()));
  EXPECT_EQ(shot.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(shot.Height(), GetSystemMetrics(SM_CYSCREEN));

  // The system's own windows scale themselves: a message box and the Save As dialog,
  // looked at in the screenshots.
  Click(FindChild(main, L"Button", L"Guardado rapido"));
  const HWND message = app.WaitForWindow(L"Kelvora", 20000, L"#32770");
  ASSERT_NE(message, nullptr);
  Sleep(300);
  SaveScreenshot(Shot("message"));
  Click(FindChild(message, L"Button", L"OK"));
  PressKeys(main, {VK_F10, VK_DOWN, VK_RETURN});
  const HWND saveAs = app.WaitForWindow(L"Save As", 5000);
  ASSERT_NE(saveAs, nullptr);
  Sleep(500);
  SaveScreenshot(Shot("save-as"));
  Click(FindChild(saveAs, L"Button", L"Cancel"));
  for (int i = 0; i < 100 && IsWindow(saveAs); ++i) Sleep(50);

  // The editor: Ventanas is the third menu, Seleccion its first item.
  PressKeys(main, {VK_F10, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN});
  const HWND editor = app.WaitForWindow(L"Edicion de seleccion");
  ASSERT_NE(editor, nullptr);
  ExpectTextsFit(editor, dpi);
  Sleep(300);
  SaveScreenshot(Shot("editor"));
  // The editor at the screen's right edge: its Save As and its opening still whole on
  // the screen.
  RECT placed{}, work{};
  GetWindowRect(editor, &placed);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(editor, nullptr, work.right - (placed.right - placed.left), placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Sleep(300);
  ExpectDialogInsideWorkArea(editor, {VK_F10, VK_DOWN, VK_RETURN}, L"Save As", "editor-save-as-at-the-edge");
  ExpectDialogInsideWorkArea(editor, {VK_F10, VK_DOWN, VK_DOWN, VK_RETURN}, L"Open", "editor-open-at-the-edge");
  SetWindowPos(editor, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

  // The pen on, from its picture (taller than the button it shows in), and its width
  // dialog, from the button two places to its right.
  HWND pen = nullptr;
  for (HWND image : ChildrenOfClass(editor, L"KelvoraImage")) {
    const RECT at = RectIn(image, editor);
    if (at.bottom - at.top > 3 * (at.right - at.left)) pen = image;
  }
  Click(pen);
  Click(ChildAt(editor, L"KelvoraSpeedButton", POINT{Px(339 + 12 + 32 + 11, dpi), Px(24 + 56 + 11, dpi)}));
  const HWND penWidth = LookAt(L"Trazo del Lapiz", 165, "pen-width");
  ASSERT_NE(penWidth, nullptr);
  CloseAndWait(penWidth);
  Click(pen);
  CloseAndWait(editor);

  // The sequence settings (Opciones, Captura Secuencial), closed with "Cancelar".
  PressKeys(main, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});
  const HWND settings = LookAt(L"Configurar Captura Secuencial", 305, "sequence-settings");
  ASSERT_NE(settings, nullptr);
  PressKeys(settings, {VK_F10, VK_RETURN});  // Buscar Carpeta
  const HWND browser = LookAt(L"Buscar Carpeta", 0, "folder-browser");
  ASSERT_NE(browser, nullptr);
  CloseAndWait(browser);
  Click(FindChild(settings, L"Button", L"Cancelar"));
  for (int i = 0; i < 100 && IsWindowVisible(settings); ++i) Sleep(50);

  // The information dialogs.
  const struct {
    int down;
    const wchar_t* caption;
    int designWidth;
    const char* shot;
  } dialogs[] = {{1, L"About Kelvora", 378, "about"}, {2, L"Agradecimientos", 375, "thanks"}};
  for (const auto& [down, caption, designWidth, name] : dialogs) {
    OpenHelpItem(main, down);
    const HWND dialog = LookAt(caption, designWidth, name);
    ASSERT_NE(dialog, nullptr);
    CloseAndWait(dialog);
  }
}

INSTANTIATE_TEST_SUITE_P(Scalings, ScaledDisplay, ::testing::Values(96, 120, 144, 192),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "dpi"; });

// "Region o ventana" at the scaling: the frozen screen covers the screen in its real
// pixels, and a drag takes exactly the screen's pixels it went over, whatever the DPI.
TEST_P(ScaledDisplay, TheFrozenScreenTakesRealPixels) {
  Click(FindChild(main, L"Button", L"Region o ventana"));
  Click(FindChild(main, L"Button", L"Iniciar"));
  HWND frozen = nullptr;
  for (int i = 0; i < 200 && !(frozen && IsWindowVisible(frozen)); ++i) {
    Sleep(50);
    frozen = FindWindowW(L"KelvoraFrozenScreen", nullptr);
  }
  ASSERT_TRUE(frozen && IsWindowVisible(frozen)) << "no frozen screen";
  Sleep(500);
  RECT covered{};
  GetWindowRect(frozen, &covered);
  EXPECT_EQ(covered.right - covered.left, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(covered.bottom - covered.top, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  DragWithMouse({300, 200}, {500, 350}, [&] {
    Sleep(300);
    SaveScreenshot(Shot("frozen-drag"));
  });
  ASSERT_NE(app.WaitForWindow(L"Edicion de seleccion", 10000), nullptr);
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path folder(temp);
  const imaging::Picture whole = imaging::DecodeBmp(imaging::ReadFileBytes((folder / L"ctemp.bmp").string()));
  const imaging::Picture cut = imaging::DecodeBmp(imaging::ReadFileBytes((folder / L"cseltemp.bmp").string()));
  ASSERT_EQ(cut.Width(), 200);
  ASSERT_EQ(cut.Height(), 150);
  int wrong = 0;
  for (int y = 0; y < cut.Height(); ++y)
    for (int x = 0; x < cut.Width(); ++x) wrong += cut.GetPixel(x, y) != whole.GetPixel(300 + x, 200 + y);
  EXPECT_EQ(wrong, 0) << "pixels of the cut not the screen's";
}
