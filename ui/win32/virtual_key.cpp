#include "virtual_key.h"

namespace ui::win32 {

Key KeyOf(WPARAM virtualKey) {
  switch (virtualKey) {
    case 'B': return Key::B;
    case 'C': return Key::C;
    case 'E': return Key::E;
    case 'F': return Key::F;
    case 'L': return Key::L;
    case 'M': return Key::M;
    case 'N': return Key::N;
    case 'P': return Key::P;
    case 'R': return Key::R;
    case 'S': return Key::S;
    case 'T': return Key::T;
    case 'V': return Key::V;
    case 'Y': return Key::Y;
    case 'Z': return Key::Z;
    case VK_SNAPSHOT: return Key::PrintScreen;
    case VK_DELETE: return Key::Delete;
    case VK_ESCAPE: return Key::Escape;
    case VK_LEFT: return Key::Left;
    case VK_RIGHT: return Key::Right;
    case VK_UP: return Key::Up;
    case VK_DOWN: return Key::Down;
    default: return Key::None;
  }
}

}  // namespace ui::win32
