// The peers of a control and of its children, each of the control's own kind.
#pragma once
#include "peer_context.h"
#include "ui/control.h"

namespace ui::win32 {

// Made in tab order, each child once its parent's window exists.
void CreatePeers(Control& control, const PeerContext& context);

}  // namespace ui::win32
