// What the peers share while they are made and live: the design font, the identifiers of
// controls and menu items, and the timers.
#pragma once
#include "control_ids.h"
#include "font_cache.h"
#include "menu_peer.h"
#include "timer_window.h"

namespace ui::win32 {

struct PeerContext {
  FontCache& fonts;
  ControlIds& controlIds;
  TimerWindow& timers;
  MenuIds& menuIds;
};

}  // namespace ui::win32
