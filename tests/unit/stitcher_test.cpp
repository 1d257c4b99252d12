// The stitcher on sequences of grabs cut from a known tall page, as a window that scrolls
// shows it: a header and a footer that stay, a scroll bar whose thumb follows the place,
// a caret that blinks, blank and striped stretches longer than the part, steps of every
// size and back up. The stitched picture must be the page exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stitch/stitcher.h"

namespace {

using imaging::Colour;
using imaging::MakeColour;

constexpr int kWidth = 96;
constexpr int kBar = 6;  // the scroll bar's columns, at the right

// A page of text-like lines: ink on white with blank rows between, every line its own;
// `numbered`, every line alike but for its number, in the second strip; with `digits`
// the number's tens in the second strip and its units in the third, each repeating.
Colour Text(int x, int y, bool numbered = false, bool digits = false) {
  const int strip = x * 8 / kWidth;
  int line = y / 9;
  if (numbered && strip != 1) line = 0;
  if (digits) line = strip == 1 ? line / 10 + 1000 : strip == 2 ? line % 10 + 2000 : 0;
  const int inLine = y % 9;
  if (inLine >= 6 || x < 4 || x >= kWidth - kBar - 4) return imaging::kWhite;
  const std::uint32_t h = static_cast<std::uint32_t>(line * 2654435761u) ^ static_cast<std::uint32_t>(x / 3 * 40503u);
  return (h >> 7) % 3 == 0 ? MakeColour(20, 20, 20) : imaging::kWhite;
}

struct Page {
  int blankFrom = -1, blankTo = -1;    // a white stretch
  int stripeFrom = -1, stripeTo = -1;  // rows striped every 4
  bool numbered = false, digits = false;
  Colour At(int x, int y) const {
    if (y >= blankFrom && y < blankTo) return imaging::kWhite;
    if (y >= stripeFrom && y < stripeTo) return y % 4 < 2 ? MakeColour(230, 235, 245) : imaging::kWhite;
    return Text(x, y, numbered, digits);
  }
};

struct Window {
  Page page;
  int height = 60;
  int header = 0, footer = 0;
  bool bar = false;
  std::optional<int> caretRow;  // a caret at a place of the part, shown every other grab
  bool spinner = false;         // the scroll bar's columns changing whole, every other grab
  int pageHeight = 600;

  int Content() const { return height - header - footer; }
  // The part as it shows with the page scrolled to `place`.
  imaging::Picture Grab(int place, bool caretOn) const {
    imaging::Picture p(kWidth, height, imaging::Layout32());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < kWidth; ++x) {
        Colour c;
        if (y < header) {
          c = MakeColour(40, 90, static_cast<unsigned>(150 + x));  // a toolbar
        } else if (y >= height - footer) {
          c = MakeColour(200, static_cast<unsigned>(100 + x), 60);
        } else {
          c = page.At(x, place + y - header);
          if (bar && x >= kWidth - kBar) {
            const int thumbTop = header + place * Content() / pageHeight, thumb = Content() * Content() / pageHeight;
            c = y >= thumbTop && y < thumbTop + thumb ? MakeColour(120, 120, 120) : MakeColour(235, 235, 235);
          }
        }
        if (spinner && x >= kWidth - kBar) c = caretOn ? MakeColour(250, 60, 60) : MakeColour(60, 60, 250);
        // A caret in the page, or a clock in the toolbar: a few pixels that change alone.
        if (caretOn && caretRow && y >= *caretRow && y < *caretRow + 7 && x == 30) c = imaging::kBlack;
        p.SetPixel(x, y, c);
      }
    return p;
  }
};

// Header, the page from its top to the last place's bottom, footer: what the stitched
// picture must hold, outside the scroll bar's columns (a clock in the toolbar as the
// first grab showed it).
std::vector<Colour> Expected(const Window& w, int lastPlace, int columns, bool caretLast) {
  const imaging::Picture first = w.Grab(0, false);
  const imaging::Picture last = w.Grab(lastPlace, caretLast);
  std::vector<Colour> out;
  const int height = w.header + lastPlace + w.Content() + w.footer;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < columns; ++x) {
      if (y < w.header) {
        out.push_back(first.GetPixel(x, y));
      } else if (y >= height - w.footer) {
        out.push_back(last.GetPixel(x, y - (height - w.height)));
      } else {
        out.push_back(w.page.At(x, y - w.header));
      }
    }
  return out;
}

std::vector<Colour> Columns(const imaging::Picture& p, int columns) {
  std::vector<Colour> out;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < columns; ++x) out.push_back(p.GetPixel(x, y));
  return out;
}

struct Sequence {
  std::string name;
  Window window;
  std::vector<int> places;  // where the page is scrolled at each grab after the first
  bool reports = false;     // the window's own scroll position given with each grab
};

class Stitching : public ::testing::TestWithParam<Sequence> {};

TEST_P(Stitching, GivesThePageExactly) {
  const Sequence& s = GetParam();
  stitch::Stitcher stitcher(s.window.Grab(0, false));
  int place = 0, deepest = 0;
  bool caretOn = false;
  for (const int next : s.places) {
    caretOn = !caretOn;
    const std::optional<int> moved = s.reports ? std::optional<int>(next - place) : std::nullopt;
    const stitch::Outcome outcome = stitcher.Add(s.window.Grab(next, caretOn), moved);
    ASSERT_EQ(outcome, next == place ? stitch::Outcome::Unmoved : stitch::Outcome::Added) << "to " << next;
    place = next;
    deepest = std::max(deepest, place);
  }
  const int columns = s.window.bar ? kWidth - kBar : kWidth;
  const imaging::Picture result = stitcher.Take();
  ASSERT_EQ(result.Height(), s.window.height + deepest);
  EXPECT_EQ(Columns(result, columns), Expected(s.window, deepest, columns, caretOn));
}

Window Plain() { return Window{}; }
Window WithBars(int header, int footer) {
  Window w;
  w.header = header;
  w.footer = footer;
  w.height = 60 + header + footer;
  return w;
}
// A toolbar and a footer over a page white from `from` to `to`, under a scroll bar or not.
Window Blank(int from, int to, bool bar) {
  Window w = WithBars(8, 4);
  w.bar = bar;
  w.page.blankFrom = from;
  w.page.blankTo = to;
  return w;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Stitching,
    ::testing::Values(
        Sequence{"StepsThatVary", Plain(), {7, 20, 21, 50, 53, 90, 141, 142, 143, 190}},
        Sequence{"OnePixelSteps", Plain(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        Sequence{"AHeaderAndAFooter", WithBars(12, 7), {9, 18, 45, 46, 80, 117}},
        Sequence{"OnlyAHeader", WithBars(25, 0), {13, 26, 39, 52}},
        Sequence{"AScrollBarThatMoves",
                 [] {
                   Window w = WithBars(10, 5);
                   w.bar = true;
                   return w;
                 }(),
                 {11, 33, 34, 70, 120}},
        Sequence{"ABlinkingCaret",
                 [] {
                   Window w = Plain();
                   w.caretRow = 20;
                   return w;
                 }(),
                 {10, 19, 40, 41, 72}},
        Sequence{"TheEndReached", Plain(), {30, 60, 60, 60}},
        Sequence{"BackUpAndDownAgain", Plain(), {30, 50, 35, 10, 40, 80}},
        Sequence{"AClockInTheHeader",
                 [] {
                   Window w = WithBars(12, 7);
                   w.caretRow = 3;
                   return w;
                 }(),
                 {9, 18, 45, 80}},
        // Lines alike but for their numbers, three a step, under a scroll bar: no
        // offset of whole lines fits but the true one, and the lines are not a header.
        Sequence{"NumberedLinesAlikeButForTheirNumbers",
                 [] {
                   Window w = WithBars(3, 2);
                   w.bar = true;
                   w.page.numbered = true;
                   return w;
                 }(),
                 {27, 54, 81, 108, 135, 162, 189}},
        // The same with each digit of the numbers in a strip of its own, in a part that
        // shows more than ten lines: only whole rows tell one line from another; steps of
        // most of the part.
        Sequence{"NumbersWhoseDigitsRepeatInTheirStrips",
                 [] {
                   Window w = WithBars(3, 2);
                   w.height = 205;
                   w.bar = true;
                   w.page.digits = true;
                   return w;
                 }(),
                 {9, 159, 309, 395}},
        // A column that changes whole on its own (an animation beside the page) while
        // the page stands still, and while it moves.
        Sequence{"AColumnThatChangesWholeOnItsOwn",
                 [] {
                   Window w = WithBars(6, 3);
                   w.bar = true;
                   w.spinner = true;
                   return w;
                 }(),
                 {20, 20, 45, 45, 45, 80}},
        Sequence{"BlankFromTheStart",
                 Blank(0, 150, false),
                 {20, 45, 70, 95, 120, 145, 170},
                 true},
        Sequence{"ABlankStretchLongerThanThePart",
                 Blank(40, 200, false),
                 {20, 45, 70, 95, 120, 145, 170, 195, 220},
                 true},
        Sequence{"ABlankStretchUnderAScrollBar",
                 Blank(40, 200, true),
                 {20, 45, 70, 95, 120, 145, 170, 195, 220},
                 true},
        Sequence{"AStripedStretchLongerThanThePart",
                 [] {
                   Window w = Plain();
                   w.page.stripeFrom = 30;
                   w.page.stripeTo = 190;
                   return w;
                 }(),
                 {12, 28, 44, 60, 76, 92, 108, 124, 140, 156, 172, 188},
                 true}),
    [](const ::testing::TestParamInfo<Sequence>& param) { return param.param.name; });

TEST(Stitcher, ContentChangedUnderItAddsNothing) {
  const Window w = Plain();
  stitch::Stitcher stitcher(w.Grab(0, false));
  ASSERT_EQ(stitcher.Add(w.Grab(20, false)), stitch::Outcome::Added);
  // The window shows something else altogether.
  imaging::Picture noise(kWidth, w.height, imaging::Layout32());
  for (int y = 0; y < w.height; ++y)
    for (int x = 0; x < kWidth; ++x)
      noise.SetPixel(x, y, MakeColour(static_cast<unsigned>(x * 7 + y * 13) % 256, static_cast<unsigned>(x * y) % 256, 9));
  EXPECT_EQ(stitcher.Add(noise), stitch::Outcome::Lost);
  EXPECT_EQ(stitcher.Height(), w.height + 20) << "what was stitched stays";
  EXPECT_EQ(stitcher.Add(w.Grab(40, false)), stitch::Outcome::Added) << "and goes on from the last grab it took";
  EXPECT_EQ(stitcher.Take().Height(), w.height + 40);
}

TEST(Stitcher, StopsAtItsHeightAndKeepsWhatFits) {
  const Window w = Plain();
  stitch::Limits limits;
  limits.rows = 100;
  stitch::Stitcher stitcher(w.Grab(0, false), limits);
  EXPECT_EQ(stitcher.Add(w.Grab(30, false)), stitch::Outcome::Added);
  EXPECT_EQ(stitcher.Add(w.Grab(60, false)), stitch::Outcome::Full);
  const imaging::Picture result = stitcher.Take();
  ASSERT_EQ(result.Height(), 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(result.GetPixel(x, y), w.page.At(x, y)) << x << "," << y;
}

TEST(Stitcher, TheWindowsWordAloneAddsNothingThatDoesNotFit) {
  // The window says it moved, but the part shows what it showed: nothing is added.
  const Window w = Plain();
  stitch::Stitcher stitcher(w.Grab(0, false));
  EXPECT_EQ(stitcher.Add(w.Grab(0, false), 20), stitch::Outcome::Unmoved);
  EXPECT_EQ(stitcher.Take().Height(), w.height);
}

TEST(Stitcher, ALimitBelowThePartKeepsWhatFitsOfIt) {
  const Window w = WithBars(6, 9);
  stitch::Limits limits;
  limits.rows = 5;
  stitch::Stitcher stitcher(w.Grab(0, false), limits);
  EXPECT_EQ(stitcher.Add(w.Grab(10, false)), stitch::Outcome::Full);
  EXPECT_EQ(stitcher.Take().Height(), 5);
}

TEST(Stitcher, BlankContentWithNoWordOfTheWindowIsUnmoved) {
  Window w = Plain();
  w.page.blankFrom = 0;
  w.page.blankTo = 400;
  stitch::Stitcher stitcher(w.Grab(0, false));
  EXPECT_EQ(stitcher.Add(w.Grab(30, false)), stitch::Outcome::Unmoved);
  EXPECT_EQ(stitcher.Take().Height(), w.height) << "one screen, as a region capture gives";
}

}  // namespace
