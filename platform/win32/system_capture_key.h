// A key of the program on Windows: a hot key of the main window, whose presses reach it
// as WM_HOTKEY wherever the keyboard is.
#pragma once
#include <windows.h>

#include <functional>

#include "platform/capture_key.h"

namespace platform::win32 {

class SystemCaptureKey : public CaptureKey {
 public:
  // `id`: the hot key's number, which tells its presses from the other key's.
  explicit SystemCaptureKey(int id) : id_(id) {}
  ~SystemCaptureKey() override { Release(); }
  // The window the key is registered for, asked for when registering.
  void SetOwner(std::function<HWND()> owner) { owner_ = std::move(owner); }
  bool Register(CaptureKeyChoice key) override;
  void Release() override;
  void DropPresses() override;

 private:
  std::function<HWND()> owner_;
  int id_;
  HWND registeredOn_ = nullptr;
};

}  // namespace platform::win32
