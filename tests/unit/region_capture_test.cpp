// "Region o ventana": every monitor grabbed and frozen, the user's choice on it cut into
// the editor as a drag over the preview cuts it; given up, nothing changes. Started by
// "Iniciar", the capture key and the icon's "Captura de Region".
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace {

using platform::Monitor;
using testsupport::AllPixels;
using testsupport::Noise;

constexpr int kRegion = 4;

// The monitor 2 left of the primary, as in the user's desk; the screen's pixels are the
// pattern at their place on it.
const std::vector<Monitor> kTwo{{{0, 0, 640, 480}, true}, {{-400, 0, 0, 300}, false}};
const imaging::Point kOrigin{-400, 0};

imaging::Picture Screens() {
  imaging::Picture p(1040, 480, imaging::Layout32());
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) p.SetPixel(x, y, Noise(x, y));
  p.SetPixelFormat(imaging::PixelFormat::Device);
  return p;
}

// The pixels of the screen's rectangle as the grab shows them (monitor 2 is 300 high:
// below it black).
std::vector<imaging::Colour> ScreenPixels(const imaging::Rect& r) {
  std::vector<imaging::Colour> pixels;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      pixels.push_back(x < 0 && y >= 300 ? imaging::kBlack : Noise(x - kOrigin.x, y - kOrigin.y));
  return pixels;
}

class RegionCaptureTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    platform.desktop.monitors = kTwo;
    platform.desktop.virtualScreen = {1040, 480};
    grabber.virtualScreen = Screens();
    grabber.origin = kOrigin;
    ASSERT_TRUE(Start());
    app->Run();
    FrmPrinc->RgTiempo.SetItemIndex(0);
  }
  // The user drags on the frozen screen from one point of the screen to another.
  void AnswerDrag(imaging::Point from, imaging::Point to) {
    backend.frozenAnswers.push_back([from, to](ui::FrozenScreen& s) {
      s.MoveTo(from);
      s.Press(from);
      s.MoveTo(to);
      s.Release(to);
    });
  }
  std::vector<imaging::Colour> Editor() const { return AllPixels(FrmSel->ImgSel.Picture().Bitmap()); }
  imaging::Picture File(const char* name) const { return imaging::ReadBmpFile(InTemp(name)); }
};

}  // namespace

// A drag takes the screen's pixels from the press to the release: the grab of every
// monitor becomes the working capture, its region the editor's picture, and the band
// lies on the preview where the region is.
TEST_F(RegionCaptureTest, ADragFromIniciarCutsThoseScreenPixelsIntoTheEditor) {
  ASSERT_EQ(FrmPrinc->RgTipoCaptura.Items().at(kRegion), "Region o ventana");
  FrmPrinc->RgTipoCaptura.SetItemIndex(kRegion);
  AnswerDrag({150, 160}, {350, 310});
  FrmPrinc->BtnCapturar.Click();
  ASSERT_TRUE(backend.messages.empty()) << backend.messages[0].text;
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{333}));
  EXPECT_EQ(backend.frozenShows, 1);
  EXPECT_EQ(grabber.asked, (std::vector<imaging::Rect>{{-400, 0, 640, 480}})) << "one grab of every monitor";

  EXPECT_EQ(AllPixels(File("ctemp.bmp")), ScreenPixels({-400, 0, 640, 480}));
  const imaging::Picture cut = File("cseltemp.bmp");
  EXPECT_EQ(cut.Width(), 200);
  EXPECT_EQ(cut.Height(), 150);
  EXPECT_EQ(AllPixels(cut), ScreenPixels({150, 160, 350, 310}));
  EXPECT_EQ(Editor(), AllPixels(cut));
  EXPECT_TRUE(FrmSel->Visible());
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 0);
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{550, 160, 750, 310})) << "the band, in the capture's pixels";
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::Crosshair);

  // A drag over the preview still cuts as before, the band moved there.
  FrmPrinc->Img.MouseDown(ui::MouseButton::Left, 10, 10);
  FrmPrinc->Img.MouseUp(ui::MouseButton::Left, 20, 30);
  EXPECT_EQ(File("cseltemp.bmp").Width(), 20);
}

// A click takes the window under it as the grab shows it (the part on the screen), or
// the monitor where there is none; Enter does what a click there would.
TEST_F(RegionCaptureTest, AClickTakesTheWindowOrTheMonitorUnderIt) {
  platform.desktop.topWindows = {{100, 100, 300, 200}, {-450, 50, -100, 250}};
  FrmPrinc->RgTipoCaptura.SetItemIndex(kRegion);
  const struct {
    imaging::Point at;
    imaging::Rect taken;
  } cases[] = {
      {{150, 150}, {100, 100, 300, 200}},
      {{-300, 100}, {-400, 50, -100, 250}},  // off the left edge: its part on the screen
      {{500, 400}, {0, 0, 640, 480}},
      {{-50, 290}, {-400, 0, 0, 300}},
  };
  for (const auto& c : cases) {
    backend.frozenAnswers.push_back([at = c.at](ui::FrozenScreen& s) {
      s.MoveTo(at);
      s.Press(at);
      s.Release(at);
    });
    FrmPrinc->BtnCapturar.Click();
    EXPECT_EQ(Editor(), ScreenPixels(c.taken)) << c.at.x << "," << c.at.y;
  }
  backend.frozenAnswers.push_back([](ui::FrozenScreen& s) {
    s.Arrow(0, 0, false);
    s.MoveTo({160, 110});
    s.Enter();
  });
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(Editor(), ScreenPixels({100, 100, 300, 200}));
}

// C on the frozen screen: the colour of the pixel under the pointer on the clipboard as
// text, and the choice goes on.
TEST_F(RegionCaptureTest, CPutsTheColourUnderThePointerOnTheClipboard) {
  FrmPrinc->RgTipoCaptura.SetItemIndex(kRegion);
  backend.frozenAnswers.push_back([](ui::FrozenScreen& s) {
    s.MoveTo({150, 160});
    s.CopyColour();
    s.Press({150, 160});
    s.MoveTo({350, 310});
    s.Release({350, 310});
  });
  FrmPrinc->BtnCapturar.Click();
  const imaging::Colour c = Noise(150 - kOrigin.x, 160 - kOrigin.y);
  char expected[8];
  std::snprintf(expected, sizeof expected, "#%02X%02X%02X", imaging::RedOf(c), imaging::GreenOf(c), imaging::BlueOf(c));
  EXPECT_EQ(platform.clipboard.text, std::optional<std::string>(expected));
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().Width(), 200) << "the choice went on after the copy";
}

// Escape, the right button or a grab that fails: not the preview, not the working files,
// not the editor change, and the windows are back as they were.
TEST_F(RegionCaptureTest, GivenUpOrFailedNothingChanges) {
  FrmPrinc->RgTipoCaptura.SetItemIndex(kRegion);
  AnswerDrag({10, 10}, {60, 40});
  FrmPrinc->BtnCapturar.Click();
  const auto capture = imaging::ReadFileBytes(InTemp("ctemp.bmp"));
  const auto cut = imaging::ReadFileBytes(InTemp("cseltemp.bmp"));
  const auto preview = AllPixels(FrmPrinc->Img.Picture().Bitmap());
  const auto editor = Editor();
  const imaging::Rect band = FrmPrinc->RectSel;

  grabber.virtualScreen = imaging::Picture(1040, 480, imaging::Layout32());  // the screen went black
  for (const char* how : {"Escape", "right button", "out of memory"}) {
    SCOPED_TRACE(how);
    const std::string way = how;
    if (way == "Escape") {
      backend.frozenAnswers.push_back([](ui::FrozenScreen& s) {
        s.Press({100, 100});
        s.MoveTo({200, 200});
        s.Cancel();
      });
    }  // the right button is the default answer: the user gave up
    grabber.outOfMemory = way == "out of memory";
    FrmPrinc->BtnCapturar.Click();
    EXPECT_EQ(imaging::ReadFileBytes(InTemp("ctemp.bmp")), capture);
    EXPECT_EQ(imaging::ReadFileBytes(InTemp("cseltemp.bmp")), cut);
    EXPECT_EQ(AllPixels(FrmPrinc->Img.Picture().Bitmap()), preview);
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(FrmPrinc->RectSel, band);
    EXPECT_TRUE(FrmPrinc->Visible());
    EXPECT_TRUE(FrmSel->Visible()) << "the editor back as it was";
  }
  EXPECT_EQ(backend.frozenShows, 3) << "no frozen screen without a grab";
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].kind, ui::MessageKind::Error);
}

// Given up with nothing captured before: the preview stays without a capture to cut.
TEST_F(RegionCaptureTest, GivenUpFirstLeavesNoCapture) {
  FrmPrinc->RgTipoCaptura.SetItemIndex(kRegion);
  FrmPrinc->BtnCapturar.Click();
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());
  EXPECT_FALSE(FrmPrinc->RgVista.Enabled());
  EXPECT_FALSE(FrmSel->Visible());
}

// The icon's "Captura de Region" waits the instant wait and freezes the screen whatever
// kind is chosen; the window stays in the notification area and only the editor opens.
// Like the other captures of that menu it is greyed while a sequence runs.
TEST_F(RegionCaptureTest, TheIconsCapturaDeRegionLeavesTheWindowHidden) {
  FrmPrinc->Hide();
  AnswerDrag({0, 0}, {40, 30});
  FrmPrinc->CapturadeRegion1.Click();
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{333}));
  EXPECT_EQ(Editor(), ScreenPixels({0, 0, 40, 30}));
  EXPECT_TRUE(FrmSel->Visible());
  EXPECT_FALSE(FrmPrinc->Visible());

  FrmPrinc->RgSecu.SetItemIndex(0);
  FrmPrinc->BtnCapturar.Click();  // a manual sequence starts
  EXPECT_FALSE(FrmPrinc->CapturadeRegion1.Enabled());
  FrmPrinc->BtnCapturar.Click();
  EXPECT_TRUE(FrmPrinc->CapturadeRegion1.Enabled());
}

// "Ultima region": greyed until a region is taken, then the frozen screen opens with that
// region drawn and its size shown; Enter takes it unchanged. Greyed in a sequence too.
TEST_F(RegionCaptureTest, UltimaRegionOpensWithTheLastRegionDrawnAndEnterTakesIt) {
  EXPECT_FALSE(FrmPrinc->UltimaRegion1.Enabled());
  FrmPrinc->Hide();
  // A capture that fails as a whole (its working file cannot be written) takes no region.
  std::filesystem::create_directory(InTemp("ctemp.bmp"));
  AnswerDrag({10, 10}, {60, 40});
  FrmPrinc->CapturadeRegion1.Click();
  EXPECT_FALSE(FrmPrinc->UltimaRegion1.Enabled()) << "a region from a capture that failed";
  std::filesystem::remove(InTemp("ctemp.bmp"));
  backend.messages.clear();

  AnswerDrag({150, 160}, {350, 310});
  FrmPrinc->CapturadeRegion1.Click();
  const std::vector<imaging::Colour> first = Editor();
  ASSERT_TRUE(FrmPrinc->UltimaRegion1.Enabled());
  FrmSel->Close();

  std::optional<imaging::Rect> drawn;
  std::string label;
  backend.frozenAnswers.push_back([&](ui::FrozenScreen& s) {
    drawn = s.Region();
    label = s.SizeLabel();
    s.Enter();
  });
  FrmPrinc->UltimaRegion1.Click();
  EXPECT_EQ(drawn, std::optional<imaging::Rect>(imaging::Rect{150, 160, 350, 310}));
  EXPECT_EQ(label, "200 \xC3\x97 150");
  EXPECT_EQ(Editor(), first) << "not the same pixels";

  // "Captura de Region" itself starts with nothing drawn.
  backend.frozenAnswers.push_back([&](ui::FrozenScreen& s) {
    drawn = s.Region();
    s.Cancel();
  });
  FrmPrinc->CapturadeRegion1.Click();
  EXPECT_FALSE(drawn.has_value());

  FrmPrinc->RgSecu.SetItemIndex(0);
  FrmPrinc->BtnCapturar.Click();  // a manual sequence starts
  EXPECT_FALSE(FrmPrinc->UltimaRegion1.Enabled());
  FrmPrinc->BtnCapturar.Click();
  EXPECT_TRUE(FrmPrinc->UltimaRegion1.Enabled());
}

// The capture key with this kind chosen freezes the screen; pressed again while the
// frozen screen is open it does nothing.
TEST_F(RegionCaptureTest, TheCaptureKeyFreezesTheScreenOnce) {
  FrmPrinc->RgTipoCaptura.SetItemIndex(kRegion);
  backend.frozenAnswers.push_back([](ui::FrozenScreen& s) {
    FrmPrinc->OnCaptureKey();
    s.Press({5, 5});
    s.Release({25, 15});
  });
  FrmPrinc->OnCaptureKey();
  EXPECT_EQ(backend.frozenShows, 1);
  EXPECT_EQ(platform.sleeper.waits, (std::vector<int>{333}));
  EXPECT_EQ(Editor(), ScreenPixels({5, 5, 25, 15}));
}

// The working file cannot be written when the region is taken: the message, and no cut
// left over for the next capture of another kind.
TEST_F(RegionCaptureTest, AWorkingFileThatFailsLeavesNoRegionForTheNextCapture) {
  FrmPrinc->RgTipoCaptura.SetItemIndex(kRegion);
  const std::string folder = FrmPrinc->DirTemporal;
  FrmPrinc->DirTemporal = (root / "no-such-folder").string();
  AnswerDrag({10, 10}, {60, 40});
  FrmPrinc->BtnCapturar.Click();
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_FALSE(FrmSel->Visible());
  FrmPrinc->DirTemporal = folder;
  FrmPrinc->RgTipoCaptura.SetItemIndex(0);
  FrmPrinc->BtnCapturar.Click();
  EXPECT_FALSE(FrmSel->Visible()) << "a whole-screen capture cuts nothing";
}
