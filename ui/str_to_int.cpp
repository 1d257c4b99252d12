#include "str_to_int.h"

#include <cctype>
#include <stdexcept>

namespace ui {

int StrToInt(const std::string& text) {
  const auto fail = [&text] { return std::runtime_error("'" + text + "' is not a valid integer value"); };
  std::size_t i = 0, end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  bool negative = false;
  if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == end) throw fail();
  long long value = 0;
  for (; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) throw fail();
    value = value * 10 + (text[i] - '0');
    if (value > 2147483648LL) throw fail();
  }
  if (negative) value = -value;
  if (value > 2147483647LL || value < -2147483648LL) throw fail();
  return static_cast<int>(value);
}

}  // namespace ui
