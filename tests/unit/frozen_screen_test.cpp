// The frozen screen's choice: hover, click, drag, arrows, Enter and Escape over windows
// and monitors as they were at the grab; the magnifier's place, texts and picture.
#include "ui/frozen_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/magnifier.h"

namespace {

using imaging::Rect;
using ui::FrozenScreen;
using Phase = ui::FrozenPhase;
using imaging::Point;

// Two monitors, the second left of the primary; a dialog over a window, a window partly
// off the left edge, a window across both monitors.
const std::vector<Rect> kMonitors{{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}};
// Right and bottom are exclusive, as in the monitors. Each rectangle sets up one case: kDialog
// lies wholly inside kWindow, kOffLeft begins 120 pixels left of the left monitor, kAcross
// straddles x = 0, and kPastTheBottom ends at 1070 where its monitor ends at 1024.
const Rect kDialog{300, 200, 500, 350}, kWindow{100, 100, 900, 700}, kOffLeft{-1400, 500, -1000, 800},
    kAcross{-200, 50, 200, 150}, kPastTheBottom{-500, 900, -300, 1070};
// The order decides the hover: (400, 300) is inside both kDialog and kWindow, so kDialog has to
// come first for the test to expect it.
const std::vector<Rect> kWindows{kDialog, kWindow, kOffLeft, kAcross, kPastTheBottom};  // topmost first

// The grab of both monitors: its top-left pixel is the left monitor's.
const imaging::Picture kGrab(3200, 1080, imaging::Layout32());
// Subtracting this from a screen point gives its pixel in the grab: screen (0, 0) is column 1280,
// and 1280 + 1920 makes the 3200 columns.
const Point kOrigin{-1280, 0};

// A fresh screen with the pointer at p and no region set, so that no case inherits the phase of
// the one before.
FrozenScreen At(Point p) { return FrozenScreen(kGrab, kOrigin, kMonitors, kWindows, p); }

}  // namespace

// Every row is checked twice over: first what the hover alone shows, then that a click at the same
// point takes exactly that rectangle, already cut to the monitors.
TEST(FrozenScreenTest, TheHoverOutlinesAndUndimsTheTopmostWindowItsPartOnScreenOrOutlinesTheMonitor) {
  const struct {
    Point pointer;
    Rect outline;
    const char* what;
  } cases[] = {
      {{400, 300}, kDialog, "the dialog over the window"},
      {{150, 650}, kWindow, "the window beside the dialog"},
      {{-1100, 600}, {-1280, 500, -1000, 800}, "the part on the screen of a window off the edge"},
      {{0, 100}, kAcross, "a window across both monitors"},
      {{-400, 1000}, {-500, 900, -300, 1024}, "the part on its monitor of a window past the shorter one's bottom"},
      {{1500, 900}, kMonitors[0], "no window: the primary"},
      {{-600, 1000}, kMonitors[1], "no window: the monitor left of it"},
  };
  for (const auto& c : cases) {
    FrozenScreen screen = At(c.pointer);
    EXPECT_EQ(screen.Outline(), c.outline) << c.what;
    // The row's text also picks the expectation: rfind from position 0 is a prefix test, so
    // rewording a row that begins with "no window" changes what is checked.
    const bool overNone = std::string(c.what).rfind("no window", 0) == 0;
    EXPECT_EQ(screen.Undimmed(), overNone ? Rect{} : c.outline) << "a monitor is only outlined: " << c.what;
    // The size is shown only for a drag or a drawn region, so a plain hover leaves it empty.
    EXPECT_EQ(screen.SizeLabel(), "") << c.what;
    // A click there takes what is outlined.
    screen.Press(c.pointer);
    // Press and release at one point make a click, not a drag of zero size.
    screen.Release(c.pointer);
    EXPECT_EQ(screen.Phase(), Phase::Taken) << c.what;
    EXPECT_EQ(screen.Taken(), c.outline) << c.what;
  }
}

// The first three rows are one rectangle drawn from different corners: the two points are put in
// order, the smaller coordinates becoming left and top.
TEST(FrozenScreenTest, ADragTakesFromThePressToTheReleaseWhicheverWayItGoes) {
  const struct {
    Point from, to;
    Rect taken;
  } cases[] = {
      {{150, 160}, {350, 310}, {150, 160, 350, 310}},
      {{350, 310}, {150, 160}, {150, 160, 350, 310}},
      {{350, 160}, {150, 310}, {150, 160, 350, 310}},
      {{-100, 40}, {100, 90}, {-100, 40, 100, 90}},  // across the two monitors
  };
  for (const auto& c : cases) {
    FrozenScreen screen = At(c.from);
    screen.Press(c.from);
    screen.MoveTo(c.to);
    EXPECT_EQ(screen.Phase(), Phase::Dragging);
    EXPECT_EQ(screen.Outline(), c.taken);
    EXPECT_EQ(screen.Undimmed(), c.taken);
    // The two escaped bytes are the multiplication sign in UTF-8; the first row reads 200 × 150.
    // The space after them also ends the hex escape.
    EXPECT_EQ(screen.SizeLabel(), std::to_string(c.taken.Width()) + " \xC3\x97 " + std::to_string(c.taken.Height()));
    screen.Release(c.to);
    EXPECT_EQ(screen.Taken(), c.taken);
  }
  // A drag along a line encloses nothing: the user chooses again.
  FrozenScreen line = At({10, 10});
  line.Press({10, 10});
  // There is no MoveTo before it, so the release must count its own point: 190 wide and 0 high.
  // Treated as a click it would have taken the primary monitor, since no window is at (10, 10).
  line.Release({200, 10});
  EXPECT_EQ(line.Phase(), Phase::Choosing);
  EXPECT_FALSE(line.Taken());
}

TEST(FrozenScreenTest, TheArrowsMoveThePointerByOneOrTenAndStayOnTheScreen) {
  FrozenScreen screen = At({150, 160});
  screen.Arrow(-1, 0, false);
  screen.Arrow(-1, 0, false);
  EXPECT_EQ(screen.Pointer(), (Point{148, 160})) << "two Left arrows, two pixels";
  // From here the arrows drag the free corner while (148, 160) stays fixed; one press of ten each
  // way gives (158, 170).
  screen.Press(screen.Pointer());
  screen.Arrow(1, 0, true);
  screen.Arrow(0, 1, true);
  EXPECT_EQ(screen.Outline(), (Rect{148, 160, 158, 170})) << "Shift: ten a press, while dragging";
  screen.Enter();  // ends the drag at the pointer
  EXPECT_EQ(screen.Taken(), (Rect{148, 160, 158, 170}));

  // Ten more would be (1925, 1085). The limits are exclusive, so the pointer stops at 1919 and
  // 1079.
  FrozenScreen edge = At({1915, 1075});
  edge.Arrow(1, 1, true);
  EXPECT_EQ(edge.Pointer(), (Point{1919, 1079})) << "the last pixel of the screen";
  FrozenScreen left = At({-1275, 5});
  left.Arrow(-1, -1, true);
  EXPECT_EQ(left.Pointer(), (Point{-1280, 0}));
  // The grab is 1080 rows high but this monitor only 1024, so 1030 is held to 1023: the limit is
  // the monitor's, not the grab's.
  FrozenScreen shorter = At({-600, 1020});
  shorter.Arrow(0, 1, true);
  EXPECT_EQ(shorter.Pointer(), (Point{-600, 1023})) << "not into the strip below the shorter monitor";
}

TEST(FrozenScreenTest, EnterTakesWhatAClickWouldAndEscapeGivesUp) {
  FrozenScreen enter = At({400, 300});
  enter.Enter();
  EXPECT_EQ(enter.Taken(), kDialog);

  // Escape has to work from both phases, while choosing and in the middle of a drag.
  for (const bool dragging : {false, true}) {
    FrozenScreen escape = At({400, 300});
    if (dragging) {
      escape.Press({400, 300});
      escape.MoveTo({600, 500});
    }
    escape.Cancel();
    EXPECT_EQ(escape.Phase(), Phase::Cancelled);
    EXPECT_FALSE(escape.Taken());
    escape.Press({10, 10});
    escape.Release({20, 20});
    EXPECT_FALSE(escape.Taken()) << "nothing after Escape";
  }
  // Once taken, an Escape changes nothing.
  enter.Cancel();
  // Taken and Cancelled are both final: the first of them reached stands.
  EXPECT_EQ(enter.Phase(), Phase::Taken);
}

TEST(FrozenScreenTest, TheMagnifierStaysOffThePointerAndInsideItsMonitor) {
  const struct {
    Point pointer;
    Rect monitor;
  } cases[] = {
      {{500, 500}, kMonitors[0]},   {{1900, 500}, kMonitors[0]}, {{500, 1070}, kMonitors[0]},
      {{1919, 1079}, kMonitors[0]}, {{0, 0}, kMonitors[0]},      {{-5, 1020}, kMonitors[1]},
      {{-1280, 0}, kMonitors[1]},
  };
  // The points near an edge leave no room for 16 + 120 pixels on that side: from x = 1900 the
  // square would end at 2036, past 1920. At (1919, 1079) neither the right nor the bottom has
  // room.
  for (const auto& c : cases) {
    const Rect m = ui::MagnifierPlace(c.pointer, c.monitor, 120, 16);
    const std::string at = std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y);
    EXPECT_EQ(m.Width(), 120) << at;
    EXPECT_EQ(m.Height(), 120) << at;
    EXPECT_TRUE(m.left >= c.monitor.left && m.top >= c.monitor.top && m.right <= c.monitor.right &&
                m.bottom <= c.monitor.bottom)
        << "cut by the monitor's edge at " << at;
    // Right and bottom are exclusive here too, so a magnifier ending exactly at the pointer's
    // column does not cover it.
    EXPECT_FALSE(c.pointer.x >= m.left && c.pointer.x < m.right && c.pointer.y >= m.top && c.pointer.y < m.bottom)
        << "under the pointer at " << at;
  }
  EXPECT_EQ(ui::MagnifierPlace({500, 500}, kMonitors[0], 120, 16), (Rect{516, 516, 636, 636})) << "below and right";
}

// A region drawn already: Enter takes it; its edges and corners follow a drag from them,
// and it is not taken on the release; the arrows move it; a drag elsewhere replaces it.
TEST(FrozenScreenTest, ARegionDrawnIsTakenAdjustedMovedOrReplaced) {
  imaging::Picture grab(400, 300, imaging::Layout32());
  const std::vector<Rect> monitor{{0, 0, 400, 300}};
  const Rect region{100, 100, 200, 150};
  {
    FrozenScreen screen(grab, {0, 0}, monitor, {}, {10, 10});
    // The pointer at (10, 10) is outside the region, yet Enter takes the region and not the
    // monitor under the pointer.
    screen.SetRegion(region);
    EXPECT_EQ(screen.Outline(), region);
    EXPECT_EQ(screen.Undimmed(), region);
    EXPECT_EQ(screen.SizeLabel(), "100 \xC3\x97 50");
    screen.Enter();
    EXPECT_EQ(screen.Taken(), std::optional<Rect>(region));
  }
  struct Case {
    const char* what;
    imaging::Point from, to;
    Rect adjusted;
  };
  // The grabbed edge goes to the pointer itself, not by the distance moved: pressed at 201 and
  // dragged to 230, the right edge becomes 230, not 229. An edge alone ignores the other axis, and
  // one dragged past its opposite stops a pixel short, here at 101.
  for (const Case& c : {Case{"the right edge", {201, 120}, {230, 130}, {100, 100, 230, 150}},
                        Case{"the top left corner", {98, 103}, {80, 90}, {80, 90, 200, 150}},
                        Case{"the bottom edge past the top", {150, 150}, {150, 40}, {100, 100, 200, 101}},
                        Case{"the nearer of two edges in reach", {104, 120}, {120, 120}, {100, 100, 120, 150}}}) {
    FrozenScreen screen(grab, {0, 0}, monitor, {}, {10, 10});
    // The last row needs a region 3 wide, chosen by its text: x = 104 is 1 from the right edge and
    // 4 from the left, so the right one follows.
    screen.SetRegion(std::string(c.what) == "the nearer of two edges in reach" ? Rect{100, 100, 103, 150} : region);
    screen.Press(c.from);
    screen.MoveTo(c.to);
    screen.Release(c.to);
    EXPECT_EQ(screen.Phase(), ui::FrozenPhase::Choosing) << c.what << ": taken on the release";
    EXPECT_EQ(screen.Region(), std::optional<Rect>(c.adjusted)) << c.what;
  }
  {
    FrozenScreen screen(grab, {0, 0}, monitor, {}, {10, 10});
    screen.SetRegion(region);
    screen.Arrow(1, 0, false);
    screen.Arrow(0, 1, true);
    EXPECT_EQ(screen.Region(), std::optional<Rect>(Rect{101, 110, 201, 160}));
    // Three hundred pixels would put the left at 401; it stops at 300, where the right side meets
    // 400, and the width of 100 is kept.
    for (int i = 0; i < 30; ++i) screen.Arrow(1, 0, true);
    EXPECT_EQ(screen.Region(), std::optional<Rect>(Rect{300, 110, 400, 160})) << "moved off the screen";
    // Put back so that the press at (300, 200) is far from all its edges and starts a new drag,
    // which is taken on release, unlike an adjustment.
    screen.SetRegion(Rect{101, 110, 201, 160});
    screen.Press({300, 200});  // inside nothing drawn: a new one
    screen.MoveTo({340, 260});
    screen.Release({340, 260});
    EXPECT_EQ(screen.Taken(), std::optional<Rect>(Rect{300, 200, 340, 260}));
  }
}

TEST(FrozenScreenTest, CCopiesTheColourUnderThePointerAndTheScreenStays) {
  imaging::Picture grab(40, 30, imaging::Layout32());
  grab.SetPixel(12, 7, imaging::MakeColour(0x12, 0xAB, 0xEF));
  // The pointer's pixel in the grab is (-8 + 20, 107 - 100) = (12, 7), the one coloured above.
  FrozenScreen screen(grab, {-20, 100}, {{-20, 100, 20, 130}}, {}, {-8, 107});
  // Set after the screen was built: the #405060 expected below depends on the screen seeing this
  // late change. The drag ends on it, (-5, 110) being pixel (15, 10).
  grab.SetPixel(15, 10, imaging::MakeColour(0x40, 0x50, 0x60));
  std::vector<std::string> copied;
  bool takes = true;
  // The copier's result says whether the text was taken; the label appears only on true.
  screen.SetCopier([&](const std::string& text) {
    copied.push_back(text);
    return takes;
  });
  EXPECT_EQ(screen.CopiedLabel(), "");
  screen.CopyColour();
  EXPECT_EQ(copied, std::vector<std::string>{"#12ABEF"});
  EXPECT_EQ(screen.CopiedLabel(), "Copiado #12ABEF");
  EXPECT_EQ(screen.Phase(), ui::FrozenPhase::Choosing) << "the screen closed";
  screen.ForgetCopied();
  EXPECT_EQ(screen.CopiedLabel(), "");
  // Held in a drag as well; once gone, nothing.
  screen.Press({-8, 107});
  screen.MoveTo({-5, 110});
  screen.CopyColour();
  EXPECT_EQ(copied.back(), "#405060");
  EXPECT_EQ(screen.Phase(), ui::FrozenPhase::Dragging);
  // The clipboard held by another program: nothing said to be copied.
  screen.ForgetCopied();
  takes = false;
  screen.CopyColour();
  EXPECT_EQ(screen.CopiedLabel(), "");
  screen.Cancel();
  screen.CopyColour();
  // Two copies and the refused attempt; after Cancel the copier is not called at all.
  EXPECT_EQ(copied.size(), 3u);
}

TEST(FrozenScreenTest, TheMagnifierTellsThePointersPixelInTheGrabAndItsColour) {
  imaging::Picture grab(40, 30, imaging::Layout32());
  grab.SetPixel(12, 7, imaging::MakeColour(0x12, 0xAB, 0xEF));
  FrozenScreen screen(grab, {-20, 100}, {{-20, 100, 20, 130}}, {}, {-8, 107});
  EXPECT_EQ(screen.PointerLabel(), "12, 7");
  EXPECT_EQ(screen.ColourLabel(), "#12ABEF");
  // One pixel right is (13, 7), never painted, hence black.
  screen.Arrow(1, 0, false);
  EXPECT_EQ(screen.ColourLabel(), "#000000");

  // 8 times larger, the pointer's pixel in the middle cell, framed in its contrary; beyond
  // the grab black.
  const imaging::Picture big = imaging::Magnified(grab, 12, 7, 15, 8);
  ASSERT_EQ(big.Width(), 120);
  ASSERT_EQ(big.Height(), 120);
  EXPECT_EQ(big.GetPixel(7 * 8 + 3, 7 * 8 + 2), imaging::MakeColour(0x12, 0xAB, 0xEF)) << "inside the centre cell";
  EXPECT_EQ(big.GetPixel(7 * 8, 7 * 8 + 2), imaging::kBlack) << "its frame, contrary to the light blue";
  EXPECT_EQ(big.GetPixel(3, 7 * 8 + 4), imaging::kWhite) << "the crosshair over black";
  EXPECT_EQ(big.GetPixel(3, 3), imaging::kBlack);
  // Centred on (0, 0), the first cell stands for pixel (-7, -7), which the grab does not have.
  const imaging::Picture corner = imaging::Magnified(grab, 0, 0, 15, 8);
  EXPECT_EQ(corner.GetPixel(2, 2), imaging::kBlack) << "beyond the grab";
}

TEST(FrozenScreenTest, TheDimmedGrabIsDarkerInEveryFormat) {
  for (const imaging::Layout& layout : {imaging::Layout32(), imaging::Layout24()}) {
    imaging::Picture grab(3, 2, layout);
    grab.SetPixel(0, 0, imaging::kWhite);
    grab.SetPixel(2, 1, imaging::MakeColour(200, 100, 16));
    const imaging::Picture dim = imaging::Dimmed(grab);
    // The values fit a half plus an eighth, each with its fraction dropped: 127 + 31 = 158, where
    // five eighths in one step would give 159. Likewise 200 gives 100 + 25 = 125.
    EXPECT_EQ(dim.GetPixel(0, 0), imaging::MakeColour(158, 158, 158));
    EXPECT_EQ(dim.GetPixel(2, 1), imaging::MakeColour(125, 62, 10));
    EXPECT_EQ(dim.GetPixel(1, 0), imaging::kBlack);
  }
}
