#include "list_peers.h"

#include <commctrl.h>

#include "win32/wide_string.h"
#include "ui/scope_exit.h"

namespace ui::win32 {

void ItemListPeer::MirrorItems() {
  SendMessageW(Hwnd(), messages_.reset, 0, 0);
  for (const std::string& item : list_.Items()) {
    const std::wstring text = win::Wide(item);
    SendMessageW(Hwnd(), messages_.add, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // The reset also dropped the window's selection, so it is set again once the entries are there.
  MirrorSelection();
}

void ItemListPeer::MirrorSelection() {
  // An index of -1 clears the selection.
  SendMessageW(Hwnd(), messages_.select, static_cast<WPARAM>(list_.ItemIndex()), 0);
}

int ItemListPeer::ChosenInWindow() const { return static_cast<int>(SendMessageW(Hwnd(), messages_.selected, 0, 0)); }

void ItemListPeer::Changed(Property property) {
  ControlPeer::Changed(property);
  if (!Hwnd()) return;
  if (property == Property::Items) MirrorItems();
  // syncing_ holds back only this; MirrorItems above runs regardless and ends by selecting anew.
  if (property == Property::ItemIndex && !syncing_) MirrorSelection();
}

ListBoxPeer::ListBoxPeer(ListBox& list, const PeerContext& context)
    : ItemListPeer(list, context, {LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL}), listBox_(list) {
  CreateSystemControl(L"LISTBOX", WS_EX_CLIENTEDGE, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP);
  SetWindowSubclass(Hwnd(), &ListBoxPeer::Keys, 1, reinterpret_cast<DWORD_PTR>(this));
  MirrorItemHeight();
  MirrorItems();
}

ListBoxPeer::~ListBoxPeer() {
  // The window is still there for the base destructors to destroy, and Keys must not run on this
  // object by then.
  if (Hwnd()) RemoveWindowSubclass(Hwnd(), &ListBoxPeer::Keys, 1);
}

// A new font sets the entries' height from the font, so the height follows every font.
void ListBoxPeer::MirrorItemHeight() {
  if (listBox_.ItemHeight() > 0) SendMessageW(Hwnd(), LB_SETITEMHEIGHT, 0, Px(listBox_.ItemHeight()));
}

void ListBoxPeer::Rescale() {
  ItemListPeer::Rescale();
  if (Hwnd()) MirrorItemHeight();
}

void ListBoxPeer::Command(WORD code) {
  if (code == LBN_SELCHANGE) {
    {
      const auto syncing = ui::FlagFor(syncing_);
      listBox_.SelectItem(ChosenInWindow());
    }
  } else if (code == LBN_DBLCLK) {
    listBox_.OpenSelected();
  }
}

// Enter opens the selected entry, as a double-click does.
LRESULT CALLBACK ListBoxPeer::Keys(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  // lp points to a message when a dialog's key handling asks about one key; without this answer
  // Enter would go to the default button.
  if (msg == WM_GETDLGCODE && lp && reinterpret_cast<const MSG*>(lp)->wParam == VK_RETURN)
    return DLGC_WANTMESSAGE | DefSubclassProc(hwnd, msg, wp, lp);
  if (msg == WM_KEYDOWN && wp == VK_RETURN) {
    reinterpret_cast<ListBoxPeer*>(self)->listBox_.OpenSelected();
    return 0;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

ComboBoxPeer::ComboBoxPeer(ComboBox& box, const PeerContext& context)
    : ItemListPeer(box, context, {CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL}), box_(box) {
  CreateSystemControl(L"COMBOBOX", 0, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
  SendMessageW(Hwnd(), CB_SETMINVISIBLE, 8, 0);  // the drop-down list is not the window's height
  MirrorItems();
}

void ComboBoxPeer::Command(WORD code) {
  if (code != CBN_SELCHANGE) return;
  {
    const auto syncing = ui::FlagFor(syncing_);
    box_.ChooseItem(ChosenInWindow());
  }
}

}  // namespace ui::win32
