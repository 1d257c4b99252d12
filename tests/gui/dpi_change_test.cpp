// A window moved to a monitor of another DPI, in this process with the real peers: the
// system's WM_DPICHANGED is sent as Windows sends it, with the new DPI and the suggested
// rectangle (Wine has one DPI for every monitor, so no real move can show this).
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/radio_group.h"
#include "ui/win32/control_peer.h"
#include "ui/win32/win32_backend.h"

namespace {

class ScaledForm : public ui::Form {
 public:
  ScaledForm()
      : ui::Form("TScaledForm", "ScaledForm", "Escala", ui::BorderStyle::Single),
        Boton(this, "Boton"),
        Grupo(this, "Grupo", {"Uno", "Dos"}, 0) {
    SetClientSize(200, 120);
    Boton.SetBounds({8, 8, 65, 25});
    Boton.SetCaption("Iniciar");
    Grupo.SetBounds({80, 8, 105, 57});
    Grupo.SetCaption("Grupo");
  }
  ui::Button Boton;
  ui::RadioGroup Grupo;
};

HWND ChildWithText(HWND parent, const wchar_t* text) {
  struct Search {
    const wchar_t* text;
    HWND found;
  } s{text, nullptr};
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM lp) -> BOOL {
        auto* search = reinterpret_cast<Search*>(lp);
        wchar_t t[64] = {};
        GetWindowTextW(w, t, 64);
        if (wcscmp(t, search->text) != 0) return TRUE;
        search->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

SIZE ClientOf(HWND w) {
  RECT r{};
  GetClientRect(w, &r);
  return {r.right, r.bottom};
}

}  // namespace

TEST(DpiChange, TheWindowTakesTheSuggestedRectangleAndItsControlsTheNewDpi) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ui::win32::Win32Backend backend;
  ui::Application app(backend);
  ScaledForm* form = nullptr;
  app.CreateForm(form);
  form->Show();
  const HWND window = dynamic_cast<ui::win32::ControlPeer*>(form->GetPeer())->Hwnd();
  const HWND button = ChildWithText(window, L"Iniciar");
  const HWND item = ChildWithText(window, L"Dos");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(item, nullptr);
  const int before = form->Dpi();
  const ui::Size client = form->ClientSize();
  ASSERT_EQ(ClientOf(button).cx, MulDiv(65, before, 96));

  // As Windows does it: the window is asked its size at the new DPI, then told the DPI
  // with the rectangle of that size.
  SIZE size{};
  ASSERT_TRUE(SendMessageW(window, WM_GETDPISCALEDSIZE, 192, reinterpret_cast<LPARAM>(&size)));
  RECT r{};
  GetWindowRect(window, &r);
  const RECT suggested{r.left, r.top, r.left + size.cx, r.top + size.cy};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

  EXPECT_EQ(form->Dpi(), 192);
  RECT now{};
  GetWindowRect(window, &now);
  EXPECT_TRUE(EqualRect(&now, &suggested)) << "the suggested rectangle is taken";
  EXPECT_EQ(ClientOf(button).cx, 130);
  EXPECT_EQ(ClientOf(button).cy, 50);
  RECT place{};
  GetWindowRect(button, &place);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 16);
  EXPECT_EQ(place.top, 16);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(item, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -MulDiv(8, 192, 72)) << "the items' font is made for the new DPI";
  EXPECT_EQ(form->Boton.Width(), 65) << "the control keeps its design units";
  // The client area keeps its units on the new monitor. Only its width can be held here:
  // Wine draws every window's caption and menu bar at its one DPI, while the frame asked of
  // it for 192 DPI has them at twice the height, so the client comes out taller than asked.
  EXPECT_EQ(form->ClientSize().width, client.width) << "the client area keeps its units on the new monitor";
}
