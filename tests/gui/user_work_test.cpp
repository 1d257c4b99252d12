// What keeps a user's work and keyboard in the real exe: Save As asks before it replaces a
// file; files in a folder named in three scripts are saved and opened; a message box gives
// the keyboard back to the window it came from; the main window maximises and restores.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace fs = std::filesystem;

namespace {

// A folder in the temporary folder named with ñ, á and a CJK character.
fs::path UnicodeFolder() {
  const fs::path folder = fs::u8path(TempFolder()) / L"Kelvora \u00F1\u00E1\u6F22";
  fs::create_directories(folder);
  return folder;
}

std::string Utf8Of(const fs::path& path) { return win::Utf8(path.wstring()); }

// The visible top-level window of the process with a button of that text, other than `other`.
HWND WindowWithButton(DWORD pid, const std::wstring& button, HWND other = nullptr) {
  return VisibleWindowOf(pid, [&](HWND w) { return w != other && FindChild(w, L"Button", button) != nullptr; });
}

}  // namespace

// One wrong pick in Save As must not cost a file: the dialog asks, "No" goes back to the
// dialog with the file untouched, "Yes" replaces it.
TEST_F(CaptureSave, SaveAsAsksBeforeReplacingAFile) {
  ASSERT_TRUE(CaptureScreen());
  const fs::path file = UnicodeFolder() / L"existente.jpg";
  const std::vector<std::uint8_t> kept{1, 2, 3};
  imaging::WriteFileBytes(Utf8Of(file), kept);
  PressKeys(main, {VK_F10, VK_DOWN, VK_RETURN});
  const HWND dialog = app.WaitForWindow(L"Save As", 5000);
  ASSERT_NE(dialog, nullptr) << "no Save As dialog";
  pattern.Pump(300);
  const HWND name = FindChild(dialog, L"Edit", L"Captura");
  ASSERT_NE(name, nullptr);
  for (const wchar_t* answer : {L"&No", L"&Yes"}) {
    Type(name, file.wstring());
    PressKeys(dialog, {VK_RETURN});
    HWND ask = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (ask = WindowWithButton(app.Id(), answer, dialog)) != nullptr; }))
        << "no question before replacing";
    SaveScreenshot("save-as-replace");
    Click(FindChild(ask, L"Button", answer));
    if (answer[1] == L'N') {
      EXPECT_TRUE(WaitUntil([&] { return !IsWindow(ask); }));
      EXPECT_TRUE(IsWindowVisible(dialog)) << "back to the dialog";
      EXPECT_EQ(imaging::ReadFileBytes(Utf8Of(file)), kept);
    }
  }
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
  imaging::Picture read;
  EXPECT_TRUE(DecodeWithSystem(file.wstring(), GUID_ContainerFormatJpeg, read));
  EXPECT_EQ(read.Width(), GetSystemMetrics(SM_CXSCREEN));
}

// Paths with any characters: the quick save writes into the folder, and both openings read
// from it into the preview and the working capture file.
TEST_F(CaptureSave, FilesInAFolderNamedInThreeScripts) {
  const fs::path folder = UnicodeFolder();
  const fs::path bmp = folder / L"captura \u00F1.bmp", jpg = folder / L"captura \u6F22.jpg";
  std::error_code ec;
  fs::remove(bmp, ec);
  fs::remove(jpg, ec);
  ASSERT_TRUE(CaptureScreen());
  const HWND path = ChildrenOfClass(main, L"Edit").back();
  Click(FindChild(main, L"Button", L".BMP"));
  Type(path, bmp.wstring());
  Click(FindChild(main, L"Button", L"Guardado rapido"));
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
  Click(FindChild(main, L"Button", L".JPG"));
  Type(path, jpg.wstring());
  Click(FindChild(main, L"Button", L"Guardado rapido"));
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
  const imaging::Picture saved = imaging::DecodeBmp(imaging::ReadFileBytes(Utf8Of(bmp)));
  EXPECT_EQ(saved.Width(), GetSystemMetrics(SM_CXSCREEN));
  imaging::Picture read;
  EXPECT_TRUE(DecodeWithSystem(jpg.wstring(), GUID_ContainerFormatJpeg, read));

  // "Abrir BMP" and "Abrir JPG" (past "Guardar Como" and "Copiar"), each file named in the
  // open dialog.
  const std::pair<std::vector<WORD>, fs::path> openings[] = {{{VK_F10, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, bmp},
                                                             {{VK_F10, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, jpg}};
  for (const auto& [keys, file] : openings) {
    const auto before = Stamp();
    PressKeys(main, keys);
    const HWND dialog = app.WaitForWindow(L"Open", 5000);
    ASSERT_NE(dialog, nullptr) << "no open dialog";
    pattern.Pump(500);
    const HWND name = FocusOf(dialog);
    ASSERT_NE(name, nullptr);
    Type(name, file.wstring());
    PressKeys(dialog, {VK_RETURN});
    imaging::Picture opened;
    ASSERT_TRUE(ReadCapture(before, opened, pattern)) << Utf8Of(file);
    EXPECT_EQ(opened.Width(), GetSystemMetrics(SM_CXSCREEN)) << Utf8Of(file);
    if (file == bmp) {
      EXPECT_TRUE(Holds(opened, 0, 0, saved));
    }
  }
}

// A message box is owned by the window it came from and gives the keyboard back to it when
// it closes, whether answered with Enter or with OK, with another program's window open:
// F10 typed on the X server's keyboard then takes that window's menu.
TEST_F(CaptureSave, AMessageBoxGivesTheKeyboardBack) {
  const auto ExpectKeyboardIn = [&](HWND window, const char* where) {
    pattern.Pump(300);
    XKeys("F10");
    EXPECT_TRUE(WaitUntil([&] { return InMenuMode(window); })) << "F10 took no menu " << where;
    // Out of the menu, and no further: one Escape more would close a dialog.
    XKeys("Escape");
    if (!WaitUntil([&] { return !InMenuMode(window); }, 1000)) XKeys("Escape");
    WaitUntil([&] { return !InMenuMode(window); });
  };
  // The program's message box, owned by `window`, answered with Enter.
  const auto AnswerAndExpectKeyboardIn = [&](HWND window, const char* where) {
    const HWND box = app.WaitForWindow(L"Kelvora", 10000, L"#32770");
    ASSERT_NE(box, nullptr) << where;
    EXPECT_EQ(GetWindow(box, GW_OWNER), window) << where;
    PressKeys(box, {VK_RETURN});
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << where;
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; })) << where;
    ExpectKeyboardIn(window, where);
  };
  const HWND quick = FindChild(main, L"Button", L"Guardado rapido");
  Type(ChildrenOfClass(main, L"Edit").back(), L"");
  for (const bool enter : {true, false}) {
    Click(quick);
    const HWND box = app.WaitForWindow(L"Kelvora", 10000, L"#32770");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindow(box, GW_OWNER), main);
    if (enter) {
      PressKeys(box, {VK_RETURN});
    } else {
      Click(FindChild(box, L"Button", L"OK"));
    }
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; })) << "enter " << enter;
    ExpectKeyboardIn(main, enter ? "after Enter" : "after OK");
  }

  // The editor's own message.
  PressKeys(main, {VK_F10, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN});  // Ventanas, Seleccion
  const HWND editor = app.WaitForWindow(L"Edicion de seleccion", 10000);
  ASSERT_NE(editor, nullptr);
  pattern.Pump(300);
  Type(ChildrenOfClass(editor, L"Edit").front(), L"");
  Click(FindChild(editor, L"Button", L"Guardado Rapido"));
  AnswerAndExpectKeyboardIn(editor, "in the editor");
  PostMessageW(editor, WM_CLOSE, 0, 0);
  WaitUntil([&] { return !IsWindowVisible(editor); });

  // The same from the settings window: its check's message, then the settings again.
  PressKeys(main, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});
  const HWND settings = app.WaitForWindow(L"Configurar Captura Secuencial", 10000);
  ASSERT_NE(settings, nullptr);
  pattern.Pump(300);
  Type(FindChild(settings, L"Edit", L"CapturaN"), L"");  // the name may not be blank
  Click(FindChild(settings, L"Button", L"Aplicar"));
  AnswerAndExpectKeyboardIn(settings, "in the settings");
  Click(FindChild(settings, L"Button", L"Cancelar"));
  WaitUntil([&] { return !IsWindowVisible(settings); });
}

// The maximise box works as usual on the single, fixed border: the preview's box grows
// with the window, and the restore brings both back.
TEST_F(CaptureSave, TheMainWindowMaximisesAndRestores) {
  const LONG style = GetWindowLongW(main, GWL_STYLE);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable by its border";
  const HWND box = ChildrenOfClass(main, L"KelvoraScrollBox").front();
  RECT before{}, boxBefore{};
  GetWindowRect(main, &before);
  GetWindowRect(box, &boxBefore);
  RECT r{};
  GetWindowRect(main, &r);
  const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  POINT button{};
  for (int x = r.right - 2; x > r.left && button.x == 0; --x)
    if (SendMessageW(main, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMAXBUTTON) button = {x - 4, y};
  ASSERT_NE(button.x, 0) << "no maximise button on the title bar";
  ClickAt(button);
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(main) != FALSE; })) << "not maximised";
  pattern.Pump(500);
  SaveScreenshot("main-maximised");
  RECT boxMax{};
  GetWindowRect(box, &boxMax);
  EXPECT_GT(boxMax.bottom - boxMax.top, boxBefore.bottom - boxBefore.top) << "the preview's box grows";
  PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsZoomed(main); }));
  pattern.Pump(300);
  RECT after{}, boxAfter{};
  GetWindowRect(main, &after);
  GetWindowRect(box, &boxAfter);
  EXPECT_TRUE(EqualRect(&after, &before));
  EXPECT_EQ(boxAfter.bottom - boxAfter.top, boxBefore.bottom - boxBefore.top);
}
