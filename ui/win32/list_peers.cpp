#include "list_peers.h"

#include <commctrl.h>

#include "win32/wide_string.h"

namespace ui::win32 {

namespace {

void Fill(HWND hwnd, UINT reset, UINT add, const std::vector<std::string>& items) {
  SendMessageW(hwnd, reset, 0, 0);
  for (const std::string& item : items) {
    const std::wstring text = win::Wide(item);
    SendMessageW(hwnd, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

}  // namespace

ListBoxPeer::ListBoxPeer(ListBox& list, Win32Backend& backend) : ControlPeer(list, backend), list_(list) {
  CreateSystemControl(L"LISTBOX", WS_EX_CLIENTEDGE, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP);
  SetWindowSubclass(Hwnd(), &ListBoxPeer::Keys, 1, reinterpret_cast<DWORD_PTR>(this));
  MirrorItemHeight();
  MirrorItems();
}

ListBoxPeer::~ListBoxPeer() {
  if (Hwnd()) RemoveWindowSubclass(Hwnd(), &ListBoxPeer::Keys, 1);
}

void ListBoxPeer::MirrorItems() {
  Fill(Hwnd(), LB_RESETCONTENT, LB_ADDSTRING, list_.Items());
  SendMessageW(Hwnd(), LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
}

// A new font sets the entries' height from the font, so the height follows every font.
void ListBoxPeer::MirrorItemHeight() {
  if (list_.ItemHeight() > 0) SendMessageW(Hwnd(), LB_SETITEMHEIGHT, 0, Px(list_.ItemHeight()));
}

void ListBoxPeer::Rescale() {
  ControlPeer::Rescale();
  if (Hwnd()) MirrorItemHeight();
}

// While the window's own choice is taken, only its echo is held back: a handler that fills
// the list anew is still shown.
void ListBoxPeer::Changed(Property property) {
  ControlPeer::Changed(property);
  if (!Hwnd()) return;
  if (property == Property::Items) MirrorItems();
  if (property == Property::ItemIndex && !syncing_)
    SendMessageW(Hwnd(), LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
}

void ListBoxPeer::Command(WORD code) {
  if (code == LBN_SELCHANGE) {
    syncing_ = true;
    list_.SelectItem(static_cast<int>(SendMessageW(Hwnd(), LB_GETCURSEL, 0, 0)));
    syncing_ = false;
  } else if (code == LBN_DBLCLK) {
    list_.OpenSelected();
  }
}

// Enter opens the selected entry, as a double-click does.
LRESULT CALLBACK ListBoxPeer::Keys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  if (msg == WM_GETDLGCODE && lp && reinterpret_cast<const MSG*>(lp)->wParam == VK_RETURN)
    return DLGC_WANTMESSAGE | DefSubclassProc(hwnd, msg, wp, lp);
  if (msg == WM_KEYDOWN && wp == VK_RETURN) {
    reinterpret_cast<ListBoxPeer*>(self)->list_.OpenSelected();
    return 0;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

ComboBoxPeer::ComboBoxPeer(ComboBox& box, Win32Backend& backend) : ControlPeer(box, backend), box_(box) {
  CreateSystemControl(L"COMBOBOX", 0, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  SendMessageW(Hwnd(), CB_SETMINVISIBLE, 8, 0);  // the drop-down list is not the window's height
  MirrorItems();
}

void ComboBoxPeer::MirrorItems() {
  Fill(Hwnd(), CB_RESETCONTENT, CB_ADDSTRING, box_.Items());
  SendMessageW(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(box_.ItemIndex()), 0);
}

void ComboBoxPeer::Changed(Property property) {
  ControlPeer::Changed(property);
  if (!Hwnd()) return;
  if (property == Property::Items) MirrorItems();
  if (property == Property::ItemIndex && !syncing_)
    SendMessageW(Hwnd(), CB_SETCURSEL, static_cast<WPARAM>(box_.ItemIndex()), 0);
}

void ComboBoxPeer::Command(WORD code) {
  if (code != CBN_SELCHANGE) return;
  syncing_ = true;
  box_.ChooseItem(static_cast<int>(SendMessageW(Hwnd(), CB_GETCURSEL, 0, 0)));
  syncing_ = false;
}

}  // namespace ui::win32
