// The editor's tools in the real exe, used with the system's mouse: a pen stroke lands
// where the pointer went, and every kind of command leaves its picture on screen
// (a screenshot after each, for looking at).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "capture_fixture.h"
#include "user_input.h"
#include "win32/handles.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

// The tools' panels as designed at 96 DPI: the tools panel and the effects panel, each
// 12 pixels into the tools column at the window's right.
constexpr POINT kTools{339 + 12, 24};
constexpr POINT kEffects{339 + 12, 144};

HWND Tool(HWND editor, POINT panel, int left, int top) {
  return ChildAt(editor, L"KelvoraSpeedButton", POINT{panel.x + left + 11, panel.y + top + 11});
}

// The pen's button, greyed while a command's dialog is open, is flat as the other greyed
// tools are: no bevel at its edges.
void ExpectPenButtonFlat(HWND editor, const char* while_) {
  const HWND pen = ChildAt(editor, L"KelvoraPanel", POINT{kTools.x + 9 + 11, kTools.y + 56 + 11});
  ASSERT_NE(pen, nullptr);
  EXPECT_FALSE(IsWindowEnabled(pen)) << while_;
  RECT r{};
  GetClientRect(pen, &r);
  for (const POINT at : {POINT{0, 0}, POINT{1, 1}, POINT{r.right - 1, r.bottom - 1}, POINT{r.right - 2, r.bottom - 2}})
    EXPECT_EQ(ScreenPixel(OnScreen(pen, at)), GetSysColor(COLOR_BTNFACE)) << while_ << " at " << at.x << "," << at.y;
}

// A dialog of the program: its button pressed with the mouse.
void Answer(const KelvoraProcess& app, const wchar_t* caption, const wchar_t* className, const wchar_t* button) {
  const HWND dialog = app.WaitForWindow(caption, 10000, className);
  ASSERT_NE(dialog, nullptr) << "no dialog";
  Click(FindChild(dialog, L"Button", button));
  for (int i = 0; i < 100 && IsWindowVisible(dialog); ++i) Sleep(50);
}

// A dialog of the program answered from the keyboard, as a user does with Enter or Escape.
void AnswerByKey(const KelvoraProcess& app, const wchar_t* caption, const char* key, const PatternWindow& pump) {
  const HWND dialog = app.WaitForWindow(caption, 10000);
  ASSERT_NE(dialog, nullptr) << "no dialog";
  XKeys(key);
  for (int i = 0; i < 100 && IsWindowVisible(dialog); ++i) pump.Pump(50);
  EXPECT_FALSE(IsWindowVisible(dialog)) << win::Utf8(caption) << " took no " << key;
}

}  // namespace

TEST_F(CaptureSave, ThePenDrawsWhereTheMouseGoesAndEveryCommandShows) {
  const HWND editor = CutThePattern();
  ASSERT_NE(editor, nullptr) << "the editor did not open";
  const HWND picture = EditorPicture(editor);
  ASSERT_NE(picture, nullptr);
  const POINT origin = OnScreen(picture, {0, 0});

  // The pen on, from its picture on the pen button; a stroke across the middle.
  Click(ChildAt(editor, L"KelvoraImage", POINT{kTools.x + 9 + 11, kTools.y + 56 + 11}));
  pattern.Pump(300);
  SaveScreenshot("editor-pen-on");
  EXPECT_FALSE(IsWindowEnabled(Tool(editor, kEffects, 8, 8))) << "the effects are off while the pen is on";
  // Its width, in the dialog at its designed place on the screen.
  Click(Tool(editor, kTools, 32, 56));
  const HWND width = app.WaitForWindow(L"Trazo del Lapiz", 10000);
  ASSERT_NE(width, nullptr);
  RECT at{};
  GetWindowRect(width, &at);
  EXPECT_EQ(at.left, 193);
  EXPECT_EQ(at.top, 108);
  pattern.Pump(300);
  SaveScreenshot("editor-pen-width");
  Type(ChildrenOfClass(width, L"Edit").front(), L"3");
  Click(FindChild(width, L"Button", L"Aplicar"));
  for (int i = 0; i < 100 && IsWindowVisible(width); ++i) pattern.Pump(50);
  ASSERT_FALSE(IsWindowVisible(width));

  const POINT from{origin.x + 20, origin.y + 100}, to{origin.x + 180, origin.y + 100};
  const POINT midway{origin.x + 100, origin.y + 100}, edge{origin.x + 100, origin.y + 101};
  const POINT beside{origin.x + 100, origin.y + 110};
  ASSERT_NE(ScreenPixel(midway), RGB(0, 0, 0)) << "the stroke would not show";
  DragWithMouse(from, to, [] {});
  pattern.Pump(300);
  SaveScreenshot("editor-pen-stroke");
  EXPECT_EQ(ScreenPixel(midway), RGB(0, 0, 0)) << "the stroke is where the pointer went";
  EXPECT_EQ(ScreenPixel(edge), RGB(0, 0, 0)) << "three pixels wide";
  EXPECT_NE(ScreenPixel(beside), RGB(0, 0, 0));
  Click(ChildAt(editor, L"KelvoraImage", POINT{kTools.x + 9 + 11, kTools.y + 56 + 11}));
  pattern.Pump(300);
  EXPECT_TRUE(IsWindowEnabled(Tool(editor, kEffects, 8, 8)));

  // Every kind of command, through its button, each looked at on screen.
  struct Command {
    POINT panel;
    int left, top;
    const char* shot;
  };
  const Command commands[] = {
      {kEffects, 32, 8, "grey"},      {kEffects, 56, 8, "256-colours"},   {kEffects, 80, 8, "negative"},
      {kEffects, 8, 40, "mirror"},    {kEffects, 32, 40, "flip"},         {kEffects, 56, 40, "turn-left"},
      {kEffects, 80, 40, "turn-right"}, {kEffects, 8, 8, "black-white"}, {kTools, 8, 32, "double"},
      {kTools, 32, 32, "halve"},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.shot);
    Click(Tool(editor, c.panel, c.left, c.top));
    pattern.Pump(300);
    SaveScreenshot(std::string("editor-") + c.shot);
  }
  // The frame (its width dialog, then the system's colour dialog, cancelled) and the turn
  // by degrees (its angle dialog).
  Click(Tool(editor, kTools, 8, 8));
  ASSERT_NE(app.WaitForWindow(L"Tamaño", 10000), nullptr);
  pattern.Pump(300);
  ExpectPenButtonFlat(editor, "the frame's dialog open");
  ASSERT_NO_FATAL_FAILURE(AnswerByKey(app, L"Tamaño", "Return", pattern));
  pattern.Pump(300);
  SaveScreenshot("editor-colour-dialog");
  ASSERT_NO_FATAL_FAILURE(Answer(app, L"Color", L"#32770", L"Cancel"));
  pattern.Pump(300);
  SaveScreenshot("editor-frame");
  Click(Tool(editor, kEffects, 104, 40));
  ASSERT_NE(app.WaitForWindow(L"Grados", 10000), nullptr);
  pattern.Pump(300);
  ExpectPenButtonFlat(editor, "the turn's dialog open");
  ASSERT_NO_FATAL_FAILURE(AnswerByKey(app, L"Grados", "Escape", pattern));
  pattern.Pump(300);
  SaveScreenshot("editor-turn-35");
  PostMessageW(editor, WM_CLOSE, 0, 0);
}
