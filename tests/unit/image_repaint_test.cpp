// An image control follows its picture by itself: every kind of change repaints it, once
// per event handler, and with AutoSize resizes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "imaging/bmp.h"
#include "support/scripted_backend.h"
#include "ui/application.h"
#include "ui/dispatch.h"
#include "ui/image.h"

namespace {

class CountingPeer : public ui::Peer {
 public:
  explicit CountingPeer(int& repaints) : repaints_(repaints) {}
  void Changed(ui::Property property) override {
    if (property == ui::Property::Picture) ++repaints_;
  }

 private:
  int& repaints_;
};

class ImageRepaintTest : public ::testing::Test {
 protected:
  ImageRepaintTest() { image.SetPeer(std::make_unique<CountingPeer>(repaints)); }
  // What one event handler does, as the message loop runs it.
  int RepaintsOf(const std::function<void()>& handler) {
    repaints = 0;
    ui::Dispatch(handler);
    return repaints;
  }

  testsupport::ScriptedBackend backend;
  ui::Application app{backend};
  ui::Form* formInstance = nullptr;
  ui::Form& form = app.CreateForm(formInstance, "TForm", "Form", "Form", ui::BorderStyle::Single);
  ui::Image image{&form, "Img"};
  int repaints = 0;
};

}  // namespace

TEST_F(ImageRepaintTest, EveryKindOfChangeRepaintsOnce) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "kelvora-repaint.bmp";
  imaging::WriteBmpFile(file.string(), imaging::Picture(7, 5, imaging::Layout24()));
  imaging::PictureHolder& held = image.Picture();
  const struct {
    const char* what;
    std::function<void()> change;
  } kChanges[] = {
      {"assign", [&] { held.AssignBitmap(imaging::Picture(9, 9, imaging::Layout24())); }},
      {"load", [&] { held.LoadFromFile(file.string()); }},
      {"pixel", [&] { held.AsBitmap().SetPixel(1, 1, imaging::kWhite); }},
      {"line", [&] { held.AsBitmap().LineTo(4, 4); }},
      {"rectangle", [&] { held.AsBitmap().Rectangle(0, 0, 3, 3); }},
      {"copy", [&] { held.AsBitmap().CopyRect({0, 0, 2, 2}, imaging::Picture(2, 2, imaging::Layout24()), {0, 0, 2, 2}); }},
      {"row", [&] { held.AsBitmap().Row(0)[0] = 7; }},
      {"format", [&] { held.AsBitmap().SetPixelFormat(imaging::PixelFormat::Bit8); }},
      {"size", [&] { held.AsBitmap().SetSize(3, 2); }},
      {"replace", [&] { held.AsBitmap() = imaging::Picture(4, 4, imaging::Layout24()); }},
      {"clear", [&] { held.Clear(); }},
      {"new surface", [&] { held.Surface(6, 6); }},
  };
  for (const auto& c : kChanges) EXPECT_EQ(RepaintsOf(c.change), 1) << c.what;
  std::filesystem::remove(file);
}

TEST_F(ImageRepaintTest, ThousandsOfPixelWritesInOneHandlerGiveOneRepaint) {
  image.Picture().AssignBitmap(imaging::Picture(100, 100, imaging::Layout24()));
  const int n = RepaintsOf([&] {
    imaging::Picture& p = image.Picture().AsBitmap();
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) p.SetPixel(x, y, imaging::kWhite);
  });
  EXPECT_EQ(n, 1);
  // Outside a handler (a window being built) the repaint is asked for at once.
  repaints = 0;
  image.Picture().AsBitmap().SetPixel(0, 0, imaging::kBlack);
  EXPECT_EQ(repaints, 1);
}

TEST_F(ImageRepaintTest, AFailingHandlerStillRepaintsWhatItChanged) {
  const int n = RepaintsOf([&] {
    image.Picture().AssignBitmap(imaging::Picture(3, 3, imaging::Layout24()));
    throw std::runtime_error("boom");
  });
  EXPECT_EQ(n, 1);
}

TEST_F(ImageRepaintTest, AutoSizeFollowsThePictureAndReadingChangesNothing) {
  image.SetAutoSize(true);
  image.Picture().AssignBitmap(imaging::Picture(40, 30, imaging::Layout24()));
  EXPECT_EQ(image.Width(), 40);
  EXPECT_EQ(image.Height(), 30);
  image.Picture().AsBitmap().SetSize(12, 8);
  EXPECT_EQ(image.Width(), 12);
  EXPECT_EQ(image.Height(), 8);

  // Reading (as the savers do) neither repaints nor replaces anything.
  EXPECT_EQ(RepaintsOf([&] { (void)image.Picture().Bitmap().GetPixel(0, 0); }), 0);
  // A copy of the held picture is the copy's own: changing it leaves the control alone.
  EXPECT_EQ(RepaintsOf([&] {
              imaging::Picture copy = image.Picture().Bitmap();
              copy.SetPixel(0, 0, imaging::kWhite);
              copy.SetSize(90, 90);
            }),
            0);
  EXPECT_EQ(image.Width(), 12);
}

// A handler that opens a modal window (a dialog, a message) shows what it changed before
// the window's own message loop runs, and a handler inside that loop (a timer tick)
// shows its change when it ends, not when the outer handler ends.
TEST_F(ImageRepaintTest, NestedHandlersAndModalWindowsDoNotHoldRepaintsBack) {
  int duringMessage = -1, afterInner = -1;
  ui::Form* dialogInstance = nullptr;
  ui::Form& dialog = app.CreateForm(dialogInstance, "TDialog", "Dialog", "Dialog", ui::BorderStyle::Dialog);
  backend.modalAnswers.push_back([&](ui::Form&) {
    duringMessage = repaints;
    ui::Dispatch([&] { image.Picture().AsBitmap().SetPixel(1, 1, imaging::kBlack); });
    afterInner = repaints;
  });
  const int n = RepaintsOf([&] {
    image.Picture().AssignBitmap(imaging::Picture(5, 5, imaging::Layout24()));
    dialog.ShowModal();
  });
  EXPECT_EQ(duringMessage, 1) << "the change before the dialog shows while it is open";
  EXPECT_EQ(afterInner, 2) << "the inner handler's change shows when it ends";
  EXPECT_EQ(n, 2);
}

// Moving a picture out of one control into another leaves the first one empty, not
// showing pixels it no longer has, and both controls repaint.
TEST_F(ImageRepaintTest, MovingAPictureOutLeavesTheSourceEmptyAndRepaintsBoth) {
  ui::Image other{&form, "Other"};
  int otherRepaints = 0;
  other.SetPeer(std::make_unique<CountingPeer>(otherRepaints));
  image.Picture().AssignBitmap(imaging::Picture(6, 4, imaging::Layout24()));
  const int n = RepaintsOf([&] { other.Picture().AsBitmap() = std::move(image.Picture().AsBitmap()); });
  EXPECT_EQ(n, 1);
  EXPECT_EQ(otherRepaints, 1);
  EXPECT_TRUE(image.Picture().Bitmap().Empty());
  EXPECT_TRUE(image.Picture().Bitmap().Pixels().empty());
  EXPECT_EQ(other.Picture().Width(), 6);
}

// A picture of our own design is drawn anew at any size only while it is the picture held:
// a capture put in its place is never painted as the design.
TEST_F(ImageRepaintTest, ANewPictureDropsTheArtworkOfTheOldOne) {
  image.Picture().AssignBitmap(imaging::Picture(4, 3, imaging::Layout24()));
  image.SetArtwork([](int w, int h) { return imaging::Picture(w, h, imaging::Layout24()); });
  ASSERT_TRUE(image.GetArtwork());
  image.Picture().AsBitmap().SetPixel(0, 0, imaging::kWhite);
  EXPECT_FALSE(image.GetArtwork()) << "a changed picture";
  image.SetArtwork([](int w, int h) { return imaging::Picture(w, h, imaging::Layout24()); });
  image.Picture().AssignBitmap(imaging::Picture(8, 8, imaging::Layout24()));
  EXPECT_FALSE(image.GetArtwork()) << "another picture";
}

// A rubber band's move on a large picture tells only its old and new outline, so that the
// screen repaints strips, not the whole stretched picture.
TEST_F(ImageRepaintTest, ABandsMoveChangesOnlyItsOutlines) {
  struct AreaPeer : ui::Peer {
    explicit AreaPeer(const ui::Image& i) : image(i) {}
    void Changed(ui::Property property) override {
      if (property != ui::Property::Picture) return;
      whole = image.WhollyChanged();
      areas = image.ChangedAreas();
    }
    const ui::Image& image;
    bool whole = false;
    std::vector<imaging::Rect> areas;
  };
  auto peer = std::make_unique<AreaPeer>(image);
  AreaPeer& seen = *peer;
  image.SetPeer(std::move(peer));
  image.Picture().AssignBitmap(imaging::Picture(3840, 2160, imaging::Layout24()));
  imaging::Picture& p = image.Picture().AsBitmap();
  p.SetPenMode(imaging::PenMode::NotXor);
  p.SetPenStyle(imaging::PenStyle::Dot);
  ui::Dispatch([&] {
    p.Rectangle(100, 100, 3000, 2000);  // the old band out
    p.Rectangle(100, 100, 3100, 2050);  // the new one in
  });
  EXPECT_FALSE(seen.whole);
  EXPECT_EQ(seen.areas.size(), 8u);
  long long covered = 0;
  for (const imaging::Rect& a : seen.areas) covered += static_cast<long long>(a.Width()) * a.Height();
  EXPECT_LT(covered, 3840LL * 2160 / 50) << "strips, not the picture";

  ui::Dispatch([&] {
    p.SetPenMode(imaging::PenMode::Copy);
    p.Rectangle(0, 0, 10, 10);
    p.SetPixelFormat(imaging::PixelFormat::Bit8);
  });
  EXPECT_TRUE(seen.whole) << "a change of the whole picture repaints the whole";
}

// A click is a press and a release of the left button on the control.
TEST_F(ImageRepaintTest, AClickIsALeftPressAndReleaseOnTheControl) {
  image.SetBounds({0, 0, 23, 23});
  int clicks = 0;
  image.OnClick = [&] { ++clicks; };
  image.MouseDown(ui::MouseButton::Left, 5, 5);
  image.MouseUp(ui::MouseButton::Left, 6, 6);
  image.MouseDown(ui::MouseButton::Left, 5, 5);
  image.MouseUp(ui::MouseButton::Left, 40, 6);  // released beside it
  image.MouseDown(ui::MouseButton::Right, 5, 5);
  image.MouseUp(ui::MouseButton::Right, 5, 5);
  image.MouseUp(ui::MouseButton::Left, 5, 5);  // no press
  EXPECT_EQ(clicks, 1);
}
