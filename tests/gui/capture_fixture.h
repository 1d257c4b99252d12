// What the tests of the real exe's capture and editor share: the program started with a
// pattern window on screen, its working files, its message boxes, and the system's own
// JPEG decoder for reading back what it saved.
#pragma once
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "imaging/picture.h"
#include "pattern_window.h"
#include "process_fixture.h"

// The colour of a point of the screen.
COLORREF ScreenPixel(POINT at);
// The editor's picture control (null when there is none), and a point of a window on
// the screen.
HWND EditorPicture(HWND editor);
POINT OnScreen(HWND window, POINT at);
// The temporary folder, ending with a separator.
std::string TempFolder();
// Sets an edit field's text as typing would end up.
void Type(HWND edit, const std::wstring& text);
// The text of a message box.
std::wstring MessageText(HWND box);
// A message box of the program: returns its text and presses OK.
std::wstring AnswerMessage(const KelvoraProcess& app);
// Waits until the working capture file is newer than `after` and reads it.
bool ReadCapture(const std::filesystem::file_time_type& after, imaging::Picture& out, const PatternWindow& pump);
// Clicks the pattern window with the X server's pointer until it, not the program, has
// the keyboard; whether it has it in the end.
bool FocusThePattern(const PatternWindow& pattern);
// When the working capture file was last written.
std::filesystem::file_time_type Stamp();
// The picture's block at (left, top) equals the pattern.
::testing::AssertionResult Holds(const imaging::Picture& shot, int left, int top, const imaging::Picture& pattern);
// A file of the container format (GUID_ContainerFormatJpeg, ...Png) as the system's
// imaging component reads it, in 32-bit pixels; false if it reads no such file.
bool DecodeWithSystem(const std::wstring& path, const GUID& container, imaging::Picture& out);

class CaptureSave : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A capture through the real button, shown in the preview: false if none came.
  bool CaptureScreen();
  // A capture and a drag with the mouse around the pattern in the preview: the editor
  // holding the pattern window, or null.
  HWND CutThePattern(const std::function<void()>& beforeRelease = [] {});
  // Pumps the pattern window's messages until `done` holds or the time is out; whether it
  // holds at the end.
  bool WaitUntil(const std::function<bool()>& done, int ms = 5000) const;
  // The sequence settings applied, "Si" and "Iniciar" clicked: the window hides while the
  // limited sequence runs and is back within `ms`.
  void RunLimitedSequence(HWND settings, int ms);

  KelvoraProcess app;
  HWND main = nullptr;
  HWND capture = nullptr;
  PatternWindow pattern{600, 300, 200, 120, RECT{20, 30, 80, 70}};
};
