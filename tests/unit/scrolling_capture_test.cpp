// The scrolling capture's run on a page that a fake window scrolls: to the end of the
// content, through a smooth scroll, up to a limit, with the part gone, with the content
// changed under it, and over a part that does not scroll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "forms/captura_desplazamiento.h"
#include "support/test_pictures.h"

namespace {

constexpr int kWidth = 80, kHeight = 50, kPage = 230;

imaging::Colour PageAt(int x, int y) {
  const std::uint32_t h = static_cast<std::uint32_t>((y / 3) * 2654435761u) ^ static_cast<std::uint32_t>((x / 4) * 40503u);
  return y % 3 == 2 || (h >> 8) % 3 ? imaging::kWhite : imaging::MakeColour(30, 30, 30);
}

// A window whose page scrolls by the steps given, animated over one grab when asked,
// until its end; its grabs are the part at (10, 20).
struct ScrolledWindow : platform::Scroller, capture::Grabber {
  std::vector<int> steps{9, 17, 23};
  std::size_t next = 0;
  int place = 0, shown = 0;
  bool animated = false, gone = false, scrambled = false, tellsPlace = true;
  bool movesOnStep = false;  // the window moves away while the step is taken
  int grabs = 0;
  int answersAfter = 0;  // grabs after a step before it starts to show
  int unanswered = 0;

  bool honoursNotches = false;  // else a step is its own amount, whatever the notches
  std::map<int, int> byHand;    // rows the user scrolls meanwhile, after the step of that number
  std::vector<int> notchesAsked;
  bool StepDown(int notches) override {
    if (gone) return false;
    if (movesOnStep) gone = scrambled = true;  // its place shows something else
    notchesAsked.push_back(notches);
    const int step = steps[next++ % steps.size()] * (honoursNotches ? notches : 1);
    place = std::clamp(place + step, 0, kPage - kHeight);
    if (const auto hand = byHand.find(static_cast<int>(next)); hand != byHand.end())
      place = std::clamp(place + hand->second, 0, kPage - kHeight);
    unanswered = answersAfter;
    if (!animated && answersAfter == 0) shown = place;
    return true;
  }
  bool Gone() override { return gone; }
  std::optional<int> Position() override { return tellsPlace ? std::optional<int>(place) : std::nullopt; }
  // The whole part, or a band of it.
  imaging::Picture Copiar(const imaging::Rect& area) override {
    const imaging::Rect part{10, 20, 10 + kWidth, 20 + kHeight};
    EXPECT_TRUE(area.left >= part.left && area.top >= part.top && area.right <= part.right && area.bottom <= part.bottom);
    ++grabs;
    imaging::Picture p(area.Width(), area.Height(), imaging::Layout32());
    for (int y = 0; y < area.Height(); ++y)
      for (int x = 0; x < area.Width(); ++x) {
        const int px = area.left - part.left + x, py = area.top - part.top + y;
        p.SetPixel(x, y, scrambled ? imaging::MakeColour(static_cast<unsigned>(px * py % 251), 7, 7) : PageAt(px, shown + py));
      }
    if (unanswered > 0 && --unanswered == 0 && !animated) shown = place;
    else if (unanswered == 0) shown += (place - shown + 1) / 2;  // halfway there at each grab, while it animates
    return p;
  }
};

struct CountedWait : platform::Sleeper {
  int waits = 0;
  bool cancelled = false;
  bool Sleep(int, const SecondsLeft&) override {
    ++waits;
    return !cancelled;
  }
  void Cancel() override {}
};

struct Scrolling {
  ScrolledWindow window;
  CountedWait wait;
  std::optional<CapturaConDesplazamiento> run;
  void Start(stitch::Limits limits = {}) {
    run.emplace(imaging::Rect{10, 20, 10 + kWidth, 20 + kHeight}, window, wait, window, limits);
  }
  int Steps() {
    int steps = 0;
    while (run->Paso()) ++steps;
    return steps;
  }
};

void ExpectPage(const imaging::Picture& p, int height) {
  ASSERT_EQ(p.Height(), height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(p.GetPixel(x, y), PageAt(x, y)) << x << "," << y;
}

TEST(ScrollingCapture, ScrollsToTheEndOfTheContentAndGivesThePageExactly) {
  for (const bool animated : {false, true}) {
    Scrolling r;
    r.window.animated = animated;
    r.Start();
    r.Steps();
    const CapturaDesplazada hecha = r.run->Terminar();
    EXPECT_FALSE(hecha.aviso);
    ExpectPage(hecha.imagen, kPage);
    if (animated) {
      EXPECT_GT(r.wait.waits, 10) << "each step waited for until it settled";
    }
  }
}

// A program busy elsewhere shows the step only after a few grabs: it is waited for, and
// the page is whole.
TEST(ScrollingCapture, APartSlowToAnswerTheStepIsWaitedFor) {
  Scrolling r;
  r.window.answersAfter = 6;
  r.Start();
  r.Steps();
  ExpectPage(r.run->Terminar().imagen, kPage);
}

// Once a notch's pixels are known, a step takes as many notches as keep most of the part
// shared between two grabs: few steps, the page whole.
TEST(ScrollingCapture, AStepTakesAsManyNotchesAsTheOverlapAllows) {
  Scrolling r;
  r.window.steps = {5};
  r.window.honoursNotches = true;
  r.Start();
  const int steps = r.Steps();
  ExpectPage(r.run->Terminar().imagen, kPage);
  // From one notch, doubling, up to what keeps a fifth of the part shared.
  const std::vector<int> first(r.window.notchesAsked.begin(), r.window.notchesAsked.begin() + 5);
  EXPECT_EQ(first, (std::vector<int>{1, 2, 4, 8, 8}));
  EXPECT_LT(steps, (kPage - kHeight) / 5 / 3) << "a notch at a time";
}

// The user scrolls by hand while it runs, down and back up: what they scroll to is
// stitched the same way.
TEST(ScrollingCapture, WhatTheUserScrollsToByHandIsStitchedAlike) {
  for (const int hand : {21, -15}) {
    Scrolling r;
    r.window.steps = {9};
    r.window.byHand = {{3, hand}, {5, hand}};
    r.Start();
    r.Steps();
    ExpectPage(r.run->Terminar().imagen, kPage);
  }
}

TEST(ScrollingCapture, APartThatDoesNotScrollGivesItsOneScreen) {
  Scrolling r;
  r.window.steps = {0};
  r.Start();
  EXPECT_EQ(r.Steps(), 1) << "a step that changes nothing, twice, ends it";
  const CapturaDesplazada hecha = r.run->Terminar();
  EXPECT_FALSE(hecha.aviso);
  ExpectPage(hecha.imagen, kHeight);
}

TEST(ScrollingCapture, EndsWithWhatWasStitchedAndSaysWhyOnce) {
  struct Case {
    const char* what;
    int stepsBefore;
    void (*then)(ScrolledWindow&);
    std::optional<std::string> message;
  };
  const Case cases[] = {
      {"the part gone", 2, [](ScrolledWindow& w) { w.gone = true; }, std::nullopt},
      {"the part moved during the step", 2, [](ScrolledWindow& w) { w.movesOnStep = true; }, std::nullopt},
      {"the content changed under it", 2, [](ScrolledWindow& w) { w.scrambled = true; }, kDesplazamientoPerdido},
  };
  // The wait cancelled (the program told to end) is as the part gone.
  {
    Scrolling r;
    r.window.animated = true;
    r.Start();
    ASSERT_TRUE(r.run->Paso());
    const int height = r.run->Altura();
    r.wait.cancelled = true;
    EXPECT_FALSE(r.run->Paso());
    const CapturaDesplazada hecha = r.run->Terminar();
    EXPECT_FALSE(hecha.aviso);
    ExpectPage(hecha.imagen, height);
  }
  for (const Case& c : cases) {
    Scrolling r;
    r.Start();
    for (int i = 0; i < c.stepsBefore; ++i) ASSERT_TRUE(r.run->Paso()) << c.what;
    const int height = r.run->Altura();
    c.then(r.window);
    EXPECT_FALSE(r.run->Paso()) << c.what;
    EXPECT_FALSE(r.run->Paso()) << c.what << ": over is over";
    const CapturaDesplazada hecha = r.run->Terminar();
    EXPECT_EQ(hecha.aviso, c.message) << c.what;
    ExpectPage(hecha.imagen, height);
  }
  Scrolling r;
  stitch::Limits limits;
  limits.rows = 120;
  r.Start(limits);
  r.Steps();
  const CapturaDesplazada hecha = r.run->Terminar();
  EXPECT_EQ(hecha.aviso, std::optional<std::string>(kAlturaMaxima));
  ExpectPage(hecha.imagen, 120);
}

}  // namespace
