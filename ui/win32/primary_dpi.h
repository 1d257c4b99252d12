// The DPI of the primary monitor now (which may differ from the one at sign-in): where a
// window opens before it knows its own monitor.
#pragma once

namespace ui::win32 {

int PrimaryDpi();

}  // namespace ui::win32
