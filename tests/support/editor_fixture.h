// The whole program headless with a noise screen to capture, and a cut of it taken into
// the editor, for the tests of the editor's commands.
#pragma once
#include <vector>

#include "folder_fixture.h"
#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "test_pictures.h"

namespace testsupport {

class EditorWithCutTest : public ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    grabber.screen = MakePicture(100, 80, imaging::PixelFormat::Device, Noise);
    platform.desktop.virtualScreen = {200, 160};  // the preview is half of it: the capture's size
    ASSERT_TRUE(Start());
    app->Run();
  }
  void CaptureAndCut() {
    FrmPrinc->BtnCapturar.Click();
    FrmPrinc->Img.MouseDown(ui::MouseButton::Left, 5, 5);
    FrmPrinc->Img.MouseUp(ui::MouseButton::Left, 25, 20);  // 40 x 30 at (10, 10)
  }
  // The editor's picture, pixel by pixel.
  std::vector<imaging::Colour> Held() const { return AllPixels(FrmSel->ImgSel.Picture().Bitmap()); }
};

}  // namespace testsupport
