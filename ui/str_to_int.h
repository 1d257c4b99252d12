// The decimal integer conversion that every numeric field's text goes through when it is
// used: an optional sign and digits within 32 bits (leading and trailing blanks allowed),
// or a failure "'<text>' is not a valid integer value".
#pragma once
#include <string>

namespace ui {

int StrToInt(const std::string& text);

}  // namespace ui
