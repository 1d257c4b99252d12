// Move-only owners of GDI and window-manager handles, so that every one is given back on
// every path.
#pragma once
#include <windows.h>

#include <utility>

namespace platform::win32 {

// A GDI object (bitmap, brush, font, pen) deleted when it goes.
template <typename T>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(T h) : h_(h) {}
  ~GdiObject() {
    if (h_) DeleteObject(h_);
  }
  GdiObject(GdiObject&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  GdiObject& operator=(GdiObject&& o) noexcept {
    if (this != &o) {
      if (h_) DeleteObject(h_);
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  T Get() const { return h_; }

 private:
  T h_ = nullptr;
};

// BeginPaint and EndPaint as one object.
class PaintDc {
 public:
  explicit PaintDc(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd_, &ps_); }
  ~PaintDc() { EndPaint(hwnd_, &ps_); }
  PaintDc(const PaintDc&) = delete;
  PaintDc& operator=(const PaintDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// The screen's DC, released when it goes.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() { ReleaseDC(nullptr, dc_); }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// A memory DC compatible with another, deleted when it goes.
class MemoryDc {
 public:
  explicit MemoryDc(HDC like) : dc_(CreateCompatibleDC(like)) {}
  ~MemoryDc() { DeleteDC(dc_); }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  HDC Get() const { return dc_; }

 private:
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

// A menu destroyed when it goes (unless handed to a window, which then owns it).
class UniqueMenu {
 public:
  UniqueMenu() = default;
  explicit UniqueMenu(HMENU h) : h_(h) {}
  ~UniqueMenu() {
    if (h_) DestroyMenu(h_);
  }
  UniqueMenu(UniqueMenu&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  UniqueMenu& operator=(UniqueMenu&& o) noexcept {
    if (this != &o) {
      if (h_) DestroyMenu(h_);
      h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
  }
  UniqueMenu(const UniqueMenu&) = delete;
  UniqueMenu& operator=(const UniqueMenu&) = delete;
  HMENU Get() const { return h_; }
  HMENU Release() { return std::exchange(h_, nullptr); }

 private:
  HMENU h_ = nullptr;
};

}  // namespace platform::win32
