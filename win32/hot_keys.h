// The numbers of the program's hot keys, by which the main window tells their presses
// apart.
#pragma once

namespace win {

inline constexpr int kCaptureKeyId = 1;
inline constexpr int kRecordKeyId = 2;

}  // namespace win
