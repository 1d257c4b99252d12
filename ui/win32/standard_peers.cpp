#include "standard_peers.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/handles.h"
#include "win32/wide_string.h"
#include "ui/dpi.h"
#include "ui/scope_exit.h"

namespace ui::win32 {

using win::Utf8;

LabelPeer::LabelPeer(Label& label, const PeerContext& context) : ControlPeer(label, context) {
  const DWORD align = label.ColonAtRight() ? SS_OWNERDRAW : label.Centred() ? SS_CENTER : SS_LEFT;
  CreateSystemControl(L"STATIC", 0, align | SS_NOPREFIX);
  FitText();
}

void LabelPeer::DrawItem(const DRAWITEMSTRUCT& item) {
  // On the parent's face, in the window's font: the words at the left, the colon at the
  // right edge.
  const HDC dc = item.hDC;
  RECT r = item.rcItem;
  NativeWindow* parent = From(GetParent(Hwnd()));
  HBRUSH face = parent ? parent->ControlColour(dc) : nullptr;
  FillRect(dc, &r, face ? face : GetSysColorBrush(COLOR_BTNFACE));
  const win::SelectGuard font(dc, Font());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(control_.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  std::wstring words = win::Wide(control_.Caption());
  const bool colon = !words.empty() && words.back() == L':';
  if (colon) words.pop_back();
  while (!words.empty() && words.back() == L' ') words.pop_back();
  constexpr UINT kLine = DT_SINGLELINE | DT_NOPREFIX | DT_TOP;
  DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &r, kLine | DT_LEFT);
  if (!colon) return;
  // The colon's column: four units short of the edge, so that what stands beside the
  // label keeps a gap; after the words all the same where a font is wider than designed.
  RECT wordsSize{0, 0, 0, 0}, colonSize{0, 0, 0, 0};
  DrawTextW(dc, words.c_str(), static_cast<int>(words.size()), &wordsSize, kLine | DT_CALCRECT);
  DrawTextW(dc, L":", 1, &colonSize, kLine | DT_CALCRECT);
  // With r from 0 to 100, Px(4) giving 4 and a colon 3 wide, the colon starts at 93. Words 60 wide
  // leave it there; words 95 wide push it to 96, one pixel past their end.
  const int left = std::max(r.right - Px(4) - colonSize.right, r.left + wordsSize.right + 1);
  RECT at{left, r.top, left + colonSize.right, r.bottom};
  DrawTextW(dc, L":", 1, &at, kLine | DT_LEFT);
}

void LabelPeer::Changed(Property property) {
  ControlPeer::Changed(property);
  if (property == Property::Text) FitText();
}

void LabelPeer::Rescale() {
  ControlPeer::Rescale();
  FitText();
}

void LabelPeer::FitText() {
  const Label& label = static_cast<Label&>(control_);
  if (label.Centred() || label.ColonAtRight()) return;  // it keeps the place it was given
  const win::ScreenDc screen;
  const win::SelectGuard font(screen.Get(), Font());
  const std::wstring text = win::Wide(control_.Caption());
  RECT r{0, 0, 0, 0};
  DrawTextW(screen.Get(), text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  // The units whose edges, mapped to pixels, hold the text at this DPI.
  const int dpi = Dpi();
  const Bounds& b = control_.GetBounds();
  // Works on edges, not on the width: the left edge is rounded to pixels first, the text's extent
  // is added, and the sum goes back to units. Converting the width alone could lose a pixel to
  // rounding and clip the text.
  const int right = UnitsCovering(ToPixels(b.left, dpi) + r.right, dpi);
  const int bottom = UnitsCovering(ToPixels(b.top, dpi) + r.bottom, dpi);
  control_.SetBounds({b.left, b.top, right - b.left, bottom - b.top});
  Reposition();  // also while the control does not know its peer yet
}

ButtonPeer::ButtonPeer(Button& button, const PeerContext& context) : ControlPeer(button, context) {
  CreateSystemControl(L"BUTTON", 0, BS_PUSHBUTTON | WS_TABSTOP);
}

BitButtonPeer::BitButtonPeer(BitButton& button, const PeerContext& context) : ButtonPeer(button, context), button_(button) {
  MirrorGlyph();
}

void BitButtonPeer::Rescale() {
  ButtonPeer::Rescale();
  MirrorGlyph();
}

void BitButtonPeer::MirrorGlyph() {
  if (!button_.Glyph) return;
  const int side = Px(20);
  const imaging::Picture glyph = button_.Glyph(side);
  // The top-left pixel names the left-out colour, so a glyph must not use its corner for ink.
  const imaging::Colour clear = glyph.GetPixel(0, 0);
  // Colour and mask bitmaps: the mask is set where the left-out colour is.
  const win::ScreenDc screen;
  win::GdiObject<HBITMAP> colour(CreateCompatibleBitmap(screen.Get(), side, side));
  win::GdiObject<HBITMAP> mask(CreateBitmap(side, side, 1, 1, nullptr));
  {
    // The guards and DCs live only in this block, so that both bitmaps are out of their DCs before
    // CreateIconIndirect reads them.
    win::MemoryDc colourDc(screen.Get()), maskDc(screen.Get());
    const win::SelectGuard c(colourDc.Get(), colour.Get()), m(maskDc.Get(), mask.Get());
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const imaging::Colour p = glyph.GetPixel(x, y);
        // Left-out pixels must be black here: where the mask is set the system XORs the colour
        // bitmap onto the face, and anything but black would tint it.
        SetPixel(colourDc.Get(), x, y, p == clear ? RGB(0, 0, 0) : static_cast<COLORREF>(p));
        SetPixel(maskDc.Get(), x, y, p == clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
      }
  }
  // The icon gets its own copies of both bitmaps, so the local ones can be freed on return.
  ICONINFO info{TRUE, 0, 0, mask.Get(), colour.Get()};
  win::UniqueIcon icon(CreateIconIndirect(&info));
  SendMessageW(Hwnd(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon.Get()));
  // Assigned only after BM_SETIMAGE, so the previous icon is released once the button has stopped
  // using it.
  icon_ = std::move(icon);  // the button does not own its image
}

void ButtonPeer::Command(WORD code) {
  if (code == BN_CLICKED) static_cast<Button&>(control_).Click();
}

CheckBoxPeer::CheckBoxPeer(CheckBox& box, const PeerContext& context) : ControlPeer(box, context) {
  CreateSystemControl(L"BUTTON", 0, BS_CHECKBOX | WS_TABSTOP);
  Changed(Property::Checked);
}

void CheckBoxPeer::Command(WORD code) {
  if (code == BN_CLICKED) static_cast<CheckBox&>(control_).Click();
}

void CheckBoxPeer::Changed(Property property) {
  if (property == Property::Checked && Hwnd()) {
    const bool checked = static_cast<CheckBox&>(control_).Checked();
    SendMessageW(Hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    return;
  }
  ControlPeer::Changed(property);
}

EditPeer::EditPeer(Edit& edit, const PeerContext& context) : ControlPeer(edit, context), edit_(edit) {
  const bool memo = dynamic_cast<Memo*>(&edit) != nullptr;
  const DWORD style = memo ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP
                           : ES_AUTOHSCROLL | WS_TABSTOP;
  CreateSystemControl(L"EDIT", WS_EX_CLIENTEDGE, style);
  if (edit.MaxLength() > 0) SendMessageW(Hwnd(), EM_SETLIMITTEXT, static_cast<WPARAM>(edit.MaxLength()), 0);
  SetWindowSubclass(Hwnd(), &EditPeer::Filter, 1, reinterpret_cast<DWORD_PTR>(this));
}

EditPeer::~EditPeer() {
  // Filter holds a bare pointer to this peer, so it must be detached before the peer is gone.
  if (Hwnd()) RemoveWindowSubclass(Hwnd(), &EditPeer::Filter, 1);
}

LRESULT CALLBACK EditPeer::Filter(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
  if (msg == WM_CHAR) {
    auto* peer = reinterpret_cast<EditPeer*>(self);
    if (peer->edit_.OnKeyPress) {
      // A filtered field takes characters of the ASCII range only.
      const char key = wp < 128 ? peer->edit_.FilterKey(static_cast<char>(wp)) : 0;
      // Zero means the character is swallowed: a typed é (233) is over the ASCII range and ends
      // here. Backspace also arrives as WM_CHAR, with code 8, so the key filter decides on it too.
      if (key == 0) return 0;
      // Going through unsigned char keeps a returned key above 127 from being sign-extended into a
      // huge WPARAM.
      wp = static_cast<unsigned char>(key);
    }
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

void EditPeer::Command(WORD code) {
  if (code != EN_CHANGE) return;
  {
    // The flag stays raised for this block only, covering SetText and whatever it calls back into.
    const auto syncing = ui::FlagFor(syncing_);
    edit_.SetText(win::Utf8(WindowText(Hwnd())));
  }
}

}  // namespace ui::win32
