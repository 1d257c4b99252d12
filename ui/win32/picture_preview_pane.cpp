#include "picture_preview_pane.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>

#include "imaging/picture_holder.h"
#include "picture_dib.h"
#include "win32/wide_string.h"

namespace ui::win32 {

namespace {

// Ids and places in dialog units. stc32 marks where the system puts its own controls; the
// pane's controls stand to the right of it.
constexpr WORD kStandardControls = 0x045f;  // stc32
constexpr WORD kPreviewId = 0x4a01, kSizeId = 0x4a02;
constexpr short kListWidth = 280, kListHeight = 180, kPaneWidth = 110, kPictureHeight = 100, kMargin = 24;
// A picture larger than this is not read for a preview: the list must stay quick.
constexpr std::uintmax_t kLargestPreviewedFile = 64u << 20;

void Append(std::vector<WORD>& t, const wchar_t* text) {
  for (; *text; ++text) t.push_back(static_cast<WORD>(*text));
  t.push_back(0);
}

void AlignToDword(std::vector<WORD>& t) {
  if (t.size() % 2) t.push_back(0);
}

void AppendDword(std::vector<WORD>& t, DWORD v) {
  t.push_back(LOWORD(v));
  t.push_back(HIWORD(v));
}

// A static control of the template.
void AddStatic(std::vector<WORD>& t, DWORD style, short x, short y, short cx, short cy, WORD id) {
  AlignToDword(t);
  AppendDword(t, WS_CHILD | WS_VISIBLE | style);
  AppendDword(t, 0);
  for (const short v : {x, y, cx, cy}) t.push_back(static_cast<WORD>(v));
  t.push_back(id);
  t.push_back(0xFFFF);
  t.push_back(0x0082);  // the static class
  Append(t, L"");
  t.push_back(0);  // no creation data
}

std::vector<WORD> PaneTemplate() {
  std::vector<WORD> t;
  AppendDword(t, WS_CHILD | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL | DS_SETFONT);
  AppendDword(t, 0);
  t.push_back(3);  // controls
  for (const short v : {short{0}, short{0}, short{kListWidth + kPaneWidth + kMargin}, short{kListHeight}})
    t.push_back(static_cast<WORD>(v));
  t.push_back(0);  // no menu
  t.push_back(0);  // the dialog class
  Append(t, L"");  // no title
  t.push_back(8);
  Append(t, L"MS Shell Dlg");
  AddStatic(t, 0, 0, 0, kListWidth, kListHeight, kStandardControls);
  AddStatic(t, SS_OWNERDRAW, kListWidth + 4, 8, kPaneWidth - 8, kPictureHeight, kPreviewId);
  AddStatic(t, SS_CENTER, kListWidth + 4, 8 + kPictureHeight + 4, kPaneWidth - 8, 10, kSizeId);
  return t;
}

// The picture of a file, read as the program's openings read it (its kind by its name);
// empty when it is no picture the program shows.
imaging::Picture ReadForPreview(const std::wstring& path) {
  std::error_code ec;
  const std::filesystem::path file(path);
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kLargestPreviewedFile)
    return {};
  try {
    imaging::PictureHolder holder;
    holder.LoadFromFile(win::Utf8(path));
    return holder.Bitmap();
  } catch (const std::exception&) {
    // Not a picture the program reads: no preview, and the opening will say why.
  }
  return {};
}

}  // namespace

PicturePreviewPane::PicturePreviewPane() : template_(PaneTemplate()) {}

void PicturePreviewPane::AttachTo(OPENFILENAMEW& ofn) {
  ofn.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATEHANDLE;
  ofn.hInstance = reinterpret_cast<HINSTANCE>(template_.data());
  ofn.lpfnHook = Hook;
  ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

UINT_PTR CALLBACK PicturePreviewPane::Hook(HWND pane, UINT msg, WPARAM, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrW(pane, GWLP_USERDATA, reinterpret_cast<const OPENFILENAMEW*>(lp)->lCustData);
    return TRUE;
  }
  auto* self = reinterpret_cast<PicturePreviewPane*>(GetWindowLongPtrW(pane, GWLP_USERDATA));
  if (!self) return FALSE;
  if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == CDN_SELCHANGE) {
    std::wstring path(32768, L'\0');
    const LRESULT n = SendMessageW(GetParent(pane), CDM_GETFILEPATH, static_cast<WPARAM>(path.size()),
                                   reinterpret_cast<LPARAM>(path.data()));
    path.resize(n > 0 ? static_cast<std::size_t>(n) - 1 : 0);
    self->Show(pane, path);
    return FALSE;
  }
  if (msg == WM_DRAWITEM && reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->CtlID == kPreviewId) {
    self->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    return TRUE;
  }
  return FALSE;
}

void PicturePreviewPane::Show(HWND pane, const std::wstring& path) {
  picture_ = ReadForPreview(path);
  const std::wstring size =
      picture_.Empty() ? L"" : std::to_wstring(picture_.Width()) + L" x " + std::to_wstring(picture_.Height());
  SetDlgItemTextW(pane, kSizeId, size.c_str());
  InvalidateRect(GetDlgItem(pane, kPreviewId), nullptr, TRUE);
}

void PicturePreviewPane::Draw(const DRAWITEMSTRUCT& item) const {
  const RECT box = item.rcItem;
  FillRect(item.hDC, &box, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(item.hDC, const_cast<RECT*>(&box), EDGE_SUNKEN, BF_RECT);
  if (picture_.Empty()) return;
  // Fitted inside the frame, never enlarged, keeping its proportions.
  const int roomW = box.right - box.left - 4, roomH = box.bottom - box.top - 4;
  const double scale = std::min({1.0, double(roomW) / picture_.Width(), double(roomH) / picture_.Height()});
  const int w = std::max(1, static_cast<int>(picture_.Width() * scale));
  const int h = std::max(1, static_cast<int>(picture_.Height() * scale));
  const int left = box.left + 2 + (roomW - w) / 2, top = box.top + 2 + (roomH - h) / 2;
  DrawPicture(item.hDC, picture_, RECT{left, top, left + w, top + h});
}

}  // namespace ui::win32
