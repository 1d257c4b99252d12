// The window message by which the notification area reports the mouse over the program's
// icon: the shell sends it, the main window's peer receives it.
#pragma once
#include <windows.h>

namespace win {

inline constexpr UINT kIconMessage = WM_USER + 1;

}  // namespace win
