// The system's message box answers in the system's language; the program speaks Spanish
// throughout, so while one of these lives the question boxes of this thread say "Sí" and
// "No" on their buttons, whatever language the system has.
#pragma once
#include <windows.h>

#include "win32/handles.h"

namespace ui::win32 {

class SpanishYesNo {
 public:
  SpanishYesNo();
  SpanishYesNo(const SpanishYesNo&) = delete;
  SpanishYesNo& operator=(const SpanishYesNo&) = delete;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  win::UniqueHook hook_;
};

}  // namespace ui::win32
