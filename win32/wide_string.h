// UTF-8 inside the program, UTF-16 at the system's boundary.
#pragma once
#include <string>

namespace win {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

}  // namespace win
