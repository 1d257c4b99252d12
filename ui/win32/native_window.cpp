/*
 * Ties a window handle to its C++ object through the window's user data. Windows made by CreateOwn
 * run Procedure, which binds the object at WM_NCCREATE, hands messages to Handle and unbinds at
 * WM_NCDESTROY. Windows made by CreateSystem keep the system's procedure and are bound after
 * creation, so their notifications arrive by way of the parent, whose RouteToChild finds the
 * child's object.
 */
#include "native_window.h"

#include <exception>
#include <set>

#include "ui/application.h"
#include "win32/system_error.h"

namespace ui::win32 {

namespace {

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void RegisterOnce(const wchar_t* className, WNDPROC procedure) {
  static std::set<std::wstring> registered;
  if (registered.count(className)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = procedure;
  wc.hInstance = Instance();
  wc.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(1));
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  // Win32 takes a system colour's index plus one in place of a brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) win::FailWithLastError();
  // Noted only after success, so a failed registration is tried again at the next window.
  registered.insert(className);
}

}  // namespace

std::wstring WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  // The extra place is for the terminating null that GetWindowTextW writes; the resize below drops
  // it.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

COLORREF FaceColour(int colour) { return colour < 0 ? GetSysColor(COLOR_BTNFACE) : static_cast<COLORREF>(colour); }

void TakeMessageTimeNow(HWND window) {
  // A posted message carries the time it was posted; taking it makes that the thread's.
  // A message of its own, so that the look-up takes no other (a filter of 0 to 0 would
  // take whatever came first, a close among them).
  static const UINT now = RegisterWindowMessageW(L"KelvoraMessageTimeNow");
  PostMessageW(window, now, 0, 0);
  MSG taken;
  PeekMessageW(&taken, window, now, now, PM_REMOVE);
}

NativeWindow::~NativeWindow() {
  if (hwnd_) {
    // Unbound before the destruction: the derived parts are already gone, so messages sent by
    // DestroyWindow must not find this object.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// Takes the user data for the object without a check, so the window must be one bound here or have
// its user data at zero.
NativeWindow* NativeWindow::From(HWND hwnd) {
  return hwnd ? reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

NativeWindow* NativeWindow::OwnFrom(HWND hwnd) {
  // The class's procedure is compared, not the window's, so one of our windows still counts after
  // it has been subclassed.
  if (!hwnd || reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC)) != &NativeWindow::Procedure) return nullptr;
  return From(hwnd);
}

void NativeWindow::CreateOwn(const wchar_t* className, DWORD exStyle, DWORD style, const std::wstring& text, int x,
                             int y, int w, int h, HWND parent, HMENU menuOrId) {
  RegisterOnce(className, &NativeWindow::Procedure);
  // Messages reach Handle before this call returns, so whatever Handle uses must be set up first.
  // Procedure fills hwnd_ from the `this` passed here.
  if (!CreateWindowExW(exStyle, className, text.c_str(), style, x, y, w, h, parent, menuOrId, Instance(), this))
    win::FailWithLastError();
}

void NativeWindow::CreateSystem(const wchar_t* className, DWORD exStyle, DWORD style, const std::wstring& text,
                                int x, int y, int w, int h, HWND parent, int id) {
  hwnd_ = CreateWindowExW(exStyle, className, text.c_str(), style, x, y, w, h, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
  if (!hwnd_) win::FailWithLastError();
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT NativeWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT routed = 0;
  if (RouteToChild(msg, wp, lp, routed)) return routed;
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

bool NativeWindow::RouteToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // Holds for WM_COMMAND and the colour requests; for WM_DRAWITEM lp points to a structure, and
  // the handle is taken from there.
  const HWND child = reinterpret_cast<HWND>(lp);
  switch (msg) {
    case WM_COMMAND:
      // A menu or accelerator command has no control handle and is left to the caller.
      if (child == nullptr) return false;
      if (NativeWindow* w = From(child)) {
        w->Command(HIWORD(wp));
        result = 0;
        return true;
      }
      return false;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      NativeWindow* w = From(item->hwndItem);
      if (!w) return false;
      w->DrawItem(*item);
      result = TRUE;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The control's own brush comes first, then this window's; with neither, the request goes on
      // unanswered.
      if (NativeWindow* w = From(child)) {
        if (HBRUSH brush = w->ControlColour(reinterpret_cast<HDC>(wp))) {
          result = reinterpret_cast<LRESULT>(brush);
          return true;
        }
      }
      if (HBRUSH brush = ControlColour(reinterpret_cast<HDC>(wp))) {
        result = reinterpret_cast<LRESULT>(brush);
        return true;
      }
      return false;
    default: return false;
  }
}

LRESULT CALLBACK NativeWindow::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  NativeWindow* self = From(hwnd);
  // Some messages come before WM_NCCREATE, such as WM_GETMINMAXINFO, and others after the
  // unbinding; neither has an object.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    // The window is going by itself, so the destructor must find no handle to destroy.
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  // An exception must not unwind through the system's frames that called this procedure.
  try {
    return self->Handle(msg, wp, lp);
  } catch (const std::exception& failure) {
    Application::Instance().HandleException(failure);
    return 0;
  }
}

}  // namespace ui::win32
