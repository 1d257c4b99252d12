// Copy and paste through the clipboard: what the menus allow, what a copy leaves as it
// was, and a paste as a command with its undo.
#include <gtest/gtest.h>

#include <filesystem>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/packed_dib.h"
#include "imaging/png.h"
#include "support/editor_fixture.h"
#include "support/test_pictures.h"

namespace fs = std::filesystem;
using testsupport::AllPixels;
using testsupport::MakePicture;

namespace {

class ClipboardTest : public testsupport::EditorWithCutTest {
 protected:
  // What a program that pastes gets: the PNG and the bitmap, each made when asked.
  imaging::Picture PastedPng() const { return imaging::DecodePng(platform.clipboard.png()); }
  imaging::Picture PastedDib() const { return imaging::DecodePackedDib(platform.clipboard.dib()); }
  void Hold(platform::ClipboardFormat format, std::vector<std::uint8_t> bytes) {
    platform.clipboard.held = platform::ClipboardPicture{format, std::move(bytes)};
  }
  std::string Selection() const { return InTemp("cseltemp.bmp"); }
  // A left click on the pen button's picture.
  static void ClickPen() {
    FrmSel->Image1.MouseDown(ui::MouseButton::Left, 5, 5);
    FrmSel->Image1.MouseUp(ui::MouseButton::Left, 5, 5);
  }
};

const imaging::Picture kStripes =
    MakePicture(7, 5, imaging::PixelFormat::Bit24, [](int x, int y) { return (x + y) % 2 ? imaging::kWhite : 0x336699u; });

}  // namespace

TEST_F(ClipboardTest, TheItemsAreGreyedWithoutAPictureAndTheirKeysShow) {
  FrmSel->Show();
  FrmSel->Edicion1.Click();  // the menu opens
  EXPECT_FALSE(FrmSel->Copiar1.Enabled()) << "the editor holds nothing";
  EXPECT_FALSE(FrmSel->Pegar1.Enabled()) << "the clipboard holds nothing";
  EXPECT_EQ(ui::ShortCutText(FrmSel->Copiar1.GetShortCut()), "Ctrl+C");
  EXPECT_EQ(ui::ShortCutText(FrmSel->Pegar1.GetShortCut()), "Ctrl+V");
  FrmPrinc->Archivo1.Click();
  EXPECT_FALSE(FrmPrinc->Copiar1.Enabled()) << "no capture yet";
  EXPECT_EQ(FrmPrinc->Archivo1.Items()[1], &FrmPrinc->Copiar1) << "right after Guardar Como";

  CaptureAndCut();
  Hold(platform::ClipboardFormat::Png, imaging::EncodePng(kStripes));
  FrmSel->Edicion1.Click();
  FrmPrinc->Archivo1.Click();
  EXPECT_TRUE(FrmSel->Copiar1.Enabled());
  EXPECT_TRUE(FrmSel->Pegar1.Enabled());
  EXPECT_TRUE(FrmPrinc->Copiar1.Enabled());
}

// A copy offers the picture as it was at the copy, and changes nothing: not the picture,
// not the selection file (no undo snapshot), not the tools.
TEST_F(ClipboardTest, ACopyChangesNothingAndOffersThePictureAsItWas) {
  CaptureAndCut();
  const auto before = Held();
  const std::vector<std::uint8_t> snapshot = imaging::ReadFileBytes(Selection());
  const auto stamp = fs::last_write_time(Selection());
  ClickPen();  // the pen on: its tools alone usable, as the user left them
  ASSERT_FALSE(FrmSel->SpeedButton2.Enabled());

  ASSERT_TRUE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::C, true}));
  EXPECT_EQ(platform.clipboard.puts, 1);
  EXPECT_EQ(Held(), before);
  EXPECT_EQ(imaging::ReadFileBytes(Selection()), snapshot);
  EXPECT_EQ(fs::last_write_time(Selection()), stamp);
  EXPECT_FALSE(FrmSel->SpeedButton2.Enabled()) << "the effects stay off while the pen is on";
  EXPECT_TRUE(FrmSel->ModoLapiz);
  EXPECT_TRUE(backend.messages.empty());

  // A change after the copy does not reach what was copied, made only now.
  ClickPen();
  FrmSel->SpeedButton3.Click();
  ASSERT_NE(Held(), before);
  EXPECT_EQ(AllPixels(PastedPng()), before);
  EXPECT_EQ(AllPixels(PastedDib()), before);
}

TEST_F(ClipboardTest, AOneBitPictureGoesOutAsOneBit) {
  CaptureAndCut();
  FrmSel->SpeedButton2.Click();  // black and white
  ASSERT_EQ(FrmSel->ImgSel.Picture().Bitmap().Format(), imaging::PixelFormat::Bit1);
  FrmSel->Edicion1.Click();
  FrmSel->Copiar1.Click();
  const std::vector<std::uint8_t> dib = platform.clipboard.dib();
  EXPECT_EQ(dib[14], 1) << "bits per pixel";
  EXPECT_EQ(AllPixels(imaging::DecodePackedDib(dib)), Held());
}

// The main window copies and saves the capture without the rubber band left drawn over
// it, and the band stays on the preview.
TEST_F(ClipboardTest, TheMainWindowCopiesAndSavesTheCaptureWithoutTheBand) {
  CaptureAndCut();
  const auto shown = AllPixels(*FrmPrinc->Img.Picture().Shown());
  ASSERT_NE(shown, AllPixels(grabber.screen)) << "the band is drawn";
  ASSERT_TRUE(FrmPrinc->MMPrinc.ShortCutPressed({ui::Key::C, true}));
  EXPECT_EQ(AllPixels(PastedPng()), AllPixels(grabber.screen));

  FrmPrinc->RgFormato.SetItemIndex(2);  // PNG: the pixels exactly
  FrmPrinc->EdtGuardar.SetText(InDocuments("rapido.png"));
  FrmPrinc->BtnGuardar.Click();
  backend.fileAnswers.push_back([&](ui::FileDialog& d) {
    d.FileName = InDocuments("como.png");
    return true;
  });
  FrmPrinc->GuardarComo1.Click();
  for (const char* name : {"rapido.png", "como.png"})
    EXPECT_EQ(AllPixels(imaging::DecodePng(imaging::ReadFileBytes(InDocuments(name)))), AllPixels(grabber.screen))
        << name;
  EXPECT_EQ(AllPixels(*FrmPrinc->Img.Picture().Shown()), shown) << "the band stays on the screen";
}

// A paste replaces the picture as a command: the snapshot of the one before, so undo
// brings it back, and the tools on again; a bitmap keeps its depth.
TEST_F(ClipboardTest, APasteIsACommandThatUndoTakesBack) {
  CaptureAndCut();
  const auto before = Held();
  Hold(platform::ClipboardFormat::Png, imaging::EncodePng(kStripes));
  FrmSel->Edicion1.Click();
  FrmSel->Pegar1.Click();
  EXPECT_EQ(Held(), AllPixels(kStripes));
  EXPECT_EQ(FrmSel->ImgSel.Width(), 7) << "the control takes the picture's size";
  EXPECT_TRUE(FrmSel->SpeedButton1.Enabled());
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Held(), before);

  imaging::Picture oneBit = kStripes;
  oneBit.SetPixelFormat(imaging::PixelFormat::Bit1);
  Hold(platform::ClipboardFormat::PackedDib, imaging::EncodePackedDib(oneBit));
  ASSERT_TRUE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::V, true}));
  EXPECT_EQ(Held(), AllPixels(oneBit));
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().Format(), imaging::PixelFormat::Bit1);
  EXPECT_TRUE(backend.messages.empty());
}

// Bitmaps of every depth other programs offer paste with their colours; those of a
// layout without a name (4 bits, 16 bits, explicit masks) come in as 24 bits.
TEST_F(ClipboardTest, BitmapsOfEveryDepthPasteWithTheirColours) {
  CaptureAndCut();
  const auto pattern = [](int x, int y) { return imaging::MakeColour(x * 30, 255 - y * 40, 90); };
  imaging::Picture four(7, 5, imaging::LayoutIndexed(4, imaging::Palette{{imaging::kBlack, imaging::kWhite, 0x336699u}}));
  const struct {
    const char* name;
    imaging::Picture picture;
    imaging::PixelFormat pasted;
  } cases[] = {
      {"24 bits", MakePicture(7, 5, imaging::PixelFormat::Bit24, pattern), imaging::PixelFormat::Bit24},
      {"8 bits", MakePicture(7, 5, imaging::PixelFormat::Bit8, pattern), imaging::PixelFormat::Bit8},
      {"16 bits 5-6-5", imaging::Picture(7, 5, imaging::Layout16Rgb565()), imaging::PixelFormat::Bit24},
      {"4 bits", four, imaging::PixelFormat::Bit24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    imaging::Picture offered = c.picture;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) offered.SetPixel(x, y, pattern(x, y));
    Hold(platform::ClipboardFormat::PackedDib, imaging::EncodePackedDib(offered));
    ASSERT_TRUE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::V, true}));
    EXPECT_TRUE(backend.messages.empty()) << backend.MessageTexts().front();
    EXPECT_EQ(Held(), AllPixels(offered));
    EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().Format(), c.pasted);
  }
}

// The key works whenever the clipboard has a picture, though the menu last showed the
// item greyed; without one it does nothing and writes no snapshot.
TEST_F(ClipboardTest, TheKeyLooksAtTheClipboardWhenPressed) {
  CaptureAndCut();
  FrmSel->Edicion1.Click();
  ASSERT_FALSE(FrmSel->Pegar1.Enabled());
  const auto stamp = fs::last_write_time(Selection());
  EXPECT_TRUE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::V, true}));
  EXPECT_EQ(fs::last_write_time(Selection()), stamp);

  Hold(platform::ClipboardFormat::Png, imaging::EncodePng(kStripes));
  EXPECT_TRUE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::V, true}));
  EXPECT_EQ(Held(), AllPixels(kStripes));
  EXPECT_FALSE(FrmSel->MainMenu1.ShortCutPressed({ui::Key::V, false})) << "V alone is no key of the menu";
}

// A picture that cannot be read: the reader's message through the default handler, the
// editor with its picture, its tools and its undo snapshot (undo still goes back to the
// picture before the last command).
TEST_F(ClipboardTest, APictureThatCannotBeReadLeavesTheEditorAsItWas) {
  CaptureAndCut();
  const auto cut = Held();
  FrmSel->SpeedButton4.Click();  // the negative
  const auto before = Held();
  const struct {
    platform::ClipboardFormat format;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {platform::ClipboardFormat::Png, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2}, "PNG image is not valid"},
      {platform::ClipboardFormat::PackedDib, {40, 0, 0, 0, 9}, "Bitmap image is not valid."},
  };
  for (const auto& c : cases) {
    backend.messages.clear();
    Hold(c.format, c.bytes);
    FrmSel->Pegar1.SetEnabled(true);
    FrmSel->Pegar1.Click();
    ASSERT_EQ(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(backend.messages[0].text.rfind(c.message, 0), 0u) << backend.messages[0].text;
    EXPECT_EQ(Held(), before);
    EXPECT_TRUE(FrmSel->SpeedButton1.Enabled());
  }
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Held(), cut);
}
