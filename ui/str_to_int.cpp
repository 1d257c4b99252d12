/*
 * Gathers the digits in 64 bits, so that the range is tested before the number is narrowed to int.
 */
#include "str_to_int.h"

#include <stdexcept>

namespace ui {

bool TryStrToInt(const std::string& text, int& value) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  if (i == text.size()) return false;
  long long n = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
    // One above the largest int, so that "-2147483648" passes; leaving here also keeps n from
    // overflowing on a long text.
    if (n > 2147483648LL) return false;
  }
  if (negative) n = -n;
  if (n > 2147483647LL) return false;
  value = static_cast<int>(n);
  return true;
}

int StrToInt(const std::string& text) {
  int value = 0;
  if (!TryStrToInt(text, value)) throw std::runtime_error("'" + text + "' is not a valid integer value");
  return value;
}

}  // namespace ui
