// Saves one after another as a user makes them, about a second apart, from both windows
// and from a sequence: every one confirmed and its file there. Just after a close Wine may
// still hold a new file for a moment, as a scanner does on Windows; no save may fail for it.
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

namespace {

namespace fs = std::filesystem;

// Quick saves of a window onto the same name, the first with no file there: each
// confirmed, each writing a file of the picture's size.
void SaveAgainAndAgain(const KelvoraProcess& app, const PatternWindow& pump, HWND window, const wchar_t* button,
                       const std::string& path, int times, int width, int height) {
  fs::remove(fs::u8path(path));
  for (int i = 0; i < times; ++i) {
    pump.Pump(400);  // about a user's pace
    Click(FindChild(window, L"Button", button));
    EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.") << "save " << i + 1 << " of " << times;
    const imaging::Picture saved = imaging::ReadBmpFile(path);
    EXPECT_EQ(saved.Width(), width) << "save " << i + 1;
    EXPECT_EQ(saved.Height(), height) << "save " << i + 1;
  }
}

}  // namespace

TEST_F(CaptureSave, QuickSavesInARowFromBothWindowsAllSucceed) {
  ASSERT_TRUE(CaptureScreen());
  Click(FindChild(main, L"Button", L".BMP"));
  const std::string mainFile = TempFolder() + "kelvora-streak-main.bmp";
  Type(ChildrenOfClass(main, L"Edit").back(), win::Wide(mainFile));
  SaveAgainAndAgain(app, pattern, main, L"Guardado rapido", mainFile, 12, GetSystemMetrics(SM_CXSCREEN),
                    GetSystemMetrics(SM_CYSCREEN));

  const HWND editor = CutThePattern();
  ASSERT_NE(editor, nullptr);
  const std::string editorFile = TempFolder() + "kelvora-streak-editor.bmp";
  Type(ChildrenOfClass(editor, L"Edit").front(), win::Wide(editorFile));
  const imaging::Picture cut = imaging::ReadBmpFile(TempFolder() + "cseltemp.bmp");
  SaveAgainAndAgain(app, pattern, editor, L"Guardado Rapido", editorFile, 12, cut.Width(), cut.Height());
}

// A sequence of many ticks into the design-time folder, which a new profile lacks: the
// folder is made at the start and every tick's file is there, with no message.
TEST_F(CaptureSave, ASequenceOfManyTicksWritesEveryFileIntoAFolderItMade) {
  std::error_code ec;
  fs::remove_all(L"C:\\Temp", ec);
  ASSERT_FALSE(fs::exists(L"C:\\Temp", ec));
  Click(FindChild(main, L"Button", L".BMP"));
  PressKeys(main, {VK_F10, VK_RIGHT, VK_DOWN, VK_RETURN});  // Opciones, Captura Secuencial
  const HWND settings = app.WaitForWindow(L"Configurar Captura Secuencial", 10000);
  ASSERT_NE(settings, nullptr);
  Click(FindChild(settings, L"Button", L"X Cantidad de Imagenes"));
  pattern.Pump(300);
  Type(FindChild(settings, L"Edit", L"50"), L"12");
  Type(FindChild(settings, L"Edit", L"2"), L"1");  // the interval
  ASSERT_NO_FATAL_FAILURE(RunLimitedSequence(settings, 30000));
  for (int n = 100; n < 112; ++n) {
    const std::string file = "C:\\Temp\\CapturaN" + std::to_string(n) + ".bmp";
    EXPECT_EQ(imaging::ReadBmpFile(file).Width(), GetSystemMetrics(SM_CXSCREEN)) << n;
  }
  EXPECT_FALSE(fs::exists(L"C:\\Temp\\CapturaN112.bmp", ec)) << "twelve images, no more";
  EXPECT_EQ(VisibleWindowOf(app.Id(), [](HWND w) { return ClassOf(w) == L"#32770"; }), nullptr) << "no message";
}
