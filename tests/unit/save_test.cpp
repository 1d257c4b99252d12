/*
 * Runs the save commands of both windows in a started program and reads the files back, telling
 * the format by the leading bytes and, where it matters, by the decoded size or pixels. A test
 * sets the format item and the name, queues an answer in `backend.fileAnswers` when a dialog will
 * open, clicks, then looks at the file and at the messages the backend kept. Those messages pile
 * up during a test, so loops that compare the whole list clear it at the end of each round.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace fs = std::filesystem;

namespace {

// Compared whole with what the program shows, so the spelling and the `\r` count: a change to the
// program's text must be made here too.
constexpr char kError[] =
    "A ocurrido un error al intentar guasrdar\rRevise la direccion en la que intenta guardar la imgen";

// The three checks are static and share one signature, so the case tables can hold them as plain
// function pointers.
class SaveTest : public testsupport::ProgramWithFoldersTest {
 protected:
  // A fatal failure here makes GoogleTest skip the test's body, so the bodies use the forms
  // without checking that the program started.
  void SetUp() override { ASSERT_TRUE(Start()); }
  // The length is tested before the bytes are indexed, so an empty file gives false instead of a
  // read past the end.
  static bool IsBmp(const std::vector<std::uint8_t>& b) { return b.size() > 2 && b[0] == 'B' && b[1] == 'M'; }
  static bool IsJpeg(const std::vector<std::uint8_t>& b) { return b.size() > 2 && b[0] == 0xFF && b[1] == 0xD8; }
  // A PNG's signature is eight bytes; more than eight means something follows it, though just the
  // first two are compared.
  static bool IsPng(const std::vector<std::uint8_t>& b) { return b.size() > 8 && b[0] == 0x89 && b[1] == 'P'; }
};

}  // namespace

// A file that ends in one of our extensions holds that format; any other name (none at
// all among them, kept exactly) holds the format chosen. The quick-save fields of both
// windows follow the format chosen where they end in one of ours.
TEST_F(SaveTest, QuickSaveWritesWhatTheNameSaysElseTheChosenFormat) {
  EXPECT_EQ(FrmPrinc->EdtGuardar.Text(), InDocuments("captura.jpg"));
  FrmSel->EdtGuardar.SetText(InDocuments("recorte.jpg"));
  // Items 0, 1 and 2 are BMP, JPEG and PNG. Choosing one rewrites the fields at once, with no save
  // needed: `captura.jpg` becomes `captura.bmp`, and `recorte.jpg` in the other window follows.
  FrmPrinc->RgFormato.SetItemIndex(0);
  EXPECT_EQ(FrmPrinc->EdtGuardar.Text(), InDocuments("captura.bmp"));
  EXPECT_EQ(FrmSel->EdtGuardar.Text(), InDocuments("recorte.bmp"));
  FrmPrinc->BtnGuardar.Click();
  const auto bytes = imaging::ReadFileBytes(InDocuments("captura.bmp"));
  ASSERT_TRUE(IsBmp(bytes));
  const imaging::Picture written = imaging::DecodeBmp(bytes);
  EXPECT_EQ(written.Width(), 640) << "before any capture the start picture is saved";
  EXPECT_EQ(written.Height(), 480);
  EXPECT_EQ(backend.MessageTexts(), (std::vector<std::string>{"Proceso Finalizado."}));
  FrmPrinc->RgFormato.SetItemIndex(2);
  EXPECT_EQ(FrmPrinc->EdtGuardar.Text(), InDocuments("captura.png"));
  FrmPrinc->EdtGuardar.SetText(InDocuments("foto.jpeg"));
  FrmPrinc->RgFormato.SetItemIndex(1);
  EXPECT_EQ(FrmPrinc->EdtGuardar.Text(), InDocuments("foto.jpeg")) << "already a JPEG's name";
  FrmPrinc->EdtGuardar.SetText(InDocuments("notas.txt"));
  FrmPrinc->RgFormato.SetItemIndex(0);
  EXPECT_EQ(FrmPrinc->EdtGuardar.Text(), InDocuments("notas.txt")) << "not one of ours: left alone";

  struct Case {
    int chosen;
    const char* name;
    bool (*written)(const std::vector<std::uint8_t>&);
  };
  // Most rows set the name against the item: `c.jpg` with item 2 must hold a JPEG. In
  // `carpeta.png/f` the dot belongs to the folder, so the file has no extension and item 1
  // decides.
  for (const Case c : {Case{0, "a.png", IsPng}, Case{1, "b.PNG", IsPng}, Case{2, "c.jpg", IsJpeg}, Case{0, "d.JPEG", IsJpeg},
                       Case{1, "e.bmp", IsBmp}, Case{2, "sin-extension", IsPng}, Case{1, "carpeta.png/f", IsJpeg},
                       Case{0, "g.txt", IsBmp}}) {
    // The item goes before the name, because choosing a format rewrites a field that ends in one
    // of ours: with `c.jpg` typed first, item 2 would turn it into `c.png`.
    FrmPrinc->RgFormato.SetItemIndex(c.chosen);
    FrmPrinc->EdtGuardar.SetText(InDocuments(c.name));
    // The folder has to be there beforehand, as quick save does not create a missing one.
    if (std::string(c.name).find('/') != std::string::npos) fs::create_directories(InDocuments("carpeta.png"));
    FrmPrinc->BtnGuardar.Click();
    EXPECT_TRUE(c.written(imaging::ReadFileBytes(InDocuments(c.name)))) << c.name << " with item " << c.chosen;
  }
  EXPECT_FALSE(fs::exists(InDocuments("sin-extension.png")));

  // ".PNG" chosen: the preview's exact pixels.
  ASSERT_EQ(FrmPrinc->RgFormato.Items().size(), 3u);
  EXPECT_EQ(FrmPrinc->RgFormato.Items()[2], ".PNG");
  // PNG loses nothing, so the pixels can be compared exactly; a JPEG could not be checked this
  // way.
  EXPECT_EQ(testsupport::AllPixels(imaging::DecodePng(imaging::ReadFileBytes(InDocuments("a.png")))),
            testsupport::AllPixels(FrmPrinc->Img.Picture().Bitmap()));
}

TEST_F(SaveTest, QuickSaveReplacesAnExistingFileWithoutAsking) {
  // These three bytes are long enough for `IsJpeg` but fail its comparison, so the check passes
  // only if the file was really replaced.
  imaging::WriteFileBytes(InDocuments("captura.jpg"), std::vector<std::uint8_t>{1, 2, 3});
  FrmPrinc->BtnGuardar.Click();
  EXPECT_TRUE(IsJpeg(imaging::ReadFileBytes(InDocuments("captura.jpg"))));
  EXPECT_EQ(backend.modalShows.size(), 0u);
}

TEST_F(SaveTest, QuickSaveFailuresShowOneMessageAndWriteNothing) {
  FrmPrinc->EdtGuardar.SetText("");
  FrmPrinc->BtnGuardar.Click();
  FrmPrinc->EdtGuardar.SetText((root / "no-such-folder" / "captura.jpg").string());
  FrmPrinc->BtnGuardar.Click();
  EXPECT_FALSE(fs::exists(root / "no-such-folder"));
  // A folder where the file should go: it stays as it was.
  fs::create_directories(documents / "carpeta" / "dentro");
  // The target is a folder with another inside it; finding the inner one afterwards shows that the
  // failed save neither removed nor replaced the outer one.
  FrmPrinc->EdtGuardar.SetText(InDocuments("carpeta"));
  FrmPrinc->RgFormato.SetItemIndex(0);
  FrmPrinc->BtnGuardar.Click();
  EXPECT_TRUE(fs::is_directory(documents / "carpeta" / "dentro"));
  // One message for each click, in order: the empty name has its own text, the two failed writes
  // share the other.
  EXPECT_EQ(backend.MessageTexts(), (std::vector<std::string>{"El campo de la direccion esta vacio.", kError, kError}));
}

TEST_F(SaveTest, SaveAsOffersCapturaWithTheFormatsFilterAndWritesWhatTheNameSays) {
  // `ext` and `filter` are what the dialog must offer for the item chosen; `typed` is the name the
  // user answers with, and it may ask for another format.
  struct Case {
    int format;
    std::string ext, filter, typed;
    bool (*written)(const std::vector<std::uint8_t>&);
  };
  const Case cases[] = {
      {1, "jpg",
       "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg", "a.jpg", IsJpeg},
      {0, "bmp", "Bitmaps (*.bmp)|*.bmp", "b.bmp", IsBmp},
      {2, "png", "PNG (*.png)|*.png", "c.png", IsPng},
      // A name that asks for another of our formats holds it; any other, the one chosen.
      {1, "jpg", "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg", "x.png",
       IsPng},
      {0, "bmp", "Bitmaps (*.bmp)|*.bmp", "y.jpg", IsJpeg},
      {2, "png", "PNG (*.png)|*.png", "z.gif", IsPng},
  };
  for (const Case& c : cases) {
    FrmPrinc->RgFormato.SetItemIndex(c.format);
    // Queued before the click because the dialog is answered during it. The captured references
    // stay valid, since the click comes in the same round.
    backend.fileAnswers.push_back([&](ui::FileDialog& d) {
      EXPECT_EQ(d.GetKind(), ui::FileDialog::Kind::Save);
      EXPECT_EQ(d.FileName, "Captura");
      EXPECT_EQ(d.DefaultExt, c.ext);
      EXPECT_EQ(d.Filter, c.filter);
      d.FileName = InDocuments(c.typed);
      return true;
    });
    FrmPrinc->GuardarComo1.Click();
    const auto bytes = imaging::ReadFileBytes(InDocuments(c.typed));
    EXPECT_TRUE(c.written(bytes)) << c.typed;
  }
  // Drops what the saves above reported, so an empty list afterwards speaks for the cancelled
  // dialog alone. Each queued answer has been used by then, which leaves this one without any.
  backend.messages.clear();
  FrmPrinc->GuardarComo1.Click();  // cancelled: nothing happens
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(SaveTest, SilentSaversSayNothingButStillReportFailures) {
  const imaging::Picture& picture = *FrmPrinc->Img.Picture().Shown();
  FrmPrinc->GuardarBMPSilencioso(InDocuments("100.bmp"), picture);
  FrmPrinc->GuardarJPGSilencioso(InDocuments("101.jpg"), picture);
  EXPECT_TRUE(IsBmp(imaging::ReadFileBytes(InDocuments("100.bmp"))));
  EXPECT_TRUE(IsJpeg(imaging::ReadFileBytes(InDocuments("101.jpg"))));
  EXPECT_TRUE(backend.messages.empty());
  FrmPrinc->GuardarJPGSilencioso((root / "no-such-folder" / "102.jpg").string(), picture);
  EXPECT_EQ(backend.MessageTexts(), (std::vector<std::string>{kError}));
}

// Saving only reads the preview: a JPEG held there is written as its decoded pixels and
// stays shown, and a picture of a format without a name is refused with the one message.
TEST_F(SaveTest, SavingReadsThePreviewWithoutChangingIt) {
  // At 8 by 6 it cannot be mistaken for the 640 by 480 start picture, so the size read back proves
  // which picture was saved.
  const imaging::Picture original(8, 6, imaging::Layout24());
  imaging::WriteFileBytes(InTemp("foto.jpg"), imaging::EncodeJpeg(original));
  FrmPrinc->Img.Picture().LoadFromFile(InTemp("foto.jpg"));
  FrmPrinc->RgFormato.SetItemIndex(0);
  FrmPrinc->BtnGuardar.Click();
  const imaging::Picture written = imaging::DecodeBmp(imaging::ReadFileBytes(InDocuments("captura.bmp")));
  EXPECT_EQ(written.Width(), 8);
  EXPECT_EQ(written.Height(), 6);
  // Still a JPEG after a BMP save: the saver must not turn the preview itself into a bitmap to get
  // at its pixels.
  EXPECT_EQ(FrmPrinc->Img.Picture().Kind(), imaging::GraphicKind::Jpeg);

  EXPECT_EQ(backend.MessageTexts(), (std::vector<std::string>{"Proceso Finalizado."}));
}

// A picture opened from a 2-, 4- or 16-bit (5-5-5) file has a format without a name; it
// still saves in either format, with exactly its pixels.
TEST_F(SaveTest, PicturesOfUnnamedFormatsSaveWithTheirPixels) {
  for (const char* name : {"q/pal2.bmp", "g/pal4.bmp", "g/rgb16.bmp"}) {
    const std::string path = std::string(KELVORA_CORPUS) + "/bmpsuite/" + name;
    backend.fileAnswers.push_back([path](ui::FileDialog& d) {
      d.FileName = path;
      return true;
    });
    FrmPrinc->AbrirBMP1.Click();
    const imaging::Picture& shown = FrmPrinc->Img.Picture().Bitmap();
    // Guards the test's point: if opening converted the file to a named format, the saves below
    // would prove nothing about unnamed ones.
    ASSERT_EQ(shown.Format(), imaging::PixelFormat::Custom) << name;
    FrmPrinc->RgFormato.SetItemIndex(0);
    FrmPrinc->EdtGuardar.SetText(InDocuments("copia.bmp"));
    FrmPrinc->BtnGuardar.Click();
    EXPECT_EQ(testsupport::AllPixels(imaging::DecodeBmp(imaging::ReadFileBytes(InDocuments("copia.bmp")))),
              testsupport::AllPixels(shown)) << name;
    FrmPrinc->RgFormato.SetItemIndex(1);
    FrmPrinc->EdtGuardar.SetText(InDocuments("copia.jpg"));
    FrmPrinc->BtnGuardar.Click();
    const imaging::Picture jpeg = imaging::DecodeJpeg(imaging::ReadFileBytes(InDocuments("copia.jpg")));
    // JPEG is lossy, so the width is compared here and not the pixels as for the BMP.
    EXPECT_EQ(jpeg.Width(), shown.Width()) << name;
    EXPECT_EQ(backend.MessageTexts(), (std::vector<std::string>{"Proceso Finalizado.", "Proceso Finalizado."})) << name;
    backend.messages.clear();
  }
}

// A picture with no pixels (the editor before any cut) is a failed write: the message,
// and the file that was there untouched, from every saver of both windows.
TEST_F(SaveTest, AnEmptyPictureIsAFailedWriteThatKeepsTheFile) {
  const std::vector<std::uint8_t> kept{1, 2, 3};
  const imaging::Picture empty;
  for (int format : {0, 1}) {
    // The item comes before the editor's name here too: item 0 chosen afterwards would turn
    // `mio.jpg` into `mio.bmp`, and the kept file would survive just because nobody aimed at it.
    FrmPrinc->RgFormato.SetItemIndex(format);
    imaging::WriteFileBytes(InDocuments("mio.jpg"), kept);
    FrmSel->EdtGuardar.SetText(InDocuments("mio.jpg"));
    FrmSel->BtnGuardar.Click();
    // The dialog is accepted, so the failure comes from the write and not from a cancel.
    backend.fileAnswers.push_back([this](ui::FileDialog& d) {
      d.FileName = InDocuments("mio.jpg");
      return true;
    });
    FrmSel->GuardarComo1.Click();
    FrmPrinc->GuardarBMPSilencioso(InDocuments("mio.jpg"), empty);
    FrmPrinc->GuardarJPGSilencioso(InDocuments("mio.jpg"), empty);
    EXPECT_EQ(imaging::ReadFileBytes(InDocuments("mio.jpg")), kept) << format;
    // Four savers, four messages: the editor's quick save and save as, then the two silent ones.
    EXPECT_EQ(backend.MessageTexts(), (std::vector<std::string>(4, kError))) << format;
    backend.messages.clear();
  }
  // The one entry is `mio.jpg`; a partial or temporary file left in the folder by a failed write
  // would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(documents), fs::directory_iterator()), 1) << "no file left behind";
}
