// The marks of a recording on Windows: four thin topmost strips just outside the area,
// and a bar beside it with the time and "Detener". None of them takes the keyboard or
// stands inside the area, so the frames never show them. The stop button is read from
// the keys' state, since a recording's waits let no input through to the program.
#pragma once
#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "platform/recording.h"
#include "win32/handles.h"

namespace platform::win32 {

class RecordingMarksWindow : public RecordingMarks {
 public:
  explicit RecordingMarksWindow(const imaging::Rect& area);
  RecordingMarksWindow(const RecordingMarksWindow&) = delete;
  RecordingMarksWindow& operator=(const RecordingMarksWindow&) = delete;

  void ShowTime(const std::string& elapsed) override;
  bool StopAsked() override;
  bool Gone() override;

 private:
  static LRESULT CALLBACK BarProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  void PlaceFrame();
  void PaintBar(HDC dc);
  RECT ButtonRect() const;  // in the bar's client area

  imaging::Rect area_;
  HWND recorded_ = nullptr;                 // the window recorded, if it is one
  std::optional<imaging::Rect> monitor_;    // the monitor recorded, if it is one
  int dpi_ = 96;
  int stopWidth_ = 0;  // of "Detener", in the bar's font
  win::GdiObject<HFONT> font_;
  std::array<win::UniqueWindow, 4> frame_;
  win::UniqueWindow bar_;
  std::wstring time_;
  bool asked_ = false;
};

}  // namespace platform::win32
