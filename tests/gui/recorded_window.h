// A window of the test to be recorded: it shows a counter of hundredths of a second since
// it opened, as a row of bits, and a block that moves with it, repainted as the counter
// goes on. What it shows for a count is known, so every frame recorded can be read for
// its count and compared with what the window showed then, pixel for pixel.
#pragma once
#include <windows.h>

#include <optional>

#include "imaging/picture.h"

class RecordedWindow {
 public:
  static constexpr int kWidth = 240, kHeight = 160;
  // Where a pointer may rest without covering the counter or the block's path.
  static constexpr POINT kQuietSpot{150, 36};

  RecordedWindow(int left, int top);
  ~RecordedWindow();
  RecordedWindow(const RecordedWindow&) = delete;
  RecordedWindow& operator=(const RecordedWindow&) = delete;

  HWND Window() const { return window_; }
  RECT OnScreen() const;
  // Lets it count and paint.
  void Pump(DWORD milliseconds) const;

  // What it shows at a count.
  static imaging::Picture At(int count);
  // The count a picture of it shows; none when its bits are not the counter's. A lossy
  // recording's bits are read within `tolerance` of their colours.
  static std::optional<int> CountIn(const imaging::Picture& shown, int tolerance = 0);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Tick();

  ULONGLONG start_ = GetTickCount64();
  int count_ = 0;
  HWND window_ = nullptr;
};
