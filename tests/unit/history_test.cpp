// The editor's history on its own: sequences of steps, undos and redos give back every
// picture exactly (size, format, palette, pixels), the budget drops the oldest steps and
// keeps the newest, packing that fails or is still running costs nothing, and the
// snapshot file is written behind the step, its failure told once.
#include "history/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "imaging/bmp.h"
#include "imaging/palette.h"
#include "support/test_pictures.h"

namespace {

using history::History;
using testsupport::AllPixels;

imaging::Picture Noisy(int w, int h, imaging::Layout layout, int seed) {
  imaging::Picture p(w, h, std::move(layout));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, testsupport::Noise(x + seed, y * 3 + seed));
  return p;
}

// Size, format, layout with its palette, and every pixel.
::testing::AssertionResult Same(const imaging::Picture& a, const imaging::Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return ::testing::AssertionFailure() << a.Width() << "x" << a.Height() << " for " << b.Width() << "x" << b.Height();
  if (a.Format() != b.Format() || !(a.GetLayout() == b.GetLayout()))
    return ::testing::AssertionFailure() << "format or layout";
  if (a.Pixels() != b.Pixels()) return ::testing::AssertionFailure() << "pixels";
  return ::testing::AssertionSuccess();
}

// The pictures a user goes through: screens, a turn that changes the size, a 1-bit
// black-and-white picture, an 8-bit one, a paste of another size.
std::vector<imaging::Picture> Pictures() {
  std::vector<imaging::Picture> all;
  all.push_back(Noisy(40, 30, imaging::Layout32(), 1));
  all.push_back(Noisy(30, 40, imaging::Layout32(), 2));
  all.push_back(Noisy(33, 17, imaging::LayoutIndexed(1, imaging::BlackWhitePalette()), 3));
  all.push_back(Noisy(21, 9, imaging::LayoutIndexed(8, imaging::HalftonePalette()), 4));
  all.push_back(Noisy(7, 5, imaging::Layout24(), 5));
  all.push_back(Noisy(64, 48, imaging::Layout32(), 6));
  return all;
}

// The editor's side: the picture shown, and what it should be after each move.
struct Editor {
  History history;
  imaging::Picture shown;
  std::vector<imaging::Picture> states;  // computed on their own: every state, in order
  std::size_t at = 0;

  explicit Editor(std::size_t budget = 1u << 30) : history(budget) {}
  void Start(const imaging::Picture& p) {
    shown = p;
    states = {p};
    at = 0;
  }
  void Step(const imaging::Picture& next) {
    history.Step(shown);
    shown = next;
    states.resize(at + 1);
    states.push_back(next);
    ++at;
  }
  void Undo() {
    history.Undo(shown);
    if (at > 0) --at;
  }
  void Redo() {
    history.Redo(shown);
    if (at + 1 < states.size()) ++at;
  }
};

}  // namespace

TEST(HistoryTest, EverySequenceGivesBackEachPictureExactly) {
  const std::vector<imaging::Picture> p = Pictures();
  // s: a step to the next picture; u: undo; r: redo.
  const char* sequences[] = {
      "sssss uuuuu rrrrr",      // through every kind of picture and back
      "ss uu uu rr rr",         // an undo or a redo with nothing there does nothing
      "sss uu s r u u r r r",   // a new step after an undo drops the redo
      "s u r u r u r ss uuu",   // to and fro
  };
  for (const char* sequence : sequences) {
    SCOPED_TRACE(sequence);
    Editor e;
    e.Start(p[0]);
    std::size_t next = 1;
    for (const char* c = sequence; *c; ++c) {
      if (*c == 's') e.Step(p[next++ % p.size()]);
      if (*c == 'u') e.Undo();
      if (*c == 'r') e.Redo();
      if (*c == ' ') e.history.Wait();  // some moves find the steps packed, others not yet
      if (*c != ' ') {
        ASSERT_TRUE(Same(e.shown, e.states[e.at])) << "after move " << (c - sequence);
        EXPECT_EQ(e.history.CanUndo(), e.at > 0);
        EXPECT_EQ(e.history.CanRedo(), e.at + 1 < e.states.size());
      }
    }
  }
}

// A budget of about three pictures: the oldest steps go, the newest stay, and the last
// step always stays, even when it alone passes the budget.
TEST(HistoryTest, TheBudgetDropsTheOldestStepsAndKeepsTheNewest) {
  const std::size_t picture = 64 * 48 * 4;
  // Noise hardly packs: each step takes about a picture.
  Editor e(3 * picture);
  e.Start(Noisy(64, 48, imaging::Layout32(), 100));
  for (int i = 1; i <= 10; ++i) {
    e.Step(Noisy(64, 48, imaging::Layout32(), 100 + i));
    e.history.Wait();
  }
  EXPECT_LE(e.history.Bytes(), 3 * picture);
  const std::size_t kept = e.history.Undos();
  EXPECT_GE(kept, 2u);
  EXPECT_LT(kept, 10u);
  for (std::size_t i = 0; i < kept; ++i) {
    e.Undo();
    EXPECT_TRUE(Same(e.shown, e.states[e.at])) << "undo " << i;
  }
  EXPECT_FALSE(e.history.CanUndo());
  EXPECT_EQ(e.at, 10 - kept) << "the newest were kept";

  Editor tight(10);  // less than any picture
  tight.Start(Noisy(64, 48, imaging::Layout32(), 1));
  tight.Step(Noisy(64, 48, imaging::Layout32(), 2));
  tight.Step(Noisy(64, 48, imaging::Layout32(), 3));
  tight.history.Wait();  // the steps' sizes are known once packed
  EXPECT_EQ(tight.history.Undos(), 1u);
  tight.Undo();
  EXPECT_TRUE(Same(tight.shown, tight.states[1])) << "the one-step undo always works";
}

// Steps of the marks alone leave the picture be, both ways; a pixelation's blocks count
// in the budget, once however many steps share them.
TEST(HistoryTest, StepsOfMarksKeepThePictureAndCountTheirBlocks) {
  const auto pixelation = [](int seed) {
    marks::Mark m;
    m.kind = marks::Kind::Pixelate;
    m.blocks = std::make_shared<const imaging::Picture>(Noisy(50, 50, imaging::Layout32(), seed));
    return m;
  };
  History h(25000);  // room for two pixelations' blocks (10000 bytes each), not three
  imaging::Picture shown = Noisy(8, 8, imaging::Layout32(), 1);
  const imaging::Picture original = shown;
  marks::Marks now;
  // A pixelation made three times (moved, say), then a second mark sharing its blocks.
  for (int i = 0; i < 3; ++i) h.Step(std::nullopt, std::exchange(now, marks::Marks{pixelation(i)}));
  marks::Marks twice = now;
  twice.push_back(now.back());
  h.Step(std::nullopt, std::exchange(now, twice));
  h.Step(std::nullopt, std::exchange(now, marks::Marks{}));  // both gone: a step holding the pair
  h.Wait();
  EXPECT_LE(h.Bytes(), 25000u);
  EXPECT_EQ(h.Undos(), 3u) << "the two oldest went; the blocks two steps share count once";
  for (int i = 0; i < 3; ++i) h.Undo(shown, now);
  EXPECT_FALSE(h.CanUndo());
  ASSERT_EQ(now.size(), 1u);
  EXPECT_TRUE(Same(*now[0].blocks, Noisy(50, 50, imaging::Layout32(), 1))) << "back to the second; the first went";
  EXPECT_TRUE(Same(shown, original)) << "the picture as it was";
  h.Redo(shown, now);
  EXPECT_TRUE(Same(shown, original));
}

TEST(HistoryTest, TheBudgetIsAnEighthOfTheMemoryUpTo512MB) {
  EXPECT_EQ(history::BudgetFor(16ull << 30), 512u << 20);
  EXPECT_EQ(history::BudgetFor(2ull << 30), 256u << 20);
}

// Packing that fails (no memory) keeps the step unpacked; packing still running when
// the undo comes gives the picture it is packing, whole.
TEST(HistoryTest, PackingThatFailsOrRunsStillCostsNothing) {
  const std::vector<imaging::Picture> p = Pictures();
  History failing(1u << 30, [](const imaging::Picture&) -> history::PackedPicture { throw std::bad_alloc(); });
  imaging::Picture shown = p[1];
  failing.Step(p[0]);
  failing.Wait();
  failing.Undo(shown);
  EXPECT_TRUE(Same(shown, p[0]));
  failing.Redo(shown);
  EXPECT_TRUE(Same(shown, p[1]));

  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> started;
  bool first = true;  // the worker's own: only the first packing is held up
  History slow(1u << 30, [&](const imaging::Picture& picture) {
    if (std::exchange(first, false)) {
      started.set_value();
      released.wait();
    }
    return history::Deflate(picture);
  });
  shown = p[3];
  slow.Step(p[2]);
  started.get_future().wait();
  slow.Undo(shown);  // while the step is being packed
  release.set_value();
  EXPECT_TRUE(Same(shown, p[2]));
  slow.Wait();
  slow.Redo(shown);
  EXPECT_TRUE(Same(shown, p[3]));
}

// The snapshot file is the picture before the step, written behind it; a write that
// fails (a folder that is not there) is told once, until a write succeeds again, and the
// history stays whole.
TEST(HistoryTest, TheSnapshotFileIsWrittenBehindTheStepAndItsFailureToldOnce) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelvora-history-test";
  std::filesystem::create_directories(folder);
  const std::string good = (folder / "cseltemp.bmp").string(), bad = (folder / "none" / "cseltemp.bmp").string();
  const std::vector<imaging::Picture> p = Pictures();
  History h(1u << 30);
  h.Step(p[0], good);
  h.Wait();
  EXPECT_FALSE(h.Writing());
  EXPECT_EQ(AllPixels(imaging::ReadBmpFile(good)), AllPixels(p[0]));
  EXPECT_FALSE(h.TakeSnapshotFailure());

  h.Step(p[1], bad);
  h.Step(p[2], bad);
  h.Wait();
  const auto failure = h.TakeSnapshotFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->rfind("Cannot create file \"", 0), 0u) << *failure;
  EXPECT_FALSE(h.TakeSnapshotFailure()) << "told once";
  h.Step(p[3], good);
  h.Step(p[4], bad);
  h.Wait();
  EXPECT_TRUE(h.TakeSnapshotFailure()) << "told again after a write that went well";
  EXPECT_EQ(h.Undos(), 5u) << "the history whole";

  // An undo that comes before the worker has written a step's file: the file is still
  // the picture before that step.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool first = true;
  History held(1u << 30, [&](const imaging::Picture& picture) {
    if (std::exchange(first, false)) released.wait();
    return history::Deflate(picture);
  });
  imaging::Picture shown = p[2];
  held.Step(p[0]);  // the worker is held up packing this one
  held.Step(p[1], good);
  held.Undo(shown);
  release.set_value();
  held.Wait();
  EXPECT_EQ(AllPixels(imaging::ReadBmpFile(good)), AllPixels(p[1]));
  EXPECT_TRUE(Same(shown, p[1]));
  std::filesystem::remove_all(folder);
}
