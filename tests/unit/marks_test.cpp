// The marks on their own: hit tests and handles, the geometry of moves and resizes, the
// exact pixels where a mark is exact, the properties an anti-aliased edge must have, and
// a pixelation that cannot be undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "marks/drawing.h"
#include "marks/mark.h"
#include "marks/pixelation.h"
#include "support/pattern_text.h"
#include "support/test_pictures.h"

namespace {

using imaging::Colour;
using imaging::MakeColour;
using marks::Kind;
using marks::Mark;
using marks::Point;

Mark Of(Kind kind, Point from, Point to, int width = 3, Colour colour = marks::kRed) {
  Mark m;
  m.kind = kind;
  m.from = from;
  m.to = to;
  m.width = width;
  m.colour = colour;
  return m;
}

imaging::Picture Filled(int w, int h, Colour c, imaging::Layout layout = imaging::Layout24()) {
  imaging::Picture p(w, h, layout);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
  return p;
}

// How much ink a mark of pure black leaves on white at a pixel: 0 to 255.
int Ink(const imaging::Picture& p, int x, int y) { return 255 - static_cast<int>(imaging::RedOf(p.GetPixel(x, y))); }

// Random bytes, all zero: every jitter and every noise at its lowest, so the blocks are
// where they are spread evenly and each is its mean less 15.
void Zeros(std::uint8_t* bytes, std::size_t n) { std::fill_n(bytes, n, 0); }

// A counter's bytes, different for each generator made.
marks::RandomFill Counting(std::uint64_t seed) {
  return [state = seed](std::uint8_t* bytes, std::size_t n) mutable {
    for (std::size_t i = 0; i < n; ++i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      bytes[i] = static_cast<std::uint8_t>(state >> 56);
    }
  };
}

TEST(Marks, TheMarkUnderThePointIsFoundByItsDrawnPartsTheTopmostFirst) {
  const marks::Marks all = {
      Of(Kind::Line, {10, 10}, {110, 10}),          // 0
      Of(Kind::Rectangle, {20, 20}, {80, 60}),      // 1: an outline, its inside empty
      Of(Kind::Ellipse, {100, 100}, {160, 140}),    // 2
      Of(Kind::Cover, {50, 40}, {70, 50}),          // 3: filled, over the rectangle's edge
  };
  struct Case {
    Point at;
    std::optional<std::size_t> found;
  };
  const Case cases[] = {
      {{60, 11}, 0},  {{60, 4}, std::nullopt},   // beside the line, past its width and slack
      {{20, 40}, 1},  {{50, 30}, std::nullopt},  // the rectangle's edge; its empty inside
      {{60, 45}, 3},                            // the cover on top of the rectangle's edge
      {{100, 120}, 2}, {{130, 120}, std::nullopt},  // the ellipse's edge, its middle
  };
  for (const Case& c : cases) EXPECT_EQ(marks::MarkAt(all, c.at, 4), c.found) << c.at.x << "," << c.at.y;
}

TEST(Marks, HandlesResizeFromTheOppositeCornerAndMovesCarryEveryPoint) {
  const Mark box = Of(Kind::Rectangle, {20, 20}, {80, 60});
  ASSERT_EQ(marks::Handles(box).size(), 4u);
  EXPECT_EQ(marks::HandleAt(box, {79, 21}, 5), 1);  // the top-right corner
  const Mark wider = marks::WithHandle(box, 1, {100, 10});
  EXPECT_EQ(marks::Area(wider), (imaging::Rect{20, 10, 100, 60}));
  const Mark flipped = marks::WithHandle(box, 2, {0, 0});  // past the opposite corner
  EXPECT_EQ(marks::Area(flipped), (imaging::Rect{0, 0, 20, 20}));

  const Mark line = Of(Kind::Arrow, {0, 0}, {30, 40});
  EXPECT_EQ(marks::Handles(line), (std::vector<Point>{{0, 0}, {30, 40}}));
  EXPECT_EQ(marks::WithHandle(line, 0, {5, 5}).from, (Point{5, 5}));
  const Mark moved = marks::Moved(line, -10, 7);
  EXPECT_EQ(moved.from, (Point{-10, 7}));
  EXPECT_EQ(moved.to, (Point{20, 47}));
  Mark text = Of(Kind::Text, {5, 5}, {5, 5});
  EXPECT_TRUE(marks::Handles(text).empty()) << "a text moves only";
}

TEST(Marks, ShiftSnapsLinesTo45DegreesAndBoxesToSquares) {
  struct Case {
    Kind kind;
    Point to, snapped;
  };
  const Case cases[] = {
      {Kind::Line, {100, 8}, {100, 0}},   {Kind::Arrow, {50, 47}, {49, 49}},  // 68.6 long on the diagonal
      {Kind::Line, {-3, -90}, {0, -90}},  {Kind::Rectangle, {30, -80}, {80, -80}},
      {Kind::Ellipse, {-40, 10}, {-40, 40}},
  };
  for (const Case& c : cases) EXPECT_EQ(marks::Constrained(c.kind, {0, 0}, c.to), c.snapped) << c.to.x << "," << c.to.y;
}

TEST(Marks, DiscsAreNumberedTheHighestPresentPlusOne) {
  marks::Marks all;
  EXPECT_EQ(marks::NextNumber(all), 1);
  for (int n : {1, 2, 5}) {
    all.push_back(Of(Kind::Step, {0, 0}, {0, 0}));
    all.back().number = n;
  }
  EXPECT_EQ(marks::NextNumber(all), 6);
}

// Exact where the mark is exact: a cover is its colour and nothing else, a highlighter
// multiplies, a one-pixel rectangle on whole pixels is one pixel wide and solid.
TEST(Marks, CoversHighlightersAndThinBoxesAreExactPixels) {
  for (const imaging::Layout& layout : {imaging::Layout24(), imaging::Layout32()}) {
    imaging::Picture p = testsupport::MakePicture(60, 40, imaging::PixelFormat::Bit24, testsupport::Noise);
    if (layout.bitsPerPixel == 32) p.SetPixelFormat(imaging::PixelFormat::Device);
    const imaging::Picture before = p;
    const Colour yellow = MakeColour(255, 230, 0), blue = MakeColour(10, 20, 200);
    marks::DrawMarks(p, {Of(Kind::Cover, {2, 2}, {12, 9}, 3, blue), Of(Kind::Highlighter, {20, 2}, {40, 12}, 3, yellow),
                         Of(Kind::Rectangle, {5, 20}, {25, 30}, 1, imaging::kBlack)});
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        const Colour was = before.GetPixel(x, y);
        Colour want = was;
        if (x >= 2 && x < 12 && y >= 2 && y < 9) want = blue;
        if (x >= 20 && x < 40 && y >= 2 && y < 12)
          want = MakeColour((imaging::RedOf(was) * 255 + 127) / 255, (imaging::GreenOf(was) * 230 + 127) / 255, 0);
        const bool edge = x >= 5 && x < 25 && y >= 20 && y < 30 && (x == 5 || x == 24 || y == 20 || y == 29);
        if (edge) want = imaging::kBlack;
        ASSERT_EQ(p.GetPixel(x, y), want) << x << "," << y << " at " << layout.bitsPerPixel << " bits";
      }
    if (layout.bitsPerPixel == 32) {
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(p.Row(y)[4 * x + 3], 0) << "the unused byte stays zero";
    }
  }
}

// Soft edges as they must be: a disc is symmetric, its coverage rises steadily from
// outside to inside, and the ink it leaves is its area.
TEST(Marks, AntiAliasedEdgesAreSymmetricMonotonicAndHoldTheShapesArea) {
  imaging::Picture p = Filled(61, 61, imaging::kWhite);
  Mark disc = Of(Kind::Step, {30, 30}, {30, 30}, 3, imaging::kBlack);
  marks::DrawMarks(p, {disc});
  const double r = marks::DiscRadius(3);
  double ink = 0;
  bool soft = false;
  for (int y = 0; y < 61; ++y)
    for (int x = 0; x < 61; ++x) {
      ink += Ink(p, x, y);
      soft = soft || (Ink(p, x, y) > 0 && Ink(p, x, y) < 255);
      ASSERT_NEAR(Ink(p, x, y), Ink(p, 60 - x, y), 2) << "mirrored left to right at " << x << "," << y;
      ASSERT_NEAR(Ink(p, x, y), Ink(p, y, x), 2) << "mirrored about the diagonal at " << x << "," << y;
    }
  EXPECT_TRUE(soft) << "the edge is anti-aliased";
  EXPECT_NEAR(ink / 255.0, std::acos(-1.0) * r * r, 0.02 * std::acos(-1.0) * r * r);
  for (int x = 0; x < 30; ++x) ASSERT_LE(Ink(p, x, 30), Ink(p, x + 1, 30)) << "across the edge at " << x;

  // A diagonal line: its ink is its length times its width, with its round ends.
  imaging::Picture q = Filled(120, 120, imaging::kWhite);
  marks::DrawMarks(q, {Of(Kind::Line, {10, 10}, {100, 100}, 5, imaging::kBlack)});
  double lineInk = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x) lineInk += Ink(q, x, y);
  const double area = std::hypot(90, 90) * 5 + std::acos(-1.0) * 2.5 * 2.5;
  EXPECT_NEAR(lineInk / 255.0, area, 0.03 * area);
}

// A 32-bit picture from a file may carry anything in its fourth byte: under a cover it is
// zero, as everywhere a mark is drawn, and left alone elsewhere.
TEST(Marks, UnderACoverTheFourthByteHoldsNothing) {
  imaging::Picture p = Filled(10, 6, imaging::kWhite, imaging::Layout32());
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) p.Row(y)[4 * x + 3] = 0xAB;
  marks::DrawMarks(p, {Of(Kind::Cover, {2, 1}, {6, 4})});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(p.Row(y)[4 * x + 3], x >= 2 && x < 6 && y >= 1 && y < 4 ? 0 : 0xAB) << x << "," << y;
}

TEST(Marks, OnlyColourPicturesTakeMarksAndOthersTurnTo24Bits) {
  imaging::Picture bw = testsupport::MakePicture(20, 10, imaging::PixelFormat::Bit1, testsupport::Noise);
  EXPECT_FALSE(marks::TakesMarks(bw));
  const std::vector<Colour> shown = testsupport::AllPixels(bw);
  marks::MakeReadyForMarks(bw);
  EXPECT_TRUE(marks::TakesMarks(bw));
  EXPECT_EQ(bw.Format(), imaging::PixelFormat::Bit24);
  EXPECT_EQ(testsupport::AllPixels(bw), shown);
}

TEST(Pixelation, BlocksAreAtLeast12AndGrowWithTheArea) {
  EXPECT_EQ(marks::BlockSide(100, 30), 18);
  EXPECT_GT(marks::BlockSide(1600, 900), 60);
  for (std::uint64_t seed = 1; seed < 40; ++seed)
    for (int length : {11, 12, 40, 301, 1000}) {
      const std::vector<int> edges = marks::BlockEdges(length, marks::BlockSide(length, length), Counting(seed));
      ASSERT_EQ(edges.front(), 0);
      ASSERT_EQ(edges.back(), length);
      for (std::size_t i = 1; i < edges.size(); ++i)
        ASSERT_GE(edges[i] - edges[i - 1], std::min(12, length)) << "length " << length << " seed " << seed;
    }
}

// With the generator's lowest values the blocks are where they are evenly spread, and
// every one is the colour drawn first, the area's top left pixel, less the largest noise:
// a block takes its colour from anywhere in the area, never from what lies under it. An
// area of one colour stays exactly that colour.
TEST(Pixelation, EachBlockIsAPixelFromAnywhereInTheAreaAndAPlainAreaStaysPlain) {
  imaging::Picture p = Filled(72, 36, MakeColour(200, 180, 160));
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 18; ++x) p.SetPixel(x, y, (x + y) % 2 ? MakeColour(100, 60, 20) : MakeColour(50, 20, 10));
  ASSERT_EQ(marks::BlockSide(72, 36), 18);
  const auto blocks = marks::Pixelated(p, Zeros);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 72; ++x) ASSERT_EQ(blocks->GetPixel(x, y), MakeColour(35, 5, 0)) << x << "," << y;
  const imaging::Picture plain = Filled(72, 36, MakeColour(0, 0, 200));
  for (std::uint64_t seed : {1, 2})
    EXPECT_EQ(testsupport::AllPixels(*marks::Pixelated(plain, Counting(seed))), testsupport::AllPixels(plain));
}

// The same text pixelated twice comes out different, and a block looks like one: a pixel
// differs from its neighbour within a block by no more than the pixel noise.
TEST(Pixelation, TwoPixelationsDifferAndEachBlockIsOneColour) {
  const imaging::Picture text = testsupport::MakePicture(96, 48, imaging::PixelFormat::Bit24, testsupport::Noise);
  const auto first = marks::Pixelated(text, Counting(1));
  const auto second = marks::Pixelated(text, Counting(2));
  EXPECT_NE(testsupport::AllPixels(*first), testsupport::AllPixels(*second));
  int near = 0, pairs = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x + 1 < 96; ++x, ++pairs) {
      const Colour a = first->GetPixel(x, y), b = first->GetPixel(x + 1, y);
      near += std::abs(static_cast<int>(imaging::RedOf(a)) - static_cast<int>(imaging::RedOf(b))) <= 6;
    }
  EXPECT_GT(near, pairs * 3 / 4);
}

// The attack on a pixelated secret: every candidate rendered in the same font at the same
// place, its block means taken on the very grid the result shows, and the candidates
// ranked by squared distance to the result's block colours. Over 20 pixelations of the
// same secret, one by one and added up, the truth ranks no better than chance: at least a
// quarter of the way down.
TEST(Pixelation, ADictionaryOfGuessesRanksTheTruthNoBetterThanChance) {
  constexpr int kW = 216, kH = 36, kTextHeight = 30, kCandidates = 1000;
  const auto rendered = [&](const std::string& s) {
    imaging::Picture p = Filled(kW, kH, MakeColour(255, 255, 255));
    const imaging::Coverage c = testsupport::PatternText(s, kTextHeight);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const unsigned v = 255u - c.values[static_cast<std::size_t>(y * c.width + x)];
        p.SetPixel(x + 4, y + 3, MakeColour(v, v, v));
      }
    return p;
  };
  // Ten digits at about one a block, the case a plain mean gives away most easily.
  std::vector<std::string> candidates;
  std::uint64_t state = 12345;
  for (int i = 0; i < kCandidates; ++i) {
    std::string s;
    for (int d = 0; d < 10; ++d) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      s += static_cast<char>('0' + (state >> 33) % 10);
    }
    candidates.push_back(s);
  }
  const std::string& truth = candidates.front();
  // The grid shown: the generator's first bytes give the edges their jitter; with them
  // nothing the edges are spread evenly, which is the grid the attacker reads off.
  const int side = marks::BlockSide(kW, kH);
  const std::vector<int> xs = marks::BlockEdges(kW, side, Zeros), ys = marks::BlockEdges(kH, side, Zeros);
  const std::size_t edgeDraws = xs.size() + ys.size() - 4;
  const auto means = [&](const imaging::Picture& p) {
    std::vector<double> m;
    for (std::size_t by = 0; by + 1 < ys.size(); ++by)
      for (std::size_t bx = 0; bx + 1 < xs.size(); ++bx) {
        double sum[3] = {0, 0, 0};
        for (int y = ys[by]; y < ys[by + 1]; ++y)
          for (int x = xs[bx]; x < xs[bx + 1]; ++x) {
            const Colour c = p.GetPixel(x, y);
            sum[0] += imaging::RedOf(c), sum[1] += imaging::GreenOf(c), sum[2] += imaging::BlueOf(c);
          }
        const double n = static_cast<double>((xs[bx + 1] - xs[bx]) * (ys[by + 1] - ys[by]));
        for (double v : sum) m.push_back(v / n);
      }
    return m;
  };
  std::vector<std::vector<double>> guesses;
  for (const std::string& s : candidates) guesses.push_back(means(rendered(s)));
  const auto distance = [](const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return d;
  };
  const auto rankOfTruth = [&](const std::vector<double>& scores) {
    return std::count_if(scores.begin(), scores.end(), [&](double s) { return s < scores.front(); });
  };
  const imaging::Picture secret = rendered(truth);
  std::vector<double> summed(candidates.size(), 0.0);
  std::vector<long> ranks;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const auto onTheGrid = [gen = Counting(seed * 7919), first = true, edgeDraws](std::uint8_t* bytes, std::size_t n) mutable {
      gen(bytes, n);
      if (std::exchange(first, false)) std::fill_n(bytes, std::min(n, edgeDraws), 0);
    };
    const std::vector<double> shown = means(*marks::Pixelated(secret, onTheGrid));
    std::vector<double> scores;
    for (std::size_t c = 0; c < guesses.size(); ++c) {
      scores.push_back(distance(guesses[c], shown));
      summed[c] += scores.back();
    }
    ranks.push_back(rankOfTruth(scores));
  }
  std::sort(ranks.begin(), ranks.end());
  EXPECT_GE(ranks[ranks.size() / 2], kCandidates / 4) << "median rank of the truth in single pictures";
  EXPECT_GE(rankOfTruth(summed), kCandidates / 4) << "rank of the truth over the 20 added up";
}

}  // namespace
