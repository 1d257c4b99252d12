#include "system_capture_key.h"

namespace platform::win32 {

namespace {

constexpr int kKeyId = 1;

}  // namespace

bool SystemCaptureKey::Register(CaptureKeyChoice key) {
  Release();
  const HWND owner = owner_ ? owner_() : nullptr;
  if (!owner) return false;
  // A key held down is one capture, not one for each repeat.
  const UINT modifiers = MOD_NOREPEAT | (key == CaptureKeyChoice::CtrlPrintScreen ? MOD_CONTROL : 0);
  if (!RegisterHotKey(owner, kKeyId, modifiers, VK_SNAPSHOT)) return false;
  registeredOn_ = owner;
  return true;
}

void SystemCaptureKey::Release() {
  if (!registeredOn_) return;
  UnregisterHotKey(registeredOn_, kKeyId);
  registeredOn_ = nullptr;
}

}  // namespace platform::win32
