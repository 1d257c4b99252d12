// The application shell in the real exe under Wine: the main window as the system shows
// it, the single-instance guard, the way out, and the information dialogs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process_fixture.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"

namespace {

const std::wstring kCaption = L"Kelvora 2.1.0 - Dunmirt";

// A control's rectangle in the main window's client area, as left, top, width, height.
std::vector<LONG> Place(HWND control, HWND main) {
  const RECT r = RectIn(control, main);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// The radio group whose box has the caption: the box fills the group's window.
HWND Group(HWND main, const std::wstring& caption) {
  const HWND box = FindChild(main, L"Button", caption);
  return box ? GetParent(box) : nullptr;
}

}  // namespace

TEST(Shell, MainWindowHasItsCaptionLayoutAndMenus) {
  KelvoraProcess app;
  ASSERT_TRUE(app.Start());
  const HWND main = app.WaitForWindow(kCaption);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ClassOf(main), L"TFrmPrinc");
  const LONG style = GetWindowLongW(main, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable";
  EXPECT_TRUE(style & WS_MAXIMIZEBOX) << "maximised and restored as usual";
  EXPECT_TRUE(style & WS_MINIMIZEBOX);

  // Half the desktop for the preview; the window 12 wider and 205 taller than that at the
  // design's frame metrics, that is the client area 4 wider and 171 taller (the box's
  // edges and the panels) inside the system's own frame. The preview's box holds the
  // preview exactly, with no scroll bar.
  const int w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  RECT client;
  GetClientRect(main, &client);
  EXPECT_EQ(client.right, w / 2 + 4);
  EXPECT_EQ(client.bottom, h / 2 + 171);
  const HWND box = ChildrenOfClass(main, L"KelvoraScrollBox").front();
  EXPECT_FALSE(GetWindowLongW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) << "scroll bars on the preview's box";
  const LONG cw = client.right, ch = client.bottom, grow = cw - 532;

  const HWND capture = FindChild(main, L"Button", L"Iniciar");
  const HWND quick = FindChild(main, L"Button", L"Guardado rapido");
  ASSERT_TRUE(capture && quick);
  EXPECT_EQ(Place(capture, main), (std::vector<LONG>{8, 42, 65, 25}));
  EXPECT_EQ(Place(quick, main), (std::vector<LONG>{8, ch - 83 + 48, 185, 25}));
  const HWND delay = FindChild(main, L"Edit", L"10");
  ASSERT_NE(delay, nullptr);
  EXPECT_EQ(Place(delay, main), (std::vector<LONG>{8, 19, 65, 21}));
  EXPECT_EQ(SendMessageW(delay, EM_GETLIMITTEXT, 0, 0), 5);
  // Right-anchored groups keep their distance to the right edge; top-anchored ones their
  // place in proportion.
  EXPECT_EQ(Place(Group(main, L"Tipo de captura:"), main), (std::vector<LONG>{274 + grow, 8, 250, 71}));
  EXPECT_EQ(Place(Group(main, L"Tipo de vista"), main), (std::vector<LONG>{402 + grow, ch - 83 + 7, 123, 71}));
  EXPECT_EQ(Place(Group(main, L"Secuencial"), main), (std::vector<LONG>{80, 8, 73, 57}));
  EXPECT_EQ(Place(Group(main, L"Tiempo de captura:"), main)[0], (161 + 105 / 2) * cw / 532 - 105 / 2);
  EXPECT_FALSE(IsWindowEnabled(FindChild(main, L"Button", L"Tamaño Total")));
  EXPECT_FALSE(IsWindowEnabled(FindChild(main, L"Button", L"Si")));
  EXPECT_EQ(SendMessageW(FindChild(main, L"Button", L".JPG"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(FindChild(main, L"Button", L"Pantalla completa"), BM_GETCHECK, 0, 0), BST_CHECKED);
  // The capture kinds in two columns of three rows, filled column by column, inside their box.
  RECT kindsBox{};
  GetWindowRect(Group(main, L"Tipo de captura:"), &kindsBox);
  std::vector<RECT> kinds;
  for (const wchar_t* kind :
       {L"Pantalla completa", L"Objeto bajo el raton", L"Todas las pantallas", L"Pantalla del raton"}) {
    RECT r{};
    GetWindowRect(FindChild(main, L"Button", kind), &r);
    EXPECT_TRUE(r.left > kindsBox.left && r.right < kindsBox.right && r.top > kindsBox.top && r.bottom < kindsBox.bottom)
        << win::Utf8(kind) << " outside its box";
    kinds.push_back(r);
  }
  EXPECT_EQ(kinds[1].left, kinds[0].left);
  EXPECT_EQ(kinds[2].left, kinds[0].left);
  EXPECT_TRUE(kinds[0].bottom <= kinds[1].top && kinds[1].bottom <= kinds[2].top) << "one under the other";
  EXPECT_GE(kinds[3].left, kinds[0].right) << "the fourth in the second column";
  EXPECT_EQ(kinds[3].top, kinds[0].top);
  // The flag box is there, hidden.
  const HWND flag = FindChild(main, L"Button", L"Existe");
  ASSERT_NE(flag, nullptr);
  EXPECT_FALSE(IsWindowVisible(flag));

  EXPECT_NE(GetMenu(main), nullptr) << "no menu bar";
  SaveScreenshot("main-window");
}

TEST(Shell, SecondInstanceSaysSoAndEndsWhileTheFirstRunsOn) {
  KelvoraProcess first, second;
  ASSERT_TRUE(first.Start());
  const HWND main = first.WaitForWindow(kCaption);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(second.Start());
  const HWND box = second.WaitForWindow(L"Kelvora", 20000, L"#32770");
  ASSERT_NE(box, nullptr) << "no message from the second instance";
  bool found = false;
  for (HWND s : ChildrenOfClass(box, L"Static"))
    found = found || TextOf(s) == L"Este programa ya se está ejecutando...\r\nNo sirve tener dos instancias del mismo programa.";
  EXPECT_TRUE(found);
  EXPECT_EQ(second.WaitForWindow(kCaption, 300), nullptr) << "the second instance made a main window";
  SaveScreenshot("second-instance");
  Click(FindChild(box, L"Button", L"OK"));
  DWORD status = 1;
  ASSERT_TRUE(second.WaitForExit(&status));
  EXPECT_EQ(status, 0u);
  EXPECT_TRUE(first.Running());
  EXPECT_TRUE(IsWindowVisible(main));
}

TEST(Shell, SalirEndsTheProgramWithStatusZero) {
  KelvoraProcess app;
  ASSERT_TRUE(app.Start());
  const HWND main = app.WaitForWindow(kCaption);
  ASSERT_NE(main, nullptr);
  // Archivo, then up to its last item.
  PressKeys(main, {VK_F10, VK_DOWN, VK_UP, VK_RETURN});
  DWORD status = 1;
  ASSERT_TRUE(app.WaitForExit(&status));
  EXPECT_EQ(status, 0u);
}

TEST(Shell, InformationDialogsOpenModallyAndCloseFromTheirTitleBar) {
  KelvoraProcess app;
  ASSERT_TRUE(app.Start());
  const HWND main = app.WaitForWindow(kCaption);
  ASSERT_NE(main, nullptr);
  const std::pair<int, std::wstring> dialogs[] = {{1, L"About Kelvora"}, {2, L"Agradecimientos"}};
  for (const auto& [down, caption] : dialogs) {
    OpenHelpItem(main, down);
    const HWND dialog = app.WaitForWindow(caption);
    ASSERT_NE(dialog, nullptr) << "no dialog " << std::string(caption.begin(), caption.end());
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main window takes input while the dialog is open";
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, caption == L"About Kelvora" ? 378 : 375);
    EXPECT_EQ(client.bottom, caption == L"About Kelvora" ? 320 : 345);
    Sleep(300);
    SaveScreenshot(caption == L"About Kelvora" ? "about" : "thanks");
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && IsWindowVisible(dialog); ++i) Sleep(50);
    EXPECT_FALSE(IsWindowVisible(dialog));
    for (int i = 0; i < 100 && !IsWindowEnabled(main); ++i) Sleep(50);
    EXPECT_TRUE(IsWindowEnabled(main));
  }
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD status = 1;
  ASSERT_TRUE(app.WaitForExit(&status));
  EXPECT_EQ(status, 0u);
}
