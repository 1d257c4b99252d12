#include "container_peers.h"

#include <algorithm>
#include <functional>

#include "win32/wide_string.h"
#include "win32_backend.h"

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
    SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  void Command(WORD code) override {
    if (onCommand_) onCommand_(code);
  }

 private:
  std::function<void(WORD)> onCommand_;
};

}  // namespace

PanelPeer::PanelPeer(Panel& panel, Win32Backend& backend)
    : ControlPeer(panel, backend), panel_(panel), face_(CreateSolidBrush(FaceColour(panel.Colour()))) {
  const RECT r = PlaceInParent();
  CreateOwn(L"KelvoraPanel", WS_EX_CONTROLPARENT, CommonStyle() | WS_CLIPCHILDREN, L"", r.left, r.top,
            r.right - r.left, r.bottom - r.top, ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(backend.NextControlId())));
}

HBRUSH PanelPeer::ControlColour(HDC dc) {
  SetBkColor(dc, FaceColour(panel_.Colour()));
  SetBkMode(dc, TRANSPARENT);
  return face_.Get();
}

LRESULT PanelPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      win::PaintDc paint(Hwnd());
      RECT r;
      GetClientRect(Hwnd(), &r);
      FillRect(paint.Get(), &r, face_.Get());
      if (panel_.Lowered()) DrawEdge(paint.Get(), &r, BDR_SUNKENINNER, BF_RECT);
      return 0;
    }
    default: return ControlPeer::Handle(msg, wp, lp);
  }
}

ScrollBoxPeer::ScrollBoxPeer(ScrollBox& box, Win32Backend& backend) : ControlPeer(box, backend), box_(box) {
  const RECT r = PlaceInParent();
  CreateOwn(L"KelvoraScrollBox", WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT,
            CommonStyle() | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, L"", r.left, r.top, r.right - r.left,
            r.bottom - r.top, ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(backend.NextControlId())));
  FitScrollBars();
}

void ScrollBoxPeer::Changed(Property property) {
  ControlPeer::Changed(property);
  if (property == Property::Bounds) FitScrollBars();
}

void ScrollBoxPeer::FitScrollBars() {
  if (!Hwnd()) return;
  // Twice: a bar that appears takes room from the other direction.
  for (int pass = 0; pass < 2; ++pass) {
    RECT client;
    GetClientRect(Hwnd(), &client);
    const Size content = box_.ContentSize();
    SCROLLINFO h{};
    h.cbSize = sizeof h;
    h.fMask = SIF_RANGE | SIF_PAGE;
    h.nMax = content.width - 1;
    h.nPage = static_cast<UINT>(client.right);
    SCROLLINFO v = h;
    v.nMax = content.height - 1;
    v.nPage = static_cast<UINT>(client.bottom);
    ShowScrollBar(Hwnd(), SB_HORZ, content.width > client.right);
    ShowScrollBar(Hwnd(), SB_VERT, content.height > client.bottom);
    SetScrollInfo(Hwnd(), SB_HORZ, &h, TRUE);
    SetScrollInfo(Hwnd(), SB_VERT, &v, TRUE);
  }
  RECT client;
  GetClientRect(Hwnd(), &client);
  const Size content = box_.ContentSize();
  ScrollTo(std::clamp(static_cast<int>(origin_.x), 0, std::max(0, content.width - static_cast<int>(client.right))),
           std::clamp(static_cast<int>(origin_.y), 0, std::max(0, content.height - static_cast<int>(client.bottom))));
}

void ScrollBoxPeer::ScrollTo(int x, int y) {
  if (x == origin_.x && y == origin_.y) return;
  origin_ = {x, y};
  SetScrollPos(Hwnd(), SB_HORZ, x, TRUE);
  SetScrollPos(Hwnd(), SB_VERT, y, TRUE);
  for (Control* child : box_.Children())
    if (auto* peer = dynamic_cast<ControlPeer*>(child->GetPeer())) peer->Reposition();
}

int ScrollBoxPeer::Track(int bar, WORD request, int position) const {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Hwnd(), bar, &si);
  const int page = static_cast<int>(si.nPage);
  switch (request) {
    case SB_LINEUP: position -= 16; break;
    case SB_LINEDOWN: position += 16; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = si.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = si.nMax; break;
    default: break;
  }
  return std::clamp(position, 0, std::max(0, si.nMax + 1 - page));
}

LRESULT ScrollBoxPeer::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_HSCROLL: ScrollTo(Track(SB_HORZ, LOWORD(wp), origin_.x), origin_.y); return 0;
    case WM_VSCROLL: ScrollTo(origin_.x, Track(SB_VERT, LOWORD(wp), origin_.y)); return 0;
    case WM_MOUSEWHEEL:
      ScrollTo(origin_.x, Track(SB_VERT, GET_WHEEL_DELTA_WPARAM(wp) > 0 ? SB_LINEUP : SB_LINEDOWN, origin_.y));
      return 0;
    default: return ControlPeer::Handle(msg, wp, lp);
  }
}

RadioGroupPeer::RadioGroupPeer(RadioGroup& group, Win32Backend& backend) : ControlPeer(group, backend), group_(group) {
  const RECT r = PlaceInParent();
  const int w = r.right - r.left, h = r.bottom - r.top;
  CreateOwn(L"KelvoraRadioGroup", WS_EX_CONTROLPARENT, CommonStyle() | WS_CLIPSIBLINGS, L"", r.left, r.top, w, h,
            ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(backend.NextControlId())));
  const DWORD enabled = group.Enabled() ? 0 : WS_DISABLED;
  frame_ = std::make_unique<Bound>(L"BUTTON", WS_CHILD | WS_VISIBLE | BS_GROUPBOX | enabled, win::Wide(group.Caption()),
                                   RECT{0, 0, w, h}, Hwnd(), backend.NextControlId(), backend.Font());
  // The items share the room under the caption equally, one under the other.
  const int count = static_cast<int>(group.Items().size());
  const int top = 14, room = std::max(h - top - 4, 1), step = count > 0 ? room / count : room;
  for (int i = 0; i < count; ++i) {
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON | enabled | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
    items_.push_back(std::make_unique<Bound>(
        L"BUTTON", style, win::Wide(group.Items()[static_cast<std::size_t>(i)]),
        RECT{8, top + i * step + (step - 17) / 2, w - 4, top + i * step + (step - 17) / 2 + 17}, Hwnd(),
        backend.NextControlId(), backend.Font(), [this, i](WORD code) {
          if (code == BN_CLICKED) group_.ClickItem(i);
        }));
  }
  MirrorSelection();
}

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
      for (const auto& item : items_) EnableWindow(item->Hwnd(), group_.Enabled());
      break;
    case Property::Text: SetWindowTextW(frame_->Hwnd(), win::Wide(group_.Caption()).c_str()); break;
    case Property::Bounds: {
      ControlPeer::Changed(property);
      SetWindowPos(frame_->Hwnd(), nullptr, 0, 0, group_.Width(), group_.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    default: ControlPeer::Changed(property);
  }
}

PlainPeer::PlainPeer(Control& control, Win32Backend& backend) : ControlPeer(control, backend) {
  const RECT r = PlaceInParent();
  CreateOwn(L"KelvoraControl", WS_EX_CONTROLPARENT, CommonStyle() | WS_CLIPCHILDREN, L"", r.left, r.top,
            r.right - r.left, r.bottom - r.top, ParentHwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(backend.NextControlId())));
}

}  // namespace ui::win32
