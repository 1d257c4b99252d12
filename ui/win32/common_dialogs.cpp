/*
 * Shows the system's file and colour dialogs: the fields of the dialog object go into the system's
 * structure, and the choice is copied back only when the call succeeds, so a cancel returns false
 * and leaves the object as it was. The structure holds plain pointers, so the strings behind them
 * are locals that last until the call returns.
 */
#include "common_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "picture_preview_pane.h"
#include "win32/wide_string.h"

namespace ui::win32 {

using win::Utf8;
using win::Wide;

namespace {

// "Name|*.ext|Name|*.ext" into the system's list of zero-terminated strings.
std::wstring FilterList(const std::string& filter) {
  std::wstring list = win::Wide(filter);
  for (wchar_t& c : list)
    if (c == L'|') c = L'\0';
  // An empty string ends the list, hence the extra zeros: "A|*.a" becomes "A", "*.a" and the end.
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

}  // namespace

bool RunFileDialog(FileDialog& dialog, HWND owner) {
  std::vector<wchar_t> name(32768, L'\0');
  const std::wstring proposed = win::Wide(dialog.FileName);
  // At most 32767 characters are copied, so a zero still ends the name; the dialog writes its
  // choice into the same buffer.
  proposed.copy(name.data(), std::min(proposed.size(), name.size() - 1));
  const std::wstring filter = FilterList(dialog.Filter);
  const std::wstring ext = win::Wide(dialog.DefaultExt);
  const std::wstring title = win::Wide(dialog.Title);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = dialog.Filter.empty() ? nullptr : filter.c_str();
  // The system counts filters from 1, and 0 would mean a custom filter, which is not given here.
  ofn.nFilterIndex = static_cast<DWORD>(std::max(dialog.FilterIndex, 1));
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = static_cast<DWORD>(name.size());
  ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
  ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
  ofn.Flags = OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_EXPLORER;
  const bool open = dialog.GetKind() == FileDialog::Kind::Open;
  if (open && dialog.FileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // One wrong pick must not cost a file: the dialog asks before an existing one is replaced.
  if (!open) ofn.Flags |= OFN_OVERWRITEPROMPT;
  // Declared outside the branch so that it lives until the dialog has closed.
  PicturePreviewPane preview;
  if (open) preview.AttachTo(ofn);  // the open dialogs are the picture openings
  if (!(open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn))) return false;
  dialog.FileName = win::Utf8(name.data());
  dialog.FilterIndex = static_cast<int>(ofn.nFilterIndex);
  return true;
}

bool RunColourDialog(ColorDialog& dialog, HWND owner) {
  // Static, so the user's custom colours last from one call to the next while the program runs.
  static COLORREF custom[16] = {};
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = static_cast<COLORREF>(dialog.Colour);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&cc)) return false;
  dialog.Colour = static_cast<imaging::Colour>(cc.rgbResult);
  return true;
}

}  // namespace ui::win32
