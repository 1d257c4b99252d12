// The main job in the real exe under Wine: a capture through the real button, of the
// screen and of the window under the pointer, and a quick save read back by the system's
// own JPEG and PNG decoders.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

TEST_F(CaptureSave, InstantScreenCaptureHoldsTheScreenAndTheWindowCaptureTheWindow) {
  auto before = Stamp();
  Click(capture);
  imaging::Picture shot;
  ASSERT_TRUE(ReadCapture(before, shot, pattern)) << "no working capture file";
  EXPECT_EQ(shot.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(shot.Height(), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_TRUE(Holds(shot, 600, 300, pattern.Composite()));
  for (int i = 0; i < 100 && !IsWindowVisible(main); ++i) pattern.Pump(50);
  EXPECT_TRUE(IsWindowVisible(main)) << "the main window comes back";
  SaveScreenshot("capture-total");

  // The window under the pointer: first the pattern window itself, then the control in it.
  // The click on the button leaves the pointer there, so the capture waits a second for
  // the pointer to be put over the target.
  Click(FindChild(main, L"Button", L"Objeto bajo el raton"));
  Click(FindChild(main, L"Button", L"Por tiempo"));
  Type(FindChild(main, L"Edit", L"10"), L"1");
  const std::pair<POINT, const imaging::Picture*> targets[] = {{{790, 410}, &pattern.Composite()},
                                                               {{640, 350}, &pattern.ChildPattern()}};
  for (const auto& [point, expected] : targets) {
    pattern.Pump(300);
    before = Stamp();
    Click(capture);
    SetCursorPos(point.x, point.y);
    ASSERT_TRUE(ReadCapture(before, shot, pattern));
    EXPECT_EQ(shot.Width(), expected->Width());
    EXPECT_EQ(shot.Height(), expected->Height());
    EXPECT_TRUE(Holds(shot, 0, 0, *expected)) << "pointer at " << point.x << "," << point.y << " got 0,0 = " << std::hex
                                                << shot.GetPixel(0, 0) << " wanted " << expected->GetPixel(0, 0);
    for (int i = 0; i < 100 && !IsWindowVisible(main); ++i) pattern.Pump(50);
  }
  SetCursorPos(5, 5);
  pattern.Pump(500);
  SaveScreenshot("capture-real");
}

// With no delay at all the capture still shows none of the program's windows: where the
// main window and the editor (closed by the capture) stood, the capture holds the
// desktop, round after round.
TEST_F(CaptureSave, ACaptureWithNoDelayHoldsNoneOfTheProgramsWindows) {
  Click(FindChild(main, L"Button", L"Por tiempo"));
  Type(FindChild(main, L"Edit", L"10"), L"0");
  RECT pattern_{};
  GetWindowRect(pattern.Window(), &pattern_);
  for (int round = 1; round <= 3; ++round) {
    const HWND editor = CutThePattern();
    ASSERT_NE(editor, nullptr) << "the editor did not open, round " << round;
    RECT window{}, edited{}, both{};
    GetWindowRect(main, &window);
    GetWindowRect(editor, &edited);
    UnionRect(&both, &window, &edited);
    const auto before = Stamp();
    Click(FindChild(main, L"Button", L"Iniciar"));
    imaging::Picture shot;
    ASSERT_TRUE(ReadCapture(before, shot, pattern)) << "no capture, round " << round;
    const imaging::Colour desktop = shot.GetPixel(5, 5);
    int shown = 0;
    for (int y = both.top + 4; y < both.bottom; y += 8)
      for (int x = both.left + 4; x < both.right; x += 8) {
        const POINT at{x, y};
        if (PtInRect(&pattern_, at) || x >= shot.Width() || y >= shot.Height() - 40) continue;
        shown += shot.GetPixel(x, y) != desktop;
      }
    EXPECT_EQ(shown, 0) << "points of the windows in the capture, round " << round;
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    pattern.Pump(300);
  }
}

TEST_F(CaptureSave, QuickSaveWritesAJpegTheSystemReads) {
  ASSERT_TRUE(CaptureScreen());
  const std::string file = TempFolder() + "kelvora-quick-save.jpg";
  std::filesystem::remove(std::filesystem::u8path(file));
  const HWND path = ChildrenOfClass(main, L"Edit").back();
  Type(path, win::Wide(file));
  Click(FindChild(main, L"Button", L"Guardado rapido"));
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
  imaging::Picture read;
  ASSERT_TRUE(DecodeWithSystem(win::Wide(file), GUID_ContainerFormatJpeg, read));
  EXPECT_EQ(read.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(read.Height(), GetSystemMetrics(SM_CYSCREEN));

  // Saved again onto the same name: replaced, no question.
  Click(FindChild(main, L"Button", L"Guardado rapido"));
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");

  // Save As shows the system's dialog with the proposed name.
  PressKeys(main, {VK_F10, VK_DOWN, VK_RETURN});
  const HWND dialog = app.WaitForWindow(L"Save As", 5000);
  ASSERT_NE(dialog, nullptr) << "no Save As dialog";
  pattern.Pump(500);
  SaveScreenshot("save-as");
  EXPECT_NE(FindChild(dialog, L"Edit", L"Captura"), nullptr) << "the proposed name";
  Click(FindChild(dialog, L"Button", L"Cancel"));
  for (int i = 0; i < 100 && IsWindow(dialog); ++i) pattern.Pump(50);
  EXPECT_FALSE(IsWindow(dialog));
  for (int i = 0; i < 100 && !IsWindowEnabled(main); ++i) pattern.Pump(50);
}

// ".PNG" clicked, then the quick save: the system's own decoder reads the capture's exact
// pixels, at the screen's size.
TEST_F(CaptureSave, QuickSaveInPngWritesTheCaptureTheSystemReadsExactly) {
  ASSERT_TRUE(CaptureScreen());
  const std::string file = TempFolder() + "kelvora-quick-save.png";
  std::filesystem::remove(std::filesystem::u8path(file));
  Click(FindChild(main, L"Button", L".PNG"));
  Type(ChildrenOfClass(main, L"Edit").back(), win::Wide(file));
  Click(FindChild(main, L"Button", L"Guardado rapido"));
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
  imaging::Picture read;
  ASSERT_TRUE(DecodeWithSystem(win::Wide(file), GUID_ContainerFormatPng, read));
  EXPECT_EQ(read.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(read.Height(), GetSystemMetrics(SM_CYSCREEN));
  const imaging::Picture held = imaging::DecodeBmp(imaging::ReadFileBytes(TempFolder() + "ctemp.bmp"));
  EXPECT_TRUE(Holds(read, 0, 0, held));
}

// After a capture the view selector takes the user's clicks: real size (the box scrolls),
// then half size (it fits again, and the scroll bars go), twice.
TEST_F(CaptureSave, TheViewSelectorTakesClicksAfterACapture) {
  ASSERT_TRUE(CaptureScreen());
  const HWND preview = ChildrenOfClass(main, L"KelvoraImage").front();
  const auto previewWidth = [&] {
    RECT r{};
    GetWindowRect(preview, &r);
    return r.right - r.left;
  };
  const HWND box = ChildrenOfClass(main, L"KelvoraScrollBox").front();
  const auto bars = [&] { return GetWindowLongPtrW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
  const HWND real = FindChild(main, L"Button", L"Tamaño real");
  const HWND total = FindChild(main, L"Button", L"Tamaño Total");
  for (int round = 1; round <= 2; ++round) {
    Click(real);
    for (int i = 0; i < 40 && SendMessageW(real, BM_GETCHECK, 0, 0) != BST_CHECKED; ++i) pattern.Pump(50);
    EXPECT_EQ(SendMessageW(real, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(previewWidth(), GetSystemMetrics(SM_CXSCREEN)) << "the capture at its real size";
    EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL) << "the box scrolls over the real size";
    SaveScreenshot("view-real");
    Click(total);
    for (int i = 0; i < 40 && SendMessageW(total, BM_GETCHECK, 0, 0) != BST_CHECKED; ++i) pattern.Pump(50);
    SaveScreenshot("view-total");
    EXPECT_EQ(SendMessageW(total, BM_GETCHECK, 0, 0), BST_CHECKED);
    for (int i = 0; i < 40 && previewWidth() != GetSystemMetrics(SM_CXSCREEN) / 2; ++i) pattern.Pump(50);
    EXPECT_EQ(previewWidth(), GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_EQ(bars(), 0) << "scroll bars over a preview that fits, round " << round;
  }
}

TEST_F(CaptureSave, AFailureInAHandlerIsShownAndTheProgramGoesOn) {
  Click(FindChild(main, L"Button", L"Por tiempo"));
  pattern.Pump(200);
  Type(FindChild(main, L"Edit", L"10"), L"x");
  Click(capture);
  EXPECT_EQ(AnswerMessage(app), L"'x' is not a valid integer value.");
  for (int i = 0; i < 100 && !IsWindowVisible(main); ++i) pattern.Pump(50);
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_TRUE(app.Running());
}

// The editor left behind the main window, or minimised, comes forward with the keyboard
// from "Ventanas > Seleccion", round after round, as a user brings it back.
TEST_F(CaptureSave, SeleccionBringsTheEditorForwardWithTheKeyboard) {
  const HWND editor = CutThePattern();
  ASSERT_NE(editor, nullptr) << "the editor did not open";
  RECT r{};
  GetWindowRect(main, &r);
  const POINT caption{r.left + 60, r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  for (int round = 1; round <= 3; ++round) {
    if (round == 3) {
      PostMessageW(editor, WM_SYSCOMMAND, SC_MINIMIZE, 0);  // as its minimise box does
      ASSERT_TRUE(WaitUntil([&] { return IsIconic(editor) != FALSE; }));
    }
    XClickAt(caption);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; })) << "the main window is not in front";
    XKeys("F10 Right Right Down Return");  // Ventanas, Seleccion
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor; })) << "the editor stays behind, round " << round;
    EXPECT_FALSE(IsIconic(editor)) << "round " << round;
    pattern.Pump(300);
    XKeys("F10");
    EXPECT_TRUE(WaitUntil([&] { return InMenuMode(editor); })) << "the editor has not the keyboard, round " << round;
    XKeys("Escape Escape");
    WaitUntil([&] { return !InMenuMode(editor); });
  }
  SaveScreenshot("editor-forward");
}

namespace {

HWND VisibleTooltipOf(DWORD pid) {
  return VisibleWindowOf(pid, [](HWND w) { return _wcsicmp(ClassOf(w).c_str(), L"tooltips_class32") == 0; });
}

}  // namespace

// As a user does it: a capture, a drag over the preview with the mouse around the pattern
// window, and the editor shows exactly that window; a tool's hint shows on hovering.
TEST_F(CaptureSave, ADragOverThePreviewCutsTheRegionIntoTheEditor) {
  const HWND editor = CutThePattern([] { SaveScreenshot("band"); });
  ASSERT_NE(editor, nullptr) << "the editor did not open";
  const imaging::Picture cut =
      imaging::DecodeBmp(imaging::ReadFileBytes(TempFolder() + "cseltemp.bmp"));
  ASSERT_EQ(cut.Width(), 200);
  ASSERT_EQ(cut.Height(), 120);
  EXPECT_TRUE(Holds(cut, 0, 0, pattern.Composite()));
  SaveScreenshot("editor-cut");

  // The turn by degrees, at its place in the effects panel: its hint.
  POINT tool{339 + 12 + 104 + 11, 144 + 40 + 11};
  ClientToScreen(editor, &tool);
  MoveMouseTo(tool);
  HWND tip = nullptr;
  for (int i = 0; i < 60 && !tip; ++i) {
    pattern.Pump(50);
    tip = VisibleTooltipOf(app.Id());
  }
  ASSERT_NE(tip, nullptr) << "no hint";
  EXPECT_EQ(TextOf(tip), L"Rotar X grados");
  SaveScreenshot("editor-hint");

  // Undo (Edicion, Deshacer Un Paso) right after the cut: the cut itself; then the
  // editor's quick save writes it.
  PressKeys(editor, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});
  pattern.Pump(500);
  const std::string saved = TempFolder() + "kelvora-editor-save.jpg";
  std::error_code ec;
  std::filesystem::remove(std::filesystem::u8path(saved), ec);
  Type(ChildrenOfClass(editor, L"Edit").front(), win::Wide(saved));
  Click(FindChild(editor, L"Button", L"Guardado Rapido"));
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
  imaging::Picture read;
  ASSERT_TRUE(DecodeWithSystem(win::Wide(saved), GUID_ContainerFormatJpeg, read));
  EXPECT_EQ(read.Width(), 200);
  EXPECT_EQ(read.Height(), 120);
  // A name ending in ".png" holds PNG, whatever format is chosen.
  const std::string png = TempFolder() + "kelvora-editor-save.png";
  Type(ChildrenOfClass(editor, L"Edit").front(), win::Wide(png));
  Click(FindChild(editor, L"Button", L"Guardado Rapido"));
  EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
  EXPECT_TRUE(DecodeWithSystem(win::Wide(png), GUID_ContainerFormatPng, read));
  PostMessageW(editor, WM_CLOSE, 0, 0);
}
