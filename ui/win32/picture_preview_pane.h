// A preview pane beside the file list of the system's open dialog: the picture selected
// in the list, fitted into the pane, with its size in pixels below. The system's own
// dialog (the Explorer-style one) with a child template of ours and a hook, so that the
// rest of the dialog stays the system's and scales by itself.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "imaging/picture.h"

namespace ui::win32 {

class PicturePreviewPane {
 public:
  PicturePreviewPane();
  // Adds the pane to a dialog about to be run; the pane must outlive the run.
  void AttachTo(OPENFILENAMEW& ofn);

 private:
  static UINT_PTR CALLBACK Hook(HWND pane, UINT msg, WPARAM wp, LPARAM lp);
  void Show(HWND pane, const std::wstring& path);
  void Draw(const DRAWITEMSTRUCT& item) const;

  std::vector<WORD> template_;  // the pane's dialog template, in the system's layout
  imaging::Picture picture_;
};

}  // namespace ui::win32
