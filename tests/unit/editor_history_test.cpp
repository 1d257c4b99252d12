// The editor's history through its real commands: every change of the picture a step,
// undo and redo through all of them exactly (size, format, pixels), a new step dropping
// the steps ahead, the items greyed with nothing in their direction, the pen the user
// chose kept, the selection file the snapshot before each command.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/UCapCon.h"
#include "forms/UDlgGrados.h"
#include "forms/UDlgTamanio.h"
#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "forms/UTrazo.h"
#include "imaging/bmp.h"
#include "imaging/colour_effects.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"
#include "imaging/transforms.h"
#include "support/editor_fixture.h"
#include "support/test_pictures.h"

namespace {

using testsupport::AllPixels;
using testsupport::MakePicture;

struct Shown {
  int width, height;
  imaging::PixelFormat format;
  std::vector<imaging::Colour> pixels;
  bool operator==(const Shown&) const = default;
};

Shown Of(const imaging::Picture& p) { return {p.Width(), p.Height(), p.Format(), AllPixels(p)}; }

class EditorHistoryTest : public testsupport::EditorWithCutTest {
 protected:
  void SetUp() override {
    EditorWithCutTest::SetUp();
    CaptureAndCut();
    states = {Now()};
  }
  Shown Now() const { return Of(FrmSel->ImgSel.Picture().Bitmap()); }
  // A step of the editor, and the picture it should give, worked out on its own from
  // the one before.
  void Step(const std::function<void()>& command, const std::function<void(imaging::Picture&)>& expected) {
    imaging::Picture p = FrmSel->ImgSel.Picture().Bitmap();
    expected(p);
    command();
    states.resize(at + 1);
    states.push_back(Of(p));
    ++at;
  }
  void Stroke(int x0, int y0, int x1, int y1) {
    FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, x0, y0);
    FrmSel->ImgSel.MouseMove({true, false, false}, x1, y1);
    FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, x1, y1);
  }
  static void ClickPen() {
    FrmSel->Image1.MouseDown(ui::MouseButton::Left, 5, 5);
    FrmSel->Image1.MouseUp(ui::MouseButton::Left, 5, 5);
  }
  void Undo() {
    FrmSel->Deshacer1.Click();
    if (at > 0) --at;
  }
  void Redo() {
    FrmSel->Rehacer1.Click();
    if (at + 1 < states.size()) ++at;
  }
  ::testing::AssertionResult AsExpected() const {
    const Shown now = Now();
    if (now == states[at] && FrmSel->Deshacer1.Enabled() == (at > 0) &&
        FrmSel->Rehacer1.Enabled() == (at + 1 < states.size()))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at state " << at << " of " << states.size() << ": " << now.width << "x"
                                         << now.height << (now == states[at] ? "" : ", another picture");
  }

  std::vector<Shown> states;
  std::size_t at = 0;
};

}  // namespace

// Effects, a transform that changes the size, a reduction to 1 bit, a turn by degrees, a
// frame, a paste of another size, openings of a BMP and of a JPEG, a new cut and pen
// strokes: each one step,
// each given back exactly by undo and again by redo; a new step after an undo drops the
// steps ahead.
TEST_F(EditorHistoryTest, EveryStepIsGivenBackExactlyBothWays) {
  const imaging::Picture other = MakePicture(13, 7, imaging::PixelFormat::Bit24, testsupport::Noise);
  const std::string opened = InDocuments("abierta.bmp");
  imaging::WriteBmpFile(opened, MakePicture(9, 11, imaging::PixelFormat::Bit8, testsupport::Noise));
  const auto negative = [] { FrmSel->SpeedButton4.Click(); };
  Step(negative, [](imaging::Picture& p) { imaging::Negativo(p, p); });
  Step([] { FrmSel->SpeedButton7.Click(); }, [](imaging::Picture& p) { imaging::Rotar90Izquierda(p, p); });
  Step([] { FrmSel->SpeedButton2.Click(); }, [](imaging::Picture& p) { imaging::ReduceColours(p, imaging::PixelFormat::Bit1); });
  Step(
      [] {
        FrmGrados->EdtGrados.SetText("180");
        FrmSel->SpeedButton9.Click();
      },
      [](imaging::Picture& p) {
        imaging::Picture turned;
        imaging::RotarGrados(p, turned, 180);
        p.Assign(std::move(turned));
      });
  // A frame 4 wide, the colour dialog cancelled: the pen's black.
  Step(
      [] {
        FrmTamanio->EdtTamanio.SetText("4");
        FrmSel->SpeedButton1.Click();
      },
      [](imaging::Picture& p) {
        p.SetPenWidth(4);
        const int r = p.Width() - 2, b = p.Height() - 2;
        for (const auto& [x0, y0, x1, y1] : {std::array{2, 2, r, 2}, std::array{2, b, r, b}, std::array{2, 2, 2, b},
                                             std::array{r, 2, r, b}}) {
          p.MoveTo(x0, y0);
          p.LineTo(x1, y1);
        }
      });
  // Another program's picture on the clipboard, pasted.
  const std::vector<std::uint8_t> png = imaging::EncodePng(other);
  platform.clipboard.held = platform::ClipboardPicture{platform::ClipboardFormat::Png, png};
  Step([] { FrmSel->Pegar1Click(); }, [&](imaging::Picture& p) { p.Assign(imaging::DecodePng(png)); });
  backend.fileAnswers.push_back([&](ui::FileDialog& d) {
    d.FileName = opened;
    return true;
  });
  Step([] { FrmSel->Abrir1.Click(); }, [&](imaging::Picture& p) { p.Assign(imaging::ReadBmpFile(opened)); });
  const std::string photo = InDocuments("foto.jpg");
  imaging::WriteFileBytes(photo, imaging::EncodeJpeg(MakePicture(12, 10, imaging::PixelFormat::Bit24, testsupport::Noise)));
  backend.fileAnswers.push_back([&](ui::FileDialog& d) {
    d.FileName = photo;
    return true;
  });
  Step([] { FrmSel->AbrirJPG1.Click(); }, [&](imaging::Picture& p) {
    imaging::Picture decoded = imaging::DecodeJpeg(imaging::ReadFileBytes(photo));
    decoded.SetPixelFormat(imaging::PixelFormat::Bit24);  // as it comes through the selection file
    p.Assign(decoded);
  });
  ClickPen();
  Step([this] { Stroke(1, 1, 8, 1); }, [](imaging::Picture& p) {
    p.MoveTo(1, 1);
    p.LineTo(8, 1);
  });
  Step([this] { Stroke(1, 5, 1, 9); }, [](imaging::Picture& p) {
    p.MoveTo(1, 5);
    p.LineTo(1, 9);
  });
  ClickPen();
  const imaging::Picture capture = imaging::ReadBmpFile(InTemp("ctemp.bmp"));
  Step(
      [] {
        FrmPrinc->Img.MouseDown(ui::MouseButton::Left, 2, 2);
        FrmPrinc->Img.MouseUp(ui::MouseButton::Left, 12, 8);
      },
      [&](imaging::Picture& p) {
        const int k = capture.Width() / FrmPrinc->Img.Width();  // the preview's pixels to the capture's
        imaging::Picture cut(10 * k, 6 * k, capture.GetLayout());
        cut.CopyRect({0, 0, 10 * k, 6 * k}, capture, {2 * k, 2 * k, 12 * k, 8 * k});
        p.Assign(cut);
      });
  ASSERT_TRUE(AsExpected());
  ASSERT_EQ(states.size(), 12u);

  const std::size_t last = at;
  for (std::size_t i = 0; i < last + 2; ++i) {  // two more than there are: nothing happens
    Undo();
    ASSERT_TRUE(AsExpected()) << "undo " << i;
  }
  for (std::size_t i = 0; i < last + 2; ++i) {
    Redo();
    ASSERT_TRUE(AsExpected()) << "redo " << i;
  }
  Undo();
  Undo();
  Step(negative, [](imaging::Picture& p) { imaging::Negativo(p, p); });
  ASSERT_TRUE(AsExpected()) << "the redo dropped by the new step";
  Undo();
  ASSERT_TRUE(AsExpected());
}

// A command that fails adds no step and drops nothing: the redo is still there.
TEST_F(EditorHistoryTest, AFailedCommandAddsNoStepAndDropsNothing) {
  Step([] { FrmSel->SpeedButton4.Click(); }, [](imaging::Picture& p) { imaging::Negativo(p, p); });
  Step([] { FrmSel->SpeedButton5.Click(); }, [](imaging::Picture& p) { imaging::EspejoHorizontal(p, p); });
  Undo();
  FrmGrados->EdtGrados.SetText("x");
  FrmSel->SpeedButton9.Click();
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_TRUE(AsExpected());
  Redo();
  EXPECT_TRUE(AsExpected());
}

// The keys: Ctrl+Z and Ctrl+Y (Ctrl+Mayús+Z too) do nothing with nothing in their
// direction; held down they step at every repeat and stop at the end.
TEST_F(EditorHistoryTest, TheKeysStepOnceEachAndStopAtTheEnds) {
  EXPECT_EQ(ui::ShortCutText(FrmSel->Deshacer1.GetShortCut()), "Ctrl+Z");
  EXPECT_EQ(ui::ShortCutText(FrmSel->Rehacer1.GetShortCut()), "Ctrl+Y");
  const std::vector<std::string> edicion = [] {
    std::vector<std::string> captions;
    for (const ui::MenuItem* i : FrmSel->Edicion1.Items()) captions.push_back(i->Caption());
    return captions;
  }();
  EXPECT_EQ(edicion, (std::vector<std::string>{"Deshacer Un Paso", "Rehacer", "-", "Copiar", "Pegar"}));
  const ui::ShortCut undo{ui::Key::Z, true}, redo{ui::Key::Y, true}, shiftRedo{ui::Key::Z, true, true};
  // In the quick-save box, where the keyboard rests, Ctrl+Z is still the picture's and
  // Ctrl+C the box's.
  EXPECT_TRUE(FrmSel->MainMenu1.ShortCutPressed(undo, false, true));
  EXPECT_FALSE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::C, true}, false, true));
  EXPECT_TRUE(FrmSel->MainMenu1.ShortCutPressed(undo));
  EXPECT_TRUE(AsExpected()) << "nothing to undo";
  for (int i = 0; i < 3; ++i)
    Step([] { FrmSel->SpeedButton4.Click(); }, [](imaging::Picture& p) { imaging::Negativo(p, p); });
  FrmSel->MainMenu1.ShortCutPressed(undo);
  --at;
  for (int i = 0; i < 5; ++i) FrmSel->MainMenu1.ShortCutPressed(undo, true);  // held
  at = 0;
  EXPECT_TRUE(AsExpected()) << "a held Ctrl+Z stops at the oldest step";
  FrmSel->MainMenu1.ShortCutPressed(redo);
  FrmSel->MainMenu1.ShortCutPressed(shiftRedo);
  at = 2;
  EXPECT_TRUE(AsExpected());
  // A paste held down is taken once.
  FrmSel->Copiar1Click();
  FrmSel->MainMenu1.ShortCutPressed({ui::Key::V, true});
  FrmSel->MainMenu1.ShortCutPressed({ui::Key::V, true}, true);
  EXPECT_EQ(FrmSel->Historia.Undos(), 3u);
}

// The pen keeps the width and colour the user chose through undo, redo, a new cut and an
// opening; each stroke is its own step.
TEST_F(EditorHistoryTest, ThePenKeepsTheUsersChoiceAndEachStrokeIsAStep) {
  const imaging::Colour blue = imaging::MakeColour(0, 0, 255);
  backend.modalAnswers.push_back([](ui::Form&) {
    FrmTrazo->Edit1.SetText("5");
    FrmTrazo->Button1.Click();
  });
  FrmSel->SpeedButton14.Click();
  backend.colourAnswers.push_back([&](ui::ColorDialog& d) {
    d.Colour = blue;
    return true;
  });
  FrmSel->SpeedButton15.Click();
  ClickPen();
  Stroke(5, 5, 30, 5);
  const Shown firstStroke = Now();
  Stroke(5, 20, 30, 20);
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Now(), firstStroke) << "one undo takes back one stroke";
  const auto pen = [] { return FrmSel->ImgSel.Picture().Bitmap().GetPen(); };
  EXPECT_EQ(pen().width, 5);
  EXPECT_EQ(pen().colour, blue);
  FrmSel->Rehacer1.Click();
  EXPECT_EQ(pen().width, 5);
  ClickPen();
  FrmPrinc->Img.MouseDown(ui::MouseButton::Left, 1, 1);
  FrmPrinc->Img.MouseUp(ui::MouseButton::Left, 20, 20);
  EXPECT_EQ(pen().width, 5) << "after a new cut";
  EXPECT_EQ(pen().colour, blue);
  backend.fileAnswers.push_back([&](ui::FileDialog& d) {
    d.FileName = InTemp("ctemp.bmp");
    return true;
  });
  FrmSel->Abrir1.Click();
  EXPECT_EQ(pen().width, 5) << "after an opening";
  ClickPen();
  Stroke(2, 10, 30, 10);
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().GetPixel(10, 10), blue) << "drawn as the dialogs say";

  // A click that draws nothing is no step; Ctrl+Z with the button down ends the stroke
  // as a step of its own first.
  const std::size_t steps = FrmSel->Historia.Undos();
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 3, 3);
  FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, 3, 3);
  EXPECT_EQ(FrmSel->Historia.Undos(), steps);
  const Shown beforeStroke = Now();
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 2, 25);
  FrmSel->ImgSel.MouseMove({true, false, false}, 30, 25);
  FrmSel->MainMenu1.ShortCutPressed({ui::Key::Z, true});
  EXPECT_EQ(Now(), beforeStroke) << "the stroke taken back whole";
  FrmSel->ImgSel.MouseMove({true, false, false}, 30, 28);
  FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, 30, 28);
  EXPECT_EQ(Now(), beforeStroke) << "nothing drawn after it";
}

// The selection file after each command is the picture before it, written behind it;
// undo and redo leave it alone.
TEST_F(EditorHistoryTest, TheSelectionFileIsThePictureBeforeTheLastCommand) {
  const auto file = [this] {
    FrmSel->Historia.Wait();
    return Of(imaging::ReadBmpFile(InTemp("cseltemp.bmp")));
  };
  EXPECT_EQ(file(), states[0]) << "the cut";
  Step([] { FrmSel->SpeedButton4.Click(); }, [](imaging::Picture& p) { imaging::Negativo(p, p); });
  EXPECT_EQ(file().pixels, states[0].pixels);
  Step([] { FrmSel->SpeedButton7.Click(); }, [](imaging::Picture& p) { imaging::Rotar90Izquierda(p, p); });
  EXPECT_EQ(file().pixels, states[1].pixels);
  Undo();
  Undo();
  EXPECT_EQ(file().pixels, states[1].pixels) << "undo writes no snapshot";
}

// A sequence closes the editor; its history waits for it to be shown again.
TEST_F(EditorHistoryTest, ASequenceClosesTheEditorAndKeepsItsHistory) {
  Step([] { FrmSel->SpeedButton4.Click(); }, [](imaging::Picture& p) { imaging::Negativo(p, p); });
  FrmPrinc->RgSecu.SetItemIndex(0);
  FrmPrinc->BtnCapturar.Click();
  EXPECT_FALSE(FrmSel->Visible());
  FrmPrinc->BtnCapturar.Click();
  FrmPrinc->Seleccion1.Click();
  Undo();
  EXPECT_TRUE(AsExpected());
}
