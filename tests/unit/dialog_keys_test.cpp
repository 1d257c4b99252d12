// The program's small dialogs take Enter and Escape as dialogs do: Enter presses the
// dialog's button, Escape does what its close box does.
#include <gtest/gtest.h>

#include "forms/UCapCon.h"
#include "forms/UDlgGrados.h"
#include "forms/UDlgTamanio.h"
#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "forms/UTrazo.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace {

class DialogKeysTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start());
    app->Run();
    FrmSel->ImgSel.SetAutoSize(true);
    FrmSel->ImgSel.Picture().AssignBitmap(
        testsupport::MakePicture(20, 10, imaging::PixelFormat::Bit24, [](int, int) { return imaging::kWhite; }));
  }
  // The next modal form answered by typing `text` into `field` and pressing a key.
  void Answer(ui::Edit& field, const char* text, bool enter) {
    backend.modalAnswers.push_back([&field, text, enter](ui::Form& form) {
      field.SetText(text);
      if (enter) {
        form.EnterPressed();
      } else {
        form.EscapePressed();
      }
      EXPECT_NE(form.ModalResult(), 0) << form.Name() << " still open";
    });
  }
  int PenWidth() const { return FrmSel->ImgSel.Picture().Bitmap().GetPen().width; }
};

}  // namespace

TEST_F(DialogKeysTest, EnterAppliesThePenWidthAndEscapeClosesWithout) {
  Answer(FrmTrazo->Edit1, "6", true);
  FrmSel->SpeedButton14Click();
  EXPECT_EQ(PenWidth(), 6);
  Answer(FrmTrazo->Edit1, "9", false);
  FrmSel->SpeedButton14Click();
  EXPECT_EQ(PenWidth(), 6);
}

// The frame's and the turn's dialogs end either way, and the command goes on with the
// field as it always did after its dialog.
TEST_F(DialogKeysTest, TheFrameAndTheTurnDialogsEndByEitherKey) {
  for (const bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "Escape");
    Answer(FrmTamanio->EdtTamanio, enter ? "3" : "5", enter);
    FrmSel->SpeedButton1.Click();
    EXPECT_EQ(PenWidth(), enter ? 3 : 5);
    Answer(FrmGrados->EdtGrados, "90", enter);
    const std::size_t undos = FrmSel->Historia.Undos();
    FrmSel->SpeedButton9.Click();
    EXPECT_EQ(FrmSel->Historia.Undos(), undos + 1) << "turned, a step";
  }
  EXPECT_TRUE(backend.messages.empty());
}

// Enter applies the sequence settings (the main window's sequence choice enabled);
// Escape closes them as "Cancelar" does.
TEST_F(DialogKeysTest, EnterAppliesTheSequenceSettingsAndEscapeCancels) {
  Answer(FrmCapCon->EdtTiempo, "2", false);
  FrmPrinc->Capturacontinua1Click();
  EXPECT_FALSE(FrmPrinc->RgSecu.Enabled());
  Answer(FrmCapCon->EdtTiempo, "2", true);
  FrmPrinc->Capturacontinua1Click();
  EXPECT_TRUE(FrmPrinc->RgSecu.Enabled());
  EXPECT_TRUE(backend.messages.empty());
}

// Elsewhere the keys do nothing: the main window does not close on Escape.
TEST_F(DialogKeysTest, TheMainWindowIgnoresThem) {
  FrmPrinc->EscapePressed();
  FrmPrinc->EnterPressed();
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_FALSE(app->Terminated());
}
