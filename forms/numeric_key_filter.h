// The key filter of every numeric field: digits pass, and "-" where a field takes a
// sign; Backspace and the clipboard keys (Ctrl+A, C, V, X) pass so that the text can be
// edited as in any field. Everything else is discarded (set to 0).
#pragma once

void FiltroTeclaNumerica(char& key, bool allowMinus);
