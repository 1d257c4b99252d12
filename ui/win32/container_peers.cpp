/*
 * Gives panels, scroll boxes, radio groups and plain controls their native windows, and keeps
 * those windows in step with the controls. Each constructor creates the window from the control's
 * current state; after that, Changed mirrors single properties and Handle answers the system's
 * messages. The scroll box keeps an origin that its children are repositioned by, and works out
 * its bars again when its bounds or the scaling change. The radio group is built of system buttons
 * whose clicks go to the control first and come back as a change to show.
 */
#include "container_peers.h"

#include <algorithm>
#include <functional>

#include "tool_glyph.h"
#include "win32/wide_string.h"

namespace ui::win32 {

using win::Wide;

namespace {


// A system control without behaviour of its own, bound so that its parent can find it.
class Bound : public NativeWindow {
 public:
  Bound(const wchar_t* className, DWORD style, const std::wstring& text, RECT r, HWND parent, int id, HFONT font,
        std::function<void(WORD)> onCommand = {})
      : onCommand_(std::move(onCommand)) {
    CreateSystem(className, 0, style, text, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, id);
    // The button only uses the font and does not own it, so the font must outlive its use here and
    // be sent again when it is replaced.
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  void Command(WORD code) override {
    if (onCommand_) onCommand_(code);
  }

 private:
  std::function<void(WORD)> onCommand_;
};

}  // namespace

// The brush is made once, here, and serves both the panel's own painting and the background handed
// out by ControlColour.
PanelPeer::PanelPeer(Panel& panel, const PeerContext& context)
    : ControlPeer(panel, context), panel_(panel), face_(CreateSolidBrush(FaceColour(panel.Colour()))) {
  const RECT r = PlaceInParent();
  // WS_CLIPCHILDREN keeps the fill in WM_PAINT, which covers the whole client area, from painting
  // over the children. WS_EX_CONTROLPARENT lets the Tab key reach them.
  CreateOwn(L"KelvoraPanel", WS_EX_CONTROLPARENT, CommonStyle() | WS_CLIPCHILDREN | (panel.Bordered() ? WS_BORDER : 0), L"", r.left, r.top,
            r.right - r.left, r.bottom - r.top, ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(context.controlIds.Next())));
}

void PanelPeer::Changed(Property property) {
  if (property == Property::Border && Hwnd()) {
    // A single line around the panel: the system's border, which takes a pixel inside.
    LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    style = panel_.Bordered() ? (style | WS_BORDER) : (style & ~static_cast<LONG_PTR>(WS_BORDER));
    SetWindowLongPtrW(Hwnd(), GWL_STYLE, style);
    // The system keeps the old frame until SWP_FRAMECHANGED makes it work out the client area
    // again; the other flags leave place, size and order alone.
    SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return;
  }
  ControlPeer::Changed(property);
  // Only a panel with a greyed glyph looks different when disabled, so only that one is painted
  // again.
  if (property == Property::Enabled && panel_.DisabledGlyph && Hwnd()) InvalidateRect(Hwnd(), nullptr, FALSE);
}

// The brush stays the panel's: the caller paints with it and must not delete it.
HBRUSH PanelPeer::ControlColour(HDC dc) {
  SetBkColor(dc, FaceColour(panel_.Colour()));
  SetBkMode(dc, TRANSPARENT);
  return face_.Get();
}

LRESULT PanelPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Says the background is done, because WM_PAINT fills all of it; erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      win::PaintDc paint(Hwnd());
      RECT r;
      GetClientRect(Hwnd(), &r);
      FillRect(paint.Get(), &r, face_.Get());
      if (panel_.Lowered()) DrawEdge(paint.Get(), &r, BDR_SUNKENINNER, BF_RECT);
      // A panel that stands for a tool button is flat while greyed, as the other greyed
      // tools are: its bevel then reads as a button held down.
      const bool greyedTool = panel_.DisabledGlyph && !panel_.Enabled();
      // Each pass draws a ring one pixel wide and steps inwards, so a bevel that scales to 3
      // pixels takes three passes.
      for (int i = 0; i < (greyedTool ? 0 : Px(panel_.RaisedBevel())); ++i) {
        DrawEdge(paint.Get(), &r, BDR_RAISEDINNER, BF_RECT);
        InflateRect(&r, -1, -1);
      }
      if (greyedTool) {
        RECT client;
        GetClientRect(Hwnd(), &client);
        const int side = Px(kToolGlyphUnits);
        // The greyed picture is kept between paints and made again only when its width differs
        // from the side now needed, as after a change of scaling.
        if (greyed_.Width() != side) greyed_ = Greyed(panel_.DisabledGlyph(side));
        DrawGlyph(paint.Get(), greyed_, client);
      }
      return 0;
    }
    default: return ControlPeer::Handle(msg, wp, lp);
  }
}

ScrollBoxPeer::ScrollBoxPeer(ScrollBox& box, const PeerContext& context) : ControlPeer(box, context), box_(box) {
  const RECT r = PlaceInParent();
  CreateOwn(L"KelvoraScrollBox", WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT,
            CommonStyle() | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, L"", r.left, r.top, r.right - r.left,
            r.bottom - r.top, ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(context.controlIds.Next())));
  // The window starts with both bars in its style; this hides those the content does not need.
  FitScrollBars();
}

void ScrollBoxPeer::Changed(Property property) {
  ControlPeer::Changed(property);
  if (property == Property::Bounds) FitScrollBars();
}

void ScrollBoxPeer::FitScrollBars() {
  if (!Hwnd()) return;
  // Decided from the room the box has with no bar: a bar shown for a larger content
  // would otherwise keep itself, by the room it takes, once the content fits again.
  const SIZE content = ContentPixels();
  // Bar sizes are asked for at the box's own DPI, as they differ between displays.
  const SIZE bar{GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(Dpi())),
                 GetSystemMetricsForDpi(SM_CYHSCROLL, static_cast<UINT>(Dpi()))};
  RECT client;
  GetClientRect(Hwnd(), &client);
  const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);
  // A bar already shown gives its width back: a client 283 wide beside a 17 pixel bar counts as
  // 300.
  const SIZE room{client.right + ((style & WS_VSCROLL) ? bar.cx : 0),
                  client.bottom + ((style & WS_HSCROLL) ? bar.cy : 0)};
  bool across = content.cx > room.cx, down = content.cy > room.cy;
  // A bar that appears takes room from the other direction.
  down = down || (across && content.cy > room.cy - bar.cy);
  // With room for 300 by 200, bars of 17 and content of 290 by 220, the vertical bar leaves 283
  // across, so the horizontal one is needed too.
  across = across || (down && content.cx > room.cx - bar.cx);
  ShowScrollBar(Hwnd(), SB_HORZ, across);
  ShowScrollBar(Hwnd(), SB_VERT, down);
  // Read again, since the bars just shown or hidden changed the client area that sets the page
  // sizes.
  GetClientRect(Hwnd(), &client);
  SCROLLINFO h{};
  h.cbSize = sizeof h;
  h.fMask = SIF_RANGE | SIF_PAGE;
  // The range includes its last value, hence the 1 taken off: content of 500 with a page of 300
  // scrolls from 0 to 200.
  h.nMax = content.cx - 1;
  h.nPage = static_cast<UINT>(client.right);
  SCROLLINFO v = h;
  v.nMax = content.cy - 1;
  v.nPage = static_cast<UINT>(client.bottom);
  SetScrollInfo(Hwnd(), SB_HORZ, &h, TRUE);
  SetScrollInfo(Hwnd(), SB_VERT, &v, TRUE);
  // Pulls the origin back when the content shrinks or the box grows: at 250, with content of 400
  // in a client of 300, it becomes 100. Content that fits gives 0.
  ScrollTo(std::clamp(static_cast<int>(origin_.x), 0, std::max(0, static_cast<int>(content.cx - client.right))),
           std::clamp(static_cast<int>(origin_.y), 0, std::max(0, static_cast<int>(content.cy - client.bottom))));
}

SIZE ScrollBoxPeer::ContentPixels() const {
  // What the children cover in pixels: a preview sized in pixels counts as it is.
  SIZE s{0, 0};
  for (const Control* c : box_.Children()) {
    const auto* peer = dynamic_cast<const ControlPeer*>(c->GetPeer());
    // Hidden children and those without a peer take no room, so they cannot call up a bar.
    if (!c->Visible() || !peer) continue;
    const RECT r = peer->UnscrolledPlace();
    s.cx = std::max(s.cx, r.right);
    s.cy = std::max(s.cy, r.bottom);
  }
  return s;
}

void ScrollBoxPeer::Rescale() {
  ControlPeer::Rescale();
  FitScrollBars();
}

// Does not check the range: both FitScrollBars and Track clamp before they call it. The origin is
// stored before the children are repositioned, so that they are placed by the new one.
void ScrollBoxPeer::ScrollTo(int x, int y) {
  if (x == origin_.x && y == origin_.y) return;
  origin_ = {x, y};
  SetScrollPos(Hwnd(), SB_HORZ, x, TRUE);
  SetScrollPos(Hwnd(), SB_VERT, y, TRUE);
  for (Control* child : box_.Children())
    if (auto* peer = dynamic_cast<ControlPeer*>(child->GetPeer())) peer->Reposition();
}

// Turns a scroll request into a new position without moving anything. Requests not listed, such as
// the end of a scroll, keep the position given.
int ScrollBoxPeer::Track(int bar, WORD request, int position) const {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Hwnd(), bar, &si);
  const int page = static_cast<int>(si.nPage);
  switch (request) {
    case SB_LINEUP: position -= Px(16); break;
    case SB_LINEDOWN: position += Px(16); break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    // Taken from the scroll info because the message itself carries only 16 bits of the thumb's
    // position.
    case SB_THUMBPOSITION: position = si.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = si.nMax; break;
    default: break;
  }
  // The last position shows the final page: with nMax 499 and a page of 300 it is 200, which is
  // also where SB_BOTTOM ends up.
  return std::clamp(position, 0, std::max(0, si.nMax + 1 - page));
}

LRESULT ScrollBoxPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HSCROLL: ScrollTo(Track(SB_HORZ, LOWORD(wp), origin_.x), origin_.y); return 0;
    case WM_VSCROLL: ScrollTo(origin_.x, Track(SB_VERT, LOWORD(wp), origin_.y)); return 0;
    case WM_MOUSEWHEEL:
      // A wheel message moves one line, whatever the size of its delta.
      ScrollTo(origin_.x, Track(SB_VERT, GET_WHEEL_DELTA_WPARAM(wp) > 0 ? SB_LINEUP : SB_LINEDOWN, origin_.y));
      return 0;
    default: return ControlPeer::Handle(msg, wp, lp);
  }
}

RadioGroupPeer::RadioGroupPeer(RadioGroup& group, const PeerContext& context) : ControlPeer(group, context), group_(group) {
  const RECT r = PlaceInParent();
  const int w = r.right - r.left, h = r.bottom - r.top;
  CreateOwn(L"KelvoraRadioGroup", WS_EX_CONTROLPARENT, CommonStyle() | WS_CLIPSIBLINGS, L"", r.left, r.top, w, h,
            ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(context.controlIds.Next())));
  const DWORD enabled = group.Enabled() ? 0 : WS_DISABLED;
  frame_ = std::make_unique<Bound>(L"BUTTON", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | enabled, win::Wide(group.Caption()),
                                   RECT{0, 0, w, h}, Hwnd(), context.controlIds.Next(), Font());
  const int count = static_cast<int>(group.Items().size());
  for (int i = 0; i < count; ++i) {
    // BS_RADIOBUTTON does not check itself when clicked, so the mark shows only what the group has
    // selected. WS_GROUP on the first item makes the arrow keys move among the items, and Tab
    // stops at the group once.
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | (group.ItemEnabled(i) ? enabled : WS_DISABLED) |
                        (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    // Made with an empty rectangle; LayOutItems below gives each item its place.
    items_.push_back(std::make_unique<Bound>(L"BUTTON", style, win::Wide(group.Items()[static_cast<std::size_t>(i)]),
                                             RECT{}, Hwnd(), context.controlIds.Next(), Font(), [this, i](WORD code) {
                                               // ClickItem may change the selection, whose notice
                                               // returns through Changed to MirrorSelection and
                                               // moves the mark.
                                               if (code == BN_CLICKED) group_.ClickItem(i);
                                             }));
  }
  LayOutItems();
  MirrorSelection();
}

void RadioGroupPeer::LayOutItems() {
  RECT client;
  GetClientRect(Hwnd(), &client);
  const int w = client.right, h = client.bottom;
  SetWindowPos(frame_->Hwnd(), nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  // The items share the room under the caption equally, in rows and columns, filled
  // column by column.
  const int count = static_cast<int>(items_.size());
  // Rows() is 0 for an empty group, and the division below needs at least 1; SetColumns already
  // keeps the columns at 1 or more.
  const int rows = std::max(group_.Rows(), 1), columns = group_.Columns();
  const int top = Px(14), room = std::max(h - top - Px(4), 1), step = room / rows;
  // Up to two units short of the frame's line: where a group's edges fall on half
  // pixels the rounding must not cut the longest item.
  const int across = w - Px(2) - Px(8), columnWidth = across / columns;
  const int itemHeight = Px(17);
  for (int i = 0; i < count; ++i) {
    // Five items in two columns need three rows, so item 4 stands in row 1 of column 1.
    const int row = i % rows, column = i / rows;
    const int y = top + row * step + (step - itemHeight) / 2;
    const int x = Px(8) + column * columnWidth;
    // The last column takes what the division left over: 200 across in three columns gives 66
    // each, and the last gets 68. The others stop short to leave a gap.
    const int width = column == columns - 1 ? across - column * columnWidth : columnWidth - Px(4);
    SetWindowPos(items_[static_cast<std::size_t>(i)]->Hwnd(), nullptr, x, y, width, itemHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void RadioGroupPeer::Rescale() {
  ControlPeer::Rescale();
  // The frame and the items are windows of their own, so each must be sent the font again.
  SendMessageW(frame_->Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
  for (const auto& item : items_) SendMessageW(item->Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
  LayOutItems();
}

// Sets every item, not just the new one, so the old mark goes; an index of -1 clears them all.
void RadioGroupPeer::MirrorSelection() {
  for (std::size_t i = 0; i < items_.size(); ++i)
    SendMessageW(items_[i]->Hwnd(), BM_SETCHECK,
                 static_cast<int>(i) == group_.ItemIndex() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void RadioGroupPeer::Changed(Property property) {
  if (!Hwnd()) return;
  switch (property) {
    case Property::ItemIndex: MirrorSelection(); break;
    case Property::Enabled:
      // Every window the group is made of: the system gives no mouse input to the
      // children of a disabled window, however enabled they are themselves.
      ControlPeer::Changed(property);
      EnableWindow(frame_->Hwnd(), group_.Enabled());
      // An item greyed on its own stays greyed when the group is enabled again.
      for (std::size_t i = 0; i < items_.size(); ++i)
        EnableWindow(items_[i]->Hwnd(), group_.Enabled() && group_.ItemEnabled(static_cast<int>(i)));
      break;
    // The caption belongs to the frame; the outer window was made with no text.
    case Property::Text: SetWindowTextW(frame_->Hwnd(), win::Wide(group_.Caption()).c_str()); break;
    case Property::Bounds:
      ControlPeer::Changed(property);
      // The frame and items do not follow the outer window's size by themselves.
      LayOutItems();
      break;
    default: ControlPeer::Changed(property);
  }
}

// The window for a control with no look of its own: it holds children and adds no painting or
// messages here.
PlainPeer::PlainPeer(Control& control, const PeerContext& context) : ControlPeer(control, context) {
  const RECT r = PlaceInParent();
  CreateOwn(L"KelvoraControl", WS_EX_CONTROLPARENT, CommonStyle() | WS_CLIPCHILDREN, L"", r.left, r.top,
            r.right - r.left, r.bottom - r.top, ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(context.controlIds.Next())));
}

}  // namespace ui::win32
