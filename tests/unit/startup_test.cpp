#include <gtest/gtest.h>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "support/program_fixture.h"

using testsupport::ProgramTest;
using testsupport::ShownMessage;

namespace {

struct DesktopCase {
  int w, h;
  int imgW, imgH, winW, winH;
  int dpi = 96;
  platform::ScreenSize work{3840, 2160};
};

class StartupSizes : public ProgramTest, public ::testing::WithParamInterface<DesktopCase> {};

}  // namespace

// Half the desktop for the preview, rounded down, in the screen's pixels at any scaling;
// the client area the units that cover the preview and the box's edges (2 pixels a side,
// the system's), with the panels below and above, inside the system's frame: at 96 DPI
// 12 units wider and 217 taller than the preview. At most the work area; at least as
// wide as the top panel's groups need (532 units of client area).
TEST_P(StartupSizes, PreviewAndWindowFollowTheDesktop) {
  const DesktopCase c = GetParam();
  platform.desktop.virtualScreen = {c.w, c.h};
  platform.desktop.workArea = c.work;
  backend.dpi = c.dpi;
  ASSERT_TRUE(Start());
  EXPECT_EQ(FrmPrinc->Img.Width(), c.imgW);
  EXPECT_EQ(FrmPrinc->Img.Height(), c.imgH);
  EXPECT_EQ(FrmPrinc->Width(), c.winW);
  EXPECT_EQ(FrmPrinc->Height(), c.winH);
}

INSTANTIATE_TEST_SUITE_P(Desktops, StartupSizes,
                         ::testing::Values(// Small desktops: the least width.
                                           DesktopCase{1024, 768, 512, 384, 540, 601},
                                           DesktopCase{1025, 768, 512, 384, 540, 601},
                                           DesktopCase{2560, 1024, 1280, 512, 1292, 729},
                                           DesktopCase{1921, 1081, 960, 540, 972, 757},
                                           // 125, 150 and 200 %: the preview keeps its pixels, the edges and the frame the system's.
                                           DesktopCase{1920, 1080, 960, 540, 779, 648, 120},
                                           DesktopCase{1920, 1080, 960, 540, 651, 576, 144},
                                           DesktopCase{1920, 1080, 960, 540, 540, 486, 192},
                                           DesktopCase{1366, 768, 683, 384, 540, 472, 144},
                                           // Wider or taller than the work area: the work area.
                                           DesktopCase{2560, 1440, 1280, 720, 1280, 937, 96, {1280, 1000}},
                                           DesktopCase{3840, 1080, 1920, 540, 1280, 576, 144, {1920, 1040}},
                                           DesktopCase{1920, 2400, 960, 1200, 651, 693, 144, {1920, 1040}}));

TEST_F(ProgramTest, TheWindowsAreMadeInOrderAndOnlyTheMainOneShowsAtRun) {
  ASSERT_TRUE(Start());
  const std::vector<std::string> order = {"FrmPrinc", "FrmSel",     "FrmTamanio", "FrmAbout", "FrmCapCon",
                                          "FrmGrados", "FrmCarpeta", "FrmRota",    "FrmTrazo", "FrmAgrade",
                                          "FrmGrabacion"};
  EXPECT_EQ(backend.created, order);
  EXPECT_EQ(app->Title(), "Kelvora");
  app->Run();
  EXPECT_TRUE(FrmPrinc->Visible());
  EXPECT_FALSE(FrmSel->Visible());
  // Centred on the desktop when first shown.
  EXPECT_EQ(FrmPrinc->Left(), (1024 - 540) / 2);
  EXPECT_EQ(FrmPrinc->Top(), (768 - 601) / 2);
  EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ProgramTest, FoldersAndTheQuickSavePathComeFromTheSystem) {
  platform.folders.temp = "/tmp/usuario/";
  platform.folders.documents = "/home/usuario/Mis documentos";
  ASSERT_TRUE(Start());
  EXPECT_EQ(FrmPrinc->DirTemporal, "/tmp/usuario/");  // one separator at the end, not two
  EXPECT_EQ(FrmPrinc->DirDocumentos, "/home/usuario/Mis documentos");
  EXPECT_EQ(FrmPrinc->EdtGuardar.Text(), "/home/usuario/Mis documentos/captura.jpg");
  EXPECT_EQ(FrmSel->EdtGuardar.Text(), FrmPrinc->EdtGuardar.Text());
  EXPECT_EQ(FrmPrinc->ObtenerDirTemporal(), "/tmp/usuario/");
  platform.folders.temp = "/var/tmp";  // asked anew each time; the separator is added
  EXPECT_EQ(FrmPrinc->ObtenerDirTemporal(), "/var/tmp/");
}

TEST_F(ProgramTest, UnknownDocumentsFolderLeavesTheFileNameAlone) {
  platform.folders.documents.clear();
  ASSERT_TRUE(Start());
  EXPECT_EQ(FrmPrinc->EdtGuardar.Text(), "/captura.jpg");
}

TEST_F(ProgramTest, NoTemporaryFolderIsReportedAndTheRestOfStartUpIsSkipped) {
  platform.folders.temp.clear();
  ASSERT_TRUE(Start());
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0], (ShownMessage{"Kelvora", "Error: GetTempPath;.", ui::MessageKind::Error}));
  EXPECT_EQ(backend.created.size(), 11u);
  EXPECT_TRUE(FrmPrinc->DirTemporal.empty());
  EXPECT_TRUE(FrmPrinc->DirDocumentos.empty());
  EXPECT_TRUE(FrmPrinc->EdtGuardar.Text().empty());
  EXPECT_TRUE(FrmSel->EdtGuardar.Text().empty());
  const imaging::Pen& pen = FrmPrinc->Img.Picture().Shown()->GetPen();
  EXPECT_EQ(pen.mode, imaging::PenMode::Copy);
  EXPECT_EQ(pen.style, imaging::PenStyle::Solid);
  EXPECT_EQ(FrmPrinc->Img.Width(), 512);  // sizing ran before the failure
  app->Run();
  EXPECT_TRUE(FrmPrinc->Visible());
}

TEST_F(ProgramTest, SecondInstanceShowsTheMessageAndEndsBeforeAnyOtherWindow) {
  platform.guard.first = false;
  EXPECT_FALSE(Start());
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text,
            "Este programa ya se está ejecutando...\rNo sirve tener dos instancias del mismo programa.");
  EXPECT_EQ(backend.messages[0].kind, ui::MessageKind::Plain);
  EXPECT_TRUE(backend.created.empty());
  EXPECT_EQ(FrmSel, nullptr);
}

TEST_F(ProgramTest, PreviewStartsWithThePictureTheNoEntryPointerAndTheRubberBandPen) {
  ASSERT_TRUE(Start());
  const imaging::Picture* start = FrmPrinc->Img.Picture().Shown();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->Width(), 640);
  EXPECT_EQ(start->Height(), 480);
  EXPECT_EQ(start->Format(), imaging::PixelFormat::Bit24);
  EXPECT_TRUE(FrmPrinc->Img.Stretch());
  EXPECT_EQ(FrmPrinc->Img.GetCursor(), ui::Cursor::No);
  EXPECT_EQ(start->GetPen().mode, imaging::PenMode::NotXor);
  EXPECT_EQ(start->GetPen().style, imaging::PenStyle::Dot);
  EXPECT_FALSE(FrmPrinc->RgVista.Enabled());
  EXPECT_FALSE(FrmPrinc->CBExiste.Checked());
  EXPECT_FALSE(FrmPrinc->CBExiste.Visible());
  EXPECT_FALSE(FrmPrinc->VistaReal);
  EXPECT_EQ(FrmPrinc->RectSel, (imaging::Rect{0, 0, 0, 0}));
}
