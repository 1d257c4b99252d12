// The handle owners of the system layer, under the peers' own names.
#pragma once
#include "platform/win32/gdi_handles.h"

namespace ui::win32 {

using platform::win32::GdiObject;
using platform::win32::MemoryDc;
using platform::win32::PaintDc;
using platform::win32::ScreenDc;
using platform::win32::SelectGuard;
using platform::win32::UniqueMenu;

}  // namespace ui::win32
