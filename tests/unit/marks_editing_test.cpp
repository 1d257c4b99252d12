// The marks' editing on its own, with no window: what is a step of the history and what
// is not, what is drawn again, the text being typed, and the view that saves take
// without the selection's handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "marks/drawing.h"
#include "marks/editing.h"
#include "marks/view.h"
#include "support/test_pictures.h"

namespace {

using marks::Point;
using marks::Tool;
using testsupport::AllPixels;

imaging::Picture White(int w, int h) {
  imaging::Picture p(w, h, imaging::Layout24());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, imaging::kWhite);
  return p;
}

// A text as a block of full coverage, a pixel wide per byte: enough to place and hit it.
imaging::Coverage BlockText(const std::string& text, int height) {
  // Each byte gives one column, line breaks included: "ab\nc" is 4 wide, and typed at (5, 5) it
  // covers x from 5 to 8, which is why the tests click at (6, 6). An empty text has neither width
  // nor height.
  imaging::Coverage c;
  c.width = static_cast<int>(text.size());
  c.height = text.empty() ? 0 : height;
  c.values.assign(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height), 255);
  return c;
}

// Stands in for the editor around marks::Editing: it lends the picture, renders text, supplies
// zero bytes as random ones, and records the steps and redraw requests that the tests count.
class MarksEditing : public ::testing::Test {
 protected:
  MarksEditing()
      : picture(White(120, 90)),
        editing({[this] { return &picture; },
                 {[this](const std::string& t, int h) {
                    if (textFails) throw std::bad_alloc();
                    return BlockText(t, h);
                  },
                  [](std::uint8_t* b, std::size_t n) { std::fill_n(b, n, 0); }},
                 [this](marks::Marks before) {
                   // Throws before anything is stored, so a failed step leaves the recorded list
                   // as it was.
                   if (stepFails) throw std::bad_alloc();
                   steps.push_back(std::move(before));
                 },
                 [this](std::optional<imaging::Rect> area) {
                   // No area means the whole picture. The request is recorded before drawing, so
                   // the tests see what was asked for even where the view falls back to a full
                   // draw.
                   redrawn.push_back(area);
                   // As the editor shows it: only the area where it can.
                   if (!area || !view.Draw(picture, editing.Visible(), editing.Decorate(), *area))
                     view.Draw(picture, editing.Visible(), editing.Decorate());
                 }}) {}

  void Drag(Point from, Point to) {
    editing.Press(from);
    editing.Move(to, false);
    editing.Release();
  }

  imaging::Picture picture;
  std::vector<marks::Marks> steps;
  std::vector<std::optional<imaging::Rect>> redrawn;
  // Make one callback run out of memory on demand, to test what a failed change leaves behind.
  bool textFails = false, stepFails = false;
  marks::View view;
  // Declared last on purpose: its callbacks use the members above, which are therefore built
  // before it and destroyed after it.
  marks::Editing editing;
};

TEST_F(MarksEditing, EachFinishedChangeIsOneStepAndWhatCameToNothingIsNone) {
  editing.Choose(Tool::Rectangle);
  editing.Press({10, 10});
  editing.Release();
  EXPECT_TRUE(steps.empty()) << "a click that dragged nothing out";
  Drag({10, 10}, {40, 30});
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_TRUE(steps[0].empty()) << "the marks before the first";
  ASSERT_EQ(editing.All().size(), 1u);

  editing.Choose(Tool::Select);
  // A rectangle is hit on its outline only, so the press has to be on x = 10; a point in its
  // middle would select nothing.
  editing.Press({10, 20});  // on its left edge
  ASSERT_EQ(editing.Selected(), 0u);
  editing.Move({30, 35}, false);
  // Back at the point of the press, the total shift is (0, 0) although the mark moved in between.
  // What counts is the state at the release.
  editing.Move({10, 20}, false);
  editing.Release();
  EXPECT_EQ(steps.size(), 1u) << "dragged back to its start is no step";
  EXPECT_EQ(marks::Area(editing.All()[0]), (imaging::Rect{10, 10, 40, 30}));

  editing.Press({40, 30});  // its bottom-right handle
  // The handle lands on the opposite corner, which leaves a box of no width and no height.
  editing.Move({10, 10}, false);
  editing.Release();
  EXPECT_EQ(steps.size(), 1u) << "resized to nothing is no step";
  EXPECT_EQ(marks::Area(editing.All()[0]), (imaging::Rect{10, 10, 40, 30})) << "and the mark as it was";

  editing.Press({10, 20});
  editing.Move({15, 20}, false);
  editing.Release();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(marks::Area(steps[1][0]), (imaging::Rect{10, 10, 40, 30})) << "the step holds the marks before";
  editing.Nudge(0, 0);
  EXPECT_EQ(steps.size(), 2u) << "a change that changes nothing";
  editing.Delete();
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_TRUE(editing.All().empty());
  EXPECT_FALSE(editing.Selected());
}

TEST_F(MarksEditing, AMoveDrawsAgainOnlyWhereTheMarkWasAndIs) {
  editing.Choose(Tool::Line);
  Drag({10, 10}, {20, 10});
  editing.Choose(Tool::Select);
  editing.Press({15, 10});
  // Drops the requests made by drawing and selecting, so that only those of the move are counted.
  redrawn.clear();
  editing.Move({15, 11}, false);
  ASSERT_EQ(redrawn.size(), 1u) << "a move that overlaps itself: one area";
  ASSERT_TRUE(redrawn[0]);
  // The mark has already moved by the time it is read, so its old place is found by shifting it
  // back up by 1. Both extents are grown to take in the selection's handles, which must be wiped
  // and drawn too.
  const imaging::Rect was = marks::Extent(marks::Moved(editing.All()[0], 0, -1)).Grown(marks::kDecorationReach);
  const imaging::Rect is = marks::Extent(editing.All()[0]).Grown(marks::kDecorationReach);
  EXPECT_EQ(*redrawn[0], imaging::Union(was, is));
  redrawn.clear();
  // Shifts the line by (80, 69), to x from 90 to 100 at y = 80. One area around both places would
  // redraw most of the 120 by 90 picture for nothing.
  editing.Move({95, 80}, false);
  ASSERT_EQ(redrawn.size(), 2u) << "far away: where it was and where it is, apart";
  editing.Release();
}

TEST_F(MarksEditing, TextIsTypedWithNoStepUntilItEnds) {
  editing.Choose(Tool::Text);
  editing.Press({5, 5});
  ASSERT_TRUE(editing.Typing());
  editing.Type("añ");
  // The second letter is two bytes in UTF-8. Taking off one byte would leave half a character;
  // both go, "a" remains, and the next input makes it "ab\nc".
  editing.Backspace();
  editing.Type("b\nc");
  EXPECT_TRUE(steps.empty());
  // Returns true because there was a text to end. The text is kept as a mark, not thrown away.
  EXPECT_TRUE(editing.Escape());
  EXPECT_FALSE(editing.Typing()) << "Escape ends it";
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(editing.All()[0].text, "ab\nc") << "Backspace takes a whole character off";
  EXPECT_FALSE(editing.Escape()) << "nothing left to end";

  editing.Choose(Tool::Select);
  editing.Press({6, 6});
  editing.Release();
  editing.DoubleClick({6, 6});
  ASSERT_TRUE(editing.Typing());
  EXPECT_EQ(editing.Visible().size(), 1u) << "the mark typed again is hidden while it is typed";
  editing.FinishText();
  EXPECT_EQ(steps.size(), 1u) << "typed again unchanged: no step";

  editing.DoubleClick({6, 6});
  // Four characters to remove: a, b, the line break and c.
  for (int i = 0; i < 4; ++i) editing.Backspace();
  editing.Press({100, 80});  // a click beside it ends it
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_TRUE(editing.All().empty()) << "emptied, it is gone";
}

TEST_F(MarksEditing, ColourAndWidthGoToWhatIsChosenAndSelected) {
  const imaging::Colour green = imaging::MakeColour(0, 128, 0);
  editing.Choose(Tool::Highlighter);
  editing.SetColour(green);
  EXPECT_EQ(editing.HighlighterColour(), green);
  EXPECT_EQ(editing.Colour(), marks::kRed) << "the other marks' colour untouched";
  Drag({10, 10}, {50, 30});
  editing.Choose(Tool::Select);
  editing.Press({20, 20});
  editing.Release();
  ASSERT_EQ(editing.Selected(), 0u);
  // With a mark selected, its colour is the one reported, while the colour for new marks is still
  // red.
  EXPECT_EQ(editing.ChosenColour(), green);
  // The clamped width is kept as the setting even though the selected highlighter does not change.
  editing.SetWidth(500);
  EXPECT_EQ(editing.Width(), 200) << "clamped";
  EXPECT_EQ(steps.size(), 1u) << "a highlighter draws no width: no step";
  editing.SetColour(marks::kRed);
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(editing.All()[0].colour, marks::kRed);
}

TEST_F(MarksEditing, TheViewShowsTheHandlesAndSavesWithout) {
  editing.Choose(Tool::Rectangle);
  Drag({20, 20}, {60, 50});
  editing.Choose(Tool::Select);
  editing.Press({20, 35});
  ASSERT_EQ(editing.Selected(), 0u);
  // Moved about by parts, as the mouse draws it again, and left elsewhere.
  for (const Point p : {Point{30, 40}, Point{70, 60}, Point{45, 50}}) editing.Move(p, false);
  // Copied in the middle of the drag, before any save, to compare with the view afterwards.
  const imaging::Picture shown = view.Shown();
  imaging::Picture plain = picture;
  marks::DrawMarks(plain, editing.All());
  EXPECT_EQ(AllPixels(view.Plain(picture, editing.All())), AllPixels(plain)) << "saved without the handles";
  EXPECT_NE(AllPixels(shown), AllPixels(plain)) << "the handles show";
  EXPECT_EQ(AllPixels(view.Shown()), AllPixels(shown)) << "a save leaves what is shown as it is";
  // Draws everything anew over what three partial redraws built up. A trace left at one of the
  // earlier places would make the two differ.
  view.Draw(picture, editing.Visible(), editing.Decorate());
  EXPECT_EQ(AllPixels(shown), AllPixels(view.Shown())) << "drawn by parts as drawn whole";
  editing.Release();

  // A pixelation dragged out flat shows a line where its blocks will go; a save then
  // carries none of it.
  editing.Choose(Tool::Pixelate);
  editing.Press({10, 80});
  // From (10, 80) to (100, 80) the area is 90 wide and has no height, so there are no blocks to
  // draw yet.
  editing.Move({100, 80}, false);
  imaging::Picture expected = picture;
  marks::DrawMarks(expected, editing.All());
  EXPECT_EQ(AllPixels(view.Plain(picture, editing.All())), AllPixels(expected));
  editing.Release();
}

TEST_F(MarksEditing, AChangeThatCannotBeMadeLeavesTheMarksAsTheyWere) {
  editing.Choose(Tool::Text);
  editing.Press({5, 5});
  editing.Type("ab");
  editing.FinishText();
  editing.Choose(Tool::Select);
  editing.Press({6, 6});
  editing.Release();
  ASSERT_EQ(editing.Selected(), 0u);
  // A copy, since a reference into the list would follow the very change being tested for.
  const marks::Mark before = editing.All()[0];
  textFails = true;
  // A new width needs the text rendered again, and that is the call that fails here. The exception
  // reaches the caller.
  EXPECT_THROW(editing.SetWidth(9), std::bad_alloc);
  EXPECT_TRUE(marks::SameLook(editing.All()[0], before)) << "no text for the new width: the mark as it was";
  EXPECT_EQ(steps.size(), 1u);
  textFails = false;

  editing.DoubleClick({6, 6});
  editing.Type("c");
  // Set only now, so that opening the text and typing into it still succeed and the failure comes
  // when the step is handed over.
  stepFails = true;
  EXPECT_THROW(editing.FinishText(), std::bad_alloc);
  EXPECT_FALSE(editing.Typing()) << "the text is over, even with no step kept";
}

}  // namespace
