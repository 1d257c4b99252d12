// The system's open, save and colour dialogs.
#pragma once
#include <windows.h>

#include "ui/dialogs.h"

namespace ui::win32 {

bool RunFileDialog(FileDialog& dialog, HWND owner);
bool RunColourDialog(ColorDialog& dialog, HWND owner);

}  // namespace ui::win32
