// The decimal integer conversion that every numeric field's text goes through when it is
// used: an optional minus sign and decimal digits within 32 bits, nothing else (no blank,
// no plus sign: what a paste lets into a field must not pass for a number), or a failure
// "'<text>' is not a valid integer value".
#pragma once
#include <string>

namespace ui {

int StrToInt(const std::string& text);
// The same conversion without the failure: false, and `value` untouched, for a text that
// is no integer.
bool TryStrToInt(const std::string& text, int& value);

}  // namespace ui
