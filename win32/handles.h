// The owners of kernel, GDI and window-manager handles, so that every one is given back
// on every path.
#pragma once
#include <windows.h>

#include <cstdint>

#include "unique_any.h"

namespace win {

namespace detail {
inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }
inline void DeleteGdiObject(HGDIOBJ h) { DeleteObject(h); }
inline void DestroyMenuHandle(HMENU h) { DestroyMenu(h); }
inline void DeleteMemoryDc(HDC h) { DeleteDC(h); }
inline void ReleaseScreenDc(HDC h) { ReleaseDC(nullptr, h); }
inline void DestroyIconHandle(HICON h) { DestroyIcon(h); }
inline void CloseSearch(HANDLE h) { FindClose(h); }
inline void UnhookHook(HHOOK h) { UnhookWindowsHookEx(h); }
inline void FreeGlobal(HGLOBAL h) { GlobalFree(h); }
inline void DestroyWindowHandle(HWND h) { DestroyWindow(h); }
}  // namespace detail

// Searches (and files) stand for no object with the kernel's failure value, not null.
struct AllBitsIsNone {
  template <typename Handle>
  static Handle Value() {
    return INVALID_HANDLE_VALUE;
  }
};

// A kernel object (semaphore, thread, process).
using UniqueHandle = UniqueAny<HANDLE, detail::CloseKernelHandle>;

// A GDI object (bitmap, brush, font, pen).
template <typename T>
using GdiObject = UniqueAny<T, detail::DeleteGdiObject>;
// An icon loaded at a size of our choice.
using UniqueIcon = UniqueAny<HICON, detail::DestroyIconHandle>;
// The program's own icon (the first of its resources) at a size of our choice, not one
// stretched from another size.
inline UniqueIcon LoadProgramIcon(int width, int height) {
  return UniqueIcon(
      static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, width, height, 0)));
}
// A search of a folder's entries.
using UniqueSearch = UniqueAny<HANDLE, detail::CloseSearch, AllBitsIsNone>;
// A menu, unless handed to a window (Release), which then owns it.
using UniqueMenu = UniqueAny<HMENU, detail::DestroyMenuHandle>;
// A hook into the thread's windows.
using UniqueHook = UniqueAny<HHOOK, detail::UnhookHook>;
// A window of ours that belongs to no control (a mark on the screen).
using UniqueWindow = UniqueAny<HWND, detail::DestroyWindowHandle>;
// Global memory of ours, until a new owner takes it (Release): the clipboard, say.
using UniqueGlobal = UniqueAny<HGLOBAL, detail::FreeGlobal>;

// A memory DC compatible with another.
class MemoryDc : public UniqueAny<HDC, detail::DeleteMemoryDc> {
 public:
  explicit MemoryDc(HDC like) : UniqueAny(CreateCompatibleDC(like)) {}
};

// The screen's DC.
class ScreenDc : public UniqueAny<HDC, detail::ReleaseScreenDc> {
 public:
  ScreenDc() : UniqueAny(GetDC(nullptr)) {}
};

// BeginPaint and EndPaint as one object.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd_, &ps_); }
  ~PaintDc() { EndPaint(hwnd_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC Get() const { return dc_; }
  // The part of the window to be painted.
  const RECT& Area() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// Selects an object into a DC and puts the old one back when it goes.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~SelectGuard() { SelectObject(dc_, old_); }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A global block locked while the object lives.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(HGLOBAL memory) : memory_(memory), at_(GlobalLock(memory)) {}
  ~GlobalLockGuard() {
    if (at_) GlobalUnlock(memory_);
  }
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  std::uint8_t* Bytes() const { return static_cast<std::uint8_t*>(at_); }

 private:
  HGLOBAL memory_;
  void* at_;
};

}  // namespace win
