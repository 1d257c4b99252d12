// UTF-8 inside the program, UTF-16 at the system's boundary.
#pragma once
#include <string>

namespace platform::win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

}  // namespace platform::win32
