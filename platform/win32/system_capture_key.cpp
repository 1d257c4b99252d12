#include "system_capture_key.h"

namespace platform::win32 {

namespace {

constexpr int kKeyId = 1;

}  // namespace

bool SystemCaptureKey::Register(CaptureKeyChoice key) {
  Release();
  const HWND owner = owner_ ? owner_() : nullptr;
  if (!owner) return false;
  const UINT modifiers = key == CaptureKeyChoice::CtrlPrintScreen ? MOD_CONTROL : 0;
  // A key held down is one capture, not one for each repeat; systems before Windows 7
  // know no such flag and refuse it.
  if (!RegisterHotKey(owner, kKeyId, modifiers | MOD_NOREPEAT, VK_SNAPSHOT) &&
      !(GetLastError() == ERROR_INVALID_PARAMETER && RegisterHotKey(owner, kKeyId, modifiers, VK_SNAPSHOT)))
    return false;
  registeredOn_ = owner;
  return true;
}

void SystemCaptureKey::Release() {
  if (!registeredOn_) return;
  UnregisterHotKey(registeredOn_, kKeyId);
  registeredOn_ = nullptr;
}

void SystemCaptureKey::DropPresses() {
  if (!registeredOn_) return;
  MSG press;
  while (PeekMessageW(&press, registeredOn_, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
  }
}

}  // namespace platform::win32
