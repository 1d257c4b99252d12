#include "str_to_int.h"

#include <stdexcept>

namespace ui {

int StrToInt(const std::string& text) {
  const auto fail = [&text] { return std::runtime_error("'" + text + "' is not a valid integer value"); };
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  if (i == text.size()) throw fail();
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') throw fail();
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) throw fail();
  }
  if (negative) value = -value;
  if (value > 2147483647LL) throw fail();
  return static_cast<int>(value);
}

}  // namespace ui
