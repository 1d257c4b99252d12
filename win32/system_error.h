// A failure of a system call, reported with the system's own text for its error code.
#pragma once
#include <windows.h>

#include <string>

namespace win {

// The system's text for an error code, without its line break; a code the system has no
// text for is named by its number.
std::string SystemMessage(DWORD code);

// Fails with the system's text for the calling thread's last error.
[[noreturn]] void FailWithLastError();

}  // namespace win
