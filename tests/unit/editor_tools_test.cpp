// The editor's colour effects, transforms and display sizes, through its buttons.
#include <gtest/gtest.h>

#include "forms/UPrinc.h"
#include "forms/UDlgGrados.h"
#include "forms/UDlgTamanio.h"
#include "forms/USel.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

namespace {

class EditorToolsTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    app->Run();
  }
  // The editor holding this picture, at its own size.
  void Hold(const imaging::Picture& p) {
    FrmSel->ImgSel.SetAutoSize(true);
    FrmSel->ImgSel.Picture().AssignBitmap(p);
  }
  const imaging::Picture& Held() const { return FrmSel->ImgSel.Picture().Bitmap(); }
};

}  // namespace

TEST_F(EditorToolsTest, ColourEffectsLeaveTheirFormats) {
  imaging::Picture p = MakePicture(3, 1, imaging::PixelFormat::Bit24, [](int x, int) {
    return x == 0 ? imaging::MakeColour(254, 255, 255) : x == 1 ? imaging::MakeColour(1, 1, 0) : imaging::kWhite;
  });
  Hold(p);
  FrmSel->SpeedButton13.Click();
  EXPECT_EQ(Held().GetPixel(0, 0), imaging::MakeColour(254, 254, 254)) << "764 / 3, the fraction dropped";
  EXPECT_EQ(Held().GetPixel(1, 0), imaging::kBlack);

  const imaging::Picture bw = MakePicture(4, 3, imaging::PixelFormat::Bit1, [](int x, int y) {
    return (x + y) % 2 ? imaging::kWhite : imaging::kBlack;
  });
  Hold(bw);
  FrmSel->SpeedButton2.Click();
  EXPECT_EQ(Held().Format(), imaging::PixelFormat::Bit1);
  EXPECT_EQ(AllPixels(Held()), AllPixels(bw));

  FrmSel->SpeedButton4.Click();
  EXPECT_EQ(Held().Format(), imaging::PixelFormat::Bit24);
  EXPECT_EQ(Held().GetPixel(0, 0), imaging::kWhite) << "black and white swapped";
  FrmSel->SpeedButton4.Click();
  EXPECT_EQ(AllPixels(Held()), AllPixels(bw));
  EXPECT_EQ(Held().Format(), imaging::PixelFormat::Bit24);

  FrmSel->SpeedButton3.Click();
  EXPECT_EQ(Held().Format(), imaging::PixelFormat::Bit8);
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(EditorToolsTest, QuarterTurnsAndMirrors) {
  const imaging::Picture p = MakePicture(3, 2, imaging::PixelFormat::Device, Noise);
  Hold(p);
  FrmSel->SpeedButton7.Click();  // a quarter anticlockwise: (x, y) goes to (y, W - 1 - x)
  ASSERT_EQ(Held().Width(), 2);
  ASSERT_EQ(Held().Height(), 3);
  EXPECT_EQ(Held().GetPixel(1, 2), p.GetPixel(0, 1));
  EXPECT_EQ(FrmSel->ImgSel.Width(), 2) << "the control takes the turned size";
  for (int i = 0; i < 3; ++i) FrmSel->SpeedButton7.Click();
  EXPECT_EQ(AllPixels(Held()), AllPixels(p)) << "four quarter turns";
  FrmSel->SpeedButton8.Click();
  FrmSel->SpeedButton7.Click();
  EXPECT_EQ(AllPixels(Held()), AllPixels(p));
  FrmSel->SpeedButton5.Click();
  EXPECT_EQ(Held().GetPixel(0, 0), p.GetPixel(2, 0));
  FrmSel->SpeedButton5.Click();
  FrmSel->SpeedButton6.Click();
  EXPECT_EQ(Held().GetPixel(0, 0), p.GetPixel(0, 1));
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(AllPixels(Held()), AllPixels(p)) << "undo takes back the last command";
}

TEST_F(EditorToolsTest, DisplaySizesStretchTheControlWithinBounds) {
  Hold(MakePicture(101, 51, imaging::PixelFormat::Device, Noise));
  FrmSel->SpeedButton11.Click();
  EXPECT_FALSE(FrmSel->ImgSel.AutoSize());
  EXPECT_TRUE(FrmSel->ImgSel.Stretch());
  EXPECT_EQ(FrmSel->ImgSel.GetBounds(), (ui::Bounds{0, 0, 202, 102}));
  FrmSel->SpeedButton12.Click();
  EXPECT_EQ(FrmSel->ImgSel.GetBounds(), (ui::Bounds{0, 0, 101, 51}));
  EXPECT_EQ(Held().Width(), 101) << "the pixels stay";

  // The grey scale covers the control's extent: after halving, the top-left quarter.
  FrmSel->SpeedButton12.Click();
  const imaging::Picture before = Held();
  FrmSel->SpeedButton13.Click();
  EXPECT_NE(Held().GetPixel(10, 10), before.GetPixel(10, 10));
  EXPECT_EQ(Held().GetPixel(60, 30), before.GetPixel(60, 30));

  // Halving never goes below a pixel, so doubling always brings the picture back...
  for (int i = 0; i < 10; ++i) FrmSel->SpeedButton12.Click();
  EXPECT_EQ(FrmSel->ImgSel.GetBounds(), (ui::Bounds{0, 0, 1, 1}));
  FrmSel->SpeedButton11.Click();
  EXPECT_EQ(FrmSel->ImgSel.GetBounds(), (ui::Bounds{0, 0, 2, 2}));
  // ...and doubling stops before a side leaves what a window can show.
  for (int i = 0; i < 40; ++i) FrmSel->SpeedButton11.Click();
  EXPECT_EQ(FrmSel->ImgSel.GetBounds(), (ui::Bounds{0, 0, 16384, 16384}));
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_TRUE(FrmSel->SpeedButton11.Enabled());
}

// The turn by degrees asks for the angle ("35" at first, kept between turns, "-" allowed).
TEST_F(EditorToolsTest, TheTurnByDegreesAsksForTheAngleAfterTheSnapshot) {
  EXPECT_EQ(FrmGrados->EdtGrados.Text(), "35");
  FrmGrados->EdtGrados.SetText("");
  for (const char key : std::string("-9x0")) FrmGrados->EdtGrados.KeyPress(key);
  EXPECT_EQ(FrmGrados->EdtGrados.Text(), "-90");

  const imaging::Picture square = MakePicture(5, 5, imaging::PixelFormat::Device, Noise);
  Hold(square);
  FrmGrados->EdtGrados.SetText("90");
  FrmSel->SpeedButton9.Click();
  EXPECT_EQ(backend.modalShows, (std::vector<std::string>{"FrmGrados"}));
  const imaging::Picture turned = Held();
  Hold(square);
  FrmSel->SpeedButton7.Click();
  EXPECT_EQ(AllPixels(turned), AllPixels(Held())) << "90 degrees on a square is the quarter turn left";

  Hold(MakePicture(20, 20, imaging::PixelFormat::Bit1, [](int, int) { return imaging::kWhite; }));
  FrmGrados->EdtGrados.SetText("45");
  FrmSel->SpeedButton9.Click();
  EXPECT_EQ(Held().Format(), imaging::PixelFormat::Bit1);
  EXPECT_EQ(Held().GetPixel(0, 0), imaging::kBlack) << "the corners come from outside the picture";
  EXPECT_EQ(Held().GetPixel(10, 10), imaging::kWhite);

  // Not an integer: the message after the snapshot, the picture kept, the tools back.
  const auto before = AllPixels(Held());
  FrmGrados->EdtGrados.SetText("5-");
  FrmSel->SpeedButton9.Click();
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "'5-' is not a valid integer value.");
  EXPECT_EQ(AllPixels(Held()), before);
  EXPECT_TRUE(FrmSel->SpeedButton9.Enabled());
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(AllPixels(Held()), before) << "the snapshot was written before the failure";
}

// The frame: width 4 on 100 x 60 runs along (2, 2) to (98, 58), in the colour chosen;
// the pen keeps both; cancelling the colour keeps the pen's colour.
TEST_F(EditorToolsTest, TheFrameRunsHalfItsWidthInFromTheEdges) {
  Hold(MakePicture(100, 60, imaging::PixelFormat::Bit24, [](int, int) { return imaging::kWhite; }));
  EXPECT_EQ(FrmTamanio->EdtTamanio.Text(), "4");
  const imaging::Colour red = imaging::MakeColour(200, 0, 0);
  backend.colourAnswers.push_back([&](ui::ColorDialog& d) {
    d.Colour = red;
    return true;
  });
  FrmSel->SpeedButton1.Click();
  EXPECT_EQ(backend.modalShows, (std::vector<std::string>{"FrmTamanio"}));
  const imaging::Picture& p = Held();
  EXPECT_EQ(p.GetPixel(50, 2), red) << "top line";
  EXPECT_EQ(p.GetPixel(50, 58), red) << "bottom line";
  EXPECT_EQ(p.GetPixel(2, 30), red) << "left line";
  EXPECT_EQ(p.GetPixel(98, 30), red) << "right line";
  EXPECT_EQ(p.GetPixel(50, 30), imaging::kWhite) << "the inside stays";
  EXPECT_EQ(p.GetPen().width, 4);
  EXPECT_EQ(p.GetPen().colour, red);

  // An empty editor: a white picture of the control's size, framed.
  FrmSel->ImgSel.Picture().Clear();
  FrmSel->ImgSel.SetBounds({0, 0, 30, 20});
  FrmTamanio->EdtTamanio.SetText("1");
  FrmSel->SpeedButton1.Click();  // the colour dialog cancelled
  EXPECT_EQ(Held().Width(), 30);
  EXPECT_EQ(Held().GetPixel(0, 0), imaging::kBlack);
  EXPECT_EQ(Held().GetPixel(15, 10), imaging::kWhite);
}
