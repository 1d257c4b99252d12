// The keys the program knows, as the keyboard reports them.
#pragma once
#include <windows.h>

#include "ui/shortcut.h"

namespace ui::win32 {

Key KeyOf(WPARAM virtualKey);

}  // namespace ui::win32
