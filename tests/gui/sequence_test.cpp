// A count-limited capture sequence in the real exe, set up as a user does: the folder (its
// name in letters of three scripts) chosen in the browser with the mouse, the count typed,
// the window hiding, three screen captures written, and the window coming back by itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"

namespace {

// The list's entries as shown, without their indent.
std::vector<std::wstring> Entries(HWND list) {
  std::vector<std::wstring> entries;
  const auto n = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (WPARAM i = 0; static_cast<LRESULT>(i) < n; ++i) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    entries.push_back(text.substr(text.find_first_not_of(L' ')));
  }
  return entries;
}

// Double-clicks the list's entry of that name, as a user opens a folder.
void OpenEntry(HWND list, const std::wstring& name, const PatternWindow& pump) {
  const std::vector<std::wstring> entries = Entries(list);
  const auto at = std::find(entries.begin(), entries.end(), name);
  ASSERT_NE(at, entries.end()) << "no entry " << win::Utf8(name);
  RECT r{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(at - entries.begin()), reinterpret_cast<LPARAM>(&r));
  POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(list, &middle);
  DoubleClickAt(middle);
  pump.Pump(300);
}

// Chooses the drive box's first entry from its drop-down with the keyboard.
void ChooseFirstDrive(HWND browser, HWND drives, const PatternWindow& pump) {
  Click(drives);
  PressKeys(browser, {VK_HOME, VK_RETURN});
  pump.Pump(300);
}

}  // namespace

TEST_F(CaptureSave, ACountLimitedSequenceEndsWithTheWindowBack) {
  std::error_code ec;
  std::filesystem::remove_all(L"C:\\Temp", ec);
  const std::wstring name = L"Capturas \u00F1\u00E1\u6F22";  // ñ, á and a CJK character
  const std::wstring chosen = L"C:\\Temp\\" + name + L"\\";
  std::filesystem::create_directories(chosen);
  PressKeys(main, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});  // Opciones, Captura Secuencial
  const HWND settings = app.WaitForWindow(L"Configurar Captura Secuencial", 10000);
  ASSERT_NE(settings, nullptr);
  const HWND folder = FindChild(settings, L"Edit", L"C:\\Temp\\");
  ASSERT_NE(folder, nullptr);
  Type(folder, L"Z:\\");  // so the browser must set it

  // The folder: the first drive chosen in the drive box, its root opened from the list,
  // then Temp in it.
  PressKeys(settings, {VK_F10, VK_RETURN});  // Buscar Carpeta
  const HWND browser = app.WaitForWindow(L"Buscar Carpeta", 10000);
  ASSERT_NE(browser, nullptr);
  const HWND list = ChildrenOfClass(browser, L"ListBox").at(0);
  ChooseFirstDrive(browser, ChildrenOfClass(browser, L"ComboBox").at(0), pattern);
  EXPECT_EQ(Entries(list).at(0), L"C:\\") << "the list shows the drive chosen";
  OpenEntry(list, L"C:\\", pattern);
  OpenEntry(list, L"Temp", pattern);
  OpenEntry(list, name, pattern);
  EXPECT_EQ(Entries(list), (std::vector<std::wstring>{L"C:\\", L"Temp", name})) << "the folder open, and empty";
  SaveScreenshot("folder-browser-chosen");
  Click(FindChild(browser, L"Button", L"Aceptar"));
  WaitUntil([&] { return !IsWindowVisible(browser); });
  EXPECT_EQ(TextOf(folder), chosen);

  Click(FindChild(settings, L"Button", L"X Cantidad de Imagenes"));
  pattern.Pump(300);
  const HWND count = FindChild(settings, L"Edit", L"50");
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(IsWindowEnabled(count)) << "the count field follows the end mode";
  Click(count);
  PressKeys(settings, {VK_END, VK_BACK, VK_BACK, '3'});
  EXPECT_EQ(TextOf(count), L"3");
  ASSERT_NO_FATAL_FAILURE(RunLimitedSequence(settings, 15000));
  for (int n = 100; n <= 102; ++n) {
    const std::wstring file = chosen + L"CapturaN" + std::to_wstring(n) + L".jpg";
    imaging::Picture read;
    EXPECT_TRUE(DecodeWithSystem(file, GUID_ContainerFormatJpeg, read)) << n;
    EXPECT_EQ(read.Width(), GetSystemMetrics(SM_CXSCREEN));
  }
  pattern.Pump(2000);
  EXPECT_FALSE(std::filesystem::exists(chosen + L"CapturaN103.jpg", ec)) << "three images, no more";
}
