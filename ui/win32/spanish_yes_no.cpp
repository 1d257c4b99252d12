#include "spanish_yes_no.h"

namespace ui::win32 {

SpanishYesNo::SpanishYesNo() : hook_(SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId())) {}

LRESULT CALLBACK SpanishYesNo::Hook(int code, WPARAM wp, LPARAM lp) {
  // At its activation the box has its buttons, and is not yet shown.
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wp);
    if (const HWND yes = GetDlgItem(box, IDYES)) SetWindowTextW(yes, L"&S\u00ED");
    if (const HWND no = GetDlgItem(box, IDNO)) SetWindowTextW(no, L"&No");
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace ui::win32
