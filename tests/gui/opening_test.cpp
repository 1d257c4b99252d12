// Opening a picture in the real exe, as a user does: the system's open dialog from the
// menu with the program's preview pane beside the file list, a file picked in the list
// and its name typed, and the picture in the preview at its own size.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"

namespace {

imaging::Picture Stripes() {
  imaging::Picture p(300, 200, imaging::Layout24());
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) p.SetPixel(x, y, x < 100 ? imaging::MakeColour(200, 30, 30) : x < 200 ? imaging::kWhite : imaging::MakeColour(30, 30, 200));
  return p;
}

// Picks `file` through the opening the keys reach, as a user does: the folder typed where
// the name goes, the file clicked in the list (the pane gives its size), then its name
// typed and "Open". Ends with the picture in the preview at its own size, in the
// working file.
void OpenThroughTheDialog(const KelvoraProcess& app, HWND main, const PatternWindow& pattern, const std::vector<WORD>& keys, const std::string& folder,
                          const std::string& file, const imaging::Picture& picture, const std::string& shot) {
  PressKeys(main, keys);
  const HWND dialog = app.WaitForWindow(L"Open", 10000, L"#32770");
  ASSERT_NE(dialog, nullptr) << "no open dialog";
  pattern.Pump(500);
  const HWND name = ChildrenOfClass(dialog, L"Edit").front();
  Type(name, win::Wide(folder));
  PressKeys(name, {VK_RETURN});
  pattern.Pump(800);
  const HWND list = ChildrenOfClass(dialog, L"SysListView32").front();
  POINT first{30, 9};  // the list's first (and only) entry
  ClientToScreen(list, &first);
  ClickAt(first);
  pattern.Pump(800);
  SaveScreenshot("open-dialog-" + shot);
  const std::wstring size = std::to_wstring(picture.Width()) + L" x " + std::to_wstring(picture.Height());
  HWND sizeText = nullptr;
  for (HWND s : ChildrenOfClass(dialog, L"Static"))
    if (TextOf(s) == size) sizeText = s;
  EXPECT_NE(sizeText, nullptr) << "the preview pane gives the picked picture's size";

  Type(name, win::Wide(file));
  Click(FindChild(dialog, L"Button", L"&Open"));
  const HWND preview = ChildrenOfClass(main, L"KelvoraImage").front();
  RECT r{};
  for (int i = 0; i < 200 && r.right != picture.Width(); ++i) {
    pattern.Pump(50);
    GetClientRect(preview, &r);
  }
  pattern.Pump(300);
  SaveScreenshot("opened-" + shot);
  EXPECT_EQ(r.right, picture.Width()) << "the preview at the picture's own size";
  EXPECT_EQ(r.bottom, picture.Height());
  const imaging::Picture working = imaging::DecodeBmp(imaging::ReadFileBytes(TempFolder() + "ctemp.bmp"));
  EXPECT_TRUE(Holds(working, 0, 0, picture));
}

}  // namespace

TEST_F(CaptureSave, AbrirBmpShowsThePickedPictureWithAPreviewInTheDialog) {
  const std::string folder = TempFolder() + "kelvora-abrir";
  CreateDirectoryW(win::Wide(folder).c_str(), nullptr);
  const std::string file = folder + "\\rayas.bmp";
  const imaging::Picture picture = Stripes();
  imaging::WriteBmpFile(file, picture);
  OpenThroughTheDialog(app, main, pattern, {VK_F10, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, folder, file, picture, "bmp");  // Archivo, past Copiar, Abrir BMP
}

// "Abrir PNG", the fifth item of "Archivo", with the picture of a PNG in the dialog's pane.
TEST_F(CaptureSave, AbrirPngShowsThePickedPictureWithAPreviewInTheDialog) {
  const std::string folder = TempFolder() + "kelvora-abrir-png";
  CreateDirectoryW(win::Wide(folder).c_str(), nullptr);
  const std::string file = folder + "\\rayas.png";
  const imaging::Picture picture = Stripes();
  imaging::WriteFileBytes(file, imaging::EncodePng(picture));
  OpenThroughTheDialog(app, main, pattern, {VK_F10, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, folder, file, picture, "png");
}
