// A count-limited capture sequence in the real exe, set up as a user does: the window
// hides, three screen captures are written, and the window comes back by itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "capture_fixture.h"
#include "user_input.h"
#include "window_probe.h"

TEST_F(CaptureSave, ACountLimitedSequenceEndsWithTheWindowBack) {
  CreateDirectoryW(L"C:\\Temp", nullptr);
  std::error_code ec;
  for (int n = 100; n <= 103; ++n)
    std::filesystem::remove(L"C:\\Temp\\CapturaN" + std::to_wstring(n) + L".jpg", ec);
  PressKeys(main, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});  // Opciones, Captura Secuencial
  const HWND settings = app.WaitForWindow(L"Configurar Captura Secuencial", 10000);
  ASSERT_NE(settings, nullptr);
  Click(FindChild(settings, L"Button", L"X Cantidad de Imagenes"));
  pattern.Pump(300);
  HWND count = nullptr;
  for (HWND edit : ChildrenOfClass(settings, L"Edit"))
    if (TextOf(edit) == L"50") count = edit;
  ASSERT_NE(count, nullptr);
  ASSERT_TRUE(IsWindowEnabled(count)) << "the count field follows the end mode";
  Type(count, L"3");
  Click(FindChild(settings, L"Button", L"Aplicar"));
  for (int i = 0; i < 100 && IsWindowVisible(settings); ++i) pattern.Pump(50);
  ASSERT_FALSE(IsWindowVisible(settings));
  Click(FindChild(main, L"Button", L"Si"));
  Click(FindChild(main, L"Button", L"Iniciar"));

  bool hid = false;
  for (int i = 0; i < 40 && !hid; ++i) {
    pattern.Pump(50);
    hid = !IsWindowVisible(main);
  }
  EXPECT_TRUE(hid) << "the window hides while the sequence runs";
  bool back = false;
  for (int i = 0; i < 300 && !back; ++i) {
    pattern.Pump(50);
    back = IsWindowVisible(main) != FALSE;
  }
  ASSERT_TRUE(back) << "the window did not come back";
  for (int n = 100; n <= 102; ++n) {
    const std::wstring file = L"C:\\Temp\\CapturaN" + std::to_wstring(n) + L".jpg";
    UINT w = 0, h = 0;
    EXPECT_TRUE(DecodeWithSystem(file, w, h)) << n;
    EXPECT_EQ(w, static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN)));
  }
  pattern.Pump(2000);
  EXPECT_FALSE(std::filesystem::exists(L"C:\\Temp\\CapturaN103.jpg", ec)) << "three images, no more";
}
