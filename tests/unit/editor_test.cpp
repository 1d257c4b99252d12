// The editor's tool state, its command frame with its undo, and its saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"
#include "support/editor_fixture.h"
#include "support/test_pictures.h"

namespace fs = std::filesystem;
using testsupport::AllPixels;

namespace {

class EditorTest : public testsupport::EditorWithCutTest {
 protected:
  // A command of the editor that paints its picture's top-left pixel white.
  void Paint() {
    FrmSel->Comando(true, [] { FrmSel->ImgSel.Picture().AsBitmap().SetPixel(0, 0, imaging::kWhite); });
  }
  std::vector<bool> ToolsEnabled() const {
    const TFrmSel& e = *FrmSel;
    std::vector<bool> out{e.SpeedButton1.Enabled(), e.SpeedButton9.Enabled(), e.SpeedButton10.Enabled(),
                          e.SpeedButton13.Enabled(), e.SpeedButton15.Enabled()};
    out.push_back(FrmSel->Image1.Visible());
    return out;
  }
};

const std::vector<bool> kAllOn(6, true);

}  // namespace

TEST_F(EditorTest, TheWindowHasItsToolsInPlaceWithTheirHints) {
  EXPECT_EQ(FrmSel->ClientSize(), (ui::Size{524, 329}));
  EXPECT_EQ(FrmSel->PnlHerramientas.GetBounds(), (ui::Bounds{339, 0, 185, 329}));
  EXPECT_EQ(FrmSel->SbSel.GetBounds(), (ui::Bounds{0, 0, 339, 329}));
  EXPECT_EQ(FrmSel->SpeedButton9.GetBounds(), (ui::Bounds{104, 40, 23, 23}));
  EXPECT_EQ(FrmSel->SpeedButton9.Hint(), "Rotar X grados");
  EXPECT_EQ(FrmSel->SpeedButton6.Hint(), "");
  EXPECT_EQ(FrmSel->SpeedButton7.Hint(), "Rotar 90º izquierda");
  EXPECT_EQ(FrmSel->BtnGuardar.Caption(), "Guardado Rapido");
  EXPECT_EQ(FrmSel->EdtGuardar.Text(), FrmPrinc->EdtGuardar.Text());
  EXPECT_EQ(ToolsEnabled(), kAllOn);
  EXPECT_FALSE(FrmSel->ImgSel.Picture().HasGraphic());
  EXPECT_EQ(FrmSel->SpeedButton1.Glyph(32).Width(), 32) << "glyphs are drawn at any size";
}

TEST_F(EditorTest, UndoGoesBackOneStepAndNoFurtherThanTheFirstCut) {
  CaptureAndCut();
  const auto cut = Held();
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Held(), cut) << "undo right after the first cut: the cut itself";
  Paint();
  EXPECT_NE(Held(), cut);
  EXPECT_EQ(ToolsEnabled(), kAllOn);
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Held(), cut);
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Held(), cut) << "a second undo gives the same picture";
}

// The editor opened before any cut: a command writes no snapshot (nothing is held) and
// still sets the main window's capture flag with the crosshair.
TEST_F(EditorTest, ACommandOnAnEmptyEditorWritesNoSnapshot) {
  FrmPrinc->Seleccion1.Click();
  Paint();
  EXPECT_FALSE(fs::exists(InTemp("cseltemp.bmp")));
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::Crosshair);
}

// A failing command shows its message, then gives the tools back (and the preview its
// selection), rather than leaving them off for the rest of the run.
TEST_F(EditorTest, AFailingCommandShowsItsMessageAndGivesTheToolsBack) {
  CaptureAndCut();
  std::vector<bool> during;
  FrmSel->Comando(true, [&] {
    during = ToolsEnabled();
    throw std::runtime_error("'x' is not a valid integer value");
  });
  EXPECT_EQ(during, std::vector<bool>(6, false));
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "'x' is not a valid integer value.");
  EXPECT_EQ(ToolsEnabled(), kAllOn);
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());

  // The snapshot cannot be written behind the command: its message once it is known.
  platform.folders.temp = (root / "no-such-folder").string() + "/";
  Paint();
  FrmSel->Historia.Wait();
  backend.Advance(100);
  ASSERT_EQ(backend.messages.size(), 2u);
  EXPECT_EQ(backend.messages[1].text.rfind("Cannot create file", 0), 0u) << backend.messages[1].text;
  EXPECT_EQ(ToolsEnabled(), kAllOn);
}

TEST_F(EditorTest, TheEditorSavesItsOwnPictureInTheMainWindowsFormat) {
  FrmPrinc->RgFormato.SetItemIndex(0);
  CaptureAndCut();
  FrmSel->EdtGuardar.SetText(InDocuments("corte"));
  FrmSel->BtnGuardar.Click();
  const imaging::Picture written = imaging::DecodeBmp(imaging::ReadFileBytes(InDocuments("corte")));
  EXPECT_EQ(AllPixels(written), Held()) << "BMP, as chosen, for a name that asks for none";
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{"Proceso Finalizado."});
  // A name that asks for PNG holds PNG: the editor's quick save too.
  FrmSel->EdtGuardar.SetText(InDocuments("corte.png"));
  FrmSel->BtnGuardar.Click();
  EXPECT_EQ(AllPixels(imaging::DecodePng(imaging::ReadFileBytes(InDocuments("corte.png")))), Held());

  FrmSel->EdtGuardar.SetText("");
  FrmSel->BtnGuardar.Click();
  EXPECT_EQ(backend.messages.back().text, "El campo de la direccion esta vacio.");
}

TEST_F(EditorTest, WindowCommandsHideTheEditorOrBringTheMainWindowBack) {
  FrmPrinc->Seleccion1.Click();
  FrmPrinc->Hide();
  FrmSel->Principal1.Click();
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_FALSE(FrmSel->Visible());
  const int forward = FrmSel->TimesBroughtToFront();
  FrmPrinc->Seleccion1.Click();
  FrmPrinc->Seleccion1.Click();  // already shown, behind the main window
  EXPECT_EQ(FrmSel->TimesBroughtToFront(), forward + 2);
  FrmSel->CerrarSeleccion1.Click();
  EXPECT_FALSE(FrmSel->Visible());
  EXPECT_FALSE(app->Terminated());
}

// Quitting with work in the editor not saved nor copied asks once; "No" stays, "Sí"
// quits. Every way out asks: "Salir", the icon's "Cerrar" and the close box.
TEST_F(EditorTest, QuittingWithUnsavedWorkInTheEditorAsksFirst) {
  constexpr char kQuestion[] = "La selección tiene cambios sin guardar. ¿Salir de todos modos?";
  CaptureAndCut();
  EXPECT_FALSE(FrmSel->CambiosSinGuardar()) << "a new cut is no change";
  const std::function<void()> ways[] = {[] { FrmPrinc->Salir1.Click(); }, [] { FrmPrinc->Cerrar1.Click(); },
                                        [] { FrmPrinc->Close(); }};
  for (const auto& quit : ways) {
    Paint();
    backend.messages.clear();
    backend.answers.push_back(false);
    const int forward = FrmSel->TimesBroughtToFront();
    quit();
    EXPECT_EQ(backend.messages, (std::vector<testsupport::ShownMessage>{{"Kelvora", kQuestion, ui::MessageKind::Question}}));
    EXPECT_EQ(FrmSel->TimesBroughtToFront(), forward + 1) << "the work asked about in sight";
    EXPECT_FALSE(app->Terminated()) << "No stays in the program";
    EXPECT_TRUE(FrmPrinc->Visible());
  }
  // Saved, copied, or a change undone and saved: nothing left to lose, no question.
  FrmSel->EdtGuardar.SetText(InDocuments("corte.bmp"));
  FrmSel->BtnGuardar.Click();
  EXPECT_FALSE(FrmSel->CambiosSinGuardar());
  Paint();
  FrmSel->Copiar1Click();
  EXPECT_FALSE(FrmSel->CambiosSinGuardar());
  FrmSel->Deshacer1Click();
  EXPECT_TRUE(FrmSel->CambiosSinGuardar()) << "an undo changes the picture too";
  backend.messages.clear();
  backend.answers.push_back(true);
  FrmPrinc->Salir1.Click();
  EXPECT_EQ(backend.MessageTexts(), std::vector<std::string>{kQuestion});
  EXPECT_TRUE(app->Terminated()) << "Sí quits as before";
}

TEST_F(EditorTest, QuittingWithNothingUnsavedAsksNothing) {
  CaptureAndCut();
  Paint();
  FrmSel->EdtGuardar.SetText(InDocuments("corte.bmp"));
  FrmSel->BtnGuardar.Click();
  backend.messages.clear();
  FrmPrinc->Close();
  EXPECT_TRUE(backend.messages.empty());
  EXPECT_TRUE(app->Terminated());
}
