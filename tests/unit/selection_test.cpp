// The rubber band over the preview and the cut into the editor, headless, over real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace fs = std::filesystem;
using testsupport::AllPixels;
using ui::MouseButton;

namespace {

constexpr ui::HeldButtons kLeftHeld{true, false, false};
constexpr ui::HeldButtons kNoneHeld{};

class SelectionTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    grabber.screen = testsupport::MakePicture(1024, 768, imaging::PixelFormat::Device, testsupport::Noise);
    ASSERT_TRUE(Start());
    app->Run();
    FrmPrinc->BtnCapturar.Click();  // preview 512 x 384 over the 1024 x 768 screen: half size
    ASSERT_TRUE(FrmPrinc->CBExiste.Checked());
  }
  void Drag(int x1, int y1, int x2, int y2, MouseButton button = MouseButton::Left) {
    FrmPrinc->Img.MouseDown(button, x1, y1);
    FrmPrinc->Img.MouseMove(button == MouseButton::Left ? kLeftHeld : kNoneHeld, x2, y2);
    FrmPrinc->Img.MouseUp(button, x2, y2);
  }
  const imaging::Picture& Preview() const { return FrmPrinc->Img.Picture().Bitmap(); }
  const imaging::Picture& Editor() const { return FrmSel->ImgSel.Picture().Bitmap(); }
  // The capture's pixels of the region, black where it has none, read pixel by pixel.
  std::vector<imaging::Colour> Region(int left, int top, int w, int h) const {
    const imaging::Picture& screen = grabber.screen;
    std::vector<imaging::Colour> r;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < screen.Width() && y < screen.Height();
        r.push_back(inside ? screen.GetPixel(x, y) : imaging::kBlack);
      }
    return r;
  }
  void ExpectCut(int left, int top, int w, int h, const std::string& what) const {
    EXPECT_EQ(Editor().Width(), w) << what;
    EXPECT_EQ(Editor().Height(), h) << what;
    EXPECT_EQ(AllPixels(Editor()), Region(left, top, w, h)) << what;
  }
};

}  // namespace

// One drag cuts at full resolution whatever the view: twice the control's size at half
// size, the same at real size; in either direction.
TEST_F(SelectionTest, ADragCutsTheRegionAtFullResolutionIntoTheEditor) {
  Drag(10, 20, 110, 70);
  ExpectCut(20, 40, 200, 100, "half size");
  EXPECT_TRUE(FrmSel->Visible());
  EXPECT_TRUE(FrmSel->ImgSel.AutoSize());
  EXPECT_EQ(FrmSel->ImgSel.Width(), 200);
  EXPECT_EQ(imaging::DecodeBmp(imaging::ReadFileBytes(InTemp("cseltemp.bmp"))).Width(), 200);
  EXPECT_EQ((std::vector<int>{FrmPrinc->SelX1, FrmPrinc->SelX2, FrmPrinc->SelY1, FrmPrinc->SelY2}),
            (std::vector<int>{0, 0, 0, 0}));

  FrmPrinc->RgVista.SetItemIndex(1);
  ASSERT_TRUE(FrmPrinc->VistaReal);
  const int shown = FrmSel->TimesBroughtToFront();
  Drag(110, 70, 10, 20);
  ExpectCut(10, 20, 100, 50, "real size, dragged backwards");
  EXPECT_EQ(FrmSel->TimesBroughtToFront(), shown + 1) << "an editor already shown comes to the front";
}

// The band is drawn into the preview's picture and erased by drawing it again; neither the
// working capture file nor a save of the preview holds it.
TEST_F(SelectionTest, TheBandIsDrawnIntoThePreviewAndErasedExactly) {
  const auto before = AllPixels(Preview());
  FrmPrinc->Img.MouseDown(MouseButton::Left, 10, 10);
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{20, 20, 0, 0})) << "after a new picture the band starts at 0, 0";
  FrmPrinc->Img.MouseMove(kLeftHeld, 30, 30);
  FrmPrinc->Img.MouseUp(MouseButton::Left, 30, 30);
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{20, 20, 60, 60})) << "the band stays after the release";
  EXPECT_NE(AllPixels(Preview()), before);
  EXPECT_EQ(AllPixels(imaging::DecodeBmp(imaging::ReadFileBytes(InTemp("ctemp.bmp")))), AllPixels(grabber.screen));

  FrmPrinc->RgFormato.SetItemIndex(0);
  FrmPrinc->BtnGuardar.Click();
  EXPECT_EQ(AllPixels(imaging::DecodeBmp(imaging::ReadFileBytes(InDocuments("captura.bmp")))), AllPixels(grabber.screen))
      << "a save leaves the band out";

  // A press at the band's end erases it and draws an empty one: the preview is as it was.
  FrmPrinc->Img.MouseDown(MouseButton::Left, 30, 30);
  EXPECT_EQ(AllPixels(Preview()), before);
}

// A click on the preview (what brings the window forward), a press and release on one
// column or row, a release whose press was not on the preview, and a release after the
// drag lost the mouse enclose nothing the user chose: the band goes, and the editor's
// picture and its undo snapshot stay as they were.
TEST_F(SelectionTest, AReleaseThatEnclosesNoPixelKeepsTheEditorsWork) {
  Drag(10, 20, 110, 70);
  const auto work = AllPixels(Editor());
  const auto snapshot = imaging::ReadFileBytes(InTemp("cseltemp.bmp"));
  const auto preview = AllPixels(Preview());
  struct Case {
    const char* what;
    std::function<void()> release;
  } const cases[] = {
      {"a click", [&] { Drag(40, 30, 40, 30); }},
      {"one column", [&] { Drag(40, 30, 40, 90); }},
      {"one row", [&] { Drag(40, 30, 90, 30); }},
      {"a release with no press", [&] { FrmPrinc->Img.MouseUp(MouseButton::Left, 25, 15); }},
      {"a press at x = 0, released at one point", [&] { Drag(0, 30, 0, 30); }},
      {"a release after the drag lost the mouse", [&] {
         FrmPrinc->Img.MouseDown(MouseButton::Left, 40, 30);
         FrmPrinc->Img.MouseMove(kLeftHeld, 90, 60);
         FrmPrinc->Img.CaptureLost();
         FrmPrinc->Img.MouseUp(MouseButton::Left, 90, 60);
       }},
  };
  for (const Case& c : cases) {
    c.release();
    EXPECT_EQ(AllPixels(Editor()), work) << c.what;
    EXPECT_EQ(imaging::ReadFileBytes(InTemp("cseltemp.bmp")), snapshot) << c.what;
    EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{0, 0, 0, 0})) << c.what;
    EXPECT_NE(AllPixels(Preview()), preview) << c.what << ": the first drag's band is gone";
    EXPECT_EQ((std::vector<int>{FrmPrinc->SelX1, FrmPrinc->SelX2, FrmPrinc->SelY1, FrmPrinc->SelY2}),
              (std::vector<int>{0, 0, 0, 0})) << c.what;
  }
  // With every band gone the preview is the capture again, and the next drag cuts.
  EXPECT_EQ(AllPixels(Preview()), AllPixels(imaging::DecodeBmp(imaging::ReadFileBytes(InTemp("ctemp.bmp")))));
  Drag(0, 0, 20, 10);
  ExpectCut(0, 0, 40, 20, "a drag from the control's corner");
  // A 0-byte file, which may exist, still reads as an empty picture.
  imaging::WriteFileBytes(InTemp("cseltemp.bmp"), {});
  FrmSel->ImgSel.Picture().LoadFromFile(InTemp("cseltemp.bmp"));
  EXPECT_TRUE(Editor().Empty());
}

TEST_F(SelectionTest, EdgeCasesOfTheDrag) {
  // The right button starts and ends a drag, but its moves do not stretch the band.
  Drag(10, 10, 60, 40, MouseButton::Right);
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{20, 20, 0, 0}));
  ExpectCut(20, 20, 100, 60, "right button");

  // A second press moves the band's start, the cut still starts at the first press.
  FrmPrinc->Img.MouseDown(MouseButton::Left, 20, 20);
  FrmPrinc->Img.MouseDown(MouseButton::Right, 5, 5);
  EXPECT_EQ(FrmPrinc->RectSel.left, 10);
  FrmPrinc->Img.MouseUp(MouseButton::Left, 50, 40);
  ExpectCut(40, 40, 60, 40, "second press");

  // Beyond the control's edges (the mouse is captured): the full size, black outside.
  Drag(-10, -5, 230, 170);
  ExpectCut(-20, -10, 480, 350, "beyond the edges");
  EXPECT_EQ(Editor().GetPixel(0, 0), imaging::kBlack);
}

TEST_F(SelectionTest, NothingHappensWhileTheCaptureFlagIsClear) {
  Drag(10, 10, 30, 30);
  const auto band = FrmPrinc->RectSel;
  const auto pixels = AllPixels(Preview());
  FrmSel->Hide();
  FrmPrinc->CBExiste.SetChecked(false);
  Drag(50, 50, 90, 90);
  EXPECT_EQ(FrmPrinc->RectSel, band);
  EXPECT_EQ(AllPixels(Preview()), pixels);
  EXPECT_EQ(FrmPrinc->SelX1, 0);
  EXPECT_FALSE(FrmSel->Visible());
}

// Without the working capture file the cut fails with the reader's message; the editor
// stays hidden and the drag's corners stay for the next release.
TEST_F(SelectionTest, AMissingCaptureFileIsReportedAndTheCornersKept) {
  FrmSel->Hide();
  fs::remove(InTemp("ctemp.bmp"));
  Drag(30, 10, 10, 40);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text.rfind("Cannot open file \"", 0), 0u) << backend.messages[0].text;
  EXPECT_EQ(backend.messages[0].kind, ui::MessageKind::Error);
  EXPECT_FALSE(FrmSel->Visible());
  EXPECT_EQ((std::vector<int>{FrmPrinc->SelX1, FrmPrinc->SelX2, FrmPrinc->SelY1, FrmPrinc->SelY2}),
            (std::vector<int>{10, 30, 10, 40}));
}

// Whatever came before (openings, window and whole-screen captures, view changes), the
// band lies under the pointer's path on the shown picture, and the cut is the picture's
// pixels under the band: also when a whole-screen capture is shrunk into a control kept
// at half an earlier, smaller picture.
TEST_F(SelectionTest, TheCutIsWhatTheBandEnclosesAfterAnyOrderOfEvents) {
  const imaging::Picture opened = testsupport::MakePicture(300, 200, imaging::PixelFormat::Bit24, testsupport::Noise);
  imaging::WriteFileBytes(InDocuments("abierta.png"), imaging::EncodePng(opened));
  grabber.object = testsupport::MakePicture(250, 180, imaging::PixelFormat::Device, testsupport::Noise);
  const std::map<std::string, std::function<void()>> steps{
      {"open", [&] {
         backend.fileAnswers.push_back([&](ui::FileDialog& d) {
           d.FileName = InDocuments("abierta.png");
           return true;
         });
         FrmPrinc->AbrirPNG1.Click();
       }},
      {"screen", [] {
         FrmPrinc->RgTipoCaptura.SetItemIndex(0);
         FrmPrinc->BtnCapturar.Click();
       }},
      {"window", [] {
         FrmPrinc->RgTipoCaptura.SetItemIndex(1);
         FrmPrinc->BtnCapturar.Click();
       }},
      {"total", [] { FrmPrinc->RgVista.ClickItem(0); }},
      {"real", [] { FrmPrinc->RgVista.ClickItem(1); }},
  };
  const std::vector<std::vector<std::string>> orders{
      {"open", "total", "screen"},  // 1024 x 768 shrunk into 150 x 100
      {"window", "total", "screen"},
      {"screen", "real", "screen"},
      {"open", "screen", "real", "total"},
      {"window", "real", "open"},
      {"open", "total", "window", "total", "screen", "total"},
  };
  for (const auto& order : orders) {
    std::string what;
    for (const std::string& step : order) {
      steps.at(step)();
      what += step + " ";
    }
    ASSERT_TRUE(backend.messages.empty()) << what;
    const imaging::Picture& shown = Preview();
    const int w = FrmPrinc->Img.Width(), h = FrmPrinc->Img.Height();
    // The shown pixel at (x, y) averages the picture's pixels from (x·W/w, y·H/h) on.
    const auto under = [&](int x, int y) {
      return imaging::Rect{x * shown.Width() / w, y * shown.Height() / h, 0, 0};
    };
    Drag(3, 4, 40, 30);
    const imaging::Rect band = FrmPrinc->RectSel;
    EXPECT_EQ(band.left, under(3, 4).left) << what;
    EXPECT_EQ(band.top, under(3, 4).top) << what;
    EXPECT_EQ(band.right, under(40, 30).left) << what;
    EXPECT_EQ(band.bottom, under(40, 30).top) << what;
    const imaging::Picture capture = imaging::DecodeBmp(imaging::ReadFileBytes(InTemp("ctemp.bmp")));
    imaging::Picture enclosed(band.right - band.left, band.bottom - band.top, capture.GetLayout());
    enclosed.CopyRect({0, 0, enclosed.Width(), enclosed.Height()}, capture, band);
    EXPECT_EQ(AllPixels(Editor()), AllPixels(enclosed)) << what;
    FrmPrinc->Img.MouseDown(MouseButton::Left, 40, 30);  // the band erased for the next order
    FrmPrinc->Img.MouseUp(MouseButton::Left, 40, 30);
  }
}
