// The editor's marks in the real exe, with the X server's mouse and keyboard: each kind
// drawn by its button or its letter and read back exactly through a quick save to BMP, a
// text typed with an ñ, a rectangle moved by its edge and deleted with Supr, and the mark
// buttons greyed with the pen on.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

constexpr POINT kTools{339 + 12, 24};
const imaging::Colour kRed = imaging::MakeColour(255, 0, 0);

POINT ToolAt(HWND editor, int left, int top) {
  POINT at{kTools.x + left + 11, kTools.y + top + 11};
  ClientToScreen(editor, &at);
  return at;
}

class EditorMarks : public CaptureSave {
 protected:
  void SetUp() override {
    CaptureSave::SetUp();
    Click(FindChild(main, L"Button", L".BMP"));
    editor = CutThePattern();
    ASSERT_NE(editor, nullptr) << "the editor did not open";
    const HWND picture = EditorPicture(editor);
    ASSERT_NE(picture, nullptr);
    origin = OnScreen(picture, {0, 0});
    base = imaging::ReadBmpFile(TempFolder() + "cseltemp.bmp");  // the cut, before any mark
  }
  POINT At(int x, int y) const { return {origin.x + x, origin.y + y}; }
  imaging::Picture Saved() {
    const std::string path = TempFolder() + "marcas.bmp";
    Type(ChildrenOfClass(editor, L"Edit").front(), win::Wide(path));
    Click(FindChild(editor, L"Button", L"Guardado Rapido"));
    EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
    pattern.Pump(300);
    return imaging::ReadBmpFile(path);
  }
  void Keys(const std::string& keys) {
    XKeys(keys);
    pattern.Pump(400);
  }
  void Drag(POINT from, POINT to) {
    XDrag(from, to);
    pattern.Pump(400);
  }
  HWND editor = nullptr;
  POINT origin{};
  imaging::Picture base;
};

// A new cut comes with the picture holding the keyboard: a tool's letter works at once,
// and goes nowhere near the quick-save box.
TEST_F(EditorMarks, TheEditorOpensWithThePictureHoldingTheKeyboard) {
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(editor) == EditorPicture(editor); })) << "the keyboard is elsewhere";
  const std::wstring path = TextOf(ChildrenOfClass(editor, L"Edit").front());
  Keys("b");  // "Tapar"
  Drag(At(10, 10), At(30, 20));
  EXPECT_EQ(TextOf(ChildrenOfClass(editor, L"Edit").front()), path) << "the letter went into the path";
  EXPECT_EQ(Saved().GetPixel(15, 15), kRed);
}

TEST_F(EditorMarks, EachKindDrawnAndSavedWithItsPixels) {
  XClickAt(ToolAt(editor, 128, 32));  // "Tapar", by its button
  pattern.Pump(300);
  Drag(At(10, 10), At(40, 30));
  Keys("m");  // the highlighter, by its letter
  Drag(At(50, 10), At(90, 30));
  Keys("f");
  Drag(At(10, 60), At(80, 60));
  Keys("n");
  XClickAt(At(150, 90));
  Keys("t");
  XClickAt(At(100, 40));
  Keys("H o l a Escape");
  XClickAt(At(20, 85));  // a text of an ñ alone
  Keys("ntilde Escape");
  pattern.Pump(300);
  SaveScreenshot("editor-marks");
  const imaging::Picture saved = Saved();
  ASSERT_EQ(saved.Width(), base.Width());
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 40; ++x) ASSERT_EQ(saved.GetPixel(x, y), kRed) << "the cover at " << x << "," << y;
  for (int y = 10; y < 30; ++y)
    for (int x = 50; x < 90; ++x)
      ASSERT_EQ(saved.GetPixel(x, y), imaging::MakeColour(imaging::RedOf(base.GetPixel(x, y)),
                                                          (imaging::GreenOf(base.GetPixel(x, y)) * 230 + 127) / 255, 0))
          << "the highlighter multiplies, in its yellow, at " << x << "," << y;
  EXPECT_EQ(saved.GetPixel(45, 60), kRed) << "the arrow's shaft";
  EXPECT_EQ(saved.GetPixel(139, 90), kRed) << "the disc, beside its number";
  int white = 0;
  for (int y = 84; y < 97; ++y)
    for (int x = 146; x < 155; ++x) white += saved.GetPixel(x, y) == imaging::kWhite;
  EXPECT_GT(white, 5) << "its number, white";
  const auto ink = [&](int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += saved.GetPixel(x, y) != base.GetPixel(x, y);
    return n;
  };
  EXPECT_GT(ink(100, 40, 160, 70), 40) << "the text's ink";
  EXPECT_GT(ink(20, 85, 40, 110), 10) << "the ñ typed from the X keyboard";
  for (const POINT away : {POINT{190, 5}, POINT{5, 110}, POINT{120, 110}})
    EXPECT_EQ(saved.GetPixel(away.x, away.y), base.GetPixel(away.x, away.y)) << "untouched at " << away.x << "," << away.y;
}

TEST_F(EditorMarks, ARectangleMovedByItsEdgeThenDeletedWithSupr) {
  XClickAt(At(150, 100));  // the keyboard, from the quick-save box to the picture
  Keys("r");
  Drag(At(20, 20), At(100, 80));
  Keys("s");
  Drag(At(20, 50), At(40, 55));  // by its left edge
  SaveScreenshot("editor-mark-moved");
  const imaging::Picture moved = Saved();
  EXPECT_EQ(moved.GetPixel(41, 70), kRed) << "its left edge, moved";
  EXPECT_EQ(moved.GetPixel(21, 50), base.GetPixel(21, 50)) << "nothing left where it was";
  Keys("Delete");
  const imaging::Picture deleted = Saved();
  for (int y = 0; y < deleted.Height(); ++y)
    for (int x = 0; x < deleted.Width(); ++x) ASSERT_EQ(deleted.GetPixel(x, y), base.GetPixel(x, y)) << x << "," << y;
}

TEST_F(EditorMarks, TheMarkButtonsAreGreyedWithThePenOn) {
  const HWND cover = ChildAt(editor, L"KelvoraSpeedButton", POINT{kTools.x + 128 + 11, kTools.y + 32 + 11});
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(IsWindowEnabled(cover));
  XClickAt(ToolAt(editor, 9, 56));  // the pen
  pattern.Pump(500);
  EXPECT_FALSE(IsWindowEnabled(cover));
  // Greyed, it keeps its shape: its picture still differs from the face.
  RECT r{};
  GetClientRect(cover, &r);
  int shape = 0;
  for (int y = 4; y < r.bottom - 4; ++y)
    for (int x = 4; x < r.right - 4; ++x) shape += ScreenPixel(OnScreen(cover, {x, y})) != GetSysColor(COLOR_BTNFACE);
  EXPECT_GT(shape, 40);
  SaveScreenshot("editor-marks-greyed");
  Keys("b");  // its letter does nothing either
  Drag(At(10, 10), At(40, 30));
  XClickAt(ToolAt(editor, 9, 56));  // the pen off again, for the stroke to end
  pattern.Pump(300);
  EXPECT_NE(Saved().GetPixel(20, 20), kRed);
}

}  // namespace

// A mark not saved: closing the main window asks, in Spanish, with "No" the default;
// "No" stays, "Sí" ends the program.
TEST_F(EditorMarks, QuittingWithAMarkNotSavedAsksFirst) {
  Keys("b");
  Drag(At(10, 10), At(30, 20));
  for (const wchar_t* answer : {L"&No", L"&S\u00ED"}) {
    PostMessageW(main, WM_CLOSE, 0, 0);  // as its close box does
    const HWND box = app.WaitForWindow(L"Kelvora", 10000, L"#32770");
    ASSERT_NE(box, nullptr) << "no question";
    pattern.Pump(300);
    SaveScreenshot("quit-question");
    EXPECT_EQ(MessageText(box), L"La selecci\u00F3n tiene cambios sin guardar. \u00BFSalir de todos modos?");
    ASSERT_NE(FindChild(box, L"Button", L"&No"), nullptr);
    Click(FindChild(box, L"Button", answer));
    WaitUntil([&] { return !IsWindow(box); });
    if (answer[1] == L'N') {
      pattern.Pump(500);
      EXPECT_TRUE(app.Running()) << "No stays in the program";
      EXPECT_TRUE(IsWindowVisible(main));
    }
  }
  DWORD status = 1;
  ASSERT_TRUE(app.WaitForExit(&status));
  EXPECT_EQ(status, 0u);
}
