// The whole capture chain on displays of every depth a user may run: remote sessions and
// virtual machines at 16 bits, old ones at 8.
#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/UPrinc.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "support/display_depth.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

using testsupport::AllPixels;

namespace {

// Smooth enough for JPEG to keep close to it.
imaging::Colour Gradient(int x, int y) { return imaging::MakeColour(x * 4, y * 5, 255 - x * 2); }

// Runs the program once for each depth. The depth is put in force by the constructor, before SetUp
// draws the screen in the device format and starts the program, so both see the same display; it
// lasts until the fixture is destroyed.
class DisplayDepthTest : public testsupport::ProgramWithFoldersTest, public ::testing::WithParamInterface<int> {
 protected:
  DisplayDepthTest() : depth_(GetParam()) {}
  void SetUp() override {
    // At 48 by 40 no channel of the gradient leaves 0 to 255: the first reaches 188, the second
    // 195, and the third falls to 161.
    grabber.screen = testsupport::MakePicture(48, 40, imaging::PixelFormat::Device, Gradient);
    ASSERT_TRUE(Start());
    app->Run();
  }
  // Saves through the main window's own controls. The index picks the format, 0 for BMP and 1 for
  // JPEG; the extension in the name does not.
  void QuickSave(int format, const std::string& name) {
    FrmPrinc->RgFormato.SetItemIndex(format);
    FrmPrinc->EdtGuardar.SetText(InDocuments(name));
    FrmPrinc->BtnGuardar.Click();
  }

 private:
  testsupport::DisplayDepthScope depth_;
};

// The bit count is a little-endian 16-bit field at offset 28, after the 14-byte file header and 14
// bytes of the next one; a file too short for it throws.
int BitsPerPixelOf(const std::vector<std::uint8_t>& bmp) { return bmp.at(28) | bmp.at(29) << 8; }

// Walks the size of a, so b must be at least as large; the test asserts the JPEG's size first.
// Colours 0x102030 and 0x102038 differ by 8.
int LargestChannelError(const imaging::Picture& a, const imaging::Picture& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const imaging::Colour p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
    }
  return worst;
}

}  // namespace

TEST_P(DisplayDepthTest, ACaptureShowsAndSavesAsBmpAndJpeg) {
  const int depth = GetParam();
  FrmPrinc->BtnCapturar.Click();
  const imaging::Picture& shown = *FrmPrinc->Img.Picture().Shown();
  // At 8 and 24 bits the display's layout is the named 8- or 24-bit format itself.
  EXPECT_NE(shown.Format(), imaging::PixelFormat::Custom);
  EXPECT_EQ(AllPixels(shown), AllPixels(grabber.screen));
  const auto working = imaging::ReadFileBytes(InTemp("ctemp.bmp"));
  EXPECT_EQ(BitsPerPixelOf(working), depth) << "the working file is at the display's depth";

  QuickSave(0, "c.bmp");
  QuickSave(1, "c.jpg");
  // One message for each save, so exactly two also means that no error was shown in between.
  ASSERT_EQ(backend.messages.size(), 2u);
  EXPECT_EQ(backend.messages[0].text, "Proceso Finalizado.");
  EXPECT_EQ(backend.messages[1].text, "Proceso Finalizado.");

  const auto bmp = imaging::ReadFileBytes(InDocuments("c.bmp"));
  EXPECT_EQ(BitsPerPixelOf(bmp), depth);
  const imaging::Picture bmpBack = imaging::DecodeBmp(bmp);
  EXPECT_NE(bmpBack.Format(), imaging::PixelFormat::Custom) << "read back as a format that can be copied";
  EXPECT_EQ(AllPixels(bmpBack), AllPixels(grabber.screen));

  const imaging::Picture jpegBack = imaging::DecodeJpeg(imaging::ReadFileBytes(InDocuments("c.jpg")));
  ASSERT_EQ(jpegBack.Width(), 48);
  ASSERT_EQ(jpegBack.Height(), 40);
  // At 8 bits the decoder itself reduces to 236 colours, far coarser than q90 alone.
  EXPECT_LE(LargestChannelError(jpegBack, grabber.screen), depth <= 8 ? 64 : 16);
}

// Names the runs by depth, such as 16bpp, so a failure tells which display it happened on.
INSTANTIATE_TEST_SUITE_P(Depths, DisplayDepthTest, ::testing::Values(8, 16, 24, 32),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "bpp"; });
