// The editor's marks through its controls: each tool by its button, its letter and its
// menu item; marks selected, moved, resized, nudged and deleted, each one step; pixel
// commands drawing them in within their own step; saves and copies with the marks drawn
// in while the marks stay editable; covers that leave nothing of what is under them.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "forms/UTrazo.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"
#include "marks/drawing.h"
#include "support/editor_fixture.h"
#include "support/test_pictures.h"

namespace {

using testsupport::AllPixels;
using marks::Tool;
using marks::Kind;

class EditorMarksTest : public testsupport::EditorWithCutTest {
 protected:
  void SetUp() override {
    EditorWithCutTest::SetUp();
    CaptureAndCut();  // 20 x 15 of noise: marks may reach past it
  }
  static void Drag(int x0, int y0, int x1, int y1, bool shift = false) {
    FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, x0, y0);
    FrmSel->ImgSel.MouseMove({true, false, false, shift}, (x0 + x1) / 2, (y0 + y1) / 2);
    FrmSel->ImgSel.MouseMove({true, false, false, shift}, x1, y1);
    FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, x1, y1);
  }
  static void ClickAt(int x, int y) { Drag(x, y, x, y); }
  static void Type(const std::string& text) { FrmSel->ImgSel.Text(text); }
  static std::vector<Kind> Kinds() {
    std::vector<Kind> kinds;
    for (const marks::Mark& m : FrmSel->Marcado.All()) kinds.push_back(m.kind);
    return kinds;
  }
  // What the editor shows: the picture with its marks over it.
  static std::vector<imaging::Colour> Shown() { return AllPixels(*FrmSel->ImgSel.Shown()); }
  std::vector<std::uint8_t> QuickSave(const std::string& name) {
    FrmSel->EdtGuardar.SetText(InDocuments(name));
    FrmSel->BtnGuardar.Click();
    return imaging::ReadFileBytes(InDocuments(name));
  }
};

TEST_F(EditorMarksTest, EachToolDrawsItsMarkAndEachMarkIsOneStep) {
  EXPECT_FALSE(FrmSel->Marcado.Chosen()) << "the editor's own tools as they always were";
  const std::size_t undos = FrmSel->Historia.Undos();
  const std::pair<ui::SpeedButton*, Kind> dragged[] = {
      {&FrmSel->BtnFlecha, Kind::Arrow},         {&FrmSel->BtnLinea, Kind::Line},
      {&FrmSel->BtnRectangulo, Kind::Rectangle}, {&FrmSel->BtnElipse, Kind::Ellipse},
      {&FrmSel->BtnResaltador, Kind::Highlighter}, {&FrmSel->BtnTapar, Kind::Cover},
      {&FrmSel->BtnPixelar, Kind::Pixelate}};
  std::vector<Kind> expected;
  for (const auto& [button, kind] : dragged) {
    button->Click();
    EXPECT_TRUE(button->Down());
    ClickAt(5, 5);  // a shape's click that does not move adds nothing
    Drag(2, 3, 30, 20);
    expected.push_back(kind);
  }
  FrmSel->BtnPaso.Click();
  ClickAt(10, 10);
  ClickAt(20, 20);
  expected.insert(expected.end(), {Kind::Step, Kind::Step});
  FrmSel->BtnTexto.Click();
  ClickAt(4, 4);
  FrmSel->ImgSel.KeyDown(ui::Key::Escape, false);  // an empty text adds nothing
  ClickAt(4, 4);
  Type("ñ");
  Type("漢");
  FrmSel->ImgSel.KeyDown(ui::Key::Escape, false);
  expected.push_back(Kind::Text);
  EXPECT_EQ(Kinds(), expected);
  EXPECT_EQ(FrmSel->Historia.Undos(), undos + expected.size());
  EXPECT_EQ(FrmSel->Marcado.All()[7].number, 1);
  EXPECT_EQ(FrmSel->Marcado.All()[8].number, 2);
  EXPECT_EQ(FrmSel->Marcado.All().back().text, "ñ漢");
  for (const marks::Mark& m : FrmSel->Marcado.All()) {
    EXPECT_EQ(m.colour, m.kind == Kind::Highlighter ? marks::kHighlighterYellow : marks::kRed)
        << "new marks start red, a highlighter yellow";
    EXPECT_EQ(m.width, 3) << "and 3 pixels wide";
  }
  EXPECT_NE(Shown(), Held()) << "the marks show over the picture";
  for (std::size_t i = expected.size(); i-- > 0;) {
    FrmSel->Deshacer1Click();
    EXPECT_EQ(FrmSel->Marcado.All().size(), i);
  }
  FrmSel->Rehacer1Click();
  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Arrow});
}

TEST_F(EditorMarksTest, LettersChooseToolsOnlyWhileThePictureHasTheKeyboard) {
  const std::pair<ui::Key, Tool> letters[] = {
      {ui::Key::F, Tool::Arrow},      {ui::Key::L, Tool::Line},   {ui::Key::R, Tool::Rectangle},
      {ui::Key::E, Tool::Ellipse},      {ui::Key::M, Tool::Highlighter}, {ui::Key::T, Tool::Text},
      {ui::Key::N, Tool::Step},        {ui::Key::B, Tool::Cover},   {ui::Key::P, Tool::Pixelate},
      {ui::Key::S, Tool::Select}};
  for (const auto& [key, marcador] : letters) {
    EXPECT_TRUE(FrmSel->MainMenu1.ShortCutPressed({key}, false, false, true));
    EXPECT_EQ(FrmSel->Marcado.Chosen(), marcador);
  }
  EXPECT_FALSE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::R}, false, true, false)) << "typed in the quick-save box";
  EXPECT_EQ(FrmSel->Marcado.Chosen(), Tool::Select);
  EXPECT_EQ(ui::ShortCutText(FrmSel->Rectangulo1.GetShortCut()), "R");
  // Escape: back to selecting.
  FrmSel->BtnElipse.Click();
  FrmSel->ImgSel.KeyDown(ui::Key::Escape, false);
  EXPECT_EQ(FrmSel->Marcado.Chosen(), Tool::Select);
  // With the pen on, the mark tools are greyed, in the menu too.
  FrmSel->Image1Click();
  EXPECT_FALSE(FrmSel->Marcado.Chosen());
  EXPECT_FALSE(FrmSel->BtnTapar.Enabled());
  FrmSel->Marcas1Click();
  EXPECT_FALSE(FrmSel->Tapar1.Enabled());
  EXPECT_TRUE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::B}, false, false, true));
  EXPECT_FALSE(FrmSel->Marcado.Chosen()) << "a greyed item's letter does nothing";
}

TEST_F(EditorMarksTest, SelectedMarksMoveResizeNudgeAndGoEachOneStep) {
  FrmSel->BtnRectangulo.Click();
  Drag(2, 2, 30, 24);
  FrmSel->BtnSeleccionar.Click();
  const std::size_t undos = FrmSel->Historia.Undos();
  ClickAt(16, 13);  // inside the outline: nothing
  EXPECT_FALSE(FrmSel->Marcado.Selected());
  Drag(2, 13, 7, 15);  // by its left edge
  ASSERT_EQ(FrmSel->Marcado.Selected(), 0u);
  EXPECT_EQ(marks::Area(FrmSel->Marcado.All()[0]), (imaging::Rect{7, 4, 35, 26}));
  Drag(35, 26, 38, 29);  // its bottom-right handle
  EXPECT_EQ(marks::Area(FrmSel->Marcado.All()[0]), (imaging::Rect{7, 4, 38, 29}));
  FrmSel->ImgSel.KeyDown(ui::Key::Left, false);
  FrmSel->ImgSel.KeyDown(ui::Key::Down, true);
  EXPECT_EQ(marks::Area(FrmSel->Marcado.All()[0]), (imaging::Rect{6, 14, 37, 39}));
  EXPECT_EQ(FrmSel->Historia.Undos(), undos + 4);
  FrmSel->ImgSel.KeyDown(ui::Key::Delete, false);
  EXPECT_TRUE(FrmSel->Marcado.All().empty());
  EXPECT_EQ(FrmSel->Historia.Undos(), undos + 5);
  EXPECT_EQ(Shown(), Held()) << "nothing left over the picture";
  FrmSel->Deshacer1Click();
  FrmSel->Deshacer1Click();
  EXPECT_EQ(marks::Area(FrmSel->Marcado.All()[0]), (imaging::Rect{6, 4, 37, 29}));
}

TEST_F(EditorMarksTest, ColourAndWidthGoToNewMarksAndTheSelectedOneAndThePenKeepsItsOwn) {
  const imaging::Colour blue = imaging::MakeColour(0, 0, 255);
  FrmSel->BtnLinea.Click();
  backend.colourAnswers.push_back([&](ui::ColorDialog& d) {
    EXPECT_EQ(d.Colour, marks::kRed) << "the marks' colour shown";
    d.Colour = blue;
    return true;
  });
  FrmSel->SpeedButton15Click();
  backend.modalAnswers.push_back([&](ui::Form&) {
    EXPECT_EQ(FrmTrazo->Edit1.Text(), "3");
    FrmTrazo->Edit1.SetText("7");
    FrmTrazo->Button1.Click();
  });
  FrmSel->SpeedButton14Click();
  EXPECT_EQ(FrmTrazo->Edit1.Text(), "1") << "the pen's width back in its dialog";
  Drag(2, 2, 30, 2);
  EXPECT_EQ(FrmSel->Marcado.All()[0].colour, blue);
  EXPECT_EQ(FrmSel->Marcado.All()[0].width, 7);
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().GetPen().colour, imaging::kBlack) << "the pen as it was";
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().GetPen().width, 1);
  // The selected mark takes a new width, as a step.
  FrmSel->BtnSeleccionar.Click();
  ClickAt(15, 2);
  ASSERT_EQ(FrmSel->Marcado.Selected(), 0u);
  const std::size_t undos = FrmSel->Historia.Undos();
  FrmSel->AplicarGrosor(2);
  EXPECT_EQ(FrmSel->Marcado.All()[0].width, 2);
  EXPECT_EQ(FrmSel->Historia.Undos(), undos + 1);
}

// The highlighter keeps a colour of its own: the dialog shows it and changes it while the
// highlighter or a highlighter mark is chosen, and leaves the other marks' alone.
TEST_F(EditorMarksTest, TheHighlighterHasItsOwnColourChangedByColor) {
  const imaging::Colour green = imaging::MakeColour(0, 255, 0), blue = imaging::MakeColour(0, 0, 255);
  const auto answer = [&](imaging::Colour shown, imaging::Colour chosen) {
    backend.colourAnswers.push_back([=](ui::ColorDialog& d) {
      EXPECT_EQ(d.Colour, shown);
      d.Colour = chosen;
      return true;
    });
    FrmSel->SpeedButton15Click();
  };
  FrmSel->BtnResaltador.Click();
  Drag(2, 2, 20, 10);
  EXPECT_EQ(FrmSel->Marcado.All().back().colour, marks::kHighlighterYellow);
  answer(marks::kHighlighterYellow, green);
  Drag(2, 12, 20, 20);
  EXPECT_EQ(FrmSel->Marcado.All().back().colour, green);
  FrmSel->BtnRectangulo.Click();
  answer(marks::kRed, blue);
  Drag(22, 2, 35, 20);
  EXPECT_EQ(FrmSel->Marcado.All().back().colour, blue);
  FrmSel->BtnSeleccionar.Click();
  ClickAt(10, 5);
  ASSERT_EQ(FrmSel->Marcado.Selected(), 0u);
  answer(green, marks::kHighlighterYellow);  // the selected highlighter, recoloured
  EXPECT_EQ(FrmSel->Marcado.All()[0].colour, marks::kHighlighterYellow);
  EXPECT_EQ(FrmSel->Marcado.Colour(), blue) << "the other marks' colour untouched";
}

// A command that changes the pixels draws the marks in first, in its own step: undo gives
// the picture back with its marks as marks. A save and a copy hold the marks drawn in and
// leave them editable; the selection file stays the picture without them.
TEST_F(EditorMarksTest, PixelCommandsDrawTheMarksInAndSavesAndCopiesLeaveThemEditable) {
  FrmPrinc->RgFormato.SetItemIndex(0);
  const std::vector<imaging::Colour> before = Held();
  FrmSel->BtnTapar.Click();
  Drag(4, 4, 14, 10);
  const std::vector<imaging::Colour> withCover = Shown();

  const imaging::Picture saved = imaging::DecodeBmp(QuickSave("marcas.bmp"));
  EXPECT_EQ(AllPixels(saved), withCover);
  EXPECT_EQ(saved.GetPixel(5, 5), marks::kRed);
  FrmSel->Copiar1Click();
  EXPECT_EQ(AllPixels(imaging::DecodePng(platform.clipboard.png())), withCover);
  EXPECT_EQ(FrmSel->Marcado.All().size(), 1u) << "still a mark";
  EXPECT_EQ(Held(), before) << "the picture itself untouched";

  FrmSel->SpeedButton4.Click();  // the negative
  EXPECT_TRUE(FrmSel->Marcado.All().empty());
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().GetPixel(5, 5), imaging::MakeColour(0, 255, 255)) << "the cover drawn in";
  FrmSel->Historia.Wait();
  const imaging::Picture snapshot = imaging::DecodeBmp(imaging::ReadFileBytes(InTemp("cseltemp.bmp")));
  EXPECT_EQ(AllPixels(snapshot), before) << "the selection file holds no marks";
  FrmSel->Deshacer1Click();
  EXPECT_EQ(Held(), before);
  EXPECT_EQ(Kinds(), std::vector<Kind>{Kind::Cover});
  FrmSel->Rehacer1Click();
  EXPECT_TRUE(FrmSel->Marcado.All().empty());
}

// The first mark on a black-and-white picture turns it to 24 bits within the mark's step;
// undo gives back the 1-bit picture.
TEST_F(EditorMarksTest, TheFirstMarkTurnsATwoColourPictureTo24BitsInItsStep) {
  FrmSel->SpeedButton2.Click();
  ASSERT_EQ(FrmSel->ImgSel.Picture().Bitmap().Format(), imaging::PixelFormat::Bit1);
  const std::vector<imaging::Colour> bw = Held();
  FrmSel->BtnFlecha.Click();
  Drag(2, 2, 30, 25);
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().Format(), imaging::PixelFormat::Bit24);
  EXPECT_EQ(Held(), bw);
  FrmSel->Deshacer1Click();
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().Format(), imaging::PixelFormat::Bit1);
  EXPECT_EQ(Held(), bw);
  EXPECT_TRUE(FrmSel->Marcado.All().empty());
}

// Two pictures that differ only under a cover save to the same bytes, BMP and PNG; the
// cover moved away shows the picture where it was.
TEST_F(EditorMarksTest, UnderACoverNothingReachesTheFile) {
  for (const int formato : {0, 2}) {
    FrmPrinc->RgFormato.SetItemIndex(formato);
    std::vector<std::vector<std::uint8_t>> files;
    for (const imaging::Colour under : {imaging::kBlack, imaging::MakeColour(12, 34, 56)}) {
      imaging::Picture p = FrmSel->ImgSel.Picture().Bitmap();
      for (int y = 8; y < 16; ++y)
        for (int x = 8; x < 20; ++x) p.SetPixel(x, y, under);
      FrmSel->TomarCorte(p);
      FrmSel->BtnTapar.Click();
      Drag(6, 6, 22, 18);
      files.push_back(QuickSave("tapado" + std::to_string(formato)));
      FrmSel->ImgSel.KeyDown(ui::Key::Escape, false);
    }
    EXPECT_EQ(files[0], files[1]) << "format " << formato;
  }
  FrmSel->BtnTapar.Click();
  Drag(0, 0, 10, 10);
  FrmSel->BtnSeleccionar.Click();
  Drag(5, 5, 35, 25);
  EXPECT_EQ(FrmSel->ImgSel.Shown()->GetPixel(5, 5), FrmSel->ImgSel.Picture().Bitmap().GetPixel(5, 5));
}

// Saves take the picture as it is shown, drawn again only where each change touched it:
// after moves, nudges, a new width and colour, with a mark selected, what is saved is the
// picture with its marks drawn afresh, with no handle and nothing left where a mark was.
TEST_F(EditorMarksTest, WhatIsSavedIsThePictureWithItsMarksDrawnAfresh) {
  FrmPrinc->RgFormato.SetItemIndex(0);
  const struct {
    ui::SpeedButton& tool;
    int x0, y0, x1, y1;
  } drawn[] = {{FrmSel->BtnFlecha, 1, 1, 18, 12}, {FrmSel->BtnElipse, 2, 2, 16, 13}, {FrmSel->BtnTapar, 12, 1, 19, 6},
               {FrmSel->BtnPixelar, 0, 8, 9, 14}};
  for (const auto& d : drawn) {
    d.tool.Click();
    Drag(d.x0, d.y0, d.x1, d.y1);
  }
  FrmSel->BtnSeleccionar.Click();
  Drag(9, 6, 5, 9);  // the arrow, by its shaft, down and left
  Drag(15, 3, 10, 7);  // the cover
  FrmSel->ImgSel.KeyDown(ui::Key::Up, false);
  FrmSel->AplicarGrosor(5);
  FrmSel->BtnSeleccionar.Click();
  ClickAt(7, 2);
  ASSERT_TRUE(FrmSel->Marcado.Selected()) << "a mark selected, its handles shown";
  imaging::Picture fresh = FrmSel->ImgSel.Picture().Bitmap();
  marks::DrawMarks(fresh, FrmSel->Marcado.All());
  const imaging::Picture saved = imaging::DecodeBmp(QuickSave("fresco.bmp"));
  for (int y = 0; y < fresh.Height(); ++y)
    for (int x = 0; x < fresh.Width(); ++x)
      EXPECT_EQ(saved.GetPixel(x, y), fresh.GetPixel(x, y)) << x << "," << y;
  EXPECT_TRUE(FrmSel->Marcado.Selected()) << "still selected after the save";
}

// Resized to nothing, dragged back where it began, given the colour it has: no step and
// the mark as it was. A drag whose mouse is taken away is a step as at its release.
TEST_F(EditorMarksTest, ChangesThatChangeNothingAreNoStepsAndALostDragEnds) {
  for (ui::SpeedButton* tool : {&FrmSel->BtnPixelar, &FrmSel->BtnRectangulo}) {
    FrmSel->TomarCorte(FrmSel->ImgSel.Picture().Bitmap());  // a new cut: no marks above it
    tool->Click();
    Drag(2, 2, 18, 14);
    FrmSel->BtnSeleccionar.Click();
    const std::size_t undos = FrmSel->Historia.Undos();
    ClickAt(2, 8);
    ASSERT_EQ(FrmSel->Marcado.Selected(), 0u);
    Drag(18, 14, 2, 14);  // the bottom-right corner onto the left edge: no width
    Drag(2, 8, 6, 9);     // moved away, then
    Drag(6, 9, 2, 8);     // back: not "no change" by accident of the one before
    EXPECT_EQ(marks::Area(FrmSel->Marcado.All()[0]), (imaging::Rect{2, 2, 18, 14}));
    EXPECT_EQ(FrmSel->Historia.Undos(), undos + 2) << "the move and the move back, nothing for the rest";
    backend.colourAnswers.push_back([](ui::ColorDialog& d) { return d.Colour == marks::kRed; });
    FrmSel->SpeedButton15Click();
    EXPECT_EQ(FrmSel->Historia.Undos(), undos + 2) << "the same colour";
  }
  // A width on a pixelation, which draws none, is no step either.
  FrmSel->TomarCorte(FrmSel->ImgSel.Picture().Bitmap());
  FrmSel->BtnPixelar.Click();
  Drag(2, 2, 18, 14);
  FrmSel->BtnSeleccionar.Click();
  ClickAt(10, 8);
  ASSERT_EQ(FrmSel->Marcado.Selected(), 0u);
  const std::size_t pixelada = FrmSel->Historia.Undos();
  FrmSel->AplicarGrosor(9);
  EXPECT_EQ(FrmSel->Historia.Undos(), pixelada);
  FrmSel->ImgSel.KeyDown(ui::Key::Delete, false);
  FrmSel->BtnRectangulo.Click();
  Drag(2, 2, 18, 14);
  FrmSel->BtnSeleccionar.Click();

  const std::size_t undos = FrmSel->Historia.Undos();
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 2, 8);
  FrmSel->ImgSel.MouseMove({true}, 5, 9);
  FrmSel->ImgSel.CaptureLost();
  EXPECT_EQ(FrmSel->Historia.Undos(), undos + 1);
  FrmSel->Deshacer1Click();
  EXPECT_EQ(marks::Area(FrmSel->Marcado.All()[0]), (imaging::Rect{2, 2, 18, 14}));
  // The pen on, then a mark tool: the pen goes off.
  FrmSel->Image1Click();
  FrmSel->ActivarHerramientas();  // as a paste with the pen on does: every tool back
  FrmSel->ElegirMarcador(Tool::Arrow);
  EXPECT_FALSE(FrmSel->ModoLapiz);
}

// A pixelation over a cover is made from the cover, not from what it hides.
TEST_F(EditorMarksTest, APixelationOverACoverShowsOnlyTheCover) {
  const imaging::Colour blue = imaging::MakeColour(0, 0, 200);
  backend.colourAnswers.push_back([&](ui::ColorDialog& d) {
    d.Colour = blue;
    return true;
  });
  FrmSel->BtnTapar.Click();
  FrmSel->SpeedButton15Click();
  Drag(0, 0, 20, 15);
  FrmSel->BtnPixelar.Click();
  Drag(0, 0, 20, 15);
  for (const imaging::Colour c : Shown()) ASSERT_EQ(c, blue);
}

// However a text ends, the picture stops taking text with it, and its letters choose
// tools again.
TEST_F(EditorMarksTest, ThePictureTakesTextExactlyWhileATextIsTyped) {
  const std::pair<const char*, std::function<void()>> ends[] = {
      {"Escape", [] { FrmSel->ImgSel.KeyDown(ui::Key::Escape, false); }},
      {"the keyboard gone", [] { FrmSel->ImgSel.KeyboardLost(); }},
      {"a copy", [] { FrmSel->Copiar1Click(); }},
      {"Save As, cancelled", [] { FrmSel->GuardarComo1Click(); }},
      {"undo", [] { FrmSel->Deshacer1Click(); }},
      {"another tool", [] { FrmSel->BtnFlecha.Click(); }},
      {"the pen", [] { FrmSel->Image1Click(); }},
      {"an effect", [] { FrmSel->SpeedButton4Click(); }},
  };
  for (const auto& [what, end] : ends) {
    if (FrmSel->ModoLapiz) FrmSel->Image1Click();
    FrmSel->BtnTexto.Click();
    ClickAt(3, 3);
    ASSERT_TRUE(FrmSel->ImgSel.TakesText()) << what;
    Type("x");
    end();
    EXPECT_FALSE(FrmSel->Marcado.Typing()) << what;
    EXPECT_FALSE(FrmSel->ImgSel.TakesText()) << what;
  }
}

TEST_F(EditorMarksTest, ATextIsTypedEditedAgainByADoubleClickAndTakesPastedText) {
  FrmSel->BtnTexto.Click();
  ClickAt(3, 3);
  EXPECT_TRUE(FrmSel->ImgSel.TakesText());
  for (const char* typed : {"a", "b", "\n", "c", "\b", "d"}) Type(typed);
  platform.clipboard.text = "x\r\ny";
  Type("\x16");
  ClickAt(35, 28);  // outside: the text ends, nothing more
  ASSERT_EQ(FrmSel->Marcado.All().size(), 1u);
  EXPECT_EQ(FrmSel->Marcado.All()[0].text, "ab\ndx\ny");
  EXPECT_FALSE(FrmSel->ImgSel.TakesText());
  FrmSel->BtnSeleccionar.Click();
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 4, 4);
  FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, 4, 4);
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 4, 4);
  FrmSel->ImgSel.DoubleClick(4, 4);
  FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, 4, 4);
  EXPECT_TRUE(FrmSel->Marcado.Typing());
  const std::size_t undos = FrmSel->Historia.Undos();
  Type("!");
  FrmSel->ImgSel.KeyDown(ui::Key::Escape, false);
  EXPECT_EQ(FrmSel->Marcado.All()[0].text, "ab\ndx\ny!");
  EXPECT_EQ(FrmSel->Historia.Undos(), undos + 1);
  FrmSel->Deshacer1Click();
  EXPECT_EQ(FrmSel->Marcado.All()[0].text, "ab\ndx\ny");
  // Edited again for its colour alone: a step, and the colour kept.
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 4, 4);
  FrmSel->ImgSel.DoubleClick(4, 4);
  FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, 4, 4);
  FrmSel->Marcado.SetColour(imaging::MakeColour(0, 128, 0));
  FrmSel->ImgSel.KeyDown(ui::Key::Escape, false);
  EXPECT_EQ(FrmSel->Marcado.All()[0].colour, imaging::MakeColour(0, 128, 0));
  EXPECT_EQ(FrmSel->Historia.Undos(), undos + 1);
}

}  // namespace
