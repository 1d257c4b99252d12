// The capture key: registered at start-up (the user told when it had to be another one),
// shown in the icon's menu, taking the instant capture of the kind chosen; and which part
// of the window under the pointer a window capture takes.
#include <gtest/gtest.h>

#include "forms/UCapCon.h"
#include "forms/UPrinc.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

using platform::CaptureKeyChoice;
using testsupport::AllPixels;
using testsupport::MakePicture;

namespace {

class CaptureKeyTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void StartWithKeysTaken(std::set<CaptureKeyChoice> taken) {
    platform.captureKey.takenByOthers = std::move(taken);
    grabber.screen = MakePicture(64, 48, imaging::PixelFormat::Device, testsupport::Noise);
    grabber.object = MakePicture(30, 20, imaging::PixelFormat::Device, testsupport::Noise);
    ASSERT_TRUE(Start());
    app->Run();
  }
  void PressKey() { FrmPrinc->OnCaptureKey(); }
  std::string MenuKey() const { return ui::ShortCutText(FrmPrinc->CapturaInstantanea1.GetShortCut()); }
};

constexpr char kFallback[] = "La tecla Impr Pant ya la usa otro programa.\rKelvora captura con Ctrl+Impr Pant.";
constexpr char kNone[] =
    "Las teclas Impr Pant y Ctrl+Impr Pant ya las usan otros programas.\r"
    "Kelvora no tiene tecla de captura: capture con el boton Iniciar o con el menu del icono.";

}  // namespace

TEST_F(CaptureKeyTest, PrintScreenWhenFreeElseCtrlPrintScreenAndTheUserIsToldOnce) {
  struct Case {
    std::set<CaptureKeyChoice> taken;
    std::optional<CaptureKeyChoice> registered;
    const char* shown;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {{}, CaptureKeyChoice::PrintScreen, "Impr Pant", {}},
      {{CaptureKeyChoice::PrintScreen}, CaptureKeyChoice::CtrlPrintScreen, "Ctrl+Impr Pant", {kFallback}},
      {{CaptureKeyChoice::PrintScreen, CaptureKeyChoice::CtrlPrintScreen}, std::nullopt, "", {kNone}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken.size());
    // The program started anew, with the keys other programs hold now.
    app.reset();
    backend.messages.clear();
    app = std::make_unique<ui::Application>(backend);
    StartWithKeysTaken(c.taken);
    EXPECT_EQ(platform.captureKey.registered, c.registered);
    EXPECT_EQ(MenuKey(), c.shown);
    EXPECT_EQ(FrmPrinc->CapturaInstantanea1.Caption(), "Captura Instantanea");
    EXPECT_EQ(backend.MessageTexts(), c.messages);
    for (const auto& m : backend.messages) EXPECT_EQ(m.kind, ui::MessageKind::Plain);
  }
}

TEST_F(CaptureKeyTest, TheKeyTakesTheInstantCaptureOfTheKindChosen) {
  StartWithKeysTaken({});
  FrmPrinc->Hide();  // in the notification area, another program in front
  PressKey();
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{333}));
  EXPECT_EQ(grabber.screenGrabs, 1);
  EXPECT_EQ(AllPixels(*FrmPrinc->Img.Picture().Shown()), AllPixels(grabber.screen));
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_FALSE(FrmPrinc->Visible()) << "the window stays where the user left it";

  FrmPrinc->RgTipoCaptura.SetItemIndex(1);
  PressKey();
  EXPECT_EQ(grabber.objectGrabs, 1);
  EXPECT_EQ(AllPixels(*FrmPrinc->Img.Picture().Shown()), AllPixels(grabber.object));
  EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 1) << "a window is shown at real size";
  EXPECT_TRUE(backend.messages.empty());
}

// Nothing while the icon's instant capture is greyed (a sequence runs), nor while the
// user answers a message of the program.
TEST_F(CaptureKeyTest, TheKeyDoesNothingWhileASequenceRunsOrAMessageIsOpen) {
  StartWithKeysTaken({});
  FrmCapCon->EdtCarpeta.SetText(documents.string() + "/");
  FrmCapCon->BitBtn1.Click();  // "Aplicar": sequences available
  FrmPrinc->RgSecu.ClickItem(0);
  FrmPrinc->BtnCapturar.Click();  // a manual sequence runs
  ASSERT_FALSE(FrmPrinc->CapturaInstantanea1.Enabled());
  PressKey();
  FrmPrinc->BtnCapturar.Click();  // stopped
  FrmPrinc->RgSecu.ClickItem(1);
  ASSERT_TRUE(FrmPrinc->CapturaInstantanea1.Enabled());

  backend.whileMessageOpen = [this] { PressKey(); };
  FrmPrinc->EdtTiempo.SetText("");
  FrmPrinc->BtnCapturar.Click();  // "El campo de tiempo esta vacio"
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(grabber.screenGrabs, 0);
  EXPECT_TRUE(platform.sleeper.waits.empty());
}

TEST_F(CaptureKeyTest, TheKeyIsGivenBackWhenTheProgramEnds) {
  StartWithKeysTaken({});
  ASSERT_TRUE(platform.captureKey.registered);
  FrmPrinc->Salir1.Click();
  EXPECT_FALSE(platform.captureKey.registered);
  platform.captureKey.Register(CaptureKeyChoice::PrintScreen);
  FrmPrinc->Close();  // the close box
  EXPECT_FALSE(platform.captureKey.registered);
}

// Where the compositor gives the window's visible frame, the grab leaves out the invisible
// resize borders around it; where it gives none (or an empty one), the rectangle stands.
TEST(WindowArea, TheVisibleFrameWhereTheSystemGivesOne) {
  const imaging::Rect window{100, 50, 516, 350}, frame{108, 50, 508, 342};
  const struct {
    std::optional<imaging::Rect> frame;
    imaging::Rect grabbed;
  } cases[] = {{frame, frame}, {std::nullopt, window}, {imaging::Rect{5, 5, 5, 9}, window}};
  for (const auto& c : cases) EXPECT_EQ(platform::AreaToGrab(platform::WindowBounds{window, c.frame}), c.grabbed);
}
