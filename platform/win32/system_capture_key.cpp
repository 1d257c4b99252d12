#include "system_capture_key.h"

#include <vector>

namespace platform::win32 {

namespace {

UINT ModifiersOf(CaptureKeyChoice key) {
  switch (key) {
    case CaptureKeyChoice::PrintScreen: return 0;
    case CaptureKeyChoice::CtrlPrintScreen: return MOD_CONTROL;
    case CaptureKeyChoice::ShiftPrintScreen: return MOD_SHIFT;
    case CaptureKeyChoice::CtrlShiftPrintScreen: return MOD_CONTROL | MOD_SHIFT;
  }
  return 0;
}

}  // namespace

bool SystemCaptureKey::Register(CaptureKeyChoice key) {
  Release();
  const HWND owner = owner_ ? owner_() : nullptr;
  if (!owner) return false;
  const UINT modifiers = ModifiersOf(key);
  // A key held down is one capture, not one for each repeat; systems before Windows 7
  // know no such flag and refuse it.
  if (!RegisterHotKey(owner, id_, modifiers | MOD_NOREPEAT, VK_SNAPSHOT) &&
      !(GetLastError() == ERROR_INVALID_PARAMETER && RegisterHotKey(owner, id_, modifiers, VK_SNAPSHOT)))
    return false;
  registeredOn_ = owner;
  return true;
}

void SystemCaptureKey::Release() {
  if (!registeredOn_) return;
  UnregisterHotKey(registeredOn_, id_);
  registeredOn_ = nullptr;
}

void SystemCaptureKey::DropPresses() {
  if (!registeredOn_) return;
  MSG press;
  // Only this key's: the other key's presses wait for their handler.
  std::vector<MSG> others;
  while (PeekMessageW(&press, registeredOn_, WM_HOTKEY, WM_HOTKEY, PM_REMOVE))
    if (static_cast<int>(press.wParam) != id_) others.push_back(press);
  for (const MSG& other : others) PostMessageW(other.hwnd, other.message, other.wParam, other.lParam);
}

}  // namespace platform::win32
