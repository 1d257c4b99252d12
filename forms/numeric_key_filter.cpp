/*
 * Judges one key without seeing the field's text, so with allowMinus a "-" passes anywhere, even
 * twice.
 */
#include "numeric_key_filter.h"

namespace {

constexpr char kBackspace = 8;
// Ctrl with a letter arrives as its alphabet position: V is 22.
constexpr char kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24;

}  // namespace

void FiltroTeclaNumerica(char& key, bool allowMinus) {
  const bool digit = key >= '0' && key <= '9';
  const bool editing = key == kBackspace || key == kCtrlA || key == kCtrlC || key == kCtrlV || key == kCtrlX;
  if (digit || editing || (allowMinus && key == '-')) return;
  key = 0;
}
