// The main window in the notification area, headless: the minimise command, the icon's
// mouse, the popup menu's commands and every way out taking the icon away.
#include <gtest/gtest.h>

#include "forms/UCapCon.h"
#include "forms/UPrinc.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"
#include "ui/dispatch.h"

namespace {

using Action = ui::IconEvent::Action;
constexpr ui::IconEvent kLeftUp{Action::Release, ui::MouseButton::Left};
constexpr ui::IconEvent kRightUp{Action::Release, ui::MouseButton::Right};
constexpr ui::IconEvent kLeftDown{Action::Press, ui::MouseButton::Left};
constexpr ui::IconEvent kLeftDouble{Action::DoubleClick, ui::MouseButton::Left};
constexpr ui::IconEvent kMove{Action::Move, ui::MouseButton::Left};
constexpr ui::IconEvent kMiddleUp{Action::Release, ui::MouseButton::Middle};

class TrayTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    grabber.screen = testsupport::MakePicture(8, 6, imaging::PixelFormat::Device, testsupport::Noise);
    ASSERT_TRUE(Start());
    app->Run();
  }
  bool Minimise() { return FrmPrinc->OnMinimize(); }
  void Icon(ui::IconEvent mouse) { ui::Dispatch([&] { FrmPrinc->OnIcon(mouse); }); }
  testsupport::FakeNotificationIcon& icon() { return platform.notificationIcon; }
};

}  // namespace

TEST_F(TrayTest, MinimisingHidesTheWindowBehindOneIconAndTheLeftButtonBringsItBack) {
  EXPECT_TRUE(Minimise());
  EXPECT_FALSE(FrmPrinc->Visible());
  EXPECT_TRUE(icon().shown);
  EXPECT_EQ(icon().tip, "Kelvora");
  // Presses, double-clicks, moves and the middle button do nothing; the left release
  // restores.
  for (const ui::IconEvent mouse : {kLeftDown, kLeftDouble, kMove, kMiddleUp}) Icon(mouse);
  EXPECT_FALSE(FrmPrinc->Visible());
  FrmPrinc->Show();  // shown again through the editor, the icon still there
  EXPECT_TRUE(Minimise());
  EXPECT_EQ(icon().addCalls, 2) << "each minimise asks for the icon (the service keeps one)";
  const int fronts = FrmPrinc->TimesBroughtToFront();
  Icon(kLeftUp);
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_GT(FrmPrinc->TimesBroughtToFront(), fronts);
  EXPECT_FALSE(icon().shown);
}

TEST_F(TrayTest, TheRightButtonOpensTheMenuWhereThePointerIs) {
  Minimise();
  backend.pointer = {1800, 1050};
  Icon(kRightUp);
  ASSERT_EQ(backend.popups.size(), 1u);
  EXPECT_EQ(backend.popups[0], (imaging::Point{1800, 1050}));
  EXPECT_FALSE(FrmPrinc->Visible()) << "dismissing the menu changes nothing";
  FrmPrinc->Restaurar1.Click();
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_FALSE(icon().shown);
}

// From the menu with the window hidden: a capture leaves it hidden; "Detener Secuencial"
// stops a manual sequence and leaves it hidden.
TEST_F(TrayTest, TheMenusCommandsWorkWithTheWindowHidden) {
  FrmCapCon->EdtCarpeta.SetText(documents.string() + "/");
  FrmCapCon->BitBtn1.Click();
  FrmPrinc->RgSecu.ClickItem(0);
  FrmPrinc->BtnCapturar.Click();
  Minimise();
  const int grabs = grabber.screenGrabs;
  FrmPrinc->CapturaInstantanea1.Click();  // disabled while the sequence runs: nothing
  EXPECT_EQ(grabber.screenGrabs, grabs);
  FrmPrinc->DetenerCapturaSecuencial1.Click();
  EXPECT_EQ(FrmPrinc->BtnCapturar.Caption(), "Iniciar");
  EXPECT_FALSE(FrmPrinc->Visible());
  FrmPrinc->CapturaInstantanea1.Click();
  EXPECT_EQ(grabber.screenGrabs, grabs + 1);
  EXPECT_FALSE(FrmPrinc->Visible());
  EXPECT_TRUE(icon().shown);
}

// Every way out takes the icon away: "Cerrar", "Salir", the close box, the end of the
// session.
TEST_F(TrayTest, EveryWayOutRemovesTheIcon) {
  struct Way {
    const char* name;
    bool windowShown;  // the close box is on the window, so the window is there
    void (*leave)();
  };
  const Way ways[] = {{"Cerrar", false, [] { FrmPrinc->Cerrar1.Click(); }},
                      {"Salir", false, [] { FrmPrinc->Salir1.Click(); }},
                      {"close box", true, [] { FrmPrinc->Close(); }},
                      {"end of session", false, [] { FrmPrinc->OnEndSession(); }}};
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    Minimise();
    if (w.windowShown) FrmPrinc->Show();
    ASSERT_TRUE(icon().shown);
    w.leave();
    EXPECT_FALSE(icon().shown);
    FrmPrinc->Show();
  }
}

// No icon can be shown: the window is not hidden, and the system minimises it as usual.
TEST_F(TrayTest, WithoutAnIconTheWindowIsMinimisedNotHidden) {
  icon().refuse = true;
  EXPECT_FALSE(Minimise());
  EXPECT_TRUE(FrmPrinc->Visible());
}

// The notification area made anew: the icon is asked for again with the program's tip
// (the service adds it only where one was shown).
TEST_F(TrayTest, ANewNotificationAreaAsksForTheIconAgain) {
  Minimise();
  icon().tip.clear();
  FrmPrinc->OnTaskbarCreated();
  EXPECT_EQ(icon().addAgainCalls, 1);
  EXPECT_EQ(icon().tip, "Kelvora");
}
