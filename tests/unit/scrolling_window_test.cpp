// "Con desplazamiento" through the main window: the part chosen on the frozen screen,
// scrolled and stitched while the bar beside it tells the height, the picture a capture
// as any other and the editor's whole picture; the user's word, a limit, the part gone
// and the choice given up. Where the bar goes beside the part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "forms/captura_desplazamiento.h"
#include "forms/eleccion.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace {

using testsupport::AllPixels;
using testsupport::Noise;

constexpr int kKind = 5;
// The part: a header of 20 rows over 180 rows of a page 900 tall, scrolled 37 rows a step.
const imaging::Rect kPart{100, 50, 400, 250};
constexpr int kHeader = 20, kPage = 900, kStep = 37;

imaging::Colour HeaderAt(int x, int y) { return imaging::MakeColour(200, static_cast<unsigned>(x % 7 * 30), static_cast<unsigned>(y * 9)); }

class ScrollingWindowTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    platform.desktop.virtualScreen = {640, 480};
    grabber.virtualScreen = imaging::Picture(640, 480, imaging::Layout32());
    grabber.virtualScreen.SetPixelFormat(imaging::PixelFormat::Device);
    platform.scrolling.parts = {kPart, {0, 0, 500, 400}};
    platform.scrolling.position = 0;
    platform.scrolling.onStep = [this] {
      if (gone_ && platform.scrolling.steps >= *gone_) return false;
      shown_ = std::min(shown_ + kStep, kPage - (kPart.Height() - kHeader));
      platform.scrolling.position = shown_;
      Paint();
      return true;
    };
    Paint();
    ASSERT_TRUE(Start());
    app->Run();
    FrmPrinc->RgTiempo.SetItemIndex(0);
    FrmPrinc->RgTipoCaptura.SetItemIndex(kKind);
  }
  // The window as it shows the page scrolled to `shown_`.
  void Paint() {
    for (int y = kPart.top; y < kPart.bottom; ++y)
      for (int x = kPart.left; x < kPart.right; ++x) {
        const int px = x - kPart.left, py = y - kPart.top;
        grabber.virtualScreen.SetPixel(x, y, py < kHeader ? HeaderAt(px, py) : Noise(px, shown_ + py - kHeader));
      }
  }
  // The header, then the page from its top down to `rows` rows of it.
  static std::vector<imaging::Colour> Stitched(int rows) {
    std::vector<imaging::Colour> pixels;
    for (int y = 0; y < kHeader + rows; ++y)
      for (int x = 0; x < kPart.Width(); ++x) pixels.push_back(y < kHeader ? HeaderAt(x, y) : Noise(x, y - kHeader));
    return pixels;
  }
  // The user points at the part, checks what the frozen screen says, and clicks.
  void AnswerClickOnPart() {
    backend.frozenAnswers.push_back([](ui::FrozenScreen& s) {
      const imaging::Point middle{250, 150};
      s.MoveTo(middle);
      EXPECT_EQ(s.Prompt(), "Elija la ventana o la zona que se desplaza. Esc para cancelar");
      EXPECT_EQ(s.Outline(), kPart) << "the innermost part that scrolls, not its window";
      s.Press(middle);
      s.Release(middle);
    });
  }
  std::vector<imaging::Colour> Editor() const { return AllPixels(FrmSel->ImgSel.Picture().Bitmap()); }
  static std::string Line(int height) { return "Altura: " + std::to_string(height) + " px - Esc o clic para terminar"; }

  int shown_ = 0;
  std::optional<int> gone_;  // the step at which the window closes
};

}  // namespace

// To the end of the page: the header once, every row of the page once, in the working
// capture file, the preview at half size and the editor; the bar beside the part told
// each height and closed; the main window back.
TEST_F(ScrollingWindowTest, IniciarStitchesThePartToTheEndOfItsContent) {
  ASSERT_EQ(FrmPrinc->RgTipoCaptura.Items().at(kKind), "Con desplazamiento");
  AnswerClickOnPart();
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(platform.scrolling.scrolled, kPart);
  EXPECT_EQ(platform.scrolling.barBeside, kPart);
  EXPECT_FALSE(platform.scrolling.barOpen);
  const int height = kHeader + kPage;
  EXPECT_EQ(Editor(), Stitched(kPage));
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().Height(), height);
  EXPECT_EQ(AllPixels(imaging::ReadBmpFile(InTemp("ctemp.bmp"))), Stitched(kPage));
  EXPECT_EQ(FrmPrinc->Img.Width(), kPart.Width() / 2);
  EXPECT_EQ(FrmPrinc->Img.Height(), height / 2);
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_TRUE(FrmSel->Visible());
  ASSERT_FALSE(platform.scrolling.heightsShown.empty());
  EXPECT_EQ(platform.scrolling.heightsShown.front(), Line(kPart.Height()));
  EXPECT_EQ(platform.scrolling.heightsShown.back(), Line(height));
  EXPECT_TRUE(backend.messages.empty());
}

// The user's word (Escape or a click on the bar), the part gone, and a limit reached each
// keep what was stitched; only the limit says so.
TEST_F(ScrollingWindowTest, EachEndKeepsWhatWasStitched) {
  struct Case {
    const char* how;
    int rows;  // of the page kept
    std::vector<std::string> messages;
  };
  const int inPart = kPart.Height() - kHeader;
  const std::vector<Case> cases{
      {"the bar", inPart + 2 * kStep, {}},
      {"gone", inPart + 3 * kStep, {}},
      {"limit", 400 - kHeader, {kAlturaMaxima}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const std::string how = c.how;
    shown_ = 0;
    Paint();
    platform.scrolling.position = 0;
    platform.scrolling.steps = 0;
    backend.messages.clear();
    platform.scrolling.endAfter = how == "the bar" ? std::optional<int>(3) : std::nullopt;
    gone_ = how == "gone" ? std::optional<int>(4) : std::nullopt;
    // A budget of 400 rows of the part: the history keeps an eighth of the memory.
    platform.memory.physical = how == "limit" ? 8ull * 400 * kPart.Width() * 4 : 16ull << 30;
    AnswerClickOnPart();
    FrmPrinc->BtnCapturar.Click();
    EXPECT_EQ(Editor(), Stitched(c.rows));
    EXPECT_EQ(backend.MessageTexts(), c.messages);
    EXPECT_FALSE(platform.scrolling.barOpen);
  }
}

// The capture key with the kind chosen runs it; a click on the icon while it runs ends it
// with what was stitched, as a click ends a wait.
TEST_F(ScrollingWindowTest, TheCaptureKeyRunsItAndTheIconEndsIt) {
  AnswerClickOnPart();
  FrmPrinc->OnCaptureKey();
  EXPECT_EQ(Editor(), Stitched(kPage));

  AnswerClickOnPart();
  shown_ = 0;
  Paint();
  platform.scrolling.position = 0;
  platform.scrolling.steps = 0;
  int pauses = 0;
  platform.sleeper.meanwhile = [&] {
    if (platform.scrolling.steps == 2 && ++pauses == 1)
      FrmPrinc->OnIcon(ui::IconEvent{ui::IconEvent::Action::Release, ui::MouseButton::Left});
  };
  FrmPrinc->OnCaptureKey();
  platform.sleeper.meanwhile = nullptr;
  EXPECT_EQ(Editor(), Stitched(kPart.Height() - kHeader + kStep)) << "the step under way when the icon was clicked";
  EXPECT_FALSE(platform.scrolling.barOpen);
  EXPECT_TRUE(backend.messages.empty());
}

// Escape on the frozen screen: nothing is scrolled and nothing changes.
TEST_F(ScrollingWindowTest, GivenUpOnTheFrozenScreenNothingIsScrolled) {
  AnswerClickOnPart();
  FrmPrinc->BtnCapturar.Click();
  const auto capture = imaging::ReadFileBytes(InTemp("ctemp.bmp"));
  const auto editor = Editor();
  const int steps = platform.scrolling.steps;
  backend.frozenAnswers.push_back([](ui::FrozenScreen& s) { s.Cancel(); });
  FrmPrinc->BtnCapturar.Click();
  EXPECT_EQ(platform.scrolling.steps, steps);
  EXPECT_EQ(imaging::ReadFileBytes(InTemp("ctemp.bmp")), capture);
  EXPECT_EQ(Editor(), editor);
  EXPECT_TRUE(FrmPrinc->Visible());
}

// The icon's "Captura con desplazamiento": the instant wait, the window left in the
// notification area and only the editor opened; greyed while a sequence runs.
TEST_F(ScrollingWindowTest, TheIconsItemLeavesTheWindowHidden) {
  FrmPrinc->RgTipoCaptura.SetItemIndex(0);  // whatever kind is chosen
  FrmPrinc->Hide();
  AnswerClickOnPart();
  FrmPrinc->CapturaconDesplazamiento1.Click();
  EXPECT_EQ(platform.sleeper.waits.front(), 333);
  EXPECT_EQ(Editor(), Stitched(kPage));
  EXPECT_TRUE(FrmSel->Visible());
  EXPECT_FALSE(FrmPrinc->Visible());

  FrmPrinc->RgSecu.SetItemIndex(0);
  FrmPrinc->BtnCapturar.Click();  // a manual sequence starts
  EXPECT_FALSE(FrmPrinc->CapturaconDesplazamiento1.Enabled());
  FrmPrinc->BtnCapturar.Click();
  EXPECT_TRUE(FrmPrinc->CapturaconDesplazamiento1.Enabled());
}

// Below the part where it fits, else above, right, left; nowhere when the part fills its
// monitor.
TEST(ScrollingBarPlace, BesideThePartNeverOverIt) {
  const imaging::Rect monitor{0, 0, 1000, 800};
  struct Case {
    imaging::Rect part;
    std::optional<imaging::Rect> place;
  };
  const std::vector<Case> cases{
      {{100, 100, 500, 400}, imaging::Rect{100, 404, 300, 434}},
      {{100, 500, 500, 790}, imaging::Rect{100, 466, 300, 496}},
      {{0, 0, 700, 800}, imaging::Rect{704, 0, 904, 30}},
      {{300, 0, 1000, 800}, imaging::Rect{96, 0, 296, 30}},
      {{900, 100, 1000, 790}, imaging::Rect{800, 66, 1000, 96}},  // a narrow part: the bar kept on the monitor
      {monitor, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::BarPlace(c.part, 200, 30, monitor, 4), c.place) << c.part.left;
}
