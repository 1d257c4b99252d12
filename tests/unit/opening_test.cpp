// Opening pictures into the preview and into the editor, headless, over real files.
#include <gtest/gtest.h>

#include <filesystem>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/colour_effects.h"
#include "imaging/file_bytes.h"
#include "imaging/file_commit.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"
#include "support/folder_fixture.h"
#include "support/test_pictures.h"

namespace fs = std::filesystem;
using testsupport::AllPixels;
using testsupport::MakePicture;
using testsupport::Noise;

namespace {

constexpr char kBmpFilter[] = "Bitmaps (*.bmp)|*.bmp";
constexpr char kJpgFilter[] =
    "All (*.jpg;*.jpeg)|*.jpg;*.jpeg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";
constexpr char kPngFilter[] = "PNG (*.png)|*.png";

imaging::Colour Smooth(int x, int y) { return imaging::MakeColour(x, y, 100); }

class OpeningTest : public testsupport::ProgramWithFoldersTest {
 protected:
  void SetUp() override {
    grabber.screen = MakePicture(400, 300, imaging::PixelFormat::Device, Noise);
    ASSERT_TRUE(Start());
    app->Run();
    FrmPrinc->BtnCapturar.Click();  // a screen capture: "Tamaño Total"
    ASSERT_EQ(FrmPrinc->RgVista.ItemIndex(), 0);
    fs::create_directories(root / "in");
    bmp = MakePicture(300, 200, imaging::PixelFormat::Bit24, Noise);
    imaging::WriteBmpFile(In("cuadro.bmp"), bmp);
    jpegBytes = imaging::EncodeJpeg(MakePicture(64, 48, imaging::PixelFormat::Bit24, Smooth));
    jpeg = imaging::DecodeJpeg(jpegBytes);
    for (const char* name : {"foto.jpg", "foto.JPG", "foto-jpeg.bmp"}) imaging::WriteFileBytes(In(name), jpegBytes);
    const std::vector<std::uint8_t> junk{'B', 'M', 1, 2, 3};
    for (const char* name : {"roto.bmp", "roto.jpg", "dibujo.png", "dibujo.gif"}) imaging::WriteFileBytes(In(name), junk);
    png = MakePicture(50, 40, imaging::PixelFormat::Bit24, Noise);
    pngBytes = imaging::EncodePng(png);
    for (const char* name : {"captura.png", "captura-png.jpg"}) imaging::WriteFileBytes(In(name), pngBytes);
  }
  std::string In(const std::string& name) const { return (root / "in" / name).string(); }
  // The dialog answered with this name, typed or chosen.
  void Choose(const std::string& path) {
    backend.fileAnswers.push_back([path](ui::FileDialog& d) {
      d.FileName = path;
      return true;
    });
  }
  std::vector<imaging::Colour> Preview() const { return AllPixels(FrmPrinc->Img.Picture().Bitmap()); }
  std::vector<imaging::Colour> Editor() const { return AllPixels(FrmSel->ImgSel.Picture().Bitmap()); }
  std::vector<std::uint8_t> FileOf(const char* name) const { return imaging::ReadFileBytes(InTemp(name)); }
  std::string LastMessage() const { return backend.messages.empty() ? "" : backend.messages.back().text; }

  imaging::Picture bmp, jpeg, png;
  std::vector<std::uint8_t> jpegBytes, pngBytes;
};

}  // namespace

TEST_F(OpeningTest, CancellingAnyOfTheFourChangesNothing) {
  FrmSel->ImgSel.Picture().AssignBitmap(MakePicture(5, 5, imaging::PixelFormat::Device, Noise));
  imaging::WriteBmpFile(InTemp("cseltemp.bmp"), bmp);
  const auto preview = Preview(), editor = Editor();
  const auto capture = FileOf("ctemp.bmp"), selection = FileOf("cseltemp.bmp");
  for (ui::MenuItem* item : {&FrmPrinc->AbrirBMP1, &FrmPrinc->AbrirJPG1, &FrmPrinc->AbrirPNG1, &FrmSel->Abrir1,
                             &FrmSel->AbrirJPG1, &FrmSel->AbrirPNG1}) {
    SCOPED_TRACE(item->Name());
    item->Click();
    EXPECT_EQ(Preview(), preview);
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(FileOf("ctemp.bmp"), capture);
    EXPECT_EQ(FileOf("cseltemp.bmp"), selection);
    EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 0);
  }
  EXPECT_TRUE(backend.messages.empty());
}

// A bitmap in the main window: real size, the working file the same picture, the band
// ready; the editor keeps its own picture. The dialog keeps the name and entry chosen.
TEST_F(OpeningTest, ABitmapOpensInThePreviewAsACapture) {
  FrmSel->ImgSel.Picture().AssignBitmap(MakePicture(5, 5, imaging::PixelFormat::Device, Noise));
  FrmSel->Show();
  FrmPrinc->RectSel = {1, 2, 3, 4};
  Choose(In("cuadro.bmp"));
  FrmPrinc->AbrirBMP1.Click();
  EXPECT_EQ(FrmSel->OPD.Filter, kBmpFilter);
  EXPECT_FALSE(FrmSel->OPD.FileMustExist);
  EXPECT_EQ(FrmSel->OPD.FileName, In("cuadro.bmp"));
  EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 1);
  EXPECT_TRUE(FrmPrinc->VistaReal);
  EXPECT_EQ(FrmPrinc->Img.Width(), 300);
  EXPECT_EQ(FrmPrinc->Img.Height(), 200);
  EXPECT_EQ(Preview(), AllPixels(bmp));
  EXPECT_EQ(AllPixels(imaging::DecodeBmp(FileOf("ctemp.bmp"))), AllPixels(bmp));
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::Crosshair);
  EXPECT_TRUE(FrmPrinc->RgVista.Enabled());
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{0, 0, 0, 0}));
  EXPECT_EQ(FrmPrinc->Img.Picture().Bitmap().GetPen().mode, imaging::PenMode::NotXor);
  EXPECT_EQ(FrmPrinc->Img.Picture().Bitmap().GetPen().style, imaging::PenStyle::Dot);
  EXPECT_TRUE(FrmSel->Visible());
  EXPECT_EQ(FrmSel->ImgSel.Width(), 5);
  EXPECT_TRUE(backend.messages.empty());

  // A cut over it takes the opened picture's pixels.
  FrmPrinc->Img.MouseDown(ui::MouseButton::Left, 10, 10);
  FrmPrinc->Img.MouseMove({true, false, false}, 20, 15);
  FrmPrinc->Img.MouseUp(ui::MouseButton::Left, 20, 15);
  EXPECT_EQ(FrmSel->ImgSel.Picture().Bitmap().GetPixel(0, 0), bmp.GetPixel(10, 10));
}

// A JPEG in the main window passes through the working file: a 24-bit BMP there and a
// bitmap in the preview. A JPEG named .bmp opens through "Abrir JPG" too, as does foto.JPG.
TEST_F(OpeningTest, AJpegOpensThroughTheWorkingFileWhateverItsName) {
  for (const char* name : {"foto.jpg", "foto.JPG", "foto-jpeg.bmp"}) {
    SCOPED_TRACE(name);
    fs::remove(InTemp("ctemp.bmp"));
    FrmSel->OPD.FilterIndex = 2;
    Choose(In(name));
    FrmPrinc->AbrirJPG1.Click();
    EXPECT_EQ(FrmSel->OPD.Filter, kJpgFilter);
    EXPECT_EQ(FrmSel->OPD.FilterIndex, 2) << "the entry chosen last stays";
    const auto file = FileOf("ctemp.bmp");
    ASSERT_GT(file.size(), 30u);
    EXPECT_EQ(file[28], 24) << "24 bits per pixel";
    EXPECT_EQ(FrmPrinc->Img.Picture().Kind(), imaging::GraphicKind::Bitmap);
    EXPECT_EQ(Preview(), AllPixels(jpeg));
    EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 1);
  }
  EXPECT_TRUE(backend.messages.empty());
}

// "Abrir PNG" takes the steps of "Abrir JPG" in both windows, whatever the file's name: the
// decoded picture goes to the scratch file as a 24-bit BMP and shows from there, so undo
// in the editor right after gives back the opened picture.
TEST_F(OpeningTest, APngOpensLikeAJpegInBothWindows) {
  for (const char* name : {"captura.png", "captura-png.jpg"}) {
    SCOPED_TRACE(name);
    Choose(In(name));
    FrmPrinc->AbrirPNG1.Click();
    EXPECT_EQ(FrmSel->OPD.Filter, kPngFilter);
    const auto file = FileOf("ctemp.bmp");
    ASSERT_GT(file.size(), 30u);
    EXPECT_EQ(file[28], 24) << "24 bits per pixel";
    EXPECT_EQ(Preview(), AllPixels(png));
    EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 1);

    FrmSel->ImgSel.Picture().AssignBitmap(MakePicture(5, 5, imaging::PixelFormat::Device, Noise));
    Choose(In(name));
    FrmSel->AbrirPNG1.Click();
    EXPECT_EQ(Editor(), AllPixels(png));
    EXPECT_EQ(FrmSel->ImgSel.Width(), 50);
    EXPECT_EQ(FileOf("cseltemp.bmp")[28], 24);
    FrmSel->SpeedButton4.Click();  // an effect, then undo
    FrmSel->Deshacer1.Click();
    EXPECT_EQ(Editor(), AllPixels(png));
  }
  // Through the editor's "Abrir BMP" a .png is held as a PNG, shown decoded.
  Choose(In("captura.png"));
  FrmSel->Abrir1.Click();
  EXPECT_EQ(FrmSel->ImgSel.Picture().Kind(), imaging::GraphicKind::Png);
  EXPECT_EQ(Editor(), AllPixels(png));
  EXPECT_TRUE(backend.messages.empty());
}

// The editor's openings are steps: undo gives back the picture shown before each. A JPEG
// passes through the selection file, which then holds the opened picture; a bitmap leaves
// the file alone.
TEST_F(OpeningTest, TheEditorsOpenings) {
  const imaging::Picture before = MakePicture(7, 3, imaging::PixelFormat::Bit24, Noise);
  imaging::WriteBmpFile(InTemp("cseltemp.bmp"), before);
  FrmSel->ImgSel.Picture().AssignBitmap(before);
  FrmSel->ImgSel.SetAutoSize(false);
  Choose(In("cuadro.bmp"));
  FrmSel->Abrir1.Click();
  EXPECT_TRUE(FrmSel->ImgSel.AutoSize());
  EXPECT_EQ(FrmSel->ImgSel.Width(), 300);
  EXPECT_EQ(Editor(), AllPixels(bmp));
  EXPECT_EQ(AllPixels(imaging::DecodeBmp(FileOf("cseltemp.bmp"))), AllPixels(before));

  Choose(In("foto-jpeg.bmp"));
  FrmSel->AbrirJPG1.Click();
  EXPECT_EQ(Editor(), AllPixels(jpeg));
  EXPECT_EQ(FrmSel->ImgSel.Picture().Kind(), imaging::GraphicKind::Bitmap);
  EXPECT_EQ(FrmSel->ImgSel.Width(), 64);
  EXPECT_EQ(AllPixels(imaging::DecodeBmp(FileOf("cseltemp.bmp"))), AllPixels(jpeg))
      << "the selection file holds the opened picture";
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Editor(), AllPixels(bmp));
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Editor(), AllPixels(before));
  EXPECT_FALSE(FrmSel->Deshacer1.Enabled());
  EXPECT_TRUE(backend.messages.empty());
}

// A JPEG picked through the editor's "Abrir BMP" is held as a JPEG. An effect takes its
// decoded pixels rather than an empty bitmap, and its snapshot is a BMP, so undo works.
TEST_F(OpeningTest, AJpegHeldInTheEditorKeepsItsPixelsThroughAnEffectAndUndo) {
  Choose(In("foto.jpg"));
  FrmSel->Abrir1.Click();
  ASSERT_EQ(FrmSel->ImgSel.Picture().Kind(), imaging::GraphicKind::Jpeg);
  FrmSel->SpeedButton4.Click();
  imaging::Picture negative = jpeg;
  imaging::Negativo(negative, negative);
  EXPECT_EQ(Editor(), AllPixels(negative));
  FrmSel->Historia.Wait();  // the snapshot is written on the history's worker
  EXPECT_EQ(imaging::DecodeBmp(FileOf("cseltemp.bmp")).Width(), 64) << "the snapshot is a BMP file";
  FrmSel->Deshacer1.Click();
  EXPECT_EQ(Editor(), AllPixels(jpeg));
  EXPECT_TRUE(backend.messages.empty());
}

// foto.JPG through the main window's "Abrir BMP" is a JPEG picture: it is written to the
// working file as it is, the pointer, flag and selector are set, and the pen fails.
TEST_F(OpeningTest, AJpegThroughTheMainBitmapOpeningStopsAtThePen) {
  FrmPrinc->RectSel = {1, 2, 3, 4};
  Choose(In("foto.JPG"));
  FrmPrinc->AbrirBMP1.Click();
  EXPECT_EQ(LastMessage(), "Can only modify an image if it contains a bitmap.");
  EXPECT_EQ(FileOf("ctemp.bmp"), jpegBytes);
  EXPECT_EQ(FrmPrinc->Img.Picture().Kind(), imaging::GraphicKind::Jpeg);
  EXPECT_TRUE(FrmPrinc->CBExiste.Checked());
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::Crosshair);
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{1, 2, 3, 4}));
  EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 0);
  // No band was drawn with that pen, so "Copiar" draws none into its copy either.
  FrmPrinc->Archivo1.Click();
  FrmPrinc->Copiar1.Click();
  EXPECT_EQ(testsupport::AllPixels(imaging::DecodePng(platform.clipboard.png())),
            testsupport::AllPixels(*FrmPrinc->Img.Picture().Shown()));
}

// Every failure shows its message and leaves the preview, the editor and the files as
// they were.
TEST_F(OpeningTest, FailuresShowTheirMessagesAndChangeNothing) {
  struct Case {
    ui::MenuItem* item;
    std::string file, message;
  };
  const std::string missing = In("no-existe.bmp");
  const Case cases[] = {
      {&FrmPrinc->AbrirBMP1, missing, "Cannot open file \"" + missing + "\". "},
      {&FrmPrinc->AbrirJPG1, In("no-existe.jpg"), "Cannot open file \"" + In("no-existe.jpg") + "\". "},
      {&FrmSel->Abrir1, missing, "Cannot open file \"" + missing + "\". "},
      {&FrmPrinc->AbrirBMP1, In("dibujo.gif"), "Unknown picture file extension (.gif)"},
      {&FrmPrinc->AbrirBMP1, In("dibujo.png"), "PNG image is not valid: "},
      {&FrmPrinc->AbrirPNG1, In("foto.jpg"), "PNG image is not valid: "},
      {&FrmSel->AbrirPNG1, In("roto.bmp"), "PNG image is not valid: "},
      {&FrmPrinc->AbrirBMP1, In("roto.bmp"), "Bitmap image is not valid"},
      {&FrmPrinc->AbrirBMP1, In("foto-jpeg.bmp"), "Bitmap image is not valid"},
      {&FrmSel->Abrir1, In("roto.bmp"), "Bitmap image is not valid"},
      {&FrmPrinc->AbrirJPG1, In("roto.jpg"), "JPEG error #"},
      {&FrmSel->AbrirJPG1, In("dibujo.png"), "JPEG error #"},
  };
  FrmSel->ImgSel.Picture().AssignBitmap(MakePicture(5, 5, imaging::PixelFormat::Device, Noise));
  const auto preview = Preview(), editor = Editor();
  const auto capture = FileOf("ctemp.bmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->Name() + " " + c.file);
    Choose(c.file);
    c.item->Click();
    EXPECT_EQ(LastMessage().substr(0, c.message.size()), c.message);
    EXPECT_EQ(Preview(), preview);
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(FileOf("ctemp.bmp"), capture);
    EXPECT_EQ(FrmPrinc->RgVista.ItemIndex(), 0);
  }
  EXPECT_EQ(backend.messages.size(), std::size(cases));
}

// When the working file cannot be written (or the temporary folder found), the preview
// keeps the picture that file still holds, which is what a cut reads.
TEST_F(OpeningTest, AFailedWorkingFileLeavesThePreviewAndTheFileAgreeing) {
  const auto preview = Preview();
  imaging::SetFileCommitter([](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::permission_denied); });
  Choose(In("cuadro.bmp"));
  FrmPrinc->AbrirBMP1.Click();
  imaging::SetFileCommitter(imaging::CommitByRename);
  EXPECT_EQ(LastMessage().substr(0, 20), "Cannot create file \"");
  EXPECT_EQ(Preview(), preview);

  platform.folders.temp = "";
  Choose(In("cuadro.bmp"));
  FrmPrinc->AbrirBMP1.Click();
  EXPECT_EQ(LastMessage(), "Error: GetTempPath;.");
  EXPECT_EQ(Preview(), preview);
  platform.folders.temp = temp.string() + "/";

  EXPECT_EQ(AllPixels(imaging::DecodeBmp(FileOf("ctemp.bmp"))), preview) << "what a cut reads is what is shown";
}
