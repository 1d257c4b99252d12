#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/file_commit.h"
#include "imaging/imaging_error.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"
#include "imaging/picture_holder.h"
#include "support/test_pictures.h"

using namespace imaging;
namespace fs = std::filesystem;

namespace {

class PictureHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelvora-holder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ImagingError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST_F(PictureHolderTest, ChoosesTheKindByExtensionInAnyCase) {
  const Picture p = testsupport::MakePicture(8, 6, PixelFormat::Bit24, testsupport::Noise);
  WriteFileBytes(PathOf("a.BmP"), EncodeBmp(p));
  WriteFileBytes(PathOf("b.JPEG"), EncodeJpeg(p));
  WriteFileBytes(PathOf("c.ico"), std::vector<std::uint8_t>{0, 0, 1, 0});
  PictureHolder h;
  h.LoadFromFile(PathOf("a.BmP"));
  EXPECT_EQ(h.Kind(), GraphicKind::Bitmap);
  EXPECT_EQ(h.Width(), 8);
  h.LoadFromFile(PathOf("b.JPEG"));
  EXPECT_EQ(h.Kind(), GraphicKind::Jpeg);
  EXPECT_EQ(h.Shown()->Format(), PixelFormat::Bit24);
  EXPECT_EQ(MessageOf([&] { h.Surface(1, 1); }), "Can only modify an image if it contains a bitmap");
  // A PNG is shown decoded and saved as the bytes it was read from, like a JPEG.
  const std::vector<std::uint8_t> png = EncodePng(p);
  WriteFileBytes(PathOf("d.Png"), png);
  h.LoadFromFile(PathOf("d.Png"));
  EXPECT_EQ(h.Kind(), GraphicKind::Png);
  EXPECT_EQ(testsupport::AllPixels(*h.Shown()), testsupport::AllPixels(p));
  h.SaveToFile(PathOf("e.png"));
  EXPECT_EQ(ReadFileBytes(PathOf("e.png")), png);
  h.LoadFromFile(PathOf("c.ico"));
  EXPECT_EQ(h.Kind(), GraphicKind::Icon);
  EXPECT_EQ(h.AsBitmap().Width(), 0);  // taken as a bitmap: a new empty one
  EXPECT_EQ(h.Kind(), GraphicKind::Bitmap);
}

TEST_F(PictureHolderTest, FailuresKeepWhatWasHeld) {
  PictureHolder h;
  h.AssignBitmap(testsupport::MakePicture(3, 3, PixelFormat::Bit24, testsupport::Noise));
  EXPECT_EQ(MessageOf([&] { h.LoadFromFile(PathOf("x.gif")); }), "Unknown picture file extension (.gif)");
  EXPECT_EQ(MessageOf([&] { h.LoadFromFile(PathOf("noextension")); }), "Unknown picture file extension (.)");
  const std::string missing = PathOf("missing.bmp");
  EXPECT_EQ(MessageOf([&] { h.LoadFromFile(missing); }), "Cannot open file \"" + missing + "\". No such file or directory");
  WriteFileBytes(PathOf("bad.bmp"), std::vector<std::uint8_t>{'B', 'M', 1, 2, 3});
  EXPECT_EQ(MessageOf([&] { h.LoadFromFile(PathOf("bad.bmp")); }), "Bitmap image is not valid");
  WriteFileBytes(PathOf("bad.png"), std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'});
  EXPECT_EQ(MessageOf([&] { h.LoadFromFile(PathOf("bad.png")); }).rfind("PNG image is not valid: ", 0), 0u);
  EXPECT_EQ(h.Width(), 3);
  const std::string noFolder = PathOf("nofolder/out.bmp");
  EXPECT_EQ(MessageOf([&] { h.SaveToFile(noFolder); }), "Cannot create file \"" + noFolder + "\". No such file or directory");
}

TEST_F(PictureHolderTest, SurfaceOfAnEmptyHolderIsANewWhiteBitmap) {
  PictureHolder h;
  Picture& s = h.Surface(5, 4);
  EXPECT_EQ(s.Width(), 5);
  EXPECT_EQ(s.Height(), 4);
  for (const Colour c : testsupport::AllPixels(s)) EXPECT_EQ(c, kWhite);
}

// A file is replaced only by a complete new one; a write that fails leaves what was there.
TEST_F(PictureHolderTest, WritingReplacesWholeFilesAndAFailedWriteLeavesTheOldOne) {
  const std::string file = PathOf("captura.bmp");
  WriteFileBytes(file, std::vector<std::uint8_t>{1, 2, 3});
  WriteFileBytes(file, std::vector<std::uint8_t>{4, 5});
  EXPECT_EQ(ReadFileBytes(file), (std::vector<std::uint8_t>{4, 5}));

  // A folder in the way cannot be replaced by a file: it stays, with what it holds.
  const std::string folder = PathOf("carpeta");
  fs::create_directories(fs::path(folder) / "dentro");
  EXPECT_NE(MessageOf([&] { WriteFileBytes(folder, std::vector<std::uint8_t>{7}); }), "");
  EXPECT_TRUE(fs::is_directory(fs::path(folder) / "dentro"));

  // Nothing is left beside the files but the files.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"captura.bmp", "carpeta"}));
}

// A writer that fails part way (a picture that cannot be encoded, a full disk) leaves the
// old file as it was and nothing of the new one.
TEST_F(PictureHolderTest, AWriterFailingPartWayLeavesTheOldFileAndNoTemporaryOne) {
  const std::string file = PathOf("captura.jpg");
  WriteFileBytes(file, std::vector<std::uint8_t>{1, 2, 3});
  const auto failing = [](const PutBytes& put) {
    put(std::vector<std::uint8_t>(100000, 9));
    throw ImagingError("JPEG error #1");
  };
  EXPECT_EQ(MessageOf([&] { WriteFileInPieces(file, failing); }), "JPEG error #1");
  EXPECT_EQ(ReadFileBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"captura.jpg"}));
}

// The complete new file takes the name through the committer the program installed (the
// system's replace call on Windows); a refusal there is the write's failure, and the new
// file goes.
TEST_F(PictureHolderTest, TheInstalledCommitterGivesTheNewFileItsName) {
  static int commits;
  commits = 0;
  SetFileCommitter([](const fs::path& written, const fs::path& target) {
    ++commits;
    return CommitByRename(written, target);
  });
  const std::string file = PathOf("a.bmp");
  WriteFileBytes(file, std::vector<std::uint8_t>{5});
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(ReadFileBytes(file), (std::vector<std::uint8_t>{5}));

  SetFileCommitter([](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::permission_denied); });
  EXPECT_NE(MessageOf([&] { WriteFileBytes(file, std::vector<std::uint8_t>{6}); }).find("Cannot create file"),
            std::string::npos);
  SetFileCommitter(nullptr);  // back to the portable way
  EXPECT_EQ(ReadFileBytes(file), (std::vector<std::uint8_t>{5}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}
