/*
 * Runs the main window's capture commands, from its button, its menu items and its capture key,
 * and checks what each leaves behind: the preview, the working file, the windows, the messages and
 * the waits. A fake grabber supplies known pictures and counts the grabs, and a fake sleeper
 * records waits in milliseconds, so a capture is over when the click that started it returns. That
 * sleeper can also run a callback during the wait, which is how a cancelling click is tested. The
 * fixture starts the program anew for each test, but within a test the counts and messages add up
 * until cleared, so the order of steps matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

namespace {

class CaptureTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    grabber.screen = MakePicture(64, 48, imaging::PixelFormat::Device, Noise);
    // Swapping the coordinates, with another size, gives the window picture pixels unlike the
    // screen's, so showing the wrong grab fails the comparison.
    grabber.object = MakePicture(30, 20, imaging::PixelFormat::Device, [](int x, int y) { return Noise(y, x); });
    ASSERT_TRUE(Start());
    app->Run();
  }
  // The capture button with the delay kind and the capture kind chosen.
  void Capture(int delayKind, int captureKind) {
    // Both choices must be made before the click, because the capture runs inside it.
    FrmPrinc->RgTiempo.SetItemIndex(delayKind);
    FrmPrinc->RgTipoCaptura.SetItemIndex(captureKind);
    FrmPrinc->BtnCapturar.Click();
  }
  ui::Size Preview() const { return {FrmPrinc->Img.Width(), FrmPrinc->Img.Height()}; }
  // The working capture file holds exactly what the preview shows.
  void ExpectWorkingFileIsThePreview() const {
    // Read back from disk, so a preview that was updated without its file being written, or the
    // reverse, does not pass.
    const imaging::Picture file = imaging::DecodeBmp(imaging::ReadFileBytes(InTemp("ctemp.bmp")));
    EXPECT_EQ(AllPixels(file), AllPixels(*FrmPrinc->Img.Picture().Shown()));
  }
};

// Item indexes of the two radio groups: the first pair for the delay, the second for the kind of
// capture. Index 2 of the second group, every monitor, is written out where it is used.
constexpr int kInstant = 0, kTimed = 1, kScreen = 0, kObject = 1;

}  // namespace

TEST_F(CaptureTest, InstantScreenCaptureShowsTheGrabReadyForSelection) {
  FrmSel->Show();
  FrmPrinc->RectSel = {3, 4, 20, 30};  // a band left from an earlier drag
  Capture(kInstant, kScreen);
  // An instant capture still waits once, for 333 ms; it is the time field that it does not use.
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{333}));
  EXPECT_EQ(grabber.screenGrabs, 1);
  EXPECT_FALSE(FrmSel->Visible()) << "the editor is closed first";
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_EQ(AllPixels(*FrmPrinc->Img.Picture().Shown()), AllPixels(grabber.screen));
  ExpectWorkingFileIsThePreview();
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::Crosshair);
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_TRUE(FrmPrinc->RgVista.Enabled());
  EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 0);
  // The band set above must be gone, or the new picture would start with a selection nobody drew
  // on it.
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{0, 0, 0, 0}));
  // A NotXor pen drawn twice over the same pixels restores them, so the rubber band can be moved
  // and erased without a copy of the picture. A new capture brings a new picture, which needs this
  // pen set again.
  const imaging::Pen& pen = FrmPrinc->Img.Picture().Shown()->GetPen();
  EXPECT_EQ(pen.mode, imaging::PenMode::NotXor);
  EXPECT_EQ(pen.style, imaging::PenStyle::Dot);
  EXPECT_TRUE(backend.messages.empty());
}

// How the preview's size follows the captures and the view selector.
TEST_F(CaptureTest, PreviewSizeFollowsTheViewModes) {
  Capture(kInstant, kScreen);
  Capture(kInstant, kScreen);
  EXPECT_EQ(Preview(), (ui::Size{512, 384})) << "two screen captures keep the start size";
  EXPECT_FALSE(FrmPrinc->VistaReal);

  Capture(kInstant, kObject);
  EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 1);
  EXPECT_EQ(Preview(), (ui::Size{30, 20})) << "a window capture shows at real size";
  EXPECT_TRUE(FrmPrinc->VistaReal);
  ExpectWorkingFileIsThePreview();

  grabber.object = MakePicture(41, 27, imaging::PixelFormat::Device, Noise);
  // The view is already at real size, so no change of view happens here; the size has to follow
  // the picture itself, from 30x20 to 41x27.
  Capture(kInstant, kObject);
  EXPECT_EQ(Preview(), (ui::Size{41, 27})) << "real size follows the new picture";

  // Going from real size back to the half view works the size out afresh: 64x48 gives 32x24, not
  // the 512x384 of the start.
  Capture(kInstant, kScreen);
  EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 0);
  EXPECT_EQ(Preview(), (ui::Size{32, 24})) << "back to half the new picture";
  EXPECT_FALSE(FrmPrinc->VistaReal);
  ExpectWorkingFileIsThePreview();

  Capture(kInstant, kObject);
  FrmPrinc->RgVista.ClickItem(0);  // the user halves the window picture
  // Half of 41x27, rounded down: 20x13.
  EXPECT_EQ(Preview(), (ui::Size{20, 13}));
  // Halving on every click would give 10x6 here.
  FrmPrinc->RgVista.ClickItem(0);  // the selected item again: nothing
  EXPECT_EQ(Preview(), (ui::Size{20, 13}));
  Capture(kInstant, kScreen);
  // With the half view already selected, a screen capture keeps the preview's size, so this is not
  // the 32x24 seen above. The size is worked out when the view changes, or at real size for each
  // new picture.
  EXPECT_EQ(Preview(), (ui::Size{20, 13})) << "the screen picture is stretched into it";
  EXPECT_TRUE(FrmPrinc->Img.Stretch());
}

TEST_F(CaptureTest, OddPictureSizesHalveDown) {
  // Both sides odd: 1001 / 2 gives 500 and 701 / 2 gives 350, so rounding up on either side would
  // show.
  grabber.object = MakePicture(1001, 701, imaging::PixelFormat::Device, Noise);
  Capture(kInstant, kObject);
  EXPECT_EQ(Preview(), (ui::Size{1001, 701}));
  FrmPrinc->RgVista.ClickItem(0);
  EXPECT_EQ(Preview(), (ui::Size{500, 350}));
}

TEST_F(CaptureTest, RealSizeBeforeAnyCaptureShowsTheStartPictureWithoutSelection) {
  // The view selector is normally enabled by a capture. Choosing the sequence and then leaving it
  // enables the selector too, which is the way to reach real size here with nothing captured.
  FrmPrinc->RgSecu.SetEnabled(true);
  FrmPrinc->RgSecu.ClickItem(0);
  FrmPrinc->RgSecu.ClickItem(1);
  ASSERT_TRUE(FrmPrinc->RgVista.Enabled());
  FrmPrinc->RgVista.ClickItem(1);
  EXPECT_EQ(Preview(), (ui::Size{640, 480}));
  EXPECT_TRUE(FrmPrinc->VistaReal);
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::No);
}

TEST_F(CaptureTest, SecuencialSwitchesTheOneShotControls) {
  TFrmPrinc& f = *FrmPrinc;
  f.RgSecu.SetItemIndex(0);
  // The casts give the braced list a single element type; pointers to different control classes
  // would not let the loop deduce one.
  for (const ui::Control* c : {static_cast<ui::Control*>(&f.EdtTiempo), static_cast<ui::Control*>(&f.RgTiempo),
                               static_cast<ui::Control*>(&f.RgTipoCaptura), static_cast<ui::Control*>(&f.RgVista)})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  f.RgSecu.SetItemIndex(1);
  for (const ui::Control* c : {static_cast<ui::Control*>(&f.EdtTiempo), static_cast<ui::Control*>(&f.RgTiempo),
                               static_cast<ui::Control*>(&f.RgTipoCaptura), static_cast<ui::Control*>(&f.RgVista)})
    EXPECT_TRUE(c->Enabled()) << c->Name();
}

TEST_F(CaptureTest, DelayComesFromTheTimeField) {
  // 0, and a pasted negative number (which would otherwise sleep for weeks with the window
  // hidden), capture at once.
  for (const char* none : {"0", "-5"}) {
    // SetText does not go through the key filter, so it can put in a minus sign that typing
    // cannot.
    FrmPrinc->EdtTiempo.SetText(none);
    Capture(kTimed, kScreen);
    EXPECT_TRUE(platform.sleeper.waits.empty()) << none << ": no wait at all";
  }
  // One grab for each of the two texts: without this, an empty list of waits could also mean that
  // nothing was captured.
  EXPECT_EQ(grabber.screenGrabs, 2);
  EXPECT_TRUE(FrmPrinc->Visible());
  FrmPrinc->EdtTiempo.SetText("5");
  Capture(kTimed, kObject);
  // Seconds in the field become milliseconds, 5 to 5000, and the 333 ms of an instant capture is
  // not added.
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{5000}));
  EXPECT_EQ(grabber.objectGrabs, 1);
}

TEST_F(CaptureTest, EmptyTimeFieldStopsEvenAnInstantCapture) {
  // The empty field is tested before the delay kind matters, so even a capture that needs no
  // number stops, with the window still shown and nothing grabbed.
  FrmPrinc->EdtTiempo.SetText("");
  Capture(kInstant, kScreen);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "El campo de tiempo esta vacio");
  EXPECT_EQ(grabber.screenGrabs, 0);
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());
}

TEST_F(CaptureTest, FailuresBetweenHidingAndShowingLeaveTheWindowVisible) {
  // Not empty, so it passes the first test and fails later, in the conversion to a number; the
  // window must be shown again on that path too.
  FrmPrinc->EdtTiempo.SetText("x");
  Capture(kTimed, kScreen);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "'x' is not a valid integer value.");
  EXPECT_EQ(backend.messages[0].kind, ui::MessageKind::Error);
  EXPECT_EQ(grabber.screenGrabs, 0);
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());

  // The working capture file cannot be written: the preview keeps what it had.
  FrmPrinc->DirTemporal = (root / "no-such-folder").string() + "/";
  const auto before = AllPixels(*FrmPrinc->Img.Picture().Shown());
  // The field still holds "x". An instant capture does not convert it, so the one new message is
  // about the file.
  Capture(kInstant, kScreen);
  ASSERT_EQ(backend.messages.size(), 2u);
  // Only the start of the message is compared, since the rest depends on the test's folder.
  EXPECT_EQ(backend.messages[1].text.rfind("Cannot create file \"", 0), 0u) << backend.messages[1].text;
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_EQ(AllPixels(*FrmPrinc->Img.Picture().Shown()), before);
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::No);
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());
  EXPECT_FALSE(FrmPrinc->RgVista.Enabled());
  EXPECT_TRUE(FrmPrinc->Img.GetArtwork()) << "the start picture, drawn at any size, as before";
}

// The working file is written while the window shows again: one that cannot be written
// gives back the preview exactly as the capture before left it, whatever view and size
// the failed capture would have taken, from every command that captures.
TEST_F(CaptureTest, AWorkingFileThatFailsGivesThePreviewBackExactly) {
  // Real size is the state to be given back because a screen capture would select the half view
  // and resize the preview, so a partial restore shows up below.
  Capture(kInstant, kObject);  // at real size
  FrmPrinc->RectSel = {2, 3, 12, 9};
  const auto pixels = AllPixels(*FrmPrinc->Img.Picture().Shown());
  const ui::Bounds bounds = FrmPrinc->Img.GetBounds();
  const std::string folder = FrmPrinc->DirTemporal;
  FrmPrinc->DirTemporal = (root / "no-such-folder").string() + "/";
  // The button with two kinds of capture, the icon menu's command and the capture key: each must
  // undo its own changes when the file fails.
  const std::function<void()> captures[] = {[this] { Capture(kInstant, kScreen); },
                                            [this] { Capture(kInstant, 2); },  // every monitor, at its own half
                                            [] { FrmPrinc->CapturaInstantanea1.Click(); },
                                            [] { ui::Dispatch([] { FrmPrinc->OnCaptureKey(); }); }};
  for (std::size_t i = 0; i < std::size(captures); ++i) {
    SCOPED_TRACE(i);
    backend.messages.clear();
    captures[i]();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text.rfind("Cannot create file \"", 0), 0u) << backend.messages[0].text;
    EXPECT_EQ(AllPixels(*FrmPrinc->Img.Picture().Shown()), pixels);
    EXPECT_EQ(FrmPrinc->Img.GetBounds(), bounds);
    EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 1);
    EXPECT_TRUE(FrmPrinc->VistaReal);
    EXPECT_TRUE(FrmPrinc->RgVista.Enabled());
    EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
    EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::Crosshair);
    EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{2, 3, 12, 9}));
    // Commands that leave the window hidden must not change the starting state of the next pass.
    FrmPrinc->Show();
  }
  FrmPrinc->DirTemporal = folder;
  Capture(kInstant, kScreen);
  // The messages were last cleared at the start of the final pass, so a count of one is that
  // pass's failure and nothing new.
  EXPECT_TRUE(backend.messages.size() == 1u) << "and the next capture goes well";
  ExpectWorkingFileIsThePreview();
}

TEST_F(CaptureTest, TrayCommandsAlwaysTakeTheWholeScreenAndLeaveTheWindowHidden) {
  FrmPrinc->Hide();
  // The window's choices are set against the commands on purpose: a window capture and no delay.
  // The commands must ignore both, taking the screen and, for the timed one, waiting 2000 ms.
  FrmPrinc->RgTipoCaptura.SetItemIndex(kObject);
  FrmPrinc->RgTiempo.SetItemIndex(kInstant);
  FrmPrinc->EdtTiempo.SetText("2");
  FrmPrinc->Capturaportiempo1.Click();
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{2000}));
  FrmPrinc->CapturaInstantanea1.Click();
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{2000, 333}));
  EXPECT_EQ(grabber.screenGrabs, 2);
  EXPECT_EQ(grabber.objectGrabs, 0);
  EXPECT_FALSE(FrmPrinc->Visible());
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());

  FrmPrinc->EdtTiempo.SetText("");
  FrmPrinc->Capturaportiempo1.Click();  // no test for an empty field here: the conversion fails
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "'' is not a valid integer value.");
  EXPECT_EQ(grabber.screenGrabs, 2);
  EXPECT_FALSE(FrmPrinc->Visible());
}

// A wait of more than a second shows the icon with a tip that counts the seconds down and
// says how to cancel; a click on it (either button) ends the wait with nothing captured
// and every window as it was.
TEST_F(CaptureTest, ALongWaitCanBeCancelledFromTheIcon) {
  const ui::IconEvent leftUp{ui::IconEvent::Action::Release, ui::MouseButton::Left};
  const ui::IconEvent rightUp{ui::IconEvent::Action::Release, ui::MouseButton::Right};
  constexpr char kTip[] = "Kelvora: captura en 99999 s (clic para cancelar)";
  // Sets what happens during the next wait. The click and the flag are captured by value because
  // the callback runs after this lambda has returned, when references to its parameters would
  // dangle.
  const auto clickDuringTheWait = [&](ui::IconEvent click, bool windowHidden) {
    platform.sleeper.meanwhile = [&, click, windowHidden] {
      EXPECT_TRUE(platform.notificationIcon.Shown());
      EXPECT_EQ(platform.notificationIcon.tip, kTip);
      EXPECT_EQ(FrmPrinc->Visible(), !windowHidden);
      ui::Dispatch([&] { FrmPrinc->OnIcon(click); });
    };
  };

  FrmSel->Show();
  FrmPrinc->EdtTiempo.SetText("99999");
  clickDuringTheWait(leftUp, true);
  const int forward = FrmPrinc->TimesBroughtToFront();
  Capture(kTimed, kScreen);
  EXPECT_EQ(FrmPrinc->TimesBroughtToFront(), forward + 1) << "the window the capture was started from";
  // 99999 is the largest number the five digits of the field allow; in milliseconds it is
  // 99999000, which still fits a 32-bit int.
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{99999000}));
  EXPECT_EQ(grabber.screenGrabs, 0);
  EXPECT_FALSE(std::filesystem::exists(InTemp("ctemp.bmp")));
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_TRUE(FrmSel->Visible()) << "the editor the capture closed comes back";
  EXPECT_FALSE(platform.notificationIcon.Shown());
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());
  EXPECT_FALSE(FrmPrinc->RgVista.Enabled());

  // From the icon's menu, in the notification area: the icon stays, with its own tip.
  ASSERT_TRUE(FrmPrinc->OnMinimize());
  FrmPrinc->EdtTiempo.SetText("2");
  platform.sleeper.meanwhile = [&] {
    EXPECT_EQ(platform.notificationIcon.tip, "Kelvora: captura en 2 s (clic para cancelar)");
    // Outside a wait this same click would ask for the icon's menu, so the empty popup list below
    // shows that the wait took it.
    ui::Dispatch([&] { FrmPrinc->OnIcon(rightUp); });
  };
  FrmPrinc->Capturaportiempo1.Click();
  EXPECT_EQ(grabber.screenGrabs, 0);
  EXPECT_TRUE(platform.notificationIcon.Shown());
  EXPECT_EQ(platform.notificationIcon.tip, "Kelvora");
  EXPECT_FALSE(FrmPrinc->Visible());
  EXPECT_TRUE(backend.popups.empty()) << "the click cancelled, it opened no menu";

  // A second or less shows nothing, and a wait left alone captures.
  ui::Dispatch([&] { FrmPrinc->OnIcon(leftUp); });
  // Earlier steps have already added the icon, so the count is compared with this one and not with
  // zero.
  const int added = platform.notificationIcon.addCalls;
  platform.sleeper.meanwhile = [&] { EXPECT_FALSE(platform.notificationIcon.Shown()); };
  FrmPrinc->EdtTiempo.SetText("1");
  Capture(kTimed, kScreen);
  Capture(kInstant, kScreen);
  EXPECT_EQ(platform.notificationIcon.addCalls, added);
  // One grab from the one-second wait and one from the instant capture; the cancelled ones added
  // none.
  EXPECT_EQ(grabber.screenGrabs, 2);
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_TRUE(backend.messages.empty());

  // Left alone, a longer wait's tip counts down to the capture.
  platform.sleeper.meanwhile = nullptr;
  // Drops the tips of the earlier waits, so the list holds just this countdown. It starts at 2:
  // the opening text for 3 seconds is not among the recorded changes.
  platform.notificationIcon.tips.clear();
  FrmPrinc->EdtTiempo.SetText("3");
  Capture(kTimed, kScreen);
  EXPECT_EQ(platform.notificationIcon.tip, "Kelvora: captura en 1 s (clic para cancelar)");
  EXPECT_EQ(platform.notificationIcon.tips, (std::vector<std::string>{"Kelvora: captura en 2 s (clic para cancelar)",
                                                                      "Kelvora: captura en 1 s (clic para cancelar)"}));
  EXPECT_EQ(grabber.screenGrabs, 3);
  EXPECT_FALSE(platform.notificationIcon.Shown());
}

TEST_F(CaptureTest, TimeFieldTakesDigitsOnlyUpToFive) {
  ui::Edit& field = FrmPrinc->EdtTiempo;
  field.SetText("");
  // Letters, the minus sign and the point are dropped, and 6 and 7 arrive when five digits are
  // already there, which leaves 12345.
  for (const char key : std::string("1a2-3.45Q67")) field.KeyPress(key);
  EXPECT_EQ(field.Text(), "12345");
  // Backspace is not a digit, yet the filter must let it through even when the field is full, or a
  // wrong number could not be corrected.
  field.KeyPress('\b');
  EXPECT_EQ(field.Text(), "1234");
}
