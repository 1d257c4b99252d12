/*
 * Has the system allocate and format the message, then trims a copy and converts it to UTF-8, to
 * be returned or thrown.
 */
#include "system_error.h"

#include <memory>
#include <stdexcept>

#include "wide_string.h"

namespace win {

namespace {

struct LocalFreeDeleter {
  void operator()(wchar_t* text) const { LocalFree(text); }
};

}  // namespace

std::string SystemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  // Inserts such as %1 stay as they are, since no arguments are passed for them.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // Still null if the call failed, and then nothing is freed.
  const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(buffer);
  std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
  if (text.empty()) return "System Error.  Code: " + std::to_string(code);
  return Utf8(text);
}

// Call it straight after the failure: another system call may overwrite the code.
void FailWithLastError() { throw std::runtime_error(SystemMessage(GetLastError())); }

}  // namespace win
