// Captures on desktops of several monitors, headless: which part of the virtual screen
// each kind takes, with monitors right of, left of and above the primary and of two
// sizes, a window across monitors, a layout that changes between captures, and big
// pictures through the preview, the cut and the savers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forms/UCapCon.h"
#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace {

using platform::Monitor;
using imaging::Rect;

// The colour the screen shows at a point of the virtual screen: its place, in a pattern.
imaging::Colour ShownAt(int x, int y) { return testsupport::Noise(x + 10000, y + 10000); }

Rect Bounds(const std::vector<Monitor>& monitors) {
  Rect all = monitors.front().area;
  for (const Monitor& m : monitors)
    all = {std::min(all.left, m.area.left), std::min(all.top, m.area.top), std::max(all.right, m.area.right),
           std::max(all.bottom, m.area.bottom)};
  return all;
}

bool OnAMonitor(const std::vector<Monitor>& monitors, int x, int y) {
  return std::any_of(monitors.begin(), monitors.end(), [&](const Monitor& m) {
    return x >= m.area.left && x < m.area.right && y >= m.area.top && y < m.area.bottom;
  });
}

// The picture of the virtual screen, written row by row (some are 16 million pixels).
imaging::Picture VirtualScreen(const Rect& all) {
  imaging::Picture p(all.right - all.left, all.bottom - all.top, imaging::Layout32());
  for (int y = 0; y < p.Height(); ++y) {
    std::uint8_t* row = p.Row(y);
    for (int x = 0; x < p.Width(); ++x) {
      const imaging::Colour c = ShownAt(x + all.left, y + all.top);
      row[4 * x] = static_cast<std::uint8_t>(imaging::BlueOf(c));
      row[4 * x + 1] = static_cast<std::uint8_t>(imaging::GreenOf(c));
      row[4 * x + 2] = static_cast<std::uint8_t>(imaging::RedOf(c));
    }
  }
  p.SetPixelFormat(imaging::PixelFormat::Device);
  return p;
}

// The picture holds the screen's area as the user sees it: the pattern where a monitor
// shows it, black where none does. The first wrong pixel, if any.
::testing::AssertionResult ShowsArea(const imaging::Picture& p, const Rect& area,
                                     const std::vector<Monitor>& monitors) {
  if (p.Width() != area.right - area.left || p.Height() != area.bottom - area.top)
    return ::testing::AssertionFailure() << "size " << p.Width() << "x" << p.Height();
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const int sx = x + area.left, sy = y + area.top;
      const imaging::Colour want = OnAMonitor(monitors, sx, sy) ? ShownAt(sx, sy) : imaging::kBlack;
      if (p.GetPixel(x, y) != want)
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " (screen " << sx << "," << sy << ")";
    }
  return ::testing::AssertionSuccess();
}

// Two monitors, the primary first, and a window across both that also reaches where
// neither is.
struct Layout {
  const char* name;
  std::vector<Monitor> monitors;
  Rect window;
};

const Layout kLayouts[] = {
    {"Right", {{{0, 0, 1280, 1024}, true}, {{1280, 0, 2560, 1024}, false}}, {1240, 1000, 1440, 1100}},
    {"Left", {{{0, 0, 1280, 1024}, true}, {{-1280, 0, 0, 1024}, false}}, {-40, 1000, 160, 1100}},
    {"Above", {{{0, 0, 1280, 1024}, true}, {{0, -1024, 1280, 0}, false}}, {1200, -40, 1400, 60}},
    {"TwoSizes", {{{0, 0, 1920, 1080}, true}, {{1920, 0, 3200, 1024}, false}}, {1880, 1000, 2080, 1100}},
};

constexpr int kTotal = 0, kReal = 1;

class MonitorsTest : public testsupport::ProgramWithFoldersTest {
 protected:
  // The desktop of these monitors, seen by the program from its start.
  void StartOn(const std::vector<Monitor>& monitors) {
    Use(monitors);
    const Rect all = Bounds(monitors);
    platform.desktop.virtualScreen = {all.right - all.left, all.bottom - all.top};
    ASSERT_TRUE(Start());
    app->Run();
  }
  void Use(const std::vector<Monitor>& monitors) {
    platform.desktop.monitors = monitors;
    const Rect all = Bounds(monitors);
    grabber.virtualScreen = VirtualScreen(all);
    grabber.origin = {all.left, all.top};
  }
  void Capture(TipoCaptura kind) {
    FrmPrinc->RgTiempo.SetItemIndex(0);
    FrmPrinc->RgTipoCaptura.SetItemIndex(static_cast<int>(kind));
    FrmPrinc->BtnCapturar.Click();
    ASSERT_TRUE(backend.messages.empty());
  }
  const imaging::Picture& Preview() const { return FrmPrinc->Img.Picture().Bitmap(); }
  ui::Size PreviewSize() const { return {FrmPrinc->Img.Width(), FrmPrinc->Img.Height()}; }
  ::testing::AssertionResult WorkingFileIsThePreview() const {
    const imaging::Picture file = imaging::DecodeBmp(imaging::ReadFileBytes(InTemp("ctemp.bmp")));
    if (testsupport::AllPixels(file) != testsupport::AllPixels(Preview()))
      return ::testing::AssertionFailure() << "ctemp.bmp is not the preview";
    return ::testing::AssertionSuccess();
  }
};

}  // namespace

// Each kind takes its own part, whatever the layout: the primary alone, every monitor in
// its place, the pointer's monitor, the window under the pointer across two monitors (a
// part of it that no monitor shows black). The preview shows the screens at half their
// own size and the window at real size, and the working file holds what it shows.
class EveryLayout : public MonitorsTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(EveryLayout, EachKindTakesItsPartOfTheVirtualScreen) {
  const Layout& layout = GetParam();
  StartOn(layout.monitors);
  const Rect primary = layout.monitors[0].area, second = layout.monitors[1].area;
  // The pointer on monitor 2, over the window.
  platform.desktop.pointer = {(second.left + second.right) / 2, (second.top + second.bottom) / 2};
  const Rect window = layout.window;
  platform.desktop.underPointer = platform::WindowBounds{window, std::nullopt};
  {

    const struct {
      TipoCaptura kind;
      Rect area;
      int view;
    } cases[] = {
        {TipoCaptura::PantallaCompleta, primary, kTotal},
        {TipoCaptura::TodasLasPantallas, Bounds(layout.monitors), kTotal},
        {TipoCaptura::PantallaDelRaton, second, kTotal},
        {TipoCaptura::ObjetoBajoElRaton, window, kReal},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(static_cast<int>(c.kind));
      Capture(c.kind);
      EXPECT_TRUE(ShowsArea(Preview(), c.area, layout.monitors));
      EXPECT_TRUE(WorkingFileIsThePreview());
      EXPECT_EQ(grabber.asked.back(), c.area);
      EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), c.view);
      EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
      if (c.kind != TipoCaptura::PantallaCompleta) {
        const int w = c.area.right - c.area.left, h = c.area.bottom - c.area.top;
        const ui::Size shown = c.view == kTotal ? ui::Size{w / 2, h / 2} : ui::Size{w, h};
        EXPECT_EQ(PreviewSize(), shown) << "not stretched into an earlier preview's size";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Monitors, EveryLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& p) { return std::string(p.param.name); });

// A capture of the pointer's smaller monitor shows at its own half; the whole-screen
// capture after it finds the preview at the size it kept before (half the desktop),
// as after any whole-screen capture.
TEST_F(MonitorsTest, AfterAnotherMonitorTheWholeScreenKeepsItsPreviewSize) {
  StartOn(kLayouts[3].monitors);  // 1920x1080 beside 1280x1024
  platform.desktop.pointer = {2500, 500};
  Capture(TipoCaptura::PantallaCompleta);
  const ui::Size kept = PreviewSize();
  EXPECT_EQ(kept, (ui::Size{1600, 540})) << "half the desktop";
  Capture(TipoCaptura::PantallaDelRaton);
  EXPECT_EQ(PreviewSize(), (ui::Size{640, 512}));
  Capture(TipoCaptura::TodasLasPantallas);
  EXPECT_EQ(PreviewSize(), (ui::Size{1600, 540}));
  Capture(TipoCaptura::PantallaCompleta);
  EXPECT_EQ(PreviewSize(), kept);
  EXPECT_TRUE(ShowsArea(Preview(), {0, 0, 1920, 1080}, kLayouts[3].monitors));
}

// The next capture takes the layout of its moment: a monitor removed, added again
// elsewhere; the pointer where a monitor was gives the nearest one.
TEST_F(MonitorsTest, ACaptureTakesTheMonitorsOfItsMoment) {
  StartOn(kLayouts[0].monitors);
  Capture(TipoCaptura::TodasLasPantallas);
  EXPECT_EQ(Preview().Width(), 2560);

  const std::vector<Monitor> alone{{{0, 0, 1280, 1024}, true}};
  Use(alone);
  platform.desktop.pointer = {2000, 500};  // where monitor 2 was
  Capture(TipoCaptura::TodasLasPantallas);
  EXPECT_TRUE(ShowsArea(Preview(), {0, 0, 1280, 1024}, alone));
  Capture(TipoCaptura::PantallaDelRaton);
  EXPECT_TRUE(ShowsArea(Preview(), {0, 0, 1280, 1024}, alone));

  Use(kLayouts[1].monitors);
  Capture(TipoCaptura::TodasLasPantallas);
  EXPECT_TRUE(ShowsArea(Preview(), {-1280, 0, 1280, 1024}, kLayouts[1].monitors));
}

// The notification area's captures, the capture key's whole-screen capture and the
// sequences stay on the primary screen; the key takes the new kinds too.
TEST_F(MonitorsTest, TheTraySequencesAndWholeScreenStayOnThePrimary) {
  StartOn(kLayouts[1].monitors);
  const imaging::Rect primary{0, 0, 1280, 1024}, all{-1280, 0, 1280, 1024};
  FrmPrinc->CapturaInstantanea1.Click();
  EXPECT_EQ(grabber.asked.back(), primary);
  FrmPrinc->EdtTiempo.SetText("2");
  FrmPrinc->Capturaportiempo1.Click();
  EXPECT_EQ(grabber.asked.back(), primary);
  FrmPrinc->RgTipoCaptura.SetItemIndex(static_cast<int>(TipoCaptura::TodasLasPantallas));
  FrmPrinc->OnCaptureKey();
  EXPECT_EQ(grabber.asked.back(), all);

  FrmCapCon->EdtCarpeta.SetText(documents.string() + "/");
  FrmCapCon->BitBtn1.Click();
  FrmPrinc->RgSecu.ClickItem(0);
  FrmPrinc->BtnCapturar.Click();  // a manual sequence, one image a tick
  grabber.asked.clear();
  backend.Advance(3100);
  FrmPrinc->BtnCapturar.Click();
  ASSERT_FALSE(grabber.asked.empty());
  for (const imaging::Rect& r : grabber.asked) EXPECT_EQ(r, primary);
}

// Two 3840 by 2160 monitors: the capture at half and at real size; a cut beyond the
// primary's width at either view holds exactly those pixels; the quick save and the copy
// hold the whole capture.
TEST_F(MonitorsTest, APictureOfTwoBigMonitorsGoesAllTheWayThrough) {
  const std::vector<Monitor> big{{{0, 0, 3840, 2160}, true}, {{3840, 0, 7680, 2160}, false}};
  StartOn(big);
  Capture(TipoCaptura::TodasLasPantallas);
  EXPECT_EQ(PreviewSize(), (ui::Size{3840, 1080}));
  const auto cut = [&](int x1, int y1, int x2, int y2) {
    FrmPrinc->Img.MouseDown(ui::MouseButton::Left, x1, y1);
    FrmPrinc->Img.MouseMove({true, false, false}, x2, y2);
    FrmPrinc->Img.MouseUp(ui::MouseButton::Left, x2, y2);
    return FrmSel->ImgSel.Picture().Bitmap();
  };
  // At half size a press at x stands for the screen's 2x.
  EXPECT_TRUE(ShowsArea(cut(2500, 750, 2600, 825), {5000, 1500, 5200, 1650}, big));

  FrmPrinc->RgVista.ClickItem(kReal);
  EXPECT_EQ(PreviewSize(), (ui::Size{7680, 2160}));
  EXPECT_TRUE(ShowsArea(cut(7000, 2000, 7680, 2160), {7000, 2000, 7680, 2160}, big));

  FrmPrinc->EdtGuardar.SetText(InDocuments("dos.png"));
  FrmPrinc->RgFormato.SetItemIndex(2);
  FrmPrinc->BtnGuardar.Click();
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "Proceso Finalizado.");
  EXPECT_TRUE(ShowsArea(imaging::DecodePng(imaging::ReadFileBytes(InDocuments("dos.png"))), {0, 0, 7680, 2160}, big));
  FrmPrinc->Archivo1.Click();  // the menu opens: "Copiar" is available
  FrmPrinc->Copiar1.Click();
  const auto copied = platform.clipboard.Picture();
  ASSERT_TRUE(copied.has_value());
  EXPECT_TRUE(ShowsArea(imaging::DecodePng(copied->bytes), {0, 0, 7680, 2160}, big));
}
