// The notification-area icon in the real exe, with a manual capture sequence running: a
// minimise with the system's mouse on the
// title bar, the shell's callback messages, the popup menu driven from the keyboard, the
// icon found (or not) by the shell, and a new notification area.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "capture_fixture.h"
#include "icon_probe.h"
#include "user_input.h"
#include "win32/notification_message.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

// The minimise button of the title bar, found as the system places it.
POINT MinimiseButton(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  for (int x = r.right - 2; x > r.left; --x)
    if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTMINBUTTON) return {x - 4, y};
  ADD_FAILURE() << "no minimise button on the title bar";
  return {r.right - 60, y};
}

// The shell reporting a mouse release over the icon, then the menu it opens, if any.
HWND IconReleased(HWND main, UINT mouse) {
  PostMessageW(main, win::kIconMessage, 100, mouse);
  for (int i = 0; i < 60; ++i) {
    Sleep(50);
    if (const HWND menu = FindWindowW(L"#32768", nullptr); menu && IsWindowVisible(menu)) return menu;
  }
  return nullptr;
}

// The buttons the task bar shows: under Wine, buttons inside the shell's tray window,
// the start button among them.
int TaskbarButtons() {
  int shown = 0;
  EnumChildWindows(
      FindWindowW(L"Shell_TrayWnd", nullptr),
      [](HWND child, LPARAM count) {
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        RECT r{};
        GetWindowRect(child, &r);
        if (IsWindowVisible(child) && std::wstring(cls) == L"Button" && r.right > r.left) ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

// The open popup menu of the program, or null.
HWND OpenMenu() {
  const HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu) ? menu : nullptr;
}

}  // namespace

// The icon clicked with the X server's pointer, as a person clicks it, round after round:
// the left button restores and the window takes the keyboard; the right button's menu runs
// the item clicked, and takes the arrow keys.
TEST_F(CaptureSave, TheIconAnswersRoundAfterRound) {
  int buttons = 0;  // on the task bar with the window in the notification area
  const auto minimise = [&] {
    XClickAt(MinimiseButton(main));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); })) << "the minimise did not hide the window";
    ASSERT_TRUE(WaitUntil([&] { return IconShown(main); }));
    pattern.Pump(500);
    buttons = TaskbarButtons();
  };
  const auto expectKeyboard = [&](const std::string& after) {
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; })) << after;
    pattern.Pump(300);
    XKeys("F10");
    EXPECT_TRUE(WaitUntil([&] { return InMenuMode(main); })) << "F10 took no menu after " << after;
    XKeys("Escape Escape");
    WaitUntil([&] { return !InMenuMode(main); });
  };
  const auto openMenu = [&](const std::string& round) {
    XClickAt(IconOnScreen(), 3);
    HWND menu = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (menu = OpenMenu()) != nullptr; })) << "no menu, " << round;
    pattern.Pump(800);  // a person reads the menu before pressing a key
    EXPECT_EQ(TaskbarButtons(), buttons) << "the window that holds the keyboard for the menu has a button, " << round;
    return menu;
  };
  for (int n = 1; n <= 2; ++n) {
    const std::string round = "round " + std::to_string(n);
    minimise();
    SaveScreenshot("tray-icon-" + std::to_string(n));
    XClickAt(IconOnScreen());
    expectKeyboard("a left click on the icon, " + round);
    EXPECT_TRUE(WaitUntil([&] { return !IconShown(main); })) << "the icon stays";

    // "Captura Instantanea", the menu's first item, clicked.
    minimise();
    HWND menu = openMenu(round);
    ASSERT_NE(menu, nullptr);
    RECT r{};
    GetWindowRect(menu, &r);
    const auto before = Stamp();
    const POINT first{r.left + 40, r.top + 3 + GetSystemMetrics(SM_CYMENU) / 2};
    XClickAt(first);
    imaging::Picture shot;
    EXPECT_TRUE(ReadCapture(before, shot, pattern)) << "no capture from the clicked item, " << round;
    EXPECT_FALSE(IsWindowVisible(main));

    // "Restaurar" chosen with the arrow keys: up from the first item (the pointer rests
    // on it), round to "Cerrar", then one more.
    menu = openMenu(round);
    ASSERT_NE(menu, nullptr);
    XMoveTo(first);
    XKeys("Up Up");
    SaveScreenshot("tray-menu-keys-" + std::to_string(n));
    XKeys("Return");
    expectKeyboard("Restaurar, " + round);
  }

  // A command of the menu that fails ("Captura por tiempo" with no delay, a number that
  // cannot be read): its message, and afterwards no window of ours is left holding the
  // keyboard unseen.
  Type(FindChild(main, L"Edit", L"10"), L"");
  minimise();
  const HWND menu = openMenu("the failing command");
  ASSERT_NE(menu, nullptr);
  RECT r{};
  GetWindowRect(menu, &r);
  XClickAt({r.left + 40, r.top + 3 + GetSystemMetrics(SM_CYMENU) * 3 / 2});
  // Answered from the X server's keyboard, as the rest: on a fresh Wine prefix this
  // process's own view of the screen can go to 0 by 0 after a while, and with it the
  // system's mouse input from here.
  const HWND box = app.WaitForWindow(L"Kelvora", 20000, L"#32770");
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_EQ(MessageText(box), L"'' is not a valid integer value.");
  XKeys("Return");
  const HWND anchor = FindWindowW(L"KelvoraMenuAnchor", nullptr);
  EXPECT_TRUE(WaitUntil([&] { return anchor && !IsWindowVisible(anchor); })) << "the menu's stand-in stays: " << DescribeWindowsOf(app.Id());
  XClickAt(IconOnScreen());
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; })) << "the icon no longer answers: " << DescribeWindowsOf(app.Id());
  SaveScreenshot("tray-after-failure");
}

// A timed capture of 99999 seconds (a slip of a key) is cancelled from the icon it shows,
// clicked with the X server's pointer: the window back as it was, nothing captured. The
// program answers the system all the while.
TEST_F(CaptureSave, ALongTimedCaptureIsCancelledFromTheIcon) {
  const auto before = Stamp();
  Click(FindChild(main, L"Button", L"Por tiempo"));
  Type(FindChild(main, L"Edit", L"10"), L"99999");
  Click(FindChild(main, L"Button", L"Iniciar"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main) && IconShown(main); })) << "no icon to cancel by";
  pattern.Pump(5500);  // longer than the system waits before it calls a program not responding
  DWORD_PTR answer = 0;
  EXPECT_NE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer), 0) << "not responding";
  EXPECT_FALSE(IsHungAppWindow(main));
  SaveScreenshot("capture-waiting");
  XClickAt(IconOnScreen());
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; })) << "the click did not cancel";
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; })) << "the window is back behind others";
  EXPECT_TRUE(WaitUntil([&] { return !IconShown(main); })) << "the icon stays";
  pattern.Pump(500);
  EXPECT_EQ(Stamp(), before) << "a capture was taken";
  EXPECT_NE(FindChild(main, L"Edit", L"99999"), nullptr);
  SaveScreenshot("capture-cancelled");
}

TEST_F(CaptureSave, TheNotificationIconTakesTheWindowsPlace) {
  // A manual sequence running into the design-time folder, made available by "Aplicar".
  CreateDirectoryW(L"C:\\Temp", nullptr);
  const std::filesystem::path first = L"C:\\Temp\\CapturaN100.jpg";
  std::error_code ec;
  std::filesystem::remove(first, ec);
  PressKeys(main, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});  // Opciones, Captura Secuencial
  const HWND settings = app.WaitForWindow(L"Configurar Captura Secuencial", 10000);
  ASSERT_NE(settings, nullptr);
  pattern.Pump(300);
  SaveScreenshot("sequence-settings");
  Click(FindChild(settings, L"Button", L"Aplicar"));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(settings); }));
  pattern.Pump(300);
  Click(FindChild(main, L"Button", L"Si"));
  Click(FindChild(main, L"Button", L"Iniciar"));
  ASSERT_TRUE(WaitUntil([&] { return FindChild(main, L"Button", L"Detener") != nullptr; }));

  const POINT minimise = MinimiseButton(main);
  ClickAt(minimise);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); })) << "the minimise did not hide the window";
  EXPECT_FALSE(IsIconic(main)) << "hidden, not minimised";
  EXPECT_TRUE(IconShown(main));

  // The shell's area made anew (its icons gone): the icon comes back.
  NOTIFYICONDATAW gone = IconRecord(main);
  Shell_NotifyIconW(NIM_DELETE, &gone);
  ASSERT_FALSE(IconShown(main));
  SendMessageW(main, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IconShown(main); }));

  // A file of the sequence, read by the system's decoder; then "Detener Secuencial" stops
  // it and the window stays hidden.
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(first, ec); }, 8000)) << "no file from the sequence";
  pattern.Pump(500);
  imaging::Picture read;
  EXPECT_TRUE(DecodeWithSystem(first.wstring(), GUID_ContainerFormatJpeg, read));
  EXPECT_EQ(read.Width(), GetSystemMetrics(SM_CXSCREEN));
  HWND menu = IconReleased(main, WM_RBUTTONUP);
  ASSERT_NE(menu, nullptr) << "no popup menu";
  pattern.Pump(300);
  SaveScreenshot("tray-menu-running");
  PressKeys(menu, {VK_UP, VK_UP, VK_UP, VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return FindChild(main, L"Button", L"Iniciar") != nullptr; })) << "not stopped";
  EXPECT_FALSE(IsWindowVisible(main));

  // A capture from the menu (its first item): taken, the window still hidden.
  const auto before = Stamp();
  menu = IconReleased(main, WM_RBUTTONUP);
  ASSERT_NE(menu, nullptr) << "no popup menu";
  pattern.Pump(300);
  SaveScreenshot("tray-menu");
  PressKeys(menu, {VK_DOWN, VK_RETURN});
  imaging::Picture shot;
  EXPECT_TRUE(ReadCapture(before, shot, pattern)) << "no capture from the menu";
  EXPECT_FALSE(IsWindowVisible(main));

  // "Restaurar" (below the separators): the window back, the icon gone.
  menu = IconReleased(main, WM_RBUTTONUP);
  ASSERT_NE(menu, nullptr);
  PressKeys(menu, {VK_UP, VK_UP, VK_RETURN});
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
  EXPECT_TRUE(WaitUntil([&] { return !IconShown(main); })) << "the icon stays";

  // Again in the notification area; the left button's release restores.
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }));
  PostMessageW(main, win::kIconMessage, 100, WM_LBUTTONUP);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
  EXPECT_TRUE(WaitUntil([&] { return !IconShown(main); })) << "the icon stays";

  // "Cerrar" (the last item) ends the program. (Wine's shell drops the icons of a window
  // that goes, so the icon's removal on the way out is tested natively.)
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }));
  menu = IconReleased(main, WM_RBUTTONUP);
  ASSERT_NE(menu, nullptr);
  PressKeys(menu, {VK_UP, VK_RETURN});
  DWORD status = 1;
  EXPECT_TRUE(app.WaitForExit(&status));
  EXPECT_EQ(status, 0u);
  EXPECT_FALSE(IconShown(main));
  main = nullptr;
}
