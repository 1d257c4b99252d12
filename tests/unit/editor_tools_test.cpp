// The editor's colour effects, transforms and display sizes, through its buttons.
#include <gtest/gtest.h>

#include "forms/UPrinc.h"
#include "forms/UDlgGrados.h"
#include "forms/UDlgTamanio.h"
#include "forms/USel.h"
#include "forms/UTrazo.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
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
  // A left click on the pen button's picture.
  static void ClickPen() {
    FrmSel->Image1.MouseDown(ui::MouseButton::Left, 5, 5);
    FrmSel->Image1.MouseUp(ui::MouseButton::Left, 5, 5);
  }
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

  // Not an integer: the message after the snapshot, the picture kept, the tools back, and
  // no step: undo goes back past it to the picture before the turn.
  const auto white = AllPixels(MakePicture(20, 20, imaging::PixelFormat::Bit1, [](int, int) { return imaging::kWhite; }));
  const auto before = AllPixels(Held());
  FrmGrados->EdtGrados.SetText("5-");
  FrmSel->SpeedButton9.Click();
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "'5-' is not a valid integer value.");
  EXPECT_EQ(AllPixels(Held()), before);
  EXPECT_TRUE(FrmSel->SpeedButton9.Enabled());
  FrmSel->Historia.Wait();
  EXPECT_EQ(AllPixels(imaging::ReadBmpFile(InTemp("cseltemp.bmp"))), before)
      << "the snapshot was written before the failure";
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(AllPixels(Held()), white);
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
  EXPECT_EQ(p.GetPixel(50, 0), red) << "four pixels wide, reaching the edge";
  EXPECT_EQ(p.GetPixel(50, 4), imaging::kWhite);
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

// Widths 1 and 0 leave the bottom and right lines one beyond the picture; 5 draws where 4
// does, with a wider pen.
TEST_F(EditorToolsTest, FrameWidthsTable) {
  struct Case {
    const char* width;
    int top, left;  // rows and columns covered along the top and left edges
    bool bottomRightShow;
  };
  for (const Case c : {Case{"0", 1, 1, false}, Case{"1", 1, 1, false}, Case{"5", 5, 5, true}}) {
    SCOPED_TRACE(c.width);
    Hold(MakePicture(20, 10, imaging::PixelFormat::Bit24, [](int, int) { return imaging::kWhite; }));
    FrmTamanio->EdtTamanio.SetText(c.width);
    FrmSel->SpeedButton1.Click();
    const imaging::Picture& p = Held();
    int rows = 0, cols = 0;
    for (int y = 0; y < p.Height() / 2; ++y) rows += p.GetPixel(10, y) == imaging::kBlack;
    for (int x = 0; x < p.Width() / 2; ++x) cols += p.GetPixel(x, 5) == imaging::kBlack;
    EXPECT_EQ(rows, c.top);
    EXPECT_EQ(cols, c.left);
    EXPECT_EQ(p.GetPixel(10, 9) == imaging::kBlack, c.bottomRightShow);
    EXPECT_EQ(p.GetPixel(19, 5) == imaging::kBlack, c.bottomRightShow);
  }
}

// The pen tool on: only the pen, its width and its colour usable, the pen framed, the
// preview no longer offering a cut. Off again: every tool back.
TEST_F(EditorToolsTest, ThePenToolTakesTheToolsWhileOn) {
  Hold(MakePicture(20, 10, imaging::PixelFormat::Bit24, [](int, int) { return imaging::kWhite; }));
  ClickPen();
  EXPECT_TRUE(FrmSel->ModoLapiz);
  EXPECT_TRUE(FrmSel->SpeedButton10.Bordered());
  EXPECT_TRUE(FrmSel->Image1.Visible());
  for (ui::Control* c : std::initializer_list<ui::Control*>{&FrmSel->SpeedButton10, &FrmSel->SpeedButton14,
                                                            &FrmSel->SpeedButton15})
    EXPECT_TRUE(c->Enabled()) << c->Name();
  for (ui::Control* c : std::initializer_list<ui::Control*>{&FrmSel->SpeedButton1, &FrmSel->SpeedButton2,
                                                            &FrmSel->SpeedButton9, &FrmSel->SpeedButton11})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::No);

  ClickPen();
  EXPECT_FALSE(FrmSel->ModoLapiz);
  EXPECT_FALSE(FrmSel->SpeedButton10.Bordered());
  EXPECT_TRUE(FrmSel->SpeedButton1.Enabled());
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
}

// Strokes: the left button draws from where it went down; a click alone draws nothing; the
// right button neither starts nor ends a stroke; undo takes every stroke back at once.
TEST_F(EditorToolsTest, PenStrokesFollowTheLeftButton) {
  const imaging::Picture white = MakePicture(20, 10, imaging::PixelFormat::Bit24, [](int, int) { return imaging::kWhite; });
  Hold(white);
  FrmSel->SpeedButton5.Click();  // a command, so that undo has a snapshot to go back to
  const std::vector<imaging::Colour> before = AllPixels(Held());
  ClickPen();
  ui::Image& img = FrmSel->ImgSel;
  const ui::HeldButtons left{true, false, false};

  img.MouseDown(ui::MouseButton::Left, 3, 3);
  img.MouseUp(ui::MouseButton::Left, 3, 3);
  EXPECT_EQ(AllPixels(Held()), before) << "a click without moving";

  img.MouseMove({}, 8, 8);
  img.MouseDown(ui::MouseButton::Right, 1, 1);
  img.MouseMove({false, true, false}, 5, 1);
  EXPECT_EQ(AllPixels(Held()), before) << "the right button starts nothing";

  img.MouseDown(ui::MouseButton::Left, 2, 5);
  img.MouseUp(ui::MouseButton::Right, 2, 5);
  img.MouseMove(left, 6, 5);
  EXPECT_EQ(Held().GetPixel(2, 5), imaging::kBlack);
  EXPECT_EQ(Held().GetPixel(5, 5), imaging::kBlack);
  EXPECT_EQ(Held().GetPixel(6, 5), imaging::kWhite) << "the end point is left for the next segment";
  img.MouseMove(left, 6, 8);
  EXPECT_EQ(Held().GetPixel(6, 7), imaging::kBlack) << "the right release did not end the stroke";
  img.MouseMove(left, 30, 8);  // outside the control: drawn up to the edge
  EXPECT_EQ(Held().GetPixel(19, 8), imaging::kBlack);
  img.MouseUp(ui::MouseButton::Left, 30, 8);
  img.MouseMove({}, 10, 1);
  EXPECT_EQ(Held().GetPixel(15, 4), imaging::kWhite) << "no stroke after the release";

  FrmSel->Deshacer1.Click();
  EXPECT_EQ(AllPixels(Held()), before);
  EXPECT_EQ(Held().GetPen().width, 1);
  EXPECT_EQ(Held().GetPen().colour, imaging::kBlack);
  EXPECT_TRUE(FrmSel->ModoLapiz) << "undo leaves the tool as it was";
}

// The width dialog sets the pen only on a whole number and stays open otherwise; the
// colour dialog changes the pen only when confirmed. A frame's width carries to strokes.
TEST_F(EditorToolsTest, PenWidthAndColourDialogs) {
  Hold(MakePicture(40, 60, imaging::PixelFormat::Bit24, [](int, int) { return imaging::kWhite; }));
  EXPECT_EQ(FrmTrazo->Edit1.Text(), "1");
  EXPECT_EQ(FrmTrazo->GetBounds().left, 193);
  EXPECT_EQ(FrmTrazo->GetBounds().top, 108);
  bool stillOpen = false;
  backend.modalAnswers.push_back([&](ui::Form&) {
    FrmTrazo->Edit1.SetText("");
    FrmTrazo->Button1.Click();
    stillOpen = FrmTrazo->Visible();
    FrmTrazo->Edit1.SetText("");
    for (const char key : std::string("-7")) FrmTrazo->Edit1.KeyPress(key);
    FrmTrazo->Button1.Click();
  });
  FrmSel->SpeedButton14.Click();
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "'' is not a valid integer value.");
  EXPECT_EQ(Held().GetPen().width, 7) << "the sign is filtered out";
  EXPECT_FALSE(FrmTrazo->Visible());

  const imaging::Colour blue = imaging::MakeColour(0, 0, 200);
  backend.colourAnswers.push_back([&](ui::ColorDialog& d) {
    d.Colour = blue;
    return true;
  });
  FrmSel->SpeedButton15.Click();
  FrmSel->SpeedButton15.Click();  // cancelled
  EXPECT_EQ(Held().GetPen().colour, blue);

  FrmTamanio->EdtTamanio.SetText("10");
  FrmSel->SpeedButton1.Click();
  ClickPen();
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 10, 30);
  FrmSel->ImgSel.MouseMove({true, false, false}, 30, 30);
  int wide = 0;
  for (int y = 15; y < 45; ++y) wide += Held().GetPixel(20, y) == blue;
  EXPECT_EQ(wide, 10);
}

// An editor holding nothing: the first stroke draws on a white picture of the control's
// size.
TEST_F(EditorToolsTest, AStrokeOnAnEmptyEditorGivesAWhitePicture) {
  FrmSel->ImgSel.Picture().Clear();
  ClickPen();
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 1, 1);
  FrmSel->ImgSel.MouseMove({true, false, false}, 4, 1);
  EXPECT_EQ(Held().Width(), 330);
  EXPECT_EQ(Held().Height(), 320);
  EXPECT_EQ(Held().GetPixel(2, 1), imaging::kBlack);
  EXPECT_EQ(Held().GetPixel(2, 2), imaging::kWhite);
}

// A picture the pen cannot draw on (a JPEG held through "Abrir BMP"): the press fails once,
// and the moves after it start no stroke and bring no further message.
TEST_F(EditorToolsTest, APenThatCannotDrawFailsOnce) {
  imaging::WriteFileBytes(InTemp("foto.jpg"), imaging::EncodeJpeg(MakePicture(8, 6, imaging::PixelFormat::Bit24, Noise)));
  FrmSel->ImgSel.Picture().LoadFromFile(InTemp("foto.jpg"));
  ASSERT_EQ(FrmSel->ImgSel.Picture().Kind(), imaging::GraphicKind::Jpeg);
  ClickPen();
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 1, 1);
  for (int x = 2; x < 6; ++x) FrmSel->ImgSel.MouseMove({true, false, false}, x, 1);
  EXPECT_EQ(backend.messages.size(), 1u);
  EXPECT_FALSE(FrmSel->Trazando);
}
